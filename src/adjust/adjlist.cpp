#include "adjust/adjlist.h"

#include "adjust/adjopts.h"
#include "adjust/adjustlist.h"
#include "adjust/listprint.h"
#include "adjust/listrun.h"
#include "adjust/listsort.h"
#include "adjust/runrecovery.h"
#include "chartsel/selection.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/recsav.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/chtpage.h"
#include "print/f1size.h"
#include "print/printmeru.h"
#include "print/selectchartfont.h"
#include "print/printsettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

namespace adjust {

using platform::MsgButtons;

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

const QString ListTitle = QStringLiteral("Adjustments List");
const QString Headings[ItemCells] = {QStringLiteral("Act"), QStringLiteral("Code"),
                                     QStringLiteral("File"), QString(),
                                     QStringLiteral("ADJ"), QStringLiteral("Name")};
const QString ReadyText =
    QStringLiteral("Click MAKE ADJUSTMENTS (above) to process maintenance data");
constexpr int ProcessedColour = 192; // dark red
constexpr int RowsCap = 16300;       // the rows a list of the Windows edition could show

double chartFontSize()
{
    const double size = platform::Val(frame::chartDefaults().CFontSize);
    return size > 0 && size <= 2048 ? size : 8;
}

int gridZoom()
{
    const double zoom = frame::pageLayout().Zoom;
    return zoom >= 10 && zoom <= 400 ? int(platform::Round(zoom)) : 100;
}

} // namespace

// The grid as the rows of a run.
class GridRunRows : public RunRows
{
public:
    explicit GridRunRows(AdjList& window) : w_(window) {}

    int rowCount() const override { return w_.showsPlaceholder() ? 0 : w_.SS1->maxRow(); }
    AdjustItem item(int row) const override
    {
        AdjustItem item;
        for (int c = 1; c <= ItemCells; ++c) {
            item.cell(c) = platform::Trim(w_.SS1->text(row, c));
        }
        return item;
    }
    void showRow(int row) override { w_.SS1->setActiveCell(row, CodeColumn); }
    void markRow(int row, RowMark mark) override
    {
        w_.markProcessed(row, mark == RowMark::MarkedUndone);
    }
    bool rowFinished(int row, bool marked) override
    {
        Q_UNUSED(row);
        w_.ListChanged = true;
        bool saved = true;
        if (marked) {
            // On file before the next row starts: a carried-out item is never left "Y".
            saved = w_.writeList(w_.gridItems());
        }
        // Repaints only: nothing the user does can reach the window or the program mid-run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return saved;
    }
    void removeMarkedRows() override { w_.DeleteAdjustedItems(); }

private:
    AdjList& w_;
};

AdjList::AdjList() : Form(QStringLiteral("AdjList"), Kind::MdiChild) {}

AdjList& AdjList::instance()
{
    return platform::formInstance<AdjList>();
}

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

    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
    SS1->onKeyPress = [this](int& key) { SS1_KeyPress(key); };
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onRClick = [this](int row, int col) { SS1_RClick(row, col); };
}

void AdjList::Form_Load()
{
    ListChanged = false;
    AdjustmentsMade = false;
    ListEmpty = true;
    Running = false;
    placeholder_ = false;
    noList_ = false;
    switchedFolder_ = false;
    platform::setScreenMousePointer(platform::PointerHourglass);
    frame::FrameState& frameState = frame::frameState();
    frameState.CurrentForm = QStringLiteral("AdjList");
    move(0, 0);
    if (frameState.MainInnerHeight > 0 && frameState.MainInnerWidth > 0) {
        move(0, 0, int(frameState.MainInnerWidth), int(frameState.MainInnerHeight));
    }

    frame::Folders& f = frame::folders();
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
        if (platform::Trim(f.ChtDataPath).toUpper() != stocks.toUpper()) {
            f.ChtDataPath = f.AsxStkPath();
            switchedFolder_ = true;
            setMainCaption();
        }
    }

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
    if (!loadList()) {
        noList_ = true;
    }
    formatRows();
    SS1->setSelection(1, CodeColumn, 1, CodeColumn);
    Label1->setText(ReadyText);
    if (!recovery.problems.isEmpty()) {
        Label1->setText(QStringLiteral("A run cut short could not be put right: ") +
                        recovery.problems.join(QStringLiteral("; ")));
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::Form_Resize()
{
    if (!SS1 || windowState() == 1) {
        return;
    }
    SS1->setUnitsLeft(0);
    SS1->setUnitsWidth(scaleWidth());
    SS1->setUnitsHeight(std::max(300.0, scaleHeight() - SS1->unitsTop()));
    Label1->setUnitsWidth(scaleWidth());
}

void AdjList::setMainCaption() const
{
    if (platform::Form* main = platform::Form::mdiFrame()) {
        main->setCaption(QStringLiteral("MERU Charting 8 ") +
                         QStringLiteral("  -   Current Data Folder ") +
                         platform::Trim(frame::folders().ChtDataPath));
    }
}

QString AdjList::listPath() const
{
    return platform::joinPath(frame::folders().ChtDataPath, AdjustListFileName);
}

bool AdjList::showsPlaceholder() const
{
    return placeholder_ && SS1->maxRow() == 1 &&
           SS1->text(1, CodeColumn) == QLatin1String(NoBulletinData);
}

void AdjList::showPlaceholder()
{
    SS1->setMaxRow(1);
    SS1->clearRange(1, 1, 1, ItemCells);
    SS1->setText(1, CodeColumn, QLatin1String(NoBulletinData));
    placeholder_ = true;
}

bool AdjList::loadList()
{
    placeholder_ = false;
    const QString path = listPath();
    if (!platform::fileExists(path)) {
        showPlaceholder();
        return true;
    }
    QStringList lines;
    try {
        lines = readAdjustLines(path);
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The adjustment list cannot be read:\n") + e.description(),
                         MsgButtons::OK, ListTitle);
        return false;
    }
    // Every line is shown: a list is never cut, so a save can never lose items.
    SS1->setMaxRow(std::max<int>(1, int(lines.size())));
    int row = 0;
    for (const QString& line : lines) {
        const AdjustItem item = parseItemLine(line);
        ++row;
        for (int c = 1; c <= ItemCells; ++c) {
            if (!item.cell(c).isEmpty()) {
                SS1->setText(row, c, item.cell(c));
            }
        }
        ListEmpty = false;
    }
    return true;
}

void AdjList::formatRows()
{
    const int rows = SS1->maxRow();
    SS1->setSelection(1, 1, rows, ItemCells);
    SS1->setSelectionFont(platform::Trim(frame::chartDefaults().CFont), chartFontSize(), false,
                          false, false, false, 0);
    SS1->setSelectionAlignment(3, false, 1);
    SS1->fitColWidths(1, 1, rows, ItemCells);
}

std::vector<AdjustItem> AdjList::gridItems() const
{
    std::vector<AdjustItem> items;
    if (showsPlaceholder()) {
        return items;
    }
    const int rows = SS1->maxRow();
    items.reserve(std::size_t(rows));
    for (int r = 1; r <= rows; ++r) {
        AdjustItem item;
        for (int c = 1; c <= ItemCells; ++c) {
            item.cell(c) = SS1->text(r, c);
        }
        items.push_back(item);
    }
    return items;
}

bool AdjList::writeList(const std::vector<AdjustItem>& items)
{
    try {
        writeAdjustList(listPath(), items);
        return true;
    } catch (const platform::RuntimeError& e) {
        const QString text =
            QStringLiteral("The adjustment list could not be saved; Adjust.Lst is as it was. ") +
            e.description();
        if (Running) {
            Label1->setText(text);
            Label1->refresh();
        } else {
            platform::msgBox(text, MsgButtons::OK, ListTitle);
        }
        return false;
    }
}

bool AdjList::SaveAdjustments()
{
    if (noList_) {
        return false;
    }
    if (!writeList(gridItems())) {
        return false;
    }
    ListChanged = false;
    return true;
}

void AdjList::DeleteAdjustedItems()
{
    if (noList_) {
        return;
    }
    platform::setScreenMousePointer(platform::PointerHourglass);
    std::vector<AdjustItem> kept;
    for (const AdjustItem& item : gridItems()) {
        if (item.indicator() != AdjIndicator::Delete) {
            kept.push_back(item);
        }
    }
    if (!writeList(kept)) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    ListChanged = false;
    SS1->clearRange(1, 1, SS1->maxRow(), ItemCells);
    SS1->setMaxRow(1);
    const bool wasEmpty = ListEmpty;
    loadList();
    ListEmpty = wasEmpty;
    formatRows();
    SS1->setSelection(1, 1, 1, 1);
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::ChangeADJ(const QString& indicator)
{
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        if (!platform::Trim(SS1->text(r, ActionColumn)).isEmpty()) {
            SS1->setText(r, AdjColumn, platform::Trim(indicator));
        }
    }
    ListChanged = true;
}

void AdjList::ChangeADJOPT(const QString& indicator)
{
    Q_UNUSED(indicator);
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        const QString file = platform::Trim(SS1->text(r, FileColumn));
        if (file == QLatin1String("ASX.OPT") || file == QLatin1String("OPT")) {
            SS1->setText(r, AdjColumn, QStringLiteral("D"));
        }
    }
    ListChanged = true;
}

void AdjList::ChangeADJWNT(const QString& indicator)
{
    Q_UNUSED(indicator);
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        const QString file = platform::Trim(SS1->text(r, FileColumn));
        if (file == QLatin1String("ASX.WNT") || file == QLatin1String("WNT") ||
            platform::Trim(SS1->text(r, CodeColumn)).size() == 6) {
            SS1->setText(r, AdjColumn, QStringLiteral("D"));
        }
    }
    ListChanged = true;
}

void AdjList::markProcessed(int row, bool selectAdjOnly)
{
    SS1->setActiveCell(row, AdjColumn);
    SS1->setText(row, AdjColumn, QStringLiteral("D"));
    SS1->setSelection(row, 1, row, SS1->maxCol());
    SS1->setSelectionFont(platform::Trim(frame::chartDefaults().CFont), chartFontSize(), false,
                          false, false, false, ProcessedColour);
    if (selectAdjOnly) {
        SS1->setSelection(row, AdjColumn, row, AdjColumn);
    }
}

void AdjList::setMenusEnabled(bool enabled)
{
    for (const QPointer<QAction>& menu : topMenus()) {
        if (menu) {
            menu->setEnabled(enabled);
        }
    }
    SS1->setEnabled(enabled);
}

void AdjList::MakeAdjustments()
{
    if (Running || noList_) {
        return;
    }
    Running = true;
    setMenusEnabled(false);
    AdjustmentRun run([this](const QString& text) {
        Label1->setText(text);
        Label1->refresh();
    });
    GridRunRows rows(*this);
    platform::setScreenMousePointer(platform::PointerHourglass);
    runAdjustments(rows, run);
    const QStringList& problems = run.context().problems;
    if (!problems.isEmpty()) {
        Label1->setText(QStringLiteral("Not done, still marked Y: ") +
                        problems.join(QStringLiteral("; ")));
    }
    setMenusEnabled(true);
    Running = false;
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::SortAdjust()
{
    frame::TaskBox& task = frame::TaskBox::instance();
    task.load();
    task.Label1->setText(QStringLiteral("SORTING Adjustments List   -  WAIT"));
    task.ProgressBar1->setVisible(false);
    ListChanged = true;
    const int rows = SS1->maxRow();
    if (rows < 2) {
        task.unload();
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    if (rows > MaxSortRows) {
        task.unload();
        platform::msgBox(QStringLiteral("The list holds more than %1 items and cannot be sorted.")
                             .arg(MaxSortRows),
                         MsgButtons::OK, ListTitle);
        return;
    }
    task.show();
    task.Label1->refresh();
    platform::setScreenMousePointer(platform::PointerHourglass);
    const int cols = SS1->maxCol();
    std::vector<QStringList> working;
    working.reserve(std::size_t(rows));
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c) {
            row.append(SS1->text(r, c));
        }
        working.push_back(row);
    }
    const std::vector<QStringList> sorted = sortedAdjustRows(working);
    SS1->clearRange(1, 1, rows, cols);
    SS1->setMaxRow(int(sorted.size()));
    for (int r = 1; r <= int(sorted.size()); ++r) {
        const QStringList& row = sorted[std::size_t(r - 1)];
        for (int c = 1; c <= cols; ++c) {
            SS1->setText(r, c, row[c - 1]);
        }
    }
    formatRows();
    SS1->setSelection(int(sorted.size()), 1, int(sorted.size()), 1);
    task.unload();
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::AdjustPrint()
{
    chartsel::selectionState().ChtSelFlag = 0;
    frame::RecSav& notice = frame::RecSav::instance();
    notice.load();
    notice.Label1->setText(QStringLiteral("PRINTING"));
    notice.Label1->refresh();
    notice.show();
    platform::setScreenMousePointer(platform::PointerHourglass);
    std::vector<QStringList> rows;
    for (int r = PrintFromRow; r <= PrintToRow; ++r) {
        QStringList cells;
        for (int c = 1; c <= PrintedColumns; ++c) {
            cells.append(SS1->text(r, c));
        }
        rows.push_back(cells);
    }
    try {
        printAdjustList(platform::printer(), rows);
    } catch (...) {
        if (notice.isLoaded()) {
            notice.unload();
        }
        platform::setScreenMousePointer(platform::PointerDefault);
        throw;
    }
    if (notice.isLoaded()) {
        notice.unload();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::alPrint_Click()
{
    frame::PageLayout& page = frame::pageLayout();
    const int count = SS1->maxRow();
    int first = std::clamp(SS1->selStartRow(), 1, count);
    int last = std::clamp(SS1->selEndRow(), first, count);
    page.PrintRange = first != last ? 1 : 0;
    if (page.PrintRange == 0) {
        first = 1;
        last = count;
    }
    PrintFromRow = first;
    PrintToRow = last;
    page.PrintCopies = 1;
    try {
        if (page.Orient != 1 && page.Orient != 2) {
            page.Orient = 1;
            platform::printer().setOrientation(1);
        }
        print::PrintMeru::instance().showModal();
        if (frame::TaskCancel()) {
            return;
        }
        // The print dialog's choice of all rows or the selected ones holds.
        if (page.PrintRange == 0) {
            PrintFromRow = 1;
            PrintToRow = count;
        }
        frame::ChartDefaults& fonts = frame::chartDefaults();
        if (platform::Trim(fonts.CFont).isEmpty()) {
            chooseListFont();
        }
        const int copies = print::printCopyCount(page.PrintCopies);
        for (int copy = 0; copy < copies; ++copy) {
            AdjustPrint();
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The adjustment list could not be printed.\n") +
                             e.description(),
                         MsgButtons::OK, ListTitle);
    }
    PrintFromRow = 0;
    PrintToRow = 0;
    platform::setScreenMousePointer(platform::PointerDefault);
    try {
        platform::printer().endDoc();
    } catch (const platform::RuntimeError&) {
    }
}

void AdjList::chooseListFont()
{
    print::askPrintFont();
}

void AdjList::alDelRow_Click()
{
    const int r1 = std::max(1, SS1->selStartRow());
    const int r2 = std::max(r1, SS1->selEndRow());
    QString question;
    if (r1 == r2) {
        SS1->setActiveCell(r1, 1);
        question = QStringLiteral("Delete row %1 ?").arg(r1);
    } else {
        question = QStringLiteral("Delete items %1 to %2 ?").arg(r1).arg(r2);
    }
    if (platform::msgBox(question, MsgButtons::OKCancel, QStringLiteral("Delete Rows")) !=
        platform::MsgAnswer::OK) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    const int count = SS1->maxRow();
    if (r1 >= 1 && r1 <= count) {
        SS1->deleteRows(r1, r2);
        const int n = r2 - r1 + 1;
        if (count - n <= 0) {
            showPlaceholder();
        } else {
            SS1->setMaxRow(count - n);
        }
    }
    ListChanged = true;
    platform::setScreenMousePointer(platform::PointerDefault);
    if (r1 > 1 && r1 - 1 <= SS1->maxRow()) {
        SS1->setActiveCell(std::min(r1, SS1->maxRow()), CodeColumn);
    }
}

void AdjList::alDisplay_Click()
{
    print::F1Size::instance().showModal();
    SS1->setZoom(gridZoom());
    SS1->refresh();
}

void AdjList::runMenu(const QString& name)
{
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
        AdjustmentsMade = true;
        MakeAdjustments();
    } else if (name == QLatin1String("muRemAdj")) {
        DeleteAdjustedItems();
    }
}

void AdjList::SS1_EndEdit(QString& text, bool& cancel)
{
    const int col = SS1->activeCol();
    ListChanged = true;
    if (col == ActionColumn) {
        platform::msgBox(QStringLiteral("This column cannot be edited "), MsgButtons::OK,
                         QStringLiteral("No Edit"));
        cancel = true;
    } else if (platform::Trim(text).contains(QLatin1Char(','))) {
        // A comma would split the cell into two at the next opening, whatever the column.
        platform::msgBox(QStringLiteral("Commas NOT to be used in Name "), MsgButtons::OK,
                         QStringLiteral("Name"));
        cancel = true;
    } else if (col == CodeColumn) {
        text = text.toUpper();
    } else if (col == AdjColumn) {
        const QString upper = text.toUpper();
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
    if (keyAscii == 13 && SS1->activeCol() >= 2) {
        SS1->startEdit(false);
        keyAscii = 0;
    }
}

void AdjList::SS1_Click(int row, int col)
{
    if (row != 0 || col > 2) {
        return;
    }
    platform::msgBox(QStringLiteral("Use right mouse button to sort by this column"),
                     MsgButtons::OK, QStringLiteral("Adjustment List"));
    platform::sendKeys(QStringLiteral("{DOWN}{UP}"));
}

void AdjList::SS1_RClick(int row, int col)
{
    if (row != 0) {
        return;
    }
    const int rows = SS1->maxRow();
    if (col == ActionColumn) {
        SS1->sortRows(1, 1, rows, ItemCells, ActionColumn, CodeColumn);
    } else if (col == CodeColumn) {
        SS1->sortRows(1, 1, rows, ItemCells, CodeColumn, ActionColumn);
    }
    ListChanged = true;
    platform::sendKeys(QStringLiteral("{DOWN}{UP}"));
}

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
        ListChanged = false;
        if (platform::msgBox(QStringLiteral("File has changed. SAVE Changes?"), MsgButtons::YesNo,
                             ListTitle) == platform::MsgAnswer::Yes &&
            !SaveAdjustments()) {
            // The changes are only in the window: it stays open to keep them.
            ListChanged = true;
            cancel = 1;
            return;
        }
    }
    if (!AdjustmentsMade && !ListEmpty) {
        if (platform::msgBox(QStringLiteral("You have not processed the adjustments.Do you want "
                                            "to process these now ?"),
                             MsgButtons::YesNo,
                             QStringLiteral("Process Adjustments")) == platform::MsgAnswer::Yes) {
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
        frame::folders().ChtDataPath = SavedDataPath;
        switchedFolder_ = false;
        setMainCaption();
    }
    frame::frameState().CurrentForm.clear();
    frame::EnableMainMenus();
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace adjust
