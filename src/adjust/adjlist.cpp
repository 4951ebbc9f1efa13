// The adjustment list window: its design and menus, its opening on the data folder's list,
// the menu commands and grid events, and its closing, which offers to save and to carry out
// the list. The list file jobs are in adjlistfile.cpp, the Edit menu's changes in
// adjlistedits.cpp, the run in adjlistrun.cpp and the printing in adjlistprint.cpp.
#include "adjust/adjlist.h"

#include "adjust/adjlistshared.h"
#include "adjust/adjopts.h"
#include "adjust/adjustlist.h"
#include "adjust/runrecovery.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/settings.h"
#include "platform/files.h"
#include "platform/listtext.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/chtpage.h"
#include "print/f1size.h"

#include <QFileInfo>

namespace adjust {

using platform::MsgButtons;
using namespace adjlistshared;

namespace {

using platform::MenuEntry;
constexpr platform::MenuKind Top = platform::MenuKind::Top;
constexpr platform::MenuKind Item = platform::MenuKind::Item;
constexpr platform::MenuKind Separator = platform::MenuKind::Separator;

// name, index, parent, kind, caption, shortcut, help, hidden, disabled
const std::vector<MenuEntry> menuTree = {
    {"alFile", -1, "", Top, "&File", "", 0, false, false},
    {"alSave", -1, "alFile", Item, "&Save", "", 0, false, false},
    {"", -1, "alFile", Separator, "-", "", 0, false, false},
    {"alPage", -1, "alFile", Item, "Pa&ge Setup", "", 0, false, false},
    {"alPrint", -1, "alFile", Item, "&Print Adjustments List", "", 0, false, false},
    {"", -1, "alFile", Separator, "-", "", 0, false, false},
    {"alExit", -1, "alFile", Item, "&Close", "", 0, false, false},
    {"alEdit", -1, "", Top, "&Edit", "", 0, false, false},
    {"alSort", -1, "alEdit", Item, "&Sort List", "", 0, false, false},
    {"", -1, "alEdit", Separator, "-", "", 0, false, false},
    {"alSetY", -1, "alEdit", Item, "Set all ADJ items to Y", "", 0, false, false},
    {"alSetN", -1, "alEdit", Item, "Set all ADJ items to N", "", 0, false, false},
    {"alSetD", -1, "alEdit", Item, "Set all ADJ items to D", "", 0, false, false},
    {"", -1, "alEdit", Separator, "-", "", 0, false, false},
    {"rmOPTS", -1, "alEdit", Item, "Remove ASX.OPT and OPT from list", "", 0, false, false},
    {"rmWNT", -1, "alEdit", Item, "Remove ASX.WNT and WNT from list", "", 0, false, false},
    {"", -1, "alEdit", Separator, "-", "", 0, false, false},
    {"alDelRow", -1, "alEdit", Item, "&Delete Row/s", "", 0, false, false},
    {"", -1, "alEdit", Separator, "-", "", 0, false, false},
    {"alopt", -1, "alEdit", Item, "Options", "", 0, false, false},
};

// Commands on the menu bar itself, after the two menus.
const char* const barCommands[][2] = {
    {"alDisplay", "&Display"},
    {"muAdj", "&MAKE ADJUSTMENTS"},
    {"muRemAdj", "&Remove Items Marked D"},
};

// One heading per item cell, in column order. The fourth column has none.
const QString Headings[ItemCells] = {QStringLiteral("Act"), QStringLiteral("Code"),
                                     QStringLiteral("File"), QString(),
                                     QStringLiteral("ADJ"), QStringLiteral("Name")};
const QString ReadyText =
    QStringLiteral("Click MAKE ADJUSTMENTS (above) to process maintenance data");
constexpr int RowsCap = 16300; // the rows a list of the Windows edition could show

// Uses the page layout's zoom, rounded, when it lies within 10..400; otherwise it uses 100. A zoom
// of 0 gives 100, and 87.6 gives 88.
int gridZoom()
{
    const double zoom = frame::pageLayout().Zoom;
    return zoom >= 10 && zoom <= 400 ? int(platform::Round(zoom)) : 100;
}

} // namespace

AdjList::AdjList() : Form(QStringLiteral("AdjList"), Kind::MdiChild) {}

AdjList& AdjList::instance()
{
    return platform::formInstance<AdjList>();
}

// Menu items reach runMenu through addMenuTree. Each bar command is a separate action on the menu
// bar, named after its command and sent to runMenu the same way, so every command is handled in
// one place.
void AdjList::build()
{
    setCaption(QStringLiteral("MERU Data Mainenance"));
    platform::addMenuTree(*this, menuTree, [this](const QString& name) { runMenu(name); });
    for (const auto& command : barCommands) {
        auto* action = new QAction(QLatin1String(command[1]), widget());
        const QString name = QLatin1String(command[0]);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, action, [this, action, name] {
            platform::Form::dispatchFor(action, [this, name] { runMenu(name); });
        });
        attachTopMenu(action);
    }
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(0, 0, 12000, 300);
    SS1 = new platform::SheetGrid(widget(), QStringLiteral("SS1"));

    // The grid's events go to the SS1_ handlers below. EndEdit and KeyPress get their arguments by
    // reference so the handlers can change or cancel them.
    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
    SS1->onKeyPress = [this](int& key) { SS1_KeyPress(key); };
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onRClick = [this](int row, int col) { SS1_RClick(row, col); };
}

// Every flag is reset here, not only at construction, so each load starts from the same state.
void AdjList::Form_Load()
{
    ListChanged = false;
    AdjustmentsMade = false;
    ListEmpty = true;
    Running = false;
    placeholder_ = false;
    noList_ = false;
    switchedFolder_ = false;
    // The hourglass shown here is put back to the default pointer on both ways out of this method.
    platform::setScreenMousePointer(platform::PointerHourglass);
    frame::FrameState& frameState = frame::frameState();
    frameState.CurrentForm = QStringLiteral("AdjList");
    move(0, 0);
    // The window fills the frame's inner area only when both of its sizes are known.
    if (frameState.MainInnerHeight > 0 && frameState.MainInnerWidth > 0) {
        move(0, 0, int(frameState.MainInnerWidth), int(frameState.MainInnerHeight));
    }

    frame::Folders& f = frame::folders();
    // With data service 3, the list belongs to the ASX stocks folder. The data folder is switched
    // to that folder while the window is open, and Form_Unload puts back SavedDataPath.
    if (frame::downloadSettings().DataService == 3) {
        const QString stocks = platform::Trim(f.AsxStkPath());
        // Without a stocks folder that is there, no list of its own can be shown (or saved).
        if (stocks.isEmpty() || !QFileInfo(platform::resolveCase(stocks)).isDir()) {
            platform::msgBox(QStringLiteral("Separate destination folders for data have not been "
                                            "defined. Select Folder Locations and define data "
                                            "folders."),
                             MsgButtons::OK, QStringLiteral("Data Paths"));
            noList_ = true;
            SS1->setEnabled(false);
            platform::setScreenMousePointer(platform::PointerDefault);
            return;
        }
        SavedDataPath = f.ChtDataPath;
        // The comparison ignores case and outer blanks, so a folder that differs from the stocks
        // folder only in these is not switched.
        if (platform::Trim(f.ChtDataPath).toUpper() != stocks.toUpper()) {
            f.ChtDataPath = f.AsxStkPath();
            switchedFolder_ = true;
            setMainCaption();
        }
    }

    // The grid sits below the status line and is at least 600 units high.
    SS1->place(0, Label1->unitsTop() + Label1->unitsHeight(), scaleWidth(),
               std::max(600.0, scaleHeight() - Label1->unitsHeight()));
    SS1->setZoom(gridZoom());
    SS1->setMaxCol(ItemCells);
    SS1->setMaxRow(1);
    for (int c = 1; c <= ItemCells; ++c) {
        // A blank, so that the columns without a heading show none rather than their letter.
        SS1->setHeadingText(c, Headings[c - 1].isEmpty() ? QStringLiteral(" ") : Headings[c - 1]);
    }
    // A run cut short leaves its journal beside the list: what it changed is put right before
    // the list is read, so the rows show what was really carried out.
    const Recovery recovery = recoverInterruptedRun(f.ChtDataPath);
    // A list that cannot be read still leaves the window open. noList_ then limits runMenu to
    // Close and Page Setup and makes closing ask nothing.
    if (!loadList()) {
        noList_ = true;
    }
    formatRows();
    // Puts the cursor on the first row's code cell.
    SS1->setSelection(1, CodeColumn, 1, CodeColumn);
    Label1->setText(ReadyText);
    // Problems from the recovery replace the ready text, so they are not lost behind it.
    if (!recovery.problems.isEmpty()) {
        Label1->setText(QStringLiteral("A run cut short could not be put right: ") +
                        recovery.problems.join(QStringLiteral("; ")));
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::Form_Resize()
{
    // Nothing is laid out before the grid exists or while windowState is 1.
    if (!SS1 || windowState() == 1) {
        return;
    }
    SS1->setUnitsLeft(0);
    SS1->setUnitsWidth(scaleWidth());
    // The grid fills the width and the rest of the height below its top, with at least 300 units
    // of height.
    SS1->setUnitsHeight(std::max(300.0, scaleHeight() - SS1->unitsTop()));
    Label1->setUnitsWidth(scaleWidth());
}

void AdjList::setMainCaption() const
{
    // The caption names the data folder in force. It is set both when opening switches the folder
    // and when closing puts it back.
    if (platform::Form* main = platform::Form::mdiFrame()) {
        main->setCaption(QStringLiteral("MERU Charting 8 ") +
                         QStringLiteral("  -   Current Data Folder ") +
                         platform::Trim(frame::folders().ChtDataPath));
    }
}

void AdjList::alDisplay_Click()
{
    print::F1Size::instance().showModal();
    // The display dialog can change the page layout's zoom, so the zoom is read again once the
    // dialog closes.
    SS1->setZoom(gridZoom());
    SS1->refresh();
}

void AdjList::runMenu(const QString& name)
{
    // No command runs during a run. Without a list, only Close and Page Setup work.
    if (Running || (noList_ && name != QLatin1String("alExit") && name != QLatin1String("alPage"))) {
        return;
    }
    if (name == QLatin1String("alSave")) {
        SaveAdjustments();
    } else if (name == QLatin1String("alPage")) {
        print::CHTPage::instance().showModal();
    } else if (name == QLatin1String("alPrint")) {
        alPrint_Click();
    } else if (name == QLatin1String("alExit")) {
        unload();
    } else if (name == QLatin1String("alSort")) {
        SortAdjust();
    } else if (name == QLatin1String("alSetY")) {
        ChangeADJ(QStringLiteral("Y"));
    } else if (name == QLatin1String("alSetN")) {
        ChangeADJ(QStringLiteral("N"));
    } else if (name == QLatin1String("alSetD")) {
        ChangeADJ(QStringLiteral("D"));
    } else if (name == QLatin1String("rmOPTS")) {
        // After the option rows are marked "D", every row marked "D" is removed, including rows
        // the user had already marked. doEvents lets pending events be handled before the list is
        // written.
        ChangeADJOPT(QStringLiteral("D"));
        platform::doEvents();
        DeleteAdjustedItems();
    } else if (name == QLatin1String("rmWNT")) {
        ChangeADJWNT(QStringLiteral("D"));
        platform::doEvents();
        DeleteAdjustedItems();
    } else if (name == QLatin1String("alDelRow")) {
        alDelRow_Click();
    } else if (name == QLatin1String("alopt")) {
        AdjOpts::instance().showModal();
    } else if (name == QLatin1String("alDisplay")) {
        alDisplay_Click();
    } else if (name == QLatin1String("muAdj")) {
        // This is set before the run, so closing does not offer a run again even if this one stops
        // early.
        AdjustmentsMade = true;
        MakeAdjustments();
    } else if (name == QLatin1String("muRemAdj")) {
        DeleteAdjustedItems();
    }
}

void AdjList::SS1_EndEdit(QString& text, bool& cancel)
{
    const int col = SS1->activeCol();
    // Any finished edit counts as a change, even one cancelled below.
    ListChanged = true;
    // The checks run in this order: the action column, then commas, then characters the list file
    // cannot hold, then the per-column rules for code and ADJ.
    if (col == ActionColumn) {
        platform::msgBox(QStringLiteral("This column cannot be edited "), MsgButtons::OK,
                         QStringLiteral("No Edit"));
        cancel = true;
    } else if (platform::Trim(text).contains(QLatin1Char(','))) {
        // A comma would split the cell into two at the next opening, whatever the column.
        platform::msgBox(QStringLiteral("Commas NOT to be used in Name "), MsgButtons::OK,
                         QStringLiteral("Name"));
        cancel = true;
    } else if (const QString fault =
                   platform::listTextFault(platform::Trim(text), platform::ListSplit::AtCommas);
               !fault.isEmpty()) {
        // A line break would split the item, and a character outside the code page is saved
        // as "?"; the other control characters belong in no item.
        platform::msgBox(QStringLiteral("This entry cannot be saved in the list: it ") + fault,
                         MsgButtons::OK, QStringLiteral("Adjustment List"));
        cancel = true;
    } else if (col == CodeColumn) {
        // Codes are kept in upper case.
        text = text.toUpper();
    } else if (col == AdjColumn) {
        const QString upper = text.toUpper();
        // The check ignores case, so "y", "n" and "d" are accepted as well.
        if (upper != QLatin1String("Y") && upper != QLatin1String("N") &&
            upper != QLatin1String("D")) {
            platform::msgBox(QStringLiteral("Adjustment indicator can be Y, N or D\r\n Y = "
                                            "process,  N = do not process and  D = Delete this "
                                            "from list"),
                             MsgButtons::OK, QStringLiteral("Adjustment "));
            cancel = true;
        }
    }
    if (cancel) {
        SS1->setFocus();
    } else {
        // What the user typed is an item of the list now, even over the placeholder row.
        placeholder_ = false;
    }
}

void AdjList::SS1_KeyPress(int& keyAscii)
{
    // Enter (13) in column 2 or later starts editing the cell. Setting keyAscii to 0 keeps the
    // grid from handling the key itself.
    if (keyAscii == 13 && SS1->activeCol() >= 2) {
        SS1->startEdit(false);
        keyAscii = 0;
    }
}

void AdjList::SS1_Click(int row, int col)
{
    // Only a heading click on the first two columns, the ones the right button sorts, gets the
    // hint.
    if (row != 0 || col > 2) {
        return;
    }
    platform::msgBox(QStringLiteral("Use right mouse button to sort by this column"),
                     MsgButtons::OK, QStringLiteral("Adjustment List"));
    // The Down and Up keys sent here move the selection away from the heading and back.
    platform::sendKeys(QStringLiteral("{DOWN}{UP}"));
}

void AdjList::SS1_RClick(int row, int col)
{
    if (row != 0) {
        return;
    }
    const int rows = SS1->maxRow();
    if (col == ActionColumn) {
        // The clicked column is the first sort key and the other is the tie-breaker, over all rows
        // and item cells.
        SS1->sortRows(1, 1, rows, ItemCells, ActionColumn, CodeColumn);
    } else if (col == CodeColumn) {
        SS1->sortRows(1, 1, rows, ItemCells, CodeColumn, ActionColumn);
    }
    // Any right click on a heading counts as a change, including one on a column that is not
    // sorted.
    ListChanged = true;
    platform::sendKeys(QStringLiteral("{DOWN}{UP}"));
}

// Closing is refused during a run and allowed without questions when there is no list. Otherwise
// it first offers to save and then to carry out an unprocessed list.
void AdjList::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    if (Running) {
        // A run stops for nothing: the list would be left half processed.
        cancel = 1;
        return;
    }
    if (noList_) {
        return;
    }
    if (ListChanged) {
        // Cleared before asking, so answering No closes without asking again.
        ListChanged = false;
        if (platform::msgBox(QStringLiteral("File has changed. SAVE Changes?"), MsgButtons::YesNo,
                             ListTitle) == platform::MsgAnswer::Yes &&
            !SaveAdjustments()) {
            // The changes are only in the window: it stays open to keep them.
            ListChanged = true;
            // A failed save keeps the window open with the changes still marked.
            cancel = 1;
            return;
        }
    }
    if (!AdjustmentsMade && !ListEmpty) {
        if (platform::msgBox(QStringLiteral("You have not processed the adjustments.Do you want "
                                            "to process these now ?"),
                             MsgButtons::YesNo,
                             QStringLiteral("Process Adjustments")) == platform::MsgAnswer::Yes) {
            // After a run started here, the close is cancelled, so the window stays open to show
            // the result.
            MakeAdjustments();
            AdjustmentsMade = true;
            cancel = 1;
        }
    }
}

void AdjList::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    if (switchedFolder_) {
        // Puts back the data folder that opening switched away from, so the rest of the program
        // works on it again.
        frame::folders().ChtDataPath = SavedDataPath;
        switchedFolder_ = false;
        setMainCaption();
    }
    frame::frameState().CurrentForm.clear();
    // The frame's menus are enabled again as the window goes.
    frame::EnableMainMenus();
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace adjust
