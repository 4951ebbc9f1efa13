// The spreadsheet grid on Qt's table view: its sheets, their size and look, headings,
// columns and cells. The selection is in gridselection.cpp, what the user types and
// clicks in gridinput.cpp, changes to blocks of cells in gridediting.cpp and printing in
// gridprint.cpp.
#include "platform/ui/grid.h"

#include "platform/errors.h"
#include "platform/ui/forms.h"
#include "platform/ui/gridcells.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/gridsheet.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace platform {

using namespace gridcells;

// ---- SheetGrid --------------------------------------------------------------------------------

SheetGrid::SheetGrid(QWidget* parent, const QString& name)
    : QTableView(parent), Control(this, name), defaultFontName_(QStringLiteral("Arial"))
{
    formats_.push_back(CellFormat{}); // 0: a plain cell
    CellFormat heading;
    heading.horizontal = 3;
    heading.vertical = 2;
    formats_.push_back(heading); // 1: a plain heading
    sheets_.push_back(std::make_unique<Sheet>());
    sheets_.back()->name = QStringLiteral("Sheet1");

    model_ = new Model(this);
    delegate_ = new Delegate(this);
    setModel(model_);
    setItemDelegate(delegate_);
    setWordWrap(false);
    // Texts are never cut short with an ellipsis: columns take their texts' width, and a column
    // the user narrows clips its texts, as a spreadsheet does; blanks after a text need no room.
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setHighlightSections(false);

    auto userChange = [this] {
        if (!syncing_) {
            userSelectionChanged();
        }
    };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, userChange);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, userChange);
    // A width the user drags is kept in twips at 100 %.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int newSize) {
                if (applying_ || logical >= sh().cols ||
                    horizontalHeader()->isSectionHidden(logical)) {
                    return;
                }
                const std::vector<ColumnState> before = columnStates();
                Sheet::Column& column = sh().columns[size_t(logical)];
                column.width = qRound(newSize * double(twipsPerPixelX()) * 100.0 / zoom_);
                column.userWidth = true;
                // The texts beside it find more or less room to run over.
                columnWidthsChanged(before);
            });
    // A text that runs over its neighbours is drawn over cells the view does not know it
    // touches, in its own row: a change of a cell repaints its rows across, a change of a width
    // every row shown. Every row is as high as the next, so where a row lies needs no look at
    // the others (which, after rows were added, the view would take the place of every row
    // again to tell).
    connect(model_, &QAbstractItemModel::dataChanged, viewport(),
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                const int height = verticalHeader()->defaultSectionSize();
                const int top = topLeft.row() * height - verticalHeader()->offset();
                const int bottom = (bottomRight.row() + 1) * height - verticalHeader()->offset();
                if (bottom > 0 && top < viewport()->height()) {
                    viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
                }
            });
    connect(horizontalHeader(), &QHeaderView::sectionResized, viewport(),
            [this] { viewport()->update(); });
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { fireCell(onClick, 0, section + 1); });
    connect(verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { fireCell(onClick, section + 1, 0); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { fireCell(onDblClick, 0, section + 1); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { fireCell(onDblClick, section + 1, 0); });
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    // The corner button above the row numbers selects everything.
    for (auto* corner : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        corner->installEventFilter(this);
        connect(corner, &QAbstractButton::clicked, this, [this] { fireCell(onClick, 0, 0); });
    }
    applyGeometry();
    showSelection();
}

SheetGrid::~SheetGrid() = default;

int SheetGrid::formatId(const CellFormat& format)
{
    for (size_t i = 0; i < formats_.size(); ++i) {
        if (formats_[i] == format) {
            return int(i);
        }
    }
    formats_.push_back(format);
    return int(formats_.size() - 1);
}

QFont SheetGrid::cellFont(const CellFormat& f, double zoom) const
{
    QFont font(f.fontName.isEmpty() ? defaultFontName_ : f.fontName);
    font.setPointSizeF((f.fontSize > 0 ? f.fontSize : defaultFontSize_) * zoom);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    return font;
}

int SheetGrid::defaultRowTwips() const
{
    const QFontMetricsF metrics(cellFont(format(0), 1.0));
    return qRound((std::ceil(metrics.height()) + 4) * twipsPerPixelY());
}

int SheetGrid::headingTwips() const
{
    if (sh().headingHeight >= 0) {
        return sh().headingHeight;
    }
    const QFontMetricsF metrics(cellFont(format(sh().headingFormat), 1.0));
    return qRound((std::ceil(metrics.height()) + 6) * twipsPerPixelY());
}

void SheetGrid::checkCol(int col) const
{
    if (col < 1 || col > sh().cols) {
        raiseError(380);
    }
}

void SheetGrid::fireCell(const std::function<void(int, int)>& handler, int row, int col)
{
    if (handler) {
        Form::dispatchFor(this, [&] { handler(row, col); });
    }
}

// Puts our sizes on the view's sections: widths and heights in twips at the zoom.
void SheetGrid::applyGeometry()
{
    QScopedValueRollback<bool> guard(applying_, true);
    if (redraw_) {
        if (sh().measuredGeneration != measuringGeneration_) {
            measureTexts();
        } else {
            layOutPending();
        }
    }
    applyColumnWidths();
    const double k = zoom_ / 100.0;
    const double ty = twipsPerPixelY();
    verticalHeader()->setDefaultSectionSize(std::max(qRound(defaultRowTwips() * k / ty), 1));
    horizontalHeader()->setFixedHeight(std::max(qRound(headingTwips() * k / ty), 1));
    verticalHeader()->setFont(cellFont(format(0), k));
}

void SheetGrid::applyColumnWidths()
{
    QScopedValueRollback<bool> guard(applying_, true);
    needsChanged_.clear();
    for (int c = 0; c < sh().cols; ++c) {
        putColumnOnView(c);
    }
    resizeForNeeds();
}

void SheetGrid::putColumnOnView(int c)
{
    const Sheet& s = sh();
    QHeaderView* header = horizontalHeader();
    if (s.columns[size_t(c)].hidden) {
        header->hideSection(c);
        return;
    }
    if (header->isSectionHidden(c)) {
        header->showSection(c);
    }
    if (s.columns[size_t(c)].widensForTexts()) {
        measureWidest(c);
    }
    header->resizeSection(c, shownWidth(c));
}

void SheetGrid::showTextWidths()
{
    if (!redraw_ || applying_) {
        return; // applyGeometry puts every width on the view, as redraw does when it is on again
    }
    QScopedValueRollback<bool> guard(applying_, true);
    resizeForNeeds();
}

void SheetGrid::resizeForNeeds()
{
    const Sheet& s = sh();
    // Measuring a column's widest texts lays their rows out again, which may change what
    // another column's texts need: a few rounds at most.
    for (int round = 0; round < 8 && !needsChanged_.empty(); ++round) {
        std::vector<int> changed;
        changed.swap(needsChanged_);
        for (int c : changed) {
            if (c >= s.cols || s.columns[size_t(c)].hidden) {
                continue;
            }
            if (s.columns[size_t(c)].widensForTexts()) {
                measureWidest(c);
            }
            horizontalHeader()->resizeSection(c, shownWidth(c));
        }
    }
    needsChanged_.clear();
}

int SheetGrid::shownWidth(int c) const
{
    const Sheet::Column& column = sh().columns[size_t(c)];
    const int set = std::max(qRound(column.width * (zoom_ / 100.0) / twipsPerPixelX()), 0);
    if (!column.widensForTexts()) {
        return set;
    }
    // The heading as the header itself sizes it: its lines in the heading font, its margins.
    return std::max({set, column.textPixels(), horizontalHeader()->sectionSizeHint(c)});
}

const gridview::TextWidths& SheetGrid::textWidths(int formatId) const
{
    if (formatWidths_.size() < formats_.size()) {
        formatWidths_.resize(formats_.size(), -1);
    }
    int& slot = formatWidths_[size_t(formatId)];
    if (slot < 0) {
        const QFont font = cellFont(format(formatId), zoom_ / 100.0);
        auto same = std::find_if(textWidths_.begin(), textWidths_.end(),
                                 [&](const auto& widths) { return widths->font() == font; });
        if (same == textWidths_.end()) {
            textWidths_.push_back(std::make_unique<gridview::TextWidths>(font));
            same = textWidths_.end() - 1;
        }
        slot = int(same - textWidths_.begin());
    }
    return *textWidths_[size_t(slot)];
}

int SheetGrid::cellPixels(int row, int col, int room) const
{
    const Sheet::Cell& cell = sh().at(row, col);
    const bool known = cell.pixels >= 0;
    if (known && (cell.measured || (room >= 0 && cell.pixels <= room))) {
        return cell.pixels;
    }
    cell.pixels = 0;
    cell.measured = true;
    if (cell.text.isEmpty() || format(cell.format).wordWrap) {
        return 0;
    }
    // Blanks after a text show nothing, and need no room.
    qsizetype end = cell.text.size();
    while (end > 0 && cell.text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    if (end == 0) {
        return 0;
    }
    // The item delegate's margin on either side of the text, the grid line and a pixel of
    // rounding.
    if (textPad_ < 0) {
        textPad_ = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    }
    const int pad = textPad_;
    const gridview::TextWidths& widths = textWidths(cell.format);
    // What its letters need at most is enough where it fits the room: most texts of a sheet
    // are never measured. One whose letters were already too wide for a room is measured.
    if (!known && room >= 0) {
        const double most = widths.bound(cell.text, end);
        if (most >= 0 && int(std::ceil(most)) + pad <= room) {
            cell.pixels = int(std::ceil(most)) + pad;
            cell.measured = false;
            return cell.pixels;
        }
    }
    cell.pixels = int(std::ceil(widths.exact(cell.text.left(end)))) + pad;
    return cell.pixels;
}

void SheetGrid::rowTexts(int row, const std::vector<int>* rooms, std::vector<RowText>& texts) const
{
    const Sheet& s = sh();
    texts.assign(size_t(s.cols), RowText{});
    const std::vector<Sheet::Cell>& cells = s.table[size_t(row - 1)].cells;
    for (int c = 0; c < s.cols; ++c) {
        const Sheet::Cell& cell = cells[size_t(c)];
        RowText& t = texts[size_t(c)];
        t.empty = cell.text.isEmpty();
        if (t.empty || !s.columns[size_t(c)].showsTexts()) {
            continue;
        }
        t.pixels = cellPixels(row, c + 1, rooms ? (*rooms)[size_t(c)] : INT_MAX);
        const CellFormat& f = format(cell.format);
        t.spills = !f.wordWrap && !cell.number;
        const Qt::Alignment a = alignmentOf(f, cell.number);
        t.align = a & Qt::AlignHCenter ? RowText::Centre
                  : a & Qt::AlignRight ? RowText::Right
                                       : RowText::Left;
    }
}

std::vector<SheetGrid::ColumnState> SheetGrid::columnStates() const
{
    const Sheet& s = sh();
    const std::vector<int> widths = setWidths();
    std::vector<ColumnState> states(size_t(s.cols));
    for (int c = 0; c < s.cols; ++c) {
        const Sheet::Column& column = s.columns[size_t(c)];
        states[size_t(c)] = {column.showsTexts() ? widths[size_t(c)] : -1, column.widensForTexts()};
    }
    return states;
}

std::vector<int> SheetGrid::setWidths() const
{
    const Sheet& s = sh();
    std::vector<int> widths(size_t(s.cols));
    for (int c = 0; c < s.cols; ++c) {
        const Sheet::Column& column = s.columns[size_t(c)];
        widths[size_t(c)] =
            column.hidden ? 0
                          : std::max(qRound(column.width * (zoom_ / 100.0) / twipsPerPixelX()), 0);
    }
    return widths;
}

void SheetGrid::setNeed(int row, int c, int need, bool bound)
{
    Sheet::Cell& cell = sh().table[size_t(row - 1)].cells[size_t(c)];
    bound = bound && need > 0;
    if (need == cell.need && bound == cell.needBound) {
        return;
    }
    Sheet::Column& column = sh().columns[size_t(c)];
    const int measured = column.needs.widest();
    const int widest = column.textPixels();
    (cell.needBound ? column.boundNeeds : column.needs).remove(cell.need);
    (bound ? column.boundNeeds : column.needs).add(need);
    cell.need = need;
    cell.needBound = bound;
    if ((column.needs.widest() != measured || column.textPixels() != widest) &&
        std::find(needsChanged_.begin(), needsChanged_.end(), c) == needsChanged_.end()) {
        needsChanged_.push_back(c);
    }
}

void SheetGrid::measureWidest(int c)
{
    Sheet& s = sh();
    const std::vector<int> widths = setWidths();
    const int known = std::max(s.columns[size_t(c)].needs.widest(), widths[size_t(c)]);
    if (s.columns[size_t(c)].boundNeeds.widest() <= known) {
        return;
    }
    for (int r = 1; r <= s.rows; ++r) {
        const Sheet::Cell& cell = s.table[size_t(r - 1)].cells[size_t(c)];
        if (cell.needBound && cell.need > known) {
            cellPixels(r, c + 1);
            layOutRow(r, widths);
        }
    }
}

void SheetGrid::layOutRow(int row, const std::vector<int>& widths)
{
    Sheet& s = sh();
    Sheet::Row& line = s.table[size_t(row - 1)];
    std::vector<RowText>& texts = rowScratch_;
    // What the letters need at most tells where a text fits its cell. One they make too wide
    // is measured where its width counts: where it cannot run over the cells beside it (its
    // column may have to widen), and where a text further on may run back over cells it takes.
    // One that runs over empty cells with room to spare is measured when it is drawn.
    // A text that does not run over its neighbours by its letters, and whose letters need no
    // more than a text of its column measured, cannot widen the column: it is measured only if
    // that text goes (measureWidest).
    rowTexts(row, nullptr, texts);
    for (bool again = true; again;) {
        layRowTexts(texts, widths, layout_);
        again = false;
        for (int c = 0; c < s.cols; ++c) {
            const RowText& t = texts[size_t(c)];
            const int own = widths[size_t(c)];
            if (t.pixels <= own || line.cells[size_t(c)].measured) {
                continue;
            }
            const bool counts =
                runsBack(texts, widths, c) ||
                (!layout_.spans[size_t(c)] && t.pixels > s.columns[size_t(c)].needs.widest());
            if (counts) {
                texts[size_t(c)].pixels = cellPixels(row, c + 1);
                again = true;
            }
        }
    }
    int slack = -1;
    quint64 reach = 0;
    auto depends = [&](int distance, int from, int to) {
        slack = slack < 0 ? distance : std::min(slack, distance);
        for (int c = from; c <= to; ++c) {
            reach |= c < 64 ? quint64(1) << c : ~quint64(0);
        }
    };
    bool afterSpan = false; // the text before runs over empty cells
    for (int c = 0; c < s.cols; ++c) {
        const RowText& t = texts[size_t(c)];
        const int own = widths[size_t(c)];
        const auto& span = layout_.spans[size_t(c)];
        const TextRoom& room = layout_.rooms[size_t(c)];
        // How far the widths may move before the text's need changes: where it runs over empty
        // cells (or could, were its cell narrower), until they no longer give it room; where it
        // cannot, until it fits its cell or no longer does. Where it may run back over cells a
        // text before it takes, or where a text after it may run back over cells it takes,
        // whether it fits counts too; where a text before it runs over empty cells it may run
        // over, any move of any column counts.
        int fitted = 0;
        const bool backAndForth = t.pixels > 0 && runsBack(texts, widths, c);
        const bool afterOne = t.spills && t.align != RowText::Left && afterSpan;
        // What a column shown as dragged needs of it shows nowhere: only where its text and a
        // neighbour's may run over the same cells does it count.
        if (t.pixels > 0 && (s.columns[size_t(c)].widensForTexts() || backAndForth || afterOne)) {
            const bool mayRunOver = room.pixels > own;
            if (afterOne) {
                depends(0, 0, s.cols - 1);
            } else if (t.pixels > own && room.pixels >= 0) {
                const int toRoom = std::abs(room.pixels - t.pixels);
                depends(span && !backAndForth ? toRoom : std::min(toRoom, t.pixels - own),
                        room.first, room.last);
            } else if (t.pixels > own) {
                depends(t.pixels - own, c, c);
            } else if (mayRunOver && !backAndForth) {
                depends(room.pixels - t.pixels, room.first, room.last);
            } else {
                fitted = t.pixels; // it no longer fits once its column is narrower
            }
        }
        setNeed(row, c, t.pixels > own && !span ? t.pixels : 0, !line.cells[size_t(c)].measured);
        Sheet::Cell& cell = line.cells[size_t(c)];
        if (fitted != cell.fitted) {
            s.columns[size_t(c)].fitted.remove(cell.fitted);
            s.columns[size_t(c)].fitted.add(fitted);
            cell.fitted = fitted;
        }
        if (!t.empty) {
            afterSpan = span.has_value();
        }
    }
    if (std::popcount(reach) > Sheet::Row::reachKept) {
        reach = ~quint64(0);
        slack = std::min(slack, 0);
    }
    line.slack = slack;
    line.reach = reach;
    int kept = 0;
    for (quint64 bits = reach; bits != 0 && kept < Sheet::Row::reachKept; bits &= bits - 1) {
        line.reachWidths[size_t(kept++)] = widths[size_t(std::countr_zero(bits))];
    }
    line.pending = false;
}

bool SheetGrid::runsBack(const std::vector<RowText>& texts, const std::vector<int>& widths, int c)
{
    for (size_t n = size_t(c) + 1; n < texts.size(); ++n) {
        if (!texts[n].empty) {
            return texts[n].spills && texts[n].align != RowText::Left &&
                   texts[n].pixels > widths[n];
        }
    }
    return false;
}

void SheetGrid::measureTexts()
{
    Sheet& s = sh();
    const bool fresh = s.pixelsGeneration != measuringGeneration_;
    for (Sheet::Column& column : s.columns) {
        column.needs = WidthTally();
        column.boundNeeds = WidthTally();
        column.fitted = WidthTally();
    }
    for (Sheet::Row& line : s.table) {
        for (Sheet::Cell& cell : line.cells) {
            cell.need = 0;
            cell.needBound = false;
            cell.fitted = 0;
            if (fresh) {
                cell.forgetWidth();
            }
        }
    }
    s.pixelsGeneration = measuringGeneration_;
    s.measuredGeneration = measuringGeneration_;
    s.pendingFirst = s.pendingLast = 0;
    const std::vector<int> widths = setWidths();
    for (int r = 1; r <= s.rows; ++r) {
        layOutRow(r, widths);
    }
}

void SheetGrid::measureRows(int firstRow, int lastRow)
{
    Sheet& s = sh();
    const int r1 = std::clamp(std::min(firstRow, lastRow), 1, s.rows);
    const int r2 = std::clamp(std::max(firstRow, lastRow), 1, s.rows);
    if (!redraw_) {
        s.markPending(r1, r2);
        return;
    }
    if (s.measuredGeneration != measuringGeneration_ ||
        s.pixelsGeneration != measuringGeneration_) {
        applyGeometry();
        return;
    }
    const std::vector<int> widths = setWidths();
    for (int r = r1; r <= r2; ++r) {
        layOutRow(r, widths);
    }
    showTextWidths();
}

void SheetGrid::layOutPending()
{
    Sheet& s = sh();
    if (s.pendingFirst != 0) {
        const std::vector<int> widths = setWidths();
        for (int r = s.pendingFirst; r <= std::min(s.pendingLast, s.rows); ++r) {
            if (s.table[size_t(r - 1)].pending) {
                layOutRow(r, widths);
            }
        }
        s.pendingFirst = s.pendingLast = 0;
    }
    showTextWidths();
}

void SheetGrid::cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol)
{
    if (redraw_) {
        model_->cellsChanged(firstRow, firstCol, lastRow, lastCol);
    } else {
        heldBack_ = true;
    }
    measureRows(firstRow, lastRow);
}

void SheetGrid::columnWidthsChanged(const std::vector<ColumnState>& before)
{
    Sheet& s = sh();
    if (s.measuredGeneration != measuringGeneration_ ||
        s.pixelsGeneration != measuringGeneration_) {
        applyGeometry();
        return;
    }
    const std::vector<int> widths = setWidths();
    const std::vector<ColumnState> now = columnStates();
    auto was = [&](int c) { return size_t(c) < before.size() ? before[size_t(c)] : ColumnState{}; };
    std::vector<int> moved;
    quint64 movedMask = 0;
    // Columns whose texts may no longer fit, or now show or go, or now count or no longer count.
    std::vector<int> narrowed;
    for (int c = 0; c < s.cols; ++c) {
        const ColumnState& state = now[size_t(c)];
        if (state == was(c)) {
            continue;
        }
        moved.push_back(c);
        movedMask |= c < 64 ? quint64(1) << c : ~quint64(0);
        if ((was(c).room < 0) != (state.room < 0) || was(c).widens != state.widens ||
            (state.room >= 0 && s.columns[size_t(c)].fitted.widest() > state.room)) {
            narrowed.push_back(c);
        }
    }
    // How far the widths of a row's reach have moved since it was laid out.
    auto drift = [&](const Sheet::Row& line) {
        if (line.reach == ~quint64(0)) {
            return INT_MAX;
        }
        int distance = 0;
        int kept = 0;
        for (quint64 bits = line.reach; bits != 0; bits &= bits - 1) {
            distance +=
                std::abs(widths[size_t(std::countr_zero(bits))] - line.reachWidths[size_t(kept++)]);
        }
        return distance;
    };
    // A row is laid out again where the widths its texts depend on have moved as far as their
    // slack, and where a text of a column that narrowed no longer fits its cell, or of a column
    // shown or hidden, or that now widens for its texts or no longer does.
    for (int r = 1; r <= s.rows && !moved.empty(); ++r) {
        const Sheet::Row& line = s.table[size_t(r - 1)];
        bool again = false;
        if (line.slack >= 0 && (line.reach & movedMask) != 0) {
            again = drift(line) >= std::max(line.slack, 1);
        }
        for (size_t i = 0; i < narrowed.size() && !again; ++i) {
            const int c = narrowed[i];
            if (line.cells[size_t(c)].text.isEmpty()) {
                continue;
            }
            const ColumnState& state = now[size_t(c)];
            if ((was(c).room < 0) != (state.room < 0) || was(c).widens != state.widens) {
                again = true;
            } else if (state.room >= 0) {
                const int pixels = cellPixels(r, c + 1, state.room);
                again = pixels > state.room && pixels <= was(c).room;
            }
        }
        if (!again) {
            continue;
        }
        if (redraw_) {
            layOutRow(r, widths);
        } else {
            s.markPending(r, r);
        }
    }
    // The columns moved show at their widths now, and those whose texts need otherwise.
    QScopedValueRollback<bool> guard(applying_, true);
    for (int c : moved) {
        putColumnOnView(c);
    }
    resizeForNeeds();
}

void SheetGrid::forgetRows(int firstRow, int lastRow)
{
    Sheet& s = sh();
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < s.cols; ++c) {
            setNeed(r, c, 0);
            Sheet::Cell& cell = s.table[size_t(r - 1)].cells[size_t(c)];
            s.columns[size_t(c)].fitted.remove(cell.fitted);
            cell.fitted = 0;
        }
    }
}

void SheetGrid::remeasure()
{
    sh().measuredGeneration = -1;
    applyGeometry();
}

const std::vector<std::optional<TextSpan>>& SheetGrid::shownSpans(int row) const
{
    if (painting_) {
        if (auto it = paintingSpans_.find(row); it != paintingSpans_.end()) {
            return it->second;
        }
    }
    const Sheet& s = sh();
    std::vector<int> widths(size_t(s.cols));
    for (int c = 0; c < s.cols; ++c) {
        widths[size_t(c)] = isColumnHidden(c) ? 0 : columnWidth(c);
    }
    std::vector<RowText> texts;
    rowTexts(row, &widths, texts);
    // Kept while the view paints, so that the cells and the texts drawn over them agree; else
    // until the next call.
    auto& spans = painting_ ? paintingSpans_[row] : lastSpans_;
    spans = layRowTexts(texts, widths);
    return spans;
}

QRect SheetGrid::textRect(int row, int col) const
{
    const Sheet& s = sh();
    if (row < 1 || row > s.rows || col < 1 || col > s.cols || s.at(row, col).text.isEmpty()) {
        return QRect();
    }
    const QModelIndex index = model_->index(row - 1, col - 1);
    const auto& spans = shownSpans(row);
    if (const auto& span = spans[size_t(col - 1)]) {
        const QRect cell = visualRect(index);
        return QRect(span->left - horizontalHeader()->offset(), cell.top(), cellPixels(row, col),
                     cell.height());
    }
    return visualRect(index);
}

QColor SheetGrid::cellBackground(int row, int col) const
{
    const QModelIndex index = model_->index(row - 1, col - 1);
    if (selectionModel()->isSelected(index)) {
        return palette().color(isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                               QPalette::Highlight);
    }
    const CellFormat& f = format(sh().at(row, col).format);
    return f.fill >= 0 ? colorFromNumber(f.fill) : palette().color(QPalette::Base);
}

void SheetGrid::paintEvent(QPaintEvent* event)
{
    {
        QScopedValueRollback<bool> painting(painting_, true);
        paintingSpans_.clear();
        QTableView::paintEvent(event);
        const int rows = sh().rows;
        int first = rowAt(event->rect().top());
        int last = rowAt(event->rect().bottom());
        if (first >= 0) {
            QPainter painter(viewport());
            paintSpills(painter, first + 1, last < 0 ? rows : last + 1);
        }
    }
    paintingSpans_.clear();
}

void SheetGrid::paintSpills(QPainter& painter, int firstRow, int lastRow)
{
    const Sheet& s = sh();
    const int offset = horizontalHeader()->offset();
    const int grid = showGrid() ? 1 : 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    for (int r = firstRow; r <= lastRow; ++r) {
        const auto& spans = shownSpans(r);
        for (int c = 1; c <= s.cols; ++c) {
            const auto& span = spans[size_t(c - 1)];
            if (!span) {
                continue;
            }
            const int top = rowViewportPosition(r - 1);
            const int height = QTableView::rowHeight(r - 1) - grid;
            // The grid lines between the cells the text covers go, as under a spreadsheet's.
            if (grid) {
                for (int k = span->first; k < span->last; ++k) {
                    if (isColumnHidden(k) || columnWidth(k) == 0) {
                        continue;
                    }
                    const int x = columnViewportPosition(k) + columnWidth(k) - 1;
                    // In the colour of the empty cell beside the line (k + 1 and k + 2 from 1).
                    const int under = k + 1 == c - 1 ? k + 1 : k + 2;
                    painter.fillRect(QRect(x, top, 1, height), cellBackground(r, under));
                }
            }
            const Sheet::Cell& cell = s.at(r, c);
            const CellFormat& f = format(cell.format);
            const QRect box(span->left - offset, top, cellPixels(r, c), height);
            const int flags = int((alignmentOf(f, cell.number) & Qt::AlignVertical_Mask) |
                                  Qt::AlignLeft | Qt::TextSingleLine);
            // Cell by cell, so that the part over a selected cell takes the selection's colour.
            for (int k = span->first; k <= span->last; ++k) {
                if (isColumnHidden(k) || columnWidth(k) == 0) {
                    continue;
                }
                const QRect under(columnViewportPosition(k), top, columnWidth(k), height);
                const bool selected = selectionModel()->isSelected(model_->index(r - 1, k));
                painter.save();
                painter.setClipRect(box & under, Qt::IntersectClip);
                painter.setFont(cellFont(f, zoom_ / 100.0));
                painter.setPen(selected ? palette().color(isActiveWindow() ? QPalette::Active
                                                                           : QPalette::Inactive,
                                                          QPalette::HighlightedText)
                                        : colorFromNumber(f.textColor));
                painter.drawText(box.adjusted(margin, 0, -margin, 0), flags, cell.text);
                painter.restore();
            }
        }
    }
}

// ---- sheets -----------------------------------------------------------------------------------

void SheetGrid::setSheetCount(int count)
{
    if (count < 1 || count > 255) {
        raiseError(380);
    }
    if (count == sheetCount()) {
        return;
    }
    model_->reset([&] {
        while (sheetCount() < count) {
            sheets_.push_back(std::make_unique<Sheet>());
            sheets_.back()->name = QStringLiteral("Sheet%1").arg(sheetCount());
        }
        sheets_.resize(size_t(count));
        current_ = std::min(current_, count - 1);
    });
    applyGeometry();
    showSelection();
}

void SheetGrid::setSheet(int sheet)
{
    if (sheet < 1 || sheet > sheetCount()) {
        raiseError(380);
    }
    if (sheet - 1 == current_) {
        return;
    }
    model_->reset([&] { current_ = sheet - 1; });
    applyGeometry();
    showSelection();
}

QString SheetGrid::sheetName(int sheet) const
{
    if (sheet < 1 || sheet > sheetCount()) {
        raiseError(380);
    }
    return sheets_[size_t(sheet - 1)]->name;
}

void SheetGrid::setSheetName(int sheet, const QString& name)
{
    if (sheet < 1 || sheet > sheetCount()) {
        raiseError(380);
    }
    sheets_[size_t(sheet - 1)]->name = name;
}

// ---- size and look ----------------------------------------------------------------------------

int SheetGrid::maxRow() const
{
    return sh().rows;
}

void SheetGrid::setMaxRow(int rows)
{
    if (rows > maxRows) {
        raiseError(380);
    }
    rows = std::max(rows, 1);
    if (rows == sh().rows) {
        return;
    }
    Sheet& s = sh();
    const bool fewer = rows < s.rows;
    if (fewer) {
        forgetRows(rows + 1, s.rows); // they may have held a column's widest text
    }
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        model_->setRows(rows);
        s.clampSelection();
    }
    s.pendingLast = std::min(s.pendingLast, rows);
    if (s.pendingFirst > s.pendingLast) {
        s.pendingFirst = s.pendingLast = 0;
    }
    if (fewer) {
        showTextWidths();
    }
    showSelection();
}

int SheetGrid::maxCol() const
{
    return sh().cols;
}

void SheetGrid::setMaxCol(int cols)
{
    if (cols < 1 || cols > maxCols) {
        raiseError(380);
    }
    if (cols == sh().cols) {
        return;
    }
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        model_->setCols(cols);
        sh().clampSelection();
    }
    remeasure();
    showSelection();
}

void SheetGrid::setZoom(int percent)
{
    if (percent < 10 || percent > 400) {
        raiseError(380);
    }
    zoom_ = percent;
    textsResized();
}

void SheetGrid::setRedraw(bool on)
{
    redraw_ = on;
    if (on) {
        // What changed meanwhile is measured in one go, and shown: the rows changed, or after a
        // change of zoom or font every row.
        const Sheet& s = sh();
        if (s.measuredGeneration != measuringGeneration_ ||
            s.pixelsGeneration != measuringGeneration_) {
            applyGeometry();
        } else {
            layOutPending();
        }
        if (heldBack_) {
            heldBack_ = false;
            model_->cellsChanged(1, 1, sh().rows, sh().cols);
        }
    }
    setUpdatesEnabled(on);
    if (on) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

void SheetGrid::refresh()
{
    if (redraw_) {
        repaint();
        viewport()->repaint();
    }
}

void SheetGrid::setProtection(bool on)
{
    protected_ = on;
    model_->flagsChanged();
}

void SheetGrid::setDefaultFont(const QString& name, double size)
{
    if (size <= 0 || size > 2048) {
        raiseError(380);
    }
    defaultFontName_ = name;
    defaultFontSize_ = size;
    textsResized();
}

void SheetGrid::textsResized()
{
    ++measuringGeneration_;
    textWidths_.clear();
    formatWidths_.clear();
    textPad_ = -1;
    model_->allChanged();
    applyGeometry();
}

// ---- headings ---------------------------------------------------------------------------------

QString SheetGrid::headingText(int col) const
{
    checkCol(col);
    return sh().columns[size_t(col - 1)].heading;
}

void SheetGrid::setHeadingText(int col, const QString& text)
{
    checkCol(col);
    sh().columns[size_t(col - 1)].heading = text;
    model_->headingsChanged();
    applyGeometry();
}

int SheetGrid::headingHeight() const
{
    return headingTwips();
}

void SheetGrid::setHeadingHeight(int twips)
{
    if (twips < 0) {
        raiseError(380);
    }
    sh().headingHeight = twips;
    applyGeometry();
}

int SheetGrid::rowHeight(int row) const
{
    if (row < 0 || row > sh().rows) {
        raiseError(380);
    }
    return row == 0 ? headingTwips() : defaultRowTwips();
}

void SheetGrid::setHeadingFont(const QString& name, double size, bool bold, bool italic,
                               bool underline, bool strikeout, int color)
{
    if (size <= 0 || size > 2048) {
        raiseError(380);
    }
    Sheet& s = sh();
    CellFormat f = format(s.headingFormat);
    setCellFont(f, name, size, bold, italic, underline, strikeout, color);
    s.headingFormat = formatId(f);
    model_->headingsChanged();
    applyGeometry();
}

// ---- columns ----------------------------------------------------------------------------------

int SheetGrid::colWidth(int col) const
{
    checkCol(col);
    return sh().columns[size_t(col - 1)].width;
}

void SheetGrid::setColWidth(int col, int twips)
{
    setColWidth(col, col, twips);
}

void SheetGrid::setColWidth(int firstCol, int lastCol, int twips)
{
    checkCol(firstCol);
    checkCol(lastCol);
    if (twips < 0) {
        raiseError(380);
    }
    const std::vector<ColumnState> before = columnStates();
    for (int c = std::min(firstCol, lastCol); c <= std::max(firstCol, lastCol); ++c) {
        sh().columns[size_t(c - 1)].width = twips;
        sh().columns[size_t(c - 1)].userWidth = false;
    }
    columnWidthsChanged(before);
}

bool SheetGrid::colHidden(int col) const
{
    checkCol(col);
    return sh().columns[size_t(col - 1)].hidden;
}

void SheetGrid::setColHidden(int col, bool hidden)
{
    checkCol(col);
    const std::vector<ColumnState> before = columnStates();
    sh().columns[size_t(col - 1)].hidden = hidden;
    columnWidthsChanged(before);
}

void SheetGrid::fitColWidths(int firstRow, int firstCol, int lastRow, int lastCol)
{
    Sheet& s = sh();
    const int r1 = std::clamp(std::min(firstRow, lastRow), 1, s.rows);
    const int r2 = std::clamp(std::max(firstRow, lastRow), 1, s.rows);
    const int c1 = std::clamp(std::min(firstCol, lastCol), 1, s.cols);
    const int c2 = std::clamp(std::max(firstCol, lastCol), 1, s.cols);
    const QFontMetricsF headingMetrics(cellFont(format(s.headingFormat), 1.0));
    std::map<int, QFontMetricsF> metrics;
    auto metricsOf = [&](int id) -> const QFontMetricsF& {
        auto it = metrics.find(id);
        if (it == metrics.end()) {
            it = metrics.emplace(id, QFontMetricsF(cellFont(format(id), 1.0))).first;
        }
        return it->second;
    };
    const std::vector<ColumnState> before = columnStates();
    for (int c = c1; c <= c2; ++c) {
        double widest = 0;
        for (const QString& line : headingLines(s.columns[size_t(c - 1)].heading)) {
            widest = std::max(widest, headingMetrics.horizontalAdvance(line));
        }
        for (int r = r1; r <= r2; ++r) {
            const Sheet::Cell& cell = s.at(r, c);
            if (!cell.text.isEmpty()) {
                widest = std::max(widest, metricsOf(cell.format).horizontalAdvance(cell.text));
            }
        }
        s.columns[size_t(c - 1)].width = qRound((std::ceil(widest) + 10) * twipsPerPixelX());
        s.columns[size_t(c - 1)].userWidth = false;
    }
    columnWidthsChanged(before);
}

// ---- cells ------------------------------------------------------------------------------------

QString SheetGrid::text(int row, int col) const
{
    const Sheet& s = sh();
    if (row < 1 || row > s.rows || col < 1 || col > s.cols) {
        return QString();
    }
    return s.at(row, col).text;
}

void SheetGrid::setText(int row, int col, const QString& text)
{
    Sheet& s = sh();
    if (row < 1 || row > s.rows || col < 1 || col > s.cols) {
        raiseError(380);
    }
    s.at(row, col).setText(text);
    if (!redraw_) {
        heldBack_ = true;
        s.markPending(row, row);
        return;
    }
    cellsChanged(row, col, row, col);
}

CellFormat SheetGrid::cellFormat(int row, int col) const
{
    const Sheet& s = sh();
    if (row < 0 || row > s.rows) {
        raiseError(380);
    }
    checkCol(col);
    return format(row == 0 ? s.headingFormat : s.at(row, col).format);
}

} // namespace platform
