/*
 * Runs the data check in the "Checking Data Files" window and then lets the user print its message
 * list or erase the securities it names. StartDataCheck disables the main menus, loads the window
 * and shows the check options modally. It then either runs CheckDataFiles or unloads again and
 * re-enables the menus. CheckDataFiles fills List1 through progress callbacks and enables the
 * buttons: Close always, Print and Edit List only when something was reported. Edit List turns on
 * EditMode so that clicks remove lines, and Remove sets the remaining listed files aside and
 * rewrites the name file without them. EditMode and PrintingList are the state that decides what a
 * list click does.
 */
#include "maint/datastat.h"

#include "data/records.h"
#include "data/sublists.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "maint/chkdta.h"
#include "maint/datacheck.h"
#include "maint/filejobs.h"
#include "maint/messagelistprint.h"
#include "maint/oldfiles.h"
#include "maint/removelisted.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/printmeru.h"
#include "print/printsettings.h"

namespace maint {

using namespace platform;

namespace {

const QString EraseTitle = QStringLiteral("Erase Data Files");

} // namespace

DataStat::DataStat() : Form(QStringLiteral("DataStat"), Kind::MdiChild) {}

DataStat& DataStat::instance()
{
    return formInstance<DataStat>();
}

// All four buttons start disabled. CheckDataFiles, Edit List and Remove's answer enable or disable
// them as the work goes on.
void DataStat::build()
{
    setCaption(QStringLiteral("Checking Data Files"));
    move(0, 0, 8160, 5400);
    setFixedBorder(true);
    setControlBox(false);
    QWidget* w = widget();

    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->place(240, 120, 7560, 300);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(240, 480, 7560, 255);
    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->place(240, 900, 7560, 3180);
    const char* const captions[] = {"Close", "Print Messages List", "Edit List", "Remove"};
    QPointer<CommandButton>* buttons[] = {&Command1, &Command2, &Command3, &Command4};
    // Buttons sit 1900 apart from x 240, so Command4 starts at 5940, and a width of 1860 leaves a
    // gap of 40 between neighbours.
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new CommandButton(w, QStringLiteral("Command%1").arg(i + 1));
        (*buttons[i])->setText(QString::fromLatin1(captions[i]));
        (*buttons[i])->place(240 + i * 1900, 4320, 1860, 420);
        (*buttons[i])->setEnabled(false);
    }

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
    List1->onClick = [this] { List1_Click(); };
}

void DataStat::Form_Load()
{
    // Both flags are reset, so a window loaded again does not start in edit or print mode.
    EditMode = false;
    PrintingList = false;
    move(0, 0);
}

void DataStat::addMessageLine(const QString& line)
{
    List1->addItem(line);
    showLatestLines();
}

void DataStat::showLatestLines()
{
    if (List1->listCount() > 7) {
        List1->setTopIndex(List1->listCount() - 6);
    }
}

void DataStat::CheckDataFiles()
{
    setScreenMousePointer(PointerHourglass);
    show();
    const QString folder = frame::folders().ChtDataPath;
    // The program's messages come through as the check goes on, and the list is scrolled to
    // its latest lines, as often as a screen shows them rather than at every security: a list
    // box lays out all its lines to scroll, which at every line of a long report would cost
    // the square of the lines.
    RepaintPacer pacer([this] { showLatestLines(); }, RepaintPacer::LetThrough::AllEvents);
    pacer.paintNow();
    DataCheckProgress progress;
    // The range is set at the first record. A name file of one record gets a maximum of 2, so the
    // bar's minimum and maximum never coincide.
    progress.onRecord = [this, &pacer](qint32 recordNo, qint32 count) {
        pacer.step();
        if (recordNo == 1) {
            ProgressBar1->setMin(1);
            ProgressBar1->setMax(count == 1 ? 2 : count);
        }
        ProgressBar1->setValue(recordNo);
    };
    progress.onChecking = [this](const QString& path) {
        Label1->setText(QStringLiteral("CHECKING :   ") + path);
    };
    // Lines are only added here; the pacer does the scrolling.
    progress.onLine = [this](const QString& line) { List1->addItem(line); };
    bool reported = false;
    try {
        const DataCheckResult result = runDataCheck(folder, dataCheckOptions(), progress);
        reported = result.reported;
        // The closing line goes through addMessageLine, so the list is scrolled once more to its
        // end.
        addMessageLine(QString::fromLatin1(result.emptyNameFile ? EmptyNameFileLine
                                                                : RecordsCheckedLine));
    } catch (const FileJobError& e) {
        // The check stops there; the list keeps what it reported so far, and only Close is
        // offered.
        showLatestLines();
        setScreenMousePointer(PointerDefault);
        msgBox(fileFailureText(e), MsgButtons::OK, QStringLiteral("Check Data"));
        // With nothing reported, Print and Edit List stay disabled.
        reported = false;
    }
    // Returns the bar to its minimum of 1.
    ProgressBar1->setValue(1);
    Command1->setEnabled(true);
    if (reported) {
        Command2->setEnabled(true);
        Command3->setEnabled(true);
    }
    setScreenMousePointer(PointerDefault);
    bringToTop();
}

void DataStat::Command1_Click()
{
    frame::EnableMainMenus();
    unload();
}

void DataStat::Command3_Click()
{
    msgBox(QStringLiteral("With this procedure you can delete both the Name File entries and data "
                          "files for all stocks in the Check Data File list.\n\nClick any stocks "
                          "that you DON'T want deleted.\nThis will remove them from the list.\nThe "
                          "remaining stocks can be removed by clicking the REMOVE button"),
           MsgButtons::OK, QStringLiteral("Edit List and Remove"));
    // Edit List only opens edit mode and enables Remove; nothing is erased until Remove is clicked
    // and confirmed.
    Command4->setEnabled(true);
    EditMode = true;
}

void DataStat::List1_Click()
{
    // PrintingList is set while PrintMessages moves the selection along the lines. A click then
    // removes nothing, and outside edit mode a click only selects.
    if (PrintingList || !EditMode) {
        return;
    }
    const int index = List1->listIndex();
    // An index of -1 means no line is selected.
    if (index >= 0) {
        List1->removeItem(index);
    }
}

void DataStat::Command2_Click()
{
    frame::PageLayout& page = frame::pageLayout();
    // Its copies are one print: the files they became are named together at the end.
    PrintJob job;
    try {
        // Only orientations 1 and 2 are accepted; any other value is reset to 1 both in the page
        // layout and on the printer.
        if (page.Orient != 1 && page.Orient != 2) {
            page.Orient = 1;
            printer().setOrientation(1);
        }
        // A print cancelled before must not cancel this one.
        frame::TaskCancel() = false;
        print::PrintMeru::instance().showModal();
        // TaskCancel is read after the print options dialog closes, and when it is set nothing is
        // printed.
        if (!frame::TaskCancel()) {
            frame::ChartDefaults& fonts = frame::chartDefaults();
            // The font is asked for only when no printer font has been chosen. Cancelling the
            // dialog leaves the font empty.
            if (fonts.CFont.isEmpty()) {
                const std::optional<FontChoice> choice = FontDialog::choose(
                    QStringLiteral("Printer Font1"),
                    FontChoice{fonts.CFont, Val(fonts.CFontSize), fonts.CFontBold, fonts.CFontItalic},
                    5, 12);
                if (choice) {
                    fonts.CFont = choice->name;
                    fonts.CFontSize = NumText(choice->size);
                    fonts.CFontBold = choice->bold;
                    fonts.CFontItalic = choice->italic;
                }
            }
            const int copies = print::printCopyCount(page.PrintCopies);
            // Each copy prints the whole list again.
            for (int copy = 0; copy < copies; ++copy) {
                PrintMessages();
            }
        }
    } catch (const RuntimeError&) {
        // A failed print abandons the copies left; what was printed stays printed.
        if (frame::TaskBox::instance().isLoaded()) {
            frame::TaskBox::instance().unload();
        }
    }
    // Runs whether printing finished or failed; errors from endDoc are ignored so the pointer is
    // still restored.
    PrintingList = false;
    try {
        printer().endDoc();
    } catch (const RuntimeError&) {
    }
    setScreenMousePointer(PointerDefault);
}

void DataStat::PrintMessages()
{
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    box.setCaption(QStringLiteral("List"));
    box.Label1->setText(QStringLiteral("PRINTING  -  WAIT"));
    box.show();
    box.Label1->refresh();
    setScreenMousePointer(PointerHourglass);
    // The lines are copied out first. Printing works from this list of strings while the callback
    // moves List1's selection to the index it is given.
    QStringList lines;
    for (int i = 0; i < List1->listCount(); ++i) {
        lines.append(List1->list(i));
    }
    PrintingList = true;
    printMessageList(printer(), lines, [this](int index) { List1->setListIndex(index); });
    doEvents();
    if (box.isLoaded()) {
        box.unload();
    }
    setScreenMousePointer(PointerDefault);
    PrintingList = false;
}

void DataStat::Command4_Click()
{
    const MsgAnswer answer =
        msgBox(QStringLiteral("Data files and their Name File entries will be erased for all files "
                              "in list\nClick YES to proceed with clearance\nClick NO to exit"),
               MsgButtons::YesNo, EraseTitle);
    // Answering No disables Remove again but leaves edit mode on, so lines can still be clicked
    // away.
    if (answer != MsgAnswer::Yes) {
        Command4->setEnabled(false);
        return;
    }
    setCaption(QStringLiteral("Removing files"));
    const QString folder = frame::folders().ChtDataPath;
    const QString namesPath = joinPath(folder, data::NamesFileName);
    try {
        std::vector<data::NameRecord> names;
        onFile(namesPath, [&] { names = data::readAllRecords<data::NameRecord>(namesPath); });
        // An empty name file stops the removal before any file is set aside, and the window stays
        // open.
        if (names.empty()) {
            msgBox(QString::fromLatin1(EmptyNameFileLine), MsgButtons::OK,
                   QStringLiteral("Name File"));
            return;
        }
        const int lines = List1->listCount();
        ProgressBar1->setMin(1);
        // A list of fewer than two lines gets the range 1 to 3, so the bar still has room to move.
        ProgressBar1->setMax(lines < 2 ? 3 : lines);
        ProgressBar1->setVisible(true);
        QStringList codes;
        for (int i = 0; i < lines; ++i) {
            ProgressBar1->setValue(i + 1);
            const std::optional<QString> code = listedCode(List1->list(i));
            // Lines from which listedCode reads no code are skipped and are not removed from the
            // name file.
            if (!code) {
                continue;
            }
            Label1->setText(*code);
            Label1->refresh();
            codes.append(*code);
            setAsideAsOld(folder, *code);
        }
        // The name file is replaced in one step; until then it stands as it was.
        rewriteNamesWithout(folder, codes);
    } catch (const FileJobError& e) {
        msgBox(fileFailureText(e), MsgButtons::OK, EraseTitle);
        return;
    }
    doEvents();
    // Runs only once the name file has been rewritten; it is not reached when the removal stops on
    // an error.
    data::CheckSubLists();
    unload();
    frame::EnableMainMenus();
}

void StartDataCheck()
{
    frame::DisableMainMenus();
    DataStat& results = DataStat::instance();
    results.load();
    ChkDta::instance().showModal();
    // A CheckDays of 0, read after the options dialog closes, leaves the check unrun. The window
    // is unloaded and the menus are enabled again.
    if (dataCheckOptions().CheckDays != 0) {
        doEvents();
        results.CheckDataFiles();
    } else {
        results.unload();
        frame::EnableMainMenus();
    }
}

} // namespace maint
