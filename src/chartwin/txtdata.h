// The note list window: the security's chart notes, one text a row, where the user removes
// notes (double-click a row) and saves the list back to the note file. Every note of the file is
// held, however many there are; Save and Remove All replace the file in one step, so a failure
// keeps the old notes. Closing redraws the chart on show.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <vector>

namespace chartwin {

// One note as the list holds it: the line up to and including its fourth comma, the text and
// the colour field.
struct ListedNote
{
    QString head;
    QString text;
    QString colour;
};

// The notes of the note file's lines, blank lines passed over; a line is split at its first five
// commas (missing fields are empty).
std::vector<ListedNote> listedNotes(const QStringList& lines);
// The line Save writes for a note.
QString listedNoteLine(const ListedNote& note);

class TxtData : public platform::Form
{
public:
    TxtData() : Form(QStringLiteral("TxtData"), Kind::TopLevel) {}
    static TxtData& instance() { return platform::formInstance<TxtData>(); }

    QPointer<platform::ListBox> List1;
    QPointer<platform::Label> Label1;
    QPointer<platform::CommandButton> Command1; // "Save"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Remove All"

protected:
    void build() override;
    void Form_Load() override;

private:
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    bool replaceFile(const QStringList& lines);

    QString path_;
    std::vector<ListedNote> notes_;
};

} // namespace chartwin
