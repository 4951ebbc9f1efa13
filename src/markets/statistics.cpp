/*
 * Builds and runs the "Top Movers by Percentage" window: option buttons pick the stock group, a
 * text box gives how many movers to list, and a twelve-column sheet shows the rises on its left
 * half and the falls on its right. build creates the controls and wires the menus, Form_Load sets
 * up the sheet, and Update Statistics goes through mnUpStats_Click to ShowStats, which scans only
 * while StatsComputed is false and keeps the scan in results_. Choosing another group clears
 * StatsComputed, so the next update scans again; otherwise the kept results are listed again with
 * the new count. Column widths are saved on closing and restored on the next load.
 */
#include "markets/statistics.h"

#include "dataeditors/gridwindows.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/chtpage.h"
#include "print/f1size.h"
#include "print/printsettings.h"

#include <algorithm>
#include <limits>

namespace markets {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Statistics");
const QString WidthsSetting = QStringLiteral("Statistics");
// Six columns for each side: code, name, previous, latest, percentage, then a blank divider pair
// at 6 and 7.
constexpr int Columns = 12;
// The starting width of every column before it is fitted to its contents or restored from the
// store.
constexpr int DesignWidth = 650;
constexpr int DarkRed = 192;
constexpr int Navy = 128 * 65536;

const std::vector<MenuEntry>& statisticsMenus()
{
    static const std::vector<MenuEntry> menus = {
        {"nmFile", -1, "", MenuKind::Top, "&File", "", 0, false, false},
        {"nfPage", -1, "nmFile", MenuKind::Item, "Pa&ge Setup", "", 0, false, false},
        {"nmPrint", -1, "nmFile", MenuKind::Item, "&Print", "", 0, false, false},
        {"nmSep2", -1, "nmFile", MenuKind::Separator, "-", "", 0, false, false},
        {"nmQuit", -1, "nmFile", MenuKind::Item, "&Close", "", 0, false, false},
        {"mnDisp", -1, "", MenuKind::TopItem, "&Display", "", 0, false, false},
        {"mnUpStats", -1, "", MenuKind::TopItem, "&Update Statistics", "", 0, false, false},
    };
    return menus;
}

// Columns 6 and 7 part the rises from the falls; their headings are a blank, since the grid
// shows a column's letter under an empty heading.
const char* const Headings[Columns] = {
    "Code", "Name", "RISES\r\nPrevious", "Latest", "+%\r\nClass", " ", " ",
    "Code", "Name", "FALLS\r\nPrevious", "Latest", "-%"};

// Ordered as the option buttons are indexed, so Option1_Click maps index 0 to all stocks, 1 to
// fully paid shares, 2 to no warrants and 3 to warrants only.
const QLatin1String Groups[4] = {AllStocks, FullyPaidShares, NoWarrants, WarrantsOnly};

QString chartFontName()
{
    return frame::chartDefaults().CFont;
}

} // namespace

Statistics::Statistics() : Form(QStringLiteral("Statistics"), Kind::MdiChild) {}

Statistics& Statistics::instance()
{
    return formInstance<Statistics>();
}

void Statistics::build()
{
    setCaption(QStringLiteral("Top Movers by Percentage"));
    // The window's position and size, in the same units the controls are placed in below.
    move(0, 0, 12000, 6600);
    QWidget* w = widget();

    // The border first, so that the options lie above it. The options are a little wider than
    // the Windows edition's 2355 twips, and the border with them, so that "Do NOT check
    // Warrants" is not cut in the wider fonts of Linux.
    Frame1 = new Frame(w, QStringLiteral("Frame1"));
    Frame1->place(0, 45, 5355, 690);
    const char* const captions[] = {"Check ALL stocks", "Check only FP shares",
                                    "Do NOT check Warrants", "Check Warrants only"};
    const int lefts[] = {225, 225, 2700, 2700};
    const int tops[] = {180, 405, 180, 405};
    for (int i = 0; i < 4; ++i) {
        // Option1 is a control array: each button is stored under its index, and Option1_Click
        // later receives that index.
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(captions[i]));
        option->place(lefts[i], tops[i], 2595, 240);
    }
    // Fully paid shares is the checked group by default, matching the StockGroup that Form_Load
    // sets.
    Option1[1]->setValue(true);

    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Top"));
    Label2->place(5535, 450, 480, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("20"));
    Text1->place(6075, 405, 600, 315);
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Checking Statistics"));
    Label1->place(6795, 450, 2400, 255);
    Label1->setVisible(false);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(9300, 420, 2400, 240);

    SS1 = new SheetGrid(w, QStringLiteral("SS1"));
    SS1->place(0, 745, 12000, 5400);

    // Every menu choice runs inside data::runCommand under the window's title, and the item name
    // picks its handler; the File parent and the separator match none and do nothing.
    addMenuTree(*this, statisticsMenus(), [this](const QString& item) {
        data::runCommand(WindowTitle, [this, item] {
            if (item == QLatin1String("nfPage")) {
                nfPage_Click();
            } else if (item == QLatin1String("nmPrint")) {
                nmPrint_Click();
            } else if (item == QLatin1String("nmQuit")) {
                nmQuit_Click();
            } else if (item == QLatin1String("mnDisp")) {
                mnDisp_Click();
            } else if (item == QLatin1String("mnUpStats")) {
                mnUpStats_Click();
            }
        });
    });
    Option1.on(&OptionButton::onClick, [this](int i) { Option1_Click(i); });
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
}

void Statistics::Form_Load()
{
    frame::frameState().CurrentForm = QStringLiteral("Statistics");
    data::fitToFrameInner(*this);
    // A newly loaded window holds no scan, so the first update always scans.
    StatsComputed = false;
    StockGroup = FullyPaidShares;

    // Placed now from the window's current size; Form_Resize places it once more after the window
    // is shown.
    placeSheet();
    opening_ = true;
    SS1->setZoom(print::gridZoomPercent());
    SS1->setMaxCol(Columns);
    SS1->setMaxRow(20);
    SS1->setColWidth(1, Columns, DesignWidth);
    for (int col = 1; col <= Columns; ++col) {
        SS1->setHeadingText(col, QString::fromLatin1(Headings[col - 1]));
    }
    // Twice a row's height, so the two-line headings such as "RISES" over "Previous" fit.
    SS1->setHeadingHeight(2 * SS1->rowHeight(1));
    SS1->setHeadingFont(chartFontName(), data::chartFontSize(), false, false, false, false, Navy);

    // Without stored widths the columns are fitted to their contents; otherwise the stored widths
    // are applied, and only widths above zero are used.
    if (data::storedColumnWidths(WidthsSetting).isEmpty()) {
        SS1->fitColWidths(1, 1, SS1->maxRow(), Columns);
    } else {
        data::restoreColumnWidths(*SS1, WidthsSetting, Columns,
                                  [](double width) { return width > 0; });
    }
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(1);
    setScreenMousePointer(PointerDefault);
}

void Statistics::Form_Resize()
{
    // The window's inner size is known for certain only once it is shown, so the first resize
    // of an opening places the sheet again; later ones leave it as it is.
    if (opening_) {
        opening_ = false;
        placeSheet();
    }
}

void Statistics::placeSheet()
{
    // The sheet starts 100 units below the lower edge of the last option; with option 3 at top 405
    // and height 240 that is 645 + 100 = 745, the top build gives it.
    const double gridTop = Option1[3]->unitsTop() + Option1[3]->unitsHeight() + 100;
    // Widths and heights are clamped at zero, so a window that is too small for the options gets
    // no negative size.
    SS1->place(0, gridTop, std::max(0.0, scaleWidth()), std::max(0.0, scaleHeight() - gridTop));
}

void Statistics::Option1_Click(int index)
{
    StatsComputed = false;
    // Clearing StatsComputed makes the next update scan again for the new group rather than relist
    // results from the old one.
    StockGroup = Groups[index];
}

void Statistics::SS1_Click(int row, int col)
{
    Q_UNUSED(col);
    if (row == 0) {
        // A click on the heading row (row 0) sends Down then Up, which moves the active cell down
        // one row and back.
        sendKeys(QStringLiteral("{DOWN}{UP}"));
    }
}

void Statistics::mnUpStats_Click()
{
    const QString typed = Trim(Text1->text());
    // A blank box gives the default of 20; any other text is read by Val, and ShowStats then
    // limits it with ListedCount.
    TopN = typed.isEmpty() ? 20 : Val(typed);
    Label1->setVisible(true);
    ShowStats();
    // Fitting comes after ShowStats so the widths follow the names and numbers that were just
    // written.
    SS1->fitColWidths(1, 1, SS1->maxRow(), Columns);
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(1);
    setScreenMousePointer(PointerDefault);
}

void Statistics::ShowStats()
{
    // Puts the bar 100 units in from the window's right edge; with a width of 12000 and a bar 2400
    // wide its left edge is 9500.
    ProgressBar1->setUnitsLeft(width() - (ProgressBar1->unitsWidth() + 100));
    ProgressBar1->setVisible(true);
    SS1->setProtection(false);
    setScreenMousePointer(PointerHourglass);

    const QString dataFolder = frame::folders().ChtDataPath;
    // A scan is made only while no results are held; otherwise the kept results_ are listed again,
    // and the progress bar and label are not updated.
    if (!StatsComputed) {
        ScanProgress progress;
        // The scan reports its total before it starts, so the bar's range runs from 1 to that
        // count, and each record sets the bar to its number.
        progress.start = [this](qint32 count) {
            ProgressBar1->setMin(1);
            ProgressBar1->setMax(count);
            Label1->setVisible(true);
        };
        progress.record = [this](qint32 r) { ProgressBar1->setValue(r); };
        progress.sorting = [this] {
            Label1->setText(QStringLiteral("SORTING STATISTICS"));
            Label1->refresh();
        };
        const std::optional<MoverScan> scan = ScanMovers(dataFolder, StockGroup, progress);
        if (scan) {
            results_ = *scan;
        } else {
            msgBox(QStringLiteral("There is no Name File "), MsgButtons::OK, WindowTitle);
            results_ = {};
        }
    }

    const qint32 listed = ListedCount(TopN, qint32(results_.SortedMovers.size()));
    // TopN keeps the count that was actually listed, not the count that was typed.
    TopN = listed;
    const MoverSheet sheet = MoverListing(results_, listed, NameLookup::read(dataFolder));
    // The old contents are cleared over the old row count before the row count changes, so no text
    // from a longer earlier listing stays behind.
    SS1->clearRange(1, 1, SS1->maxRow(), Columns);
    SS1->setMaxRow(sheet.rows);
    for (int r = 1; r <= sheet.rows; ++r) {
        for (int col = 1; col <= Columns; ++col) {
            // Only cells that have text are written, which leaves blank cells blank.
            if (!sheet.cell(r, col).isEmpty()) {
                SS1->setText(r, col, sheet.cell(r, col));
            }
        }
    }
    formatSheet();

    setScreenMousePointer(PointerDefault);
    Label1->setText(QStringLiteral("COMPLETED"));
    Label1->refresh();
    // Set even when no Name File was found, so the next update lists the empty results_ again
    // unless another group is chosen.
    StatsComputed = true;
}

void Statistics::formatSheet()
{
    const int rows = SS1->maxRow();
    const QString font = chartFontName();
    const double size = data::chartFontSize();
    SS1->setSelection(1, 1, rows, Columns);
    // Every cell gets the chart font with colour 0 and the same alignment; the name and percentage
    // columns of both halves are then given their own alignments.
    SS1->setSelectionFont(font, size, false, false, false, false, 0);
    SS1->setSelectionAlignment(3, false, 1);
    for (const int col : {2, 9}) {
        SS1->setSelection(1, col, rows, col);
        SS1->setSelectionAlignment(2, false, 1);
    }
    for (const int col : {5, 12}) {
        SS1->setSelection(1, col, rows, col);
        SS1->setSelectionAlignment(4, false, 1);
    }
    SS1->setSelection(1, 12, rows, 12);
    // Only the falls' percentage column, column 12, is drawn in DarkRed.
    SS1->setSelectionFont(font, size, false, false, false, false, DarkRed);
    // Ends with a single cell selected rather than the last column range.
    SS1->setSelection(1, 2, 1, 2);
}

void Statistics::mnDisp_Click()
{
    print::F1Size::instance().showModal();
    // The zoom is applied only if the window is still loaded when the modal dialog returns.
    if (isLoaded()) {
        SS1->setZoom(print::gridZoomPercent());
        SS1->refresh();
    }
}

void Statistics::nfPage_Click()
{
    print::CHTPage::instance().showModal();
}

void Statistics::nmPrint_Click()
{
    platform::GridPrintOptions& options = SS1->printOptions();
    options.header = QStringLiteral("&C&B&UTop Movers by Percentage");
    // The rises and the falls read side by side: the sheet is shrunk to one page width rather
    // than carried across to a second page; it runs on down as many pages as its rows need.
    options.fitToPages = true;
    // One page across with no limit on pages down, so the sheet is scaled only to fit the page
    // width.
    options.pagesAcross = 1;
    options.pagesDown = std::numeric_limits<int>::max();
    SS1->printSheet(false);
}

void Statistics::nmQuit_Click()
{
    // Closing from the menu gives the frame its main menus back before the window is unloaded.
    frame::EnableMainMenus();
    unload();
    frame::frameState().CurrentForm.clear();
}

void Statistics::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Widths are saved here, before the window is unloaded, so that the next Form_Load can restore
    // them.
    data::saveColumnWidths(*SS1, WidthsSetting, Columns);
    frame::frameState().CurrentForm.clear();
    frame::EnableMainMenus();
    setScreenMousePointer(PointerDefault);
}

void Statistics::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::frameState().CurrentForm.clear();
    frame::EnableMainMenus();
    frame::frameState().CallerCode = 0;
    // Dropping the kept scan means a window opened again starts with nothing to relist.
    results_ = {};
}

} // namespace markets
