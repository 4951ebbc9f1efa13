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
                Sheet::Column& column = sh().columns[size_t(logical)];
                column.width = qRound(newSize * double(twipsPerPixelX()) * 100.0 / zoom_);
                column.userWidth = true;
                // The texts beside it find more or less room to run over.
                remeasure();
            });
    // A text that runs over its neighbours is drawn over cells the view does not know it
    // touches: a change of a cell or of a width repaints every row shown.
    connect(model_, &QAbstractItemModel::dataChanged, viewport(), [this] { viewport()->update(); });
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
    if (sh().measuredGeneration != measuringGeneration_) {
        measureTexts();
    }
    const Sheet& s = sh();
    const double k = zoom_ / 100.0;
    const double ty = twipsPerPixelY();
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < s.cols; ++c) {
        const Sheet::Column& column = s.columns[size_t(c)];
        if (column.hidden) {
            header->hideSection(c);
            continue;
        }
        if (header->isSectionHidden(c)) {
            header->showSection(c);
        }
        header->resizeSection(c, shownWidth(c));
    }
    verticalHeader()->setDefaultSectionSize(std::max(qRound(defaultRowTwips() * k / ty), 1));
    header->setFixedHeight(std::max(qRound(headingTwips() * k / ty), 1));
    verticalHeader()->setFont(cellFont(format(0), k));
}

int SheetGrid::shownWidth(int c) const
{
    const Sheet::Column& column = sh().columns[size_t(c)];
    const int set = std::max(qRound(column.width * (zoom_ / 100.0) / twipsPerPixelX()), 0);
    if (!column.widensForTexts()) {
        return set;
    }
    // The heading as the header itself sizes it: its lines in the heading font, its margins.
    return std::max({set, column.textPixels, horizontalHeader()->sectionSizeHint(c)});
}

int SheetGrid::cellTextPixels(const QString& text, int formatId) const
{
    if (text.isEmpty()) {
        return 0;
    }
    const CellFormat& f = format(formatId);
    if (f.wordWrap) {
        return 0;
    }
    auto it = textMetrics_.find(formatId);
    if (it == textMetrics_.end()) {
        it = textMetrics_.emplace(formatId, QFontMetricsF(cellFont(f, zoom_ / 100.0))).first;
    }
    // The item delegate's margin on either side of the text, the grid line and a pixel of
    // rounding.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QString shown = shownText(text);
    if (shown.isEmpty()) {
        return 0;
    }
    return int(std::ceil(it->second.horizontalAdvance(shown))) + 2 * margin + 2;
}

int SheetGrid::cellPixels(int row, int col) const
{
    const Sheet::Cell& cell = sh().at(row, col);
    if (cell.pixels < 0) {
        cell.pixels = cellTextPixels(cell.text, cell.format);
    }
    return cell.pixels;
}

std::vector<RowText> SheetGrid::rowTexts(int row) const
{
    const Sheet& s = sh();
    std::vector<RowText> texts(size_t(s.cols));
    for (int c = 1; c <= s.cols; ++c) {
        const Sheet::Cell& cell = s.at(row, c);
        RowText& t = texts[size_t(c - 1)];
        t.empty = cell.text.isEmpty();
        const Sheet::Column& column = s.columns[size_t(c - 1)];
        if (t.empty || column.hidden || column.width == 0) {
            continue;
        }
        t.pixels = cellPixels(row, c);
        const CellFormat& f = format(cell.format);
        double value = 0;
        t.spills = !f.wordWrap && !parseNumber(cell.text, value);
        const Qt::Alignment a = alignmentOf(f, cell.text);
        t.align = a & Qt::AlignHCenter ? RowText::Centre
                  : a & Qt::AlignRight ? RowText::Right
                                       : RowText::Left;
    }
    return texts;
}

void SheetGrid::measureTexts()
{
    Sheet& s = sh();
    if (s.pixelsGeneration != measuringGeneration_) {
        textMetrics_.clear();
        for (auto& row : s.cells) {
            for (Sheet::Cell& cell : row) {
                cell.pixels = -1;
            }
        }
        s.pixelsGeneration = measuringGeneration_;
    }
    for (Sheet::Column& column : s.columns) {
        column.textPixels = 0;
    }
    for (auto& row : s.cells) {
        for (Sheet::Cell& cell : row) {
            cell.need = 0;
        }
    }
    s.measuredGeneration = measuringGeneration_;
    measureRows(1, s.rows);
}

void SheetGrid::measureRows(int firstRow, int lastRow)
{
    Sheet& s = sh();
    if (s.measuredGeneration != measuringGeneration_ ||
        s.pixelsGeneration != measuringGeneration_) {
        applyGeometry();
        return;
    }
    // The room a text finds is measured on the widths as set, which the columns never show
    // narrower than: a text that runs over its neighbours then does so at any shown width.
    std::vector<int> widths(size_t(s.cols));
    for (int c = 0; c < s.cols; ++c) {
        const Sheet::Column& column = s.columns[size_t(c)];
        widths[size_t(c)] =
            column.hidden ? 0
                          : std::max(qRound(column.width * (zoom_ / 100.0) / twipsPerPixelX()), 0);
    }
    std::vector<char> changed(size_t(s.cols), 0);
    std::vector<char> recount(size_t(s.cols), 0);
    const int r1 = std::clamp(std::min(firstRow, lastRow), 1, s.rows);
    const int r2 = std::clamp(std::max(firstRow, lastRow), 1, s.rows);
    for (int r = r1; r <= r2; ++r) {
        const std::vector<RowText> texts = rowTexts(r);
        const std::vector<std::optional<TextSpan>> spans = layRowTexts(texts, widths);
        for (int c = 0; c < s.cols; ++c) {
            Sheet::Cell& cell = s.at(r, c + 1);
            const int need = spans[size_t(c)] ? 0 : texts[size_t(c)].pixels;
            if (need == cell.need) {
                continue;
            }
            Sheet::Column& column = s.columns[size_t(c)];
            if (need > column.textPixels) {
                column.textPixels = need;
                changed[size_t(c)] = 1;
            } else if (cell.need == column.textPixels) {
                recount[size_t(c)] = 1;
            }
            cell.need = need;
        }
    }
    for (int c = 0; c < s.cols; ++c) {
        if (!recount[size_t(c)]) {
            continue;
        }
        int widest = 0;
        for (int r = 1; r <= s.rows; ++r) {
            widest = std::max(widest, s.at(r, c + 1).need);
        }
        Sheet::Column& column = s.columns[size_t(c)];
        changed[size_t(c)] = changed[size_t(c)] || widest != column.textPixels;
        column.textPixels = widest;
    }
    if (applying_) {
        return; // applyGeometry puts the widths on the view
    }
    QScopedValueRollback<bool> guard(applying_, true);
    for (int c = 0; c < s.cols; ++c) {
        if (changed[size_t(c)] && !s.columns[size_t(c)].hidden) {
            horizontalHeader()->resizeSection(c, shownWidth(c));
        }
    }
}

void SheetGrid::remeasure()
{
    sh().measuredGeneration = -1;
    applyGeometry();
}

std::vector<std::optional<TextSpan>> SheetGrid::shownSpans(int row) const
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
    auto spans = layRowTexts(rowTexts(row), widths);
    if (painting_) {
        paintingSpans_[row] = spans;
    }
    return spans;
}

QRect SheetGrid::textRect(int row, int col) const
{
    const Sheet& s = sh();
    if (row < 1 || row > s.rows || col < 1 || col > s.cols || s.at(row, col).text.isEmpty()) {
        return QRect();
    }
    const QModelIndex index = model_->index(row - 1, col - 1);
    const auto spans = shownSpans(row);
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
        const auto spans = shownSpans(r);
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
            const int flags = int((alignmentOf(f, cell.text) & Qt::AlignVertical_Mask) |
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
    const bool fewer = rows < sh().rows;
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        model_->setRows(rows);
        sh().clampSelection();
    }
    if (fewer) {
        remeasure(); // the rows gone may have held a column's widest text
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
    ++measuringGeneration_;
    model_->allChanged();
    applyGeometry();
}

void SheetGrid::setRedraw(bool on)
{
    redraw_ = on;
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
    ++measuringGeneration_;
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
    for (int c = std::min(firstCol, lastCol); c <= std::max(firstCol, lastCol); ++c) {
        sh().columns[size_t(c - 1)].width = twips;
        sh().columns[size_t(c - 1)].userWidth = false;
    }
    remeasure();
}

bool SheetGrid::colHidden(int col) const
{
    checkCol(col);
    return sh().columns[size_t(col - 1)].hidden;
}

void SheetGrid::setColHidden(int col, bool hidden)
{
    checkCol(col);
    sh().columns[size_t(col - 1)].hidden = hidden;
    remeasure();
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
    remeasure();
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
    s.at(row, col).text = text;
    s.at(row, col).pixels = -1;
    model_->cellsChanged(row, col, row, col);
    measureRows(row, row);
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
