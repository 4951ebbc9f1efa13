// The update list window "Download Update List", a child window of the frame opened from the
// download settings window: edits Update.Lst and sets the two download options that decide
// whether the list is used at all (update all stocks, only the listed ones, or all but
// warrants). Codes come from the maker's master list, shown on the right with a tick box each.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>

#include <array>

namespace download {

class INUpList : public platform::Form
{
public:
    INUpList();
    static INUpList& instance();

    QPointer<platform::Frame> Frame1; // "DOWNLOAD OPTIONS"
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::SheetGrid> SS1; // ASX Code, CAT., Name
    QPointer<platform::ListBox> List1; // the master list's codes, with tick boxes
    platform::ControlArray<platform::Label> Label1{QStringLiteral("Label1")}; // "A" ... "Z"
    QPointer<platform::Label> Label2;  // the name of the code last clicked
    QPointer<platform::CommandButton> Command1; // "Add checked items to list"
    QPointer<platform::Label> Label3;  // "Cols"
    QPointer<platform::TextBox> Text1; // columns of List1

    // Writes Update.Lst from the grid and stores the two options.
    void SaveUpdateList();
    // Fills List1 from the master list.
    void ShowFullCodesList();
    // Loads Update.Lst into the grid.
    void ShowUpdateList();

    bool ListChanged = false;
    bool FormLoading = false;
    QString UpdateListFile;
    std::array<qint32, 26> LetterStartRec{};
    std::array<qint32, 26> LetterListPos{};

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Option1_Click(int index);
    void Command1_Click();
    void List1_Click();
    void Label1_Click(int index);
    void Text1_Change();
    void SS1_Click(int row, int col);
    void SS1_EndEdit(QString& text, bool& cancel);
    void SS1_KeyPress(int& keyAscii);
    void ulAddRows_Click();
    void ulDelRows_Click();
    void ulPrint_Click();

    // Looks a code up in the master list from the first record of its letter; false when no
    // look-up is made (the letter has no records).
    bool lookUp(const QString& code, QString& category, QString& name) const;
    bool gridHasCodes() const;
    // The list's cells in the chart font, navy, left and top aligned.
    void formatRows();
    // Whether a save found codes to write, for the close question.
    bool saveFailed_ = false;
};

} // namespace download
