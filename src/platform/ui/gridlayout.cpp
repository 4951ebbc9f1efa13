// The grid's texts laid out across their columns: the row layout and the width tally, and the
// grid's own part, which keeps for every row what its texts need of their columns and how far
// the widths may move before the row lies otherwise, and puts the widths on the view.
#include "platform/ui/gridlayout.h"

#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/gridsheet.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <utility>

namespace platform {

namespace gridcells {

std::vector<std::optional<TextSpan>> layRowTexts(const std::vector<RowText>& cells,
                                                 const std::vector<int>& widths)
{
    RowLayout layout;
    layRowTexts(cells, widths, layout);
    return std::move(layout.spans);
}

void layRowTexts(const std::vector<RowText>& cells, const std::vector<int>& widths,
                 RowLayout& layout)
{
    const int n = int(std::min(cells.size(), widths.size()));
    std::vector<std::optional<TextSpan>>& spans = layout.spans;
    std::vector<int>& pos = layout.edges; // left edge of each column from the row's start
    spans.assign(cells.size(), std::nullopt);
    layout.rooms.assign(cells.size(), TextRoom{});
    pos.assign(size_t(n) + 1, 0);
    for (int c = 0; c < n; ++c) {
        pos[size_t(c) + 1] = pos[size_t(c)] + std::max(widths[size_t(c)], 0);
    }
    int freeFrom = 0; // the first column no text further left has taken
    for (int c = 0; c < n; ++c) {
        const RowText& cell = cells[size_t(c)];
        if (cell.empty) {
            continue;
        }
        const int own = pos[size_t(c) + 1] - pos[size_t(c)];
        const int need = cell.pixels;
        if (!cell.spills || need == 0) {
            freeFrom = c + 1;
            continue;
        }
        int lo = c;
        if (cell.align != RowText::Left) {
            while (lo - 1 >= freeFrom && cells[size_t(lo - 1)].empty) {
                --lo;
            }
        }
        int hi = c;
        if (cell.align != RowText::Right) {
            while (hi + 1 < n && cells[size_t(hi + 1)].empty) {
                ++hi;
            }
        }
        const int roomLeft = pos[size_t(lo)];
        const int roomRight = pos[size_t(hi) + 1];
        layout.rooms[size_t(c)] = TextRoom{lo, hi, roomRight - roomLeft};
        if (need <= own || roomRight - roomLeft < need) {
            freeFrom = c + 1;
            continue;
        }
        int left = cell.align == RowText::Left    ? pos[size_t(c)]
                   : cell.align == RowText::Right ? pos[size_t(c) + 1] - need
                                                  : pos[size_t(c)] + (own - need) / 2;
        left = std::clamp(left, roomLeft, roomRight - need);
        TextSpan span{lo, hi, left};
        // Only the columns the text reaches into: a column not shown at its edge does not count.
        while (span.first < c && pos[size_t(span.first) + 1] <= left) {
            ++span.first;
        }
        while (span.last > c && pos[size_t(span.last)] >= left + need) {
            --span.last;
        }
        spans[size_t(c)] = span;
        freeFrom = span.last + 1;
    }
}

void WidthTally::add(int pixels)
{
    if (pixels <= 0) {
        return;
    }
    if (size_t(pixels) >= counts_.size()) {
        counts_.resize(size_t(pixels) + 1, 0);
    }
    ++counts_[size_t(pixels)];
    widest_ = std::max(widest_, pixels);
}

void WidthTally::remove(int pixels)
{
    if (pixels <= 0 || size_t(pixels) >= counts_.size() || counts_[size_t(pixels)] == 0) {
        return;
    }
    --counts_[size_t(pixels)];
    while (widest_ > 0 && counts_[size_t(widest_)] == 0) {
        --widest_;
    }
}

} // namespace gridcells

using namespace gridcells;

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
    const int formatId = sh().formatAt(row, col);
    const bool known = cell.pixels >= 0;
    if (known && (cell.measured || (room >= 0 && cell.pixels <= room))) {
        return cell.pixels;
    }
    cell.pixels = 0;
    cell.measured = true;
    if (cell.text.isEmpty() || format(formatId).wordWrap) {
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
    const gridview::TextWidths& widths = textWidths(formatId);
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
    const std::span<const Sheet::Cell> cells = s.rowCells(row);
    for (int c = 0; c < s.cols; ++c) {
        const Sheet::Cell& cell = cells[size_t(c)];
        RowText& t = texts[size_t(c)];
        t.empty = cell.text.isEmpty();
        if (t.empty || !s.columns[size_t(c)].showsTexts()) {
            continue;
        }
        t.pixels = cellPixels(row, c + 1, rooms ? (*rooms)[size_t(c)] : INT_MAX);
        const CellFormat& f = format(s.formatAt(row, c + 1));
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
    Sheet::Cell& cell = sh().at(row, c + 1);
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
        const Sheet::Cell& cell = s.at(r, c + 1);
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
    const std::span<Sheet::Cell> cells = s.rowCells(row);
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
            if (t.pixels <= own || cells[size_t(c)].measured) {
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
        setNeed(row, c, t.pixels > own && !span ? t.pixels : 0, !cells[size_t(c)].measured);
        Sheet::Cell& cell = cells[size_t(c)];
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
    for (Sheet::Cell& cell : s.cells) {
        cell.need = 0;
        cell.needBound = false;
        cell.fitted = 0;
        if (fresh) {
            cell.forgetWidth();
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
            if (s.at(r, c + 1).text.isEmpty()) {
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
            Sheet::Cell& cell = s.at(r, c + 1);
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

} // namespace platform
