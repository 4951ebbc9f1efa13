// The spreadsheet grid on Qt's table view: its sheets, their size and look, headings,
// columns and cells, and the painting of texts that run over their neighbours. How the texts
// take room across their columns is in gridlayout.cpp, the selection in gridselection.cpp, what
// the user types and clicks in gridinput.cpp, changes to blocks of cells in gridediting.cpp and
// printing in gridprint.cpp.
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
    // formats_ is a table of distinct formats that cells refer to by index; the plain cell and the
    // plain heading are put in first, so they get ids 0 and 1 before any call to formatId.
    formats_.push_back(CellFormat{}); // 0: a plain cell
    CellFormat heading;
    heading.horizontal = 3;
    heading.vertical = 2;
    formats_.push_back(heading); // 1: a plain heading
    // The grid starts with one sheet; setSheetCount names each sheet it adds after its position,
    // so a second sheet becomes "Sheet2".
    sheets_.push_back(std::make_unique<Sheet>());
    sheets_.back()->name = QStringLiteral("Sheet1");

    headings_ = new Headings(this);
    setHorizontalHeader(headings_);
    model_ = new Model(this);
    delegate_ = new Delegate(this);
    setModel(model_);
    setItemDelegate(delegate_);
    // Cell texts stay on one line, which paintSpills also relies on when it draws a text over its
    // neighbours.
    setWordWrap(false);
    // Texts are never cut short with an ellipsis: columns take their texts' width, and a column
    // the user narrows clips its texts, as a spreadsheet does; blanks after a text need no room.
    setTextElideMode(Qt::ElideNone);
    // Only one block of cells can be selected at a time.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // As in a spreadsheet, typing any key on a cell starts editing it, as well as a double click
    // or the edit key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    // Column widths can be dragged by the user, down to one pixel; the sectionResized handler
    // below turns each drag into a stored width.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    // Rows cannot be resized, so every row keeps the header's default height; the dataChanged
    // handler below depends on that to place rows by arithmetic.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setHighlightSections(false);

    // Selection changes made while syncing_ is set (a change of row or column count from code) are
    // not passed on as the user's.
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
                // Widths that applyGeometry puts on the sections also emit sectionResized;
                // applying_ keeps them from being stored as user widths, and sections past the
                // sheet's columns or hidden ones are ignored.
                if (applying_ || logical >= sh().cols ||
                    horizontalHeader()->isSectionHidden(logical)) {
                    return;
                }
                // The states before the change let columnWidthsChanged compare old and new widths.
                const std::vector<ColumnState> before = columnStates();
                Sheet::Column& column = sh().columns[size_t(logical)];
                // The pixel width goes back to twips at 100 %: 100 px with 15 twips per pixel at a
                // zoom of 150 gives qRound(100 * 15 * 100 / 150) = 1000 twips.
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
                // The changed rows' band is found from the row numbers alone: rows 3 to 4 (from 0)
                // at 20 px with a scroll offset of 10 give top 3 * 20 - 10 = 50 and bottom 5 * 20
                // - 10 = 90, and that band is repainted across the whole width.
                const int height = verticalHeader()->defaultSectionSize();
                const int top = topLeft.row() * height - verticalHeader()->offset();
                const int bottom = (bottomRight.row() + 1) * height - verticalHeader()->offset();
                // A band wholly above or below the viewport needs no repaint.
                if (bottom > 0 && top < viewport()->height()) {
                    viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
                }
            });
    // After a change of width, a text running over its neighbours may move in any row shown, so
    // the whole viewport is repainted.
    connect(horizontalHeader(), &QHeaderView::sectionResized, viewport(),
            [this] { viewport()->update(); });
    // In place of the view's own answer to a width that changes, which it connects by name.
    disconnect(horizontalHeader(), SIGNAL(sectionResized(int, int, int)), this,
               SLOT(columnResized(int, int, int)));
    // sectionWidthChanged takes over from the view's disconnected handler for every width change,
    // including those from code.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &SheetGrid::sectionWidthChanged);
    // Clicks on headings report row 0 and the column from 1; clicks on row numbers report the row
    // from 1 and column 0; the corner reports 0, 0.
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
    // Sizes and selection are put on the view once here, so the first show already has them.
    applyGeometry();
    showSelection();
}

SheetGrid::~SheetGrid() = default;

// Looks for an equal format by a linear search and returns its index, or appends the format and
// returns the new index. Equal formats therefore share one id and the table only grows; a plain
// CellFormat{} always gives 0.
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

// An empty font name falls back to the grid's default, and a size of 0 or less to the default
// size; the size is then scaled by zoom, so 10 pt at 1.5 gives 15 pt. Measuring uses zoom 1.0,
// giving sizes at 100 %.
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

// Row height is the plain cell font's height rounded up plus 4 px, in twips: a height of 14.6 px
// gives (15 + 4) * 15 = 285 twips at 15 twips per pixel.
int SheetGrid::defaultRowTwips() const
{
    const QFontMetricsF metrics(cellFont(format(0), 1.0));
    return qRound((std::ceil(metrics.height()) + 4) * twipsPerPixelY());
}

// A heading height set by setHeadingHeight (0 or more) is used as it stands; a negative one means
// the height comes from the heading font, its height rounded up plus 6 px.
int SheetGrid::headingTwips() const
{
    if (sh().headingHeight >= 0) {
        return sh().headingHeight;
    }
    const QFontMetricsF metrics(cellFont(format(sh().headingFormat), 1.0));
    return qRound((std::ceil(metrics.height()) + 6) * twipsPerPixelY());
}

// Columns are counted from 1; any other value raises error 380.
void SheetGrid::checkCol(int col) const
{
    if (col < 1 || col > sh().cols) {
        raiseError(380);
    }
}

// A handler that was never set is skipped; a set one runs through Form::dispatchFor, so an error
// escaping it is reported and the event is dropped when the grid's form has unloaded meanwhile.
void SheetGrid::fireCell(const std::function<void(int, int)>& handler, int row, int col)
{
    if (handler) {
        Form::dispatchFor(this, [&] { handler(row, col); });
    }
}

// Puts our sizes on the view's sections: widths and heights in twips at the zoom.
void SheetGrid::applyGeometry()
{
    // applying_ stays set until this method returns, even when it leaves by an exception, so the
    // widths set here are not taken for the user's.
    QScopedValueRollback<bool> guard(applying_, true);
    // With redraw on, a sheet measured under an older generation (after a change of zoom or font)
    // is measured again whole; otherwise only its pending rows are laid out. With redraw off, both
    // wait for setRedraw(true).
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
    // Twips at 100 % become pixels at the zoom: 285 twips at 200 % and 15 twips per pixel give 38
    // px. Sizes never drop below 1 px.
    verticalHeader()->setDefaultSectionSize(std::max(qRound(defaultRowTwips() * k / ty), 1));
    horizontalHeader()->setFixedHeight(std::max(qRound(headingTwips() * k / ty), 1));
    verticalHeader()->setFont(cellFont(format(0), k));
}

// Gives an empty rectangle outside the sheet or for an empty cell. A text that runs over its
// neighbours gets the span's left edge less the scroll offset and the span's pixel width; any
// other text its own cell's rectangle.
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

// Selected cells take the highlight colour of the active or inactive palette, depending on whether
// the grid's window is active; others take their fill, or the palette's base colour when the fill
// is negative.
QColor SheetGrid::cellBackground(int row, int col) const
{
    const QModelIndex index = model_->index(row - 1, col - 1);
    if (selectionModel()->isSelected(index)) {
        return palette().color(isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                               QPalette::Highlight);
    }
    const CellFormat& f = format(sh().formatAt(row, col));
    return f.fill >= 0 ? colorFromNumber(f.fill) : palette().color(QPalette::Base);
}

// paintingSpans_ is emptied before the view paints and again after this block, so nothing in it
// outlives one paint.
void SheetGrid::paintEvent(QPaintEvent* event)
{
    {
        QScopedValueRollback<bool> painting(painting_, true);
        paintingSpans_.clear();
        QTableView::paintEvent(event);
        const int rows = sh().rows;
        // rowAt gives -1 past the last row: a first row of -1 means the area holds no rows, and a
        // last row of -1 means painting runs to the sheet's last row.
        int first = rowAt(event->rect().top());
        int last = rowAt(event->rect().bottom());
        if (first >= 0) {
            QPainter painter(viewport());
            paintSpills(painter, first + 1, last < 0 ? rows : last + 1);
        }
    }
    paintingSpans_.clear();
}

// For every cell with a span in the rows given (from 1), covers the grid lines inside the span,
// then draws the text one column at a time, each part clipped to its column.
void SheetGrid::paintSpills(QPainter& painter, int firstRow, int lastRow)
{
    const Sheet& s = sh();
    const int offset = horizontalHeader()->offset();
    // One pixel is left off each row's height for its grid line, so the text's background does not
    // cover it.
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
                // k counts columns from 0 over the span; the line at the right edge of each column
                // but the last one is painted over.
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
            const CellFormat& f = format(s.formatAt(r, c));
            const QRect box(span->left - offset, top, cellPixels(r, c), height);
            // The box already starts at the span's left edge, so the text is always drawn
            // left-aligned, keeping only the format's vertical alignment.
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
                // Clipping to the box's part over this column lets each part take its own pen; the
                // text is drawn whole each time and only that part shows.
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
    // Counts from 1 to 255 are allowed. Shrinking drops the last sheets and keeps the current one
    // in range: sheet 5 with a new count of 3 becomes sheet 3.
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

// Sheets are numbered from 1 here but current_ counts from 0; the model is reset because it shows
// a different sheet's cells.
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
    // The name is stored as given, with no check for an empty or repeated name.
    sheets_[size_t(sheet - 1)]->name = name;
}

// ---- size and look ----------------------------------------------------------------------------

int SheetGrid::maxRow() const
{
    return sh().rows;
}

// Counts above maxRows raise error 380, but counts below 1 become 1. Rows about to go are
// forgotten first, while their texts can still be read.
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
        // syncing_ keeps the selection changes that setRows and clampSelection cause from being
        // reported as the user's.
        QScopedValueRollback<bool> guard(syncing_, true);
        model_->setRows(rows);
        s.clampSelection();
    }
    // The pending rows are cut to the new count, and an empty range is reset: pending 8 to 12 with
    // 6 rows left becomes 0 to 0.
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
    // Unlike rows, a column count outside 1 to maxCols raises error 380 instead of being clamped.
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
    // Zoom runs from 10 to 400 per cent; a new zoom makes every text be measured again.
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
        // A stale generation on either side means the zoom or font changed while drawing was off,
        // so the whole geometry is measured again; otherwise only the rows marked pending are laid
        // out.
        if (s.measuredGeneration != measuringGeneration_ ||
            s.pixelsGeneration != measuringGeneration_) {
            applyGeometry();
        } else {
            layOutPending();
        }
        // setText with redraw off sets heldBack_; the whole sheet is then reported changed once
        // instead of cell by cell.
        if (heldBack_) {
            heldBack_ = false;
            model_->cellsChanged(1, 1, sh().rows, sh().cols);
        }
    }
    setUpdatesEnabled(on);
    // Updates are asked for explicitly, viewport and both headings, so the grid shows what changed
    // while drawing was off.
    if (on) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

void SheetGrid::refresh()
{
    // repaint paints at once instead of waiting for the event loop, and only while drawing is on.
    if (redraw_) {
        repaint();
        viewport()->repaint();
    }
}

void SheetGrid::setProtection(bool on)
{
    protected_ = on;
    // The model reports its item flags anew, since they depend on the protection.
    model_->flagsChanged();
}

void SheetGrid::setDefaultFont(const QString& name, double size)
{
    // Sizes must be above 0 and at most 2048 points.
    if (size <= 0 || size > 2048) {
        raiseError(380);
    }
    defaultFontName_ = name;
    defaultFontSize_ = size;
    textsResized();
}

void SheetGrid::textsResized()
{
    // Raising the generation makes every sheet stale, including sheets not shown, so each is
    // measured again in applyGeometry when it next becomes current; the cached widths go with it.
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
    // The grid reports the headings changed, then puts the sizes on the sections again.
    model_->headingsChanged();
    applyGeometry();
}

int SheetGrid::headingHeight() const
{
    return headingTwips();
}

void SheetGrid::setHeadingHeight(int twips)
{
    // Any value of 0 or more replaces the height measured from the heading font.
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
    // Row 0 is the heading row; all other rows share one height.
    return row == 0 ? headingTwips() : defaultRowTwips();
}

void SheetGrid::setHeadingFont(const QString& name, double size, bool bold, bool italic,
                               bool underline, bool strikeout, int color)
{
    if (size <= 0 || size > 2048) {
        raiseError(380);
    }
    Sheet& s = sh();
    // A changed copy of the heading format gets its own id through formatId instead of being
    // changed in place, so any cell sharing the old id keeps its look.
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

// The columns may be given in either order; a width set from code is not counted as a user's, so
// userWidth is cleared.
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

// Rows and columns may be given in either order and are clamped to the sheet. Each column gets the
// width of its widest heading line or cell text at 100 %, plus 10 px, in twips: 83.2 px gives (84
// + 10) * 15 = 1410 twips. A column with no text gets 150.
void SheetGrid::fitColWidths(int firstRow, int firstCol, int lastRow, int lastCol)
{
    Sheet& s = sh();
    const int r1 = std::clamp(std::min(firstRow, lastRow), 1, s.rows);
    const int r2 = std::clamp(std::max(firstRow, lastRow), 1, s.rows);
    const int c1 = std::clamp(std::min(firstCol, lastCol), 1, s.cols);
    const int c2 = std::clamp(std::max(firstCol, lastCol), 1, s.cols);
    const QFontMetricsF headingMetrics(cellFont(format(s.headingFormat), 1.0));
    // Font metrics are built once per format id and reused for every cell of that format.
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
                widest = std::max(widest, metricsOf(s.formatAt(r, c)).horizontalAdvance(cell.text));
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
    // Reading outside the sheet gives an empty text, while setText raises error 380 there.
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
    // With drawing off, the row is only marked pending, to be measured and shown when
    // setRedraw(true) runs.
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
    // Row 0 gives the heading format, which is the same for every column.
    if (row < 0 || row > s.rows) {
        raiseError(380);
    }
    checkCol(col);
    return format(row == 0 ? s.headingFormat : s.formatAt(row, col));
}

} // namespace platform
