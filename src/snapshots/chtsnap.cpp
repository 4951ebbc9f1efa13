/*
 * Runs the current equity snapshot window: a grid of SnapListCount sheets, each holding a list of
 * codes and tags read from its own file. Rows are added, deleted, sorted and edited on the grid,
 * and prices are filled in from the download program. build makes the menus, the grid and the
 * sheet tabs under it, and Form_Load lays out every sheet and loads every list. Each edit marks
 * its sheet in ListChanged, and SaveList writes the marked lists on request and on closing.
 * OrvComms writes a request into the download folder and runs the comms program there; when an
 * answer file appears, UpdateGrid fills the price columns and the daily access count goes up.
 */
#include "snapshots/chtsnap.h"

#include "chartsel/selection.h"
#include "dataeditors/gridwindows.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/recsav.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "platform/atomicfile.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/chtpage.h"
#include "print/f1size.h"
#include "print/printsettings.h"
#include "print/selectchartfont.h"
#include "snapshots/snapexchange.h"

namespace snapshots {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Trim;
using platform::UCase;

namespace {

using platform::MenuEntry;
// Short names for the menu kinds used in the table below.
constexpr platform::MenuKind Top = platform::MenuKind::Top;
constexpr platform::MenuKind TopItem = platform::MenuKind::TopItem;
constexpr platform::MenuKind Item = platform::MenuKind::Item;
constexpr platform::MenuKind Separator = platform::MenuKind::Separator;

// name, index, parent, kind, caption, shortcut, help, hidden, disabled
const std::vector<MenuEntry> menuTree = {
    {"csFile", -1, "", Top, "&File", "", 0, false, false},
    {"smSave", -1, "csFile", Item, "&Save List ", "", 0, false, false},
    {"csSep", -1, "csFile", Separator, "-", "", 0, false, false},
    {"csPage", -1, "csFile", Item, "Pa&ge Setup", "", 0, false, false},
    {"csPnt", -1, "csFile", Item, "&Print", "Ctrl+F12", 0, false, false},
    {"csSep1", -1, "csFile", Separator, "-", "", 0, false, false},
    {"csExit", -1, "csFile", Item, "&Close", "Ctrl+X", 0, false, false},
    {"csEdit", -1, "", Top, "&Edit", "", 0, false, false},
    {"csAdd", -1, "csEdit", Item, "&Add Row", "Ctrl+A", 0, false, false},
    {"cdDel", -1, "csEdit", Item, "&Delete Row", "Shift+Del", 0, false, false},
    {"csDisp", -1, "", TopItem, "&Display", "", 0, false, false},
    {"csOrvSnap", -1, "", TopItem, "&Get Snapshot Prices (Orvel On-line)", "", 0, false, false},
};

const QString snapshotTitle = QStringLiteral("Snapshot");
const QString currentSnapshotTitle = QStringLiteral("Current Snapshot");
const QString captionHead = QStringLiteral("Current Equity Snapshot");
constexpr int gridTop = 45;
constexpr int startColumnWidth = 1000;
constexpr int darkRed = 192;
// Alignment codes passed to the grid's setSelectionAlignment.
constexpr int alignCentre = 3;
constexpr int alignLeft = 2;
constexpr int alignRight = 4;
constexpr int alignTop = 1;

// The grid's two-line headings, and the lines the sheet prints.
const std::array<const char*, SnapColumns> gridHeadings = {
    "Code", "Tag", "Last \r\nTrade", "Latest\r\nPrice", "Previous\r\nClose ", "Move \r\nToday ",
    "Latest\r\nBid ", "Latest\r\nAsk", "Volume"};
// The printed headings, in two lines, which Form_Load copies into HeadText; the grid itself shows
// gridHeadings.
const std::array<const char*, SnapColumns> printHeadings0 = {
    "Code", "Tag", "Last", "Latest", "Previous", "Move", "Latest", "Latest", "Volume"};
const std::array<const char*, SnapColumns> printHeadings1 = {
    "", "", "Trade", "Price", "Close", "Today", "Bid", "Ask", ""};

// A folder setting without its trailing separator, as the current folder takes it.
QString folderOf(const QString& path)
{
    // Drops the last character whatever it is, then trims, so a 12-character setting gives its
    // first 11. An empty path stays empty because the length is held at 0.
    return Trim(platform::Left(path, std::max<qsizetype>(0, path.size() - 1)));
}

// Puts the program folder back as the current folder; a folder gone leaves it as it is.
void backToProgramFolder()
{
    try {
        platform::chDir(folderOf(frame::folders().SystemPath));
    } catch (const platform::RuntimeError&) {
    }
}

} // namespace

void ChtSnap::build()
{
    setCaption(captionHead);
    platform::addMenuTree(*this, menuTree, [this](const QString& name) { runMenu(name); });
    SS1 = new platform::SheetGrid(widget(), QStringLiteral("SS1"));
    SheetTabs = new QTabBar(widget());
    SheetTabs->setObjectName(QStringLiteral("SheetTabs"));
    SheetTabs->setShape(QTabBar::RoundedSouth);
    SheetTabs->setExpanding(false);
    // One tab per list, in list order; tab index i shows sheet i + 1.
    for (int list = 1; list <= SnapListCount; ++list) {
        SheetTabs->addTab(QStringLiteral("LIST %1").arg(list));
    }
    QObject::connect(SheetTabs, &QTabBar::currentChanged, SheetTabs, [this](int index) {
        // The grid moves only when the tab names another sheet. showSheet blocks these signals
        // while it brings the tab into line.
        if (SS1 && index >= 0 && SS1->sheet() != index + 1) {
            SS1->setSheet(index + 1);
        }
    });
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
    SS1->onKeyPress = [this](int& key) { SS1_KeyPress(key); };
}

// Dispatches on the menu names of menuTree. A name must match its entry there exactly, or the item
// does nothing.
void ChtSnap::runMenu(const QString& name)
{
    if (name == QLatin1String("smSave")) {
        smSave_Click();
    } else if (name == QLatin1String("csPage")) {
        csPage_Click();
    } else if (name == QLatin1String("csPnt")) {
        csPnt_Click();
    } else if (name == QLatin1String("csExit")) {
        csExit_Click();
    } else if (name == QLatin1String("csAdd")) {
        csAdd_Click();
    } else if (name == QLatin1String("cdDel")) {
        cdDel_Click();
    } else if (name == QLatin1String("csDisp")) {
        csDisp_Click();
    } else if (name == QLatin1String("csOrvSnap")) {
        csOrvSnap_Click();
    }
}

void ChtSnap::showSheet(int sheet)
{
    SS1->setSheet(sheet);
    if (SheetTabs) {
        // Blocked so that setting the tab does not call back into setSheet through currentChanged.
        const QSignalBlocker quiet(SheetTabs);
        SheetTabs->setCurrentIndex(sheet - 1);
    }
}

void ChtSnap::setRowFont(int row, int colour)
{
    // Selects columns 1 to maxCol of the row and gives them the chart font at the chart size in
    // the colour given; the selection is left on that row.
    SS1->setSelection(row, 1, row, SS1->maxCol());
    SS1->setSelectionFont(frame::chartDefaults().CFont, data::chartFontSize(), false, false, false,
                          false, colour);
}

void ChtSnap::formatRows(int firstRow, int lastRow, int tradeAlignment)
{
    // The code and tag columns are centred, the trade column is aligned as given, and columns 4 to
    // SnapColumns are right-aligned. All are top-aligned.
    SS1->setSelection(firstRow, 1, lastRow, 2);
    SS1->setSelectionAlignment(alignCentre, false, alignTop);
    SS1->setSelection(firstRow, 3, lastRow, 3);
    SS1->setSelectionAlignment(tradeAlignment, false, alignTop);
    SS1->setSelection(firstRow, 4, lastRow, SnapColumns);
    SS1->setSelectionAlignment(alignRight, false, alignTop);
}

QString ChtSnap::countCaption() const
{
    return captionHead + QStringLiteral("                  Times accessed today = ") +
           Trim(AccessCount);
}

void ChtSnap::Form_Load()
{
    frame::FrameState& state = frame::frameState();
    state.CurrentForm = QStringLiteral("ChtSnap");
    move(0, 0);
    if (state.MainInnerWidth > 0 && state.MainInnerHeight > 0) {
        // Fills the main frame's inner area when its size is known; otherwise the window is only
        // moved to the corner.
        move(0, 0, int(state.MainInnerWidth), int(state.MainInnerHeight));
    }
    ListChanged = {};
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    // A font the grid refuses leaves the grid's own default.
    try {
        SS1->setDefaultFont(fonts.CFont, data::chartFontSize());
    } catch (const platform::RuntimeError&) {
    }
    SS1->setSheetCount(SnapListCount);
    // Reads today's fetch count from the download folder's count file; an empty result shows as 0.
    AccessCount = fetchCountFromFile(
        frame::folders().DLSystemPath + QLatin1String(CountFileName), platform::Date());
    if (Trim(AccessCount).isEmpty()) {
        AccessCount = QStringLiteral("0");
    }
    CaptionHead = captionHead;
    setCaption(countCaption());
    platform::setScreenMousePointer(platform::PointerHourglass);

    // The height of the tab strip in form units, kept free below the grid.
    const double tabHeight = SheetTabs->sizeHint().height() * platform::twipsPerPixelY();
    for (int sheet = 1; sheet <= SnapListCount; ++sheet) {
        SS1->setSheetName(sheet, QStringLiteral("LIST %1").arg(sheet));
    }
    for (int sheet = 1; sheet <= SnapListCount; ++sheet) {
        SS1->setSheet(sheet);
        // The grid's height is never below 300.
        SS1->place(0, gridTop, scaleWidth(), std::max(300.0, scaleHeight() - gridTop - tabHeight));
        SS1->setMaxCol(SnapColumns);
        SS1->setColWidth(1, SnapColumns, startColumnWidth);
        // The heading height is doubled for the two-line headings.
        SS1->setHeadingHeight(SS1->headingHeight() * 2);
        // Each sheet starts with one row, so an empty list still shows a blank row to type into.
        SS1->setMaxRow(1);
        setRowFont(1, 0);
        for (int c = 1; c <= SnapColumns; ++c) {
            SS1->setHeadingText(c, QString::fromLatin1(gridHeadings[size_t(c - 1)]));
            // HeadText gets the same values for every sheet, and its third line is left empty.
            HeadText[0][size_t(c - 1)] = QString::fromLatin1(printHeadings0[size_t(c - 1)]);
            HeadText[1][size_t(c - 1)] = QString::fromLatin1(printHeadings1[size_t(c - 1)]);
            HeadText[2][size_t(c - 1)].clear();
        }
    }
    QString lineFaults;
    for (int sheet = 1; sheet <= SnapListCount; ++sheet) {
        SS1->setSheet(sheet);
        SnapListFile = snapListFileName(sheet);
        std::vector<platform::ListLineFault> faults;
        // Unreadable lines are gathered per file for one message at the end; the other entries
        // still load.
        const std::vector<SnapEntry> entries =
            readSnapList(frame::folders().SystemPath + SnapListFile, &faults);
        if (!faults.empty()) {
            lineFaults += QStringLiteral("\n\n") + SnapListFile + QLatin1Char('\n') +
                          platform::listLineFaultsText(faults);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const int row = int(i) + 1;
            // Row 1 exists from the layout above, so only later rows are added, each with the same
            // font.
            if (row > 1) {
                SS1->setMaxRow(row);
                setRowFont(row, 0);
            }
            SS1->setText(row, 1, entries[i].code);
            SS1->setText(row, 2, entries[i].tag);
        }
        // Loaded rows right-align the trade column; rows added by csAdd_Click left-align it.
        formatRows(1, SS1->maxRow(), alignRight);
        SS1->fitColWidths(1, 1, SS1->maxRow(), SnapColumns);
        SS1->setSelection(1, 1, 1, 1);
    }
    showSheet(1);
    platform::setScreenMousePointer(platform::PointerDefault);
    // Cleared again once every sheet is filled, so any mark set while loading does not count as a
    // change.
    ListChanged = {};
    Form_Resize();
    // Shown only after the window is fully laid out.
    if (!lineFaults.isEmpty()) {
        platform::msgBox(QStringLiteral("These lines of the snapshot lists cannot be taken as "
                                        "they stand and are left out. Each file keeps them until "
                                        "its list is saved.") +
                             lineFaults,
                         MsgButtons::OK, snapshotTitle);
    }
}

void ChtSnap::Form_Resize()
{
    if (!SS1 || windowState() == 1) {
        return;
    }
    // The grid takes 97% of the width and 90% of the height, at least 300 each. The tabs then go
    // under its bottom edge, converted from form units to pixels.
    SS1->setUnitsWidth(std::max(300.0, scaleWidth() * 0.97));
    SS1->setUnitsHeight(std::max(300.0, scaleHeight() * 0.9));
    // The sheet tabs sit under the grid, as a spreadsheet's do.
    const double tx = platform::twipsPerPixelX();
    const double ty = platform::twipsPerPixelY();
    const QSize hint = SheetTabs->sizeHint();
    SheetTabs->setGeometry(int(SS1->unitsLeft() / tx),
                           int((SS1->unitsTop() + SS1->unitsHeight()) / ty), hint.width(),
                           hint.height());
}

void ChtSnap::markChanged()
{
    // Marks the sheet on show, so every edit must happen on the current sheet before this is
    // called.
    ListChanged[size_t(SS1->sheet() - 1)] = true;
}

std::vector<SnapEntry> ChtSnap::shownEntries() const
{
    std::vector<SnapEntry> entries;
    // Every row up to maxRow, blanks included, read from the sheet on show.
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        entries.push_back({SS1->text(r, 1), SS1->text(r, 2)});
    }
    return entries;
}

void ChtSnap::SaveList()
{
    // Each marked list is shown before it is read, because shownEntries reads the sheet on show. A
    // failed write is reported and the loop goes on to the next list.
    for (int list = 1; list <= SnapListCount; ++list) {
        if (!ListChanged[size_t(list - 1)]) {
            continue;
        }
        SnapListFile = snapListFileName(list);
        showSheet(list);
        const QString path = frame::folders().SystemPath + SnapListFile;
        try {
            writeSnapList(path, shownEntries());
        } catch (const platform::RuntimeError& e) {
            platform::msgBox(QStringLiteral("The list could not be saved to ") + path +
                                 QStringLiteral(": ") + e.description() +
                                 QStringLiteral(". The file is as it was."),
                             MsgButtons::OK, snapshotTitle);
        }
    }
    // The saved notice is shown after the loop, whether or not a write failed.
    frame::RecSav::instance().show();
}

void ChtSnap::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Marked lists are saved on closing; cancel is never set, so the closing always goes on.
    if (ListChanged[0] || ListChanged[1] || ListChanged[2]) {
        SaveList();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void ChtSnap::smSave_Click()
{
    SaveList();
}

void ChtSnap::csPage_Click()
{
    print::CHTPage::instance().showModal();
}

void ChtSnap::csPnt_Click()
{
    frame::PageLayout& page = frame::pageLayout();
    try {
        // An orientation other than 1 or 2 is reset to 1 on both the page layout and the printer.
        // A printer error here is left for PrintGrid to report.
        if (page.Orient != 1 && page.Orient != 2) {
            page.Orient = 1;
            platform::printer().setOrientation(1);
        }
    } catch (const platform::RuntimeError&) {
        // Without a printer the sheet's print says so below.
    }
    // The font choice can set TaskCancel, which ends the command before anything prints.
    print::SelectChartFont();
    if (frame::TaskCancel()) {
        frame::EnableMainMenus();
        return;
    }
    const int copies = print::printCopyCount(page.PrintCopies);
    {
        // Its copies are one print: the files they became are named together at the end.
        platform::PrintJob job;
        for (int copy = 0; copy < copies; ++copy) {
            PrintGrid();
        }
    }
    frame::EnableMainMenus();
}

void ChtSnap::PrintGrid()
{
    chartsel::selectionState().ChtSelFlag = 0;
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    box.Label1->setText(QStringLiteral("PRINTING  -  WAIT"));
    box.setCaption(QStringLiteral("Report Printing"));
    box.show();
    box.Label1->refresh();
    platform::setScreenMousePointer(platform::PointerHourglass);

    // The sheet carries the caption, the two heading lines, today's date and every cell of the
    // sheet on show, each row as maxCol texts.
    SnapSheet sheet;
    sheet.caption = caption();
    sheet.headings = {HeadText[0], HeadText[1]};
    sheet.date = platform::formatDate(platform::Date(), QStringLiteral("Medium Date"));
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        QStringList row;
        for (int c = 1; c <= SS1->maxCol(); ++c) {
            row.append(SS1->text(r, c));
        }
        sheet.rows.push_back(row);
    }
    platform::Printer& printer = platform::printer();
    try {
        // A missing printer raises 482 so it takes the same path as a print error; the message
        // tells the two apart by that number.
        if (!printer.available()) {
            throw platform::RuntimeError(482);
        }
        printSnapSheet(printer, sheet);
    } catch (const platform::RuntimeError& e) {
        try {
            // The document is ended in case printing stopped partway, and an error from ending it
            // is ignored.
            printer.endDoc();
        } catch (const platform::RuntimeError&) {
        }
        if (box.isLoaded()) {
            box.unload();
        }
        platform::setScreenMousePointer(platform::PointerDefault);
        platform::msgBox(e.number() == 482 ? QStringLiteral("There is no default printer.")
                                           : QStringLiteral("The snapshot could not be printed: ") +
                                                 e.description(),
                         MsgButtons::OK, QStringLiteral("Printer Page"));
        return;
    }
    if (box.isLoaded()) {
        box.unload();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void ChtSnap::csExit_Click()
{
    // Clears the current form name that Form_Load set, then unloads and brings the main frame
    // forward if it is loaded.
    frame::frameState().CurrentForm.clear();
    platform::setScreenMousePointer(platform::PointerDefault);
    unload();
    if (Form* main = Form::mdiFrame(); main && main->isLoaded()) {
        main->bringToTop();
    }
}

void ChtSnap::csAdd_Click()
{
    // No row is added once the sheet holds MaxSnapRows.
    if (SS1->maxRow() >= MaxSnapRows) {
        platform::msgBox(QStringLiteral("Maximum number of stocks for snapshot is 15"),
                         MsgButtons::OK, snapshotTitle);
        return;
    }
    // The row goes at the end with a left-aligned trade column, and its code cell opens for
    // editing at once.
    const int row = SS1->maxRow() + 1;
    SS1->setMaxRow(row);
    formatRows(row, row, alignLeft);
    setRowFont(row, 0);
    SS1->setActiveCell(row, 1);
    SS1->setSelection(row, 1, row, 1);
    SS1->setFocus();
    SS1->startEdit(false);
    markChanged();
}

void ChtSnap::cdDel_Click()
{
    // A selection with no end row counts as one row. For example, deleting rows 2 to 3 of 5 leaves
    // maxRow at 3, and the max with 1 keeps at least one row on the sheet.
    const int s = SS1->selStartRow();
    int e = SS1->selEndRow();
    if (e == -1) {
        e = s;
    }
    const QString question =
        e != s ? QStringLiteral("Delete items %1 to %2").arg(s).arg(e)
               : QStringLiteral("Delete row %1").arg(s);
    if (platform::msgBox(question, MsgButtons::OKCancel, QStringLiteral("Delete Rows")) !=
        MsgAnswer::OK) {
        // On cancel the cursor goes back to the first selected row and nothing is marked.
        SS1->setActiveCell(s, 1);
        SS1->setFocus();
        return;
    }
    const int rows = SS1->maxRow();
    SS1->deleteRows(s, e);
    SS1->setMaxRow(std::max(1, rows - (e - s + 1)));
    markChanged();
}

void ChtSnap::csDisp_Click()
{
    print::F1Size::instance().showModal();
    // Applies the zoom chosen in the display dialog to the grid.
    SS1->setZoom(print::gridZoomPercent());
    SS1->refresh();
}

void ChtSnap::csOrvSnap_Click()
{
    OrvComms();
}

void ChtSnap::SS1_Click(int row, int col)
{
    // Only heading clicks, row 0, do anything. The code heading sorts every row by its code and
    // marks the list changed, and any heading click leaves the selection on the first cell.
    if (row != 0) {
        return;
    }
    if (col == 1) {
        SS1->sortRows(1, 1, SS1->maxRow(), SS1->maxCol(), 2, 1);
        markChanged();
    }
    SS1->setSelection(1, 1, 1, 1);
}

void ChtSnap::SS1_KeyPress(int& keyAscii)
{
    // Enter opens the cell for editing and is swallowed.
    if (keyAscii == 13) {
        SS1->startEdit(false);
        keyAscii = 0;
    }
}

void ChtSnap::SS1_EndEdit(QString& text, bool& cancel)
{
    // Codes and tags are upper-cased, and a refused code or tag cancels the edit so the old text
    // stays. A non-numeric price in columns 4 to 6 is cleared instead. The list is marked changed
    // even when the edit is cancelled.
    const int col = SS1->activeCol();
    if (col == 1) {
        text = UCase(text);
        // A code the list file could not give back as typed keeps the cell as it was.
        if (const QString fault = platform::listTextFault(text, platform::ListSplit::AtCommas);
            !fault.isEmpty() && !platform::isBlankListText(text)) {
            platform::msgBox(QStringLiteral("This code cannot be saved in the list: it ") + fault,
                             MsgButtons::OK, snapshotTitle);
            cancel = true;
        }
    } else if (col == 2) {
        text = UCase(text);
        if (!isSnapTag(text)) {
            platform::msgBox(QStringLiteral("Must be\r\nS   for stock or\r\nI for index "),
                             MsgButtons::OK, snapshotTitle);
            cancel = true;
        }
    } else if (col >= 4 && col <= 6) {
        if (!Trim(text).isEmpty() && !platform::IsNumeric(Trim(text))) {
            platform::msgBox(QStringLiteral("Must be numeric"), MsgButtons::OK, snapshotTitle);
            text.clear();
        }
    }
    markChanged();
}

void ChtSnap::OrvComms()
{
    int lines = 0;
    // The request is built from every row shown; lines counts the entries it takes, and a count of
    // none ends the fetch with a message.
    const QByteArray request = snapRequestBytes(shownEntries(), lines);
    if (lines == 0) {
        platform::msgBox(QStringLiteral("Cannot proceed - no stocks listed"), MsgButtons::OK,
                         currentSnapshotTitle);
        return;
    }
    const QString folder = frame::folders().DLSystemPath;
    if (Trim(folder).isEmpty()) {
        platform::msgBox(QStringLiteral("The download program's folder is not set, so no prices "
                                        "can be fetched. Set it in the download settings."),
                         MsgButtons::OK, currentSnapshotTitle);
        return;
    }
    const QString answer = folder + QLatin1String(AnswerFileName);
    try {
        // Order: the request is written first; then any old answer is removed, so that only an
        // answer from this run is read; then the status file is written; then the download folder
        // becomes current for the comms program. Any failure is reported and the program folder is
        // made current again.
        platform::writeFileAtomically(folder + QLatin1String(RequestFileName), request);
        if (platform::fileExists(answer)) {
            platform::kill(answer);
        }
        platform::writeFileAtomically(folder + QLatin1String(StatusFileName), commStatusBytes());
        platform::chDir(folderOf(folder));
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The request for prices could not be written in ") +
                             folder + QStringLiteral(": ") + e.description(),
                         MsgButtons::OK, currentSnapshotTitle);
        backToProgramFolder();
        return;
    }
    // The comms program is the download service's own, found in its folder by its fixed name.
    platform::runAndWait(QLatin1String(CommsProgram), folderOf(folder));
    // The fetch time is stamped whether or not an answer came.
    SnapTime = snapFetchTime(platform::Now());
    // With no answer file after the run, the grid and the count stay as they were.
    if (platform::fileExists(answer)) {
        UpdateGrid();
        // Each step's error is passed over alone: a count that cannot grow stays, and is kept.
        try {
            AccessCount = nextFetchCount(AccessCount);
        } catch (const platform::RuntimeError&) {
        }
        try {
            platform::writeFileAtomically(
                folder + QLatin1String(CountFileName),
                fetchCountBytes(platform::Date(), platform::CLng(platform::Val(AccessCount))));
        } catch (const platform::RuntimeError&) {
            // A count that cannot be kept only starts the day afresh next time.
        }
        // This caption replaces the one UpdateGrid set with the fetch time.
        setCaption(CaptionHead + QStringLiteral("       Times accessed today = ") +
                   Trim(AccessCount));
    }
    // Reached on every path after the comms program has run.
    backToProgramFolder();
}

void ChtSnap::UpdateGrid()
{
    // Each answer line goes to the first row whose trimmed, upper-cased code equals its code.
    // Lines for codes not on the sheet are skipped, blank codes never match, and only the sheet on
    // show is filled.
    const QString path = frame::folders().DLSystemPath + QLatin1String(AnswerFileName);
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        while (!file.eof()) {
            const SnapAnswer a = parseSnapAnswer(file.lineInput());
            int row = 0;
            for (int r = 1; r <= SS1->maxRow(); ++r) {
                const QString code = UCase(Trim(SS1->text(r, 1)));
                if (!code.isEmpty() && code == a.code) {
                    row = r;
                    break;
                }
            }
            if (row == 0) {
                continue;
            }
            // Columns: 4 latest price, 3 trade time, 5 previous close, 6 move, 7 bid, 8 ask, 9
            // volume.
            SS1->setText(row, 4, a.latest);
            SS1->setText(row, 3, a.time);
            SS1->setText(row, 5, a.previous);
            // An empty move leaves column 6 and its colour as they were.
            if (!a.move.isEmpty()) {
                SS1->setText(row, 6, a.move);
                // A move no longer negative turns back to black.
                SS1->setSelection(row, 6, row, 6);
                SS1->setSelectionFont(frame::chartDefaults().CFont, data::chartFontSize(), false,
                                      false, false, false, a.moveNegative ? darkRed : 0);
            }
            SS1->setText(row, 7, a.bid);
            SS1->setText(row, 8, a.ask);
            SS1->setText(row, 9, a.volume);
        }
    } catch (const platform::RuntimeError& e) {
        // A read error stops at that line, and the rows already filled keep their new values.
        platform::msgBox(QStringLiteral("The prices could not be read from ") + path +
                             QStringLiteral(": ") + e.description(),
                         MsgButtons::OK, currentSnapshotTitle);
    }
    // Set even after a read error; the columns are then refitted to the new texts.
    setCaption(captionHead + QStringLiteral("   ") + SnapTime);
    SS1->fitColWidths(1, 1, SS1->maxRow(), SS1->maxCol());
    SS1->setSelection(1, 1, 1, 1);
    SS1->refresh();
}

} // namespace snapshots
