/*
 * Lists the security's chart notes so the user can remove them, then writes back what remains.
 * Form_Load reads the note file named by the current code into notes_, one ListedNote per
 * non-blank line, and fills List1 with their texts. While there are notes, row i of the list and
 * notes_[i] are the same note, and a double-click removes both together. Save joins the notes with
 * listedNoteLine and Remove All writes an empty list, each through replaceFile. Both then close
 * the window the way Close does, handing the screen back to the chart window.
 */
#include "chartwin/txtdata.h"

#include "chartwin/chartnotes.h"
#include "chartwin/chts.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "painter/trendfiles.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace chartwin {

using namespace platform;

std::vector<ListedNote> listedNotes(const QStringList& lines)
{
    std::vector<ListedNote> notes;
    for (const QString& line : lines) {
        if (Trim(line).isEmpty()) {
            continue;
        }
        ListedNote note;
        // at ends just past the fourth comma, or is -1 when the line has fewer than four. Example:
        // "a,b,c,d,Hi,12" gives head "a,b,c,d,", text "Hi" and colour "12"; anything after a fifth
        // comma stays in the colour.
        qsizetype at = 0;
        for (int comma = 0; comma < 4 && at >= 0; ++comma) {
            at = line.indexOf(u',', at);
            if (at >= 0) {
                ++at;
            }
        }
        // With fewer than four commas the whole line is the head, and text and colour stay empty.
        if (at < 0) {
            note.head = line;
        } else {
            note.head = line.left(at);
            const qsizetype fifth = line.indexOf(u',', at);
            if (fifth < 0) {
                note.text = line.mid(at);
            } else {
                note.text = line.mid(at, fifth - at);
                note.colour = line.mid(fifth + 1);
            }
        }
        notes.push_back(note);
    }
    return notes;
}

QString listedNoteLine(const ListedNote& note)
{
    // head already ends with its fourth comma, so one comma is added, between text and colour; a
    // note with no colour still gets that comma.
    return Trim(note.head) + Trim(note.text) + u',' + Trim(note.colour);
}

void TxtData::build()
{
    setCaption(QStringLiteral("Chart Text"));
    move(0, 0, 5400, 4320);
    window()->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
    Label1 = new Label(widget(), QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("To remove an item double click that item"));
    Label1->place(240, 120, 4800, 255);
    List1 = new ListBox(widget(), QStringLiteral("List1"));
    List1->place(240, 420, 4800, 3000);
    Command1 = new CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Save"));
    Command1->place(240, 3600, 1440, 420);
    Command3 = new CommandButton(widget(), QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Remove All"));
    Command3->place(1920, 3600, 1440, 420);
    Command2 = new CommandButton(widget(), QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3600, 3600, 1440, 420);
    setFixedBorder(true);

    List1->onDblClick = [this] { List1_DblClick(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void TxtData::Form_Load()
{
    frame::CentreForm(*this);
    // Cleared before reading, so a read that fails or finds no file leaves no earlier notes
    // behind.
    notes_.clear();
    List1->clear();
    const QString code = data::current().NameRec.Code;
    const std::optional<QString> file = painter::noteFile(frame::folders().ChtMiscPath, code);
    // path_ stays empty when noteFile gives no name, and replaceFile then writes nothing.
    path_ = file.value_or(QString());
    if (file && fileExists(*file)) {
        try {
            TextFile in = TextFile::open(*file, TextFile::Input);
            QStringList lines;
            while (!in.eof()) {
                lines << in.lineInput();
            }
            in.close();
            notes_ = listedNotes(lines);
        } catch (const RuntimeError& e) {
            msgBox(e.description(), MsgButtons::OK, QStringLiteral("Chart Text"));
            notes_.clear();
        }
    }
    // The placeholder row has no note behind it: List1_DblClick ignores it because notes_ is
    // empty, and Save and Remove All are turned off.
    if (notes_.empty()) {
        List1->addItem(QStringLiteral("THERE IS NO TEXT FOR ") + Trim(code));
        Command1->setEnabled(false);
        Command3->setEnabled(false);
        return;
    }
    for (const ListedNote& note : notes_) {
        List1->addItem(note.text);
    }
}

void TxtData::List1_DblClick()
{
    const int row = List1->listIndex();
    // listIndex is negative when no row is selected.
    if (row < 0 || notes_.empty() || std::size_t(row) >= notes_.size()) {
        return;
    }
    List1->removeItem(row);
    notes_.erase(notes_.begin() + row);
}

bool TxtData::replaceFile(const QStringList& lines)
{
    // With no note file name nothing is written, and the caller still goes on to close.
    if (path_.isEmpty()) {
        return false;
    }
    try {
        rewriteNotes(path_, lines);
        return true;
    } catch (const RuntimeError& e) {
        msgBox(QStringLiteral("The notes were not saved: ") + e.description(), MsgButtons::OK,
               QStringLiteral("Chart Text"));
        return false;
    }
}

void TxtData::Command1_Click()
{
    QStringList lines;
    for (const ListedNote& note : notes_) {
        lines << listedNoteLine(note);
    }
    // The result is not used: the window closes whether or not the save succeeded, and any error
    // has already been shown.
    replaceFile(lines);
    Command2_Click();
}

void TxtData::Command3_Click()
{
    replaceFile({});
    Command2_Click();
}

void TxtData::Command2_Click()
{
    unload();
    frame::frameState().CurrentForm = QStringLiteral("Chts");
    frame::FitChildForm();
    Chts& chts = Chts::instance();
    // The chart's button is pressed only when the chart window is loaded.
    if (chts.isLoaded()) {
        chts.Command3[2]->press();
    }
}

} // namespace chartwin
