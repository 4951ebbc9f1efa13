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
#include <QScopedValueRollback>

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
                sh().columns[size_t(logical)].width =
                    qRound(newSize * double(twipsPerPixelX()) * 100.0 / zoom_);
            });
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
    const Sheet& s = sh();
    const double k = zoom_ / 100.0;
    const double tx = twipsPerPixelX();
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
        header->resizeSection(c, std::max(qRound(column.width * k / tx), 0));
    }
    verticalHeader()->setDefaultSectionSize(std::max(qRound(defaultRowTwips() * k / ty), 1));
    header->setFixedHeight(std::max(qRound(headingTwips() * k / ty), 1));
    verticalHeader()->setFont(cellFont(format(0), k));
}

// Shows our selection and active cell in the view.
void SheetGrid::showSelection()
{
    QScopedValueRollback<bool> guard(syncing_, true);
    const Sheet& s = sh();
    selectionModel()->setCurrentIndex(model_->index(s.activeR - 1, s.activeC - 1),
                                      QItemSelectionModel::NoUpdate);
    QItemSelection selection;
    if (s.selR1 >= 1) {
        selection.select(model_->index(s.selR1 - 1, s.selC1 - 1),
                         model_->index(s.selR2 - 1, s.selC2 - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The user moved the selection or the active cell: take the view's over.
void SheetGrid::userSelectionChanged()
{
    Sheet& s = sh();
    const int before[4] = {s.selR1, s.selC1, s.selR2, s.selC2};
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        s.activeR = current.row() + 1;
        s.activeC = current.column() + 1;
    }
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        s.selR1 = s.selR2 = s.activeR;
        s.selC1 = s.selC2 = s.activeC;
    } else {
        int r1 = s.rows;
        int c1 = s.cols;
        int r2 = 1;
        int c2 = 1;
        for (const QItemSelectionRange& range : selection) {
            r1 = std::min(r1, range.top() + 1);
            c1 = std::min(c1, range.left() + 1);
            r2 = std::max(r2, range.bottom() + 1);
            c2 = std::max(c2, range.right() + 1);
        }
        s.selR1 = r1;
        s.selC1 = c1;
        s.selR2 = r2;
        s.selC2 = c2;
    }
    const int after[4] = {s.selR1, s.selC1, s.selR2, s.selC2};
    if (!std::equal(before, before + 4, after) && onSelChange) {
        Form::dispatchFor(this, onSelChange);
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
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        model_->setRows(rows);
        sh().clampSelection();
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
    applyGeometry();
    showSelection();
}

void SheetGrid::setZoom(int percent)
{
    if (percent < 10 || percent > 400) {
        raiseError(380);
    }
    zoom_ = percent;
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
    }
    applyGeometry();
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
    applyGeometry();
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
    }
    applyGeometry();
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
    model_->cellsChanged(row, col, row, col);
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

// ---- selection and active cell ----------------------------------------------------------------

void SheetGrid::setSelection(int firstRow, int firstCol, int lastRow, int lastCol)
{
    Sheet& s = sh();
    if (firstRow == 0 && lastRow == 0) {
        s.selR1 = s.selR2 = 0;
    } else {
        s.selR1 = std::clamp(std::min(firstRow, lastRow), 1, s.rows);
        s.selR2 = std::clamp(std::max(firstRow, lastRow), 1, s.rows);
    }
    s.selC1 = std::clamp(std::min(firstCol, lastCol), 1, s.cols);
    s.selC2 = std::clamp(std::max(firstCol, lastCol), 1, s.cols);
    if (s.selR1 >= 1 && (s.activeR < s.selR1 || s.activeR > s.selR2 || s.activeC < s.selC1 ||
                         s.activeC > s.selC2)) {
        s.activeR = s.selR1;
        s.activeC = s.selC1;
    }
    showSelection();
}

void SheetGrid::selectHeadingRow()
{
    setSelection(0, 1, 0, sh().cols);
}

int SheetGrid::selStartRow() const
{
    return sh().selR1;
}

int SheetGrid::selEndRow() const
{
    return sh().selR2;
}

int SheetGrid::selStartCol() const
{
    return sh().selC1;
}

int SheetGrid::selEndCol() const
{
    return sh().selC2;
}

int SheetGrid::activeRow() const
{
    return editCell_ ? editCell_->row : sh().activeR;
}

int SheetGrid::activeCol() const
{
    return editCell_ ? editCell_->col : sh().activeC;
}

void SheetGrid::setActiveRow(int row)
{
    setActiveCell(row, sh().activeC);
}

void SheetGrid::setActiveCol(int col)
{
    setActiveCell(sh().activeR, col);
}

void SheetGrid::setActiveCell(int row, int col)
{
    Sheet& s = sh();
    s.activeR = std::clamp(row, 1, s.rows);
    s.activeC = std::clamp(col, 1, s.cols);
    if (s.selR1 < 1 || s.activeR < s.selR1 || s.activeR > s.selR2 || s.activeC < s.selC1 ||
        s.activeC > s.selC2) {
        s.selR1 = s.selR2 = s.activeR;
        s.selC1 = s.selC2 = s.activeC;
    }
    showSelection();
    scrollTo(model_->index(s.activeR - 1, s.activeC - 1));
}

void SheetGrid::startEdit(bool clearText)
{
    if (protected_) {
        return;
    }
    const QModelIndex index = model_->index(sh().activeR - 1, sh().activeC - 1);
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr) || !editor_) {
        return;
    }
    if (clearText) {
        editor_->clear();
    } else {
        editor_->deselect();
        editor_->end(false);
    }
}

bool SheetGrid::isEditing() const
{
    return state() == QAbstractItemView::EditingState && editor_;
}

QLineEdit* SheetGrid::editor() const
{
    return isEditing() ? editor_.data() : nullptr;
}

void SheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab commits and moves on, without opening the next cell's editor.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    QPointer<SheetGrid> guard = this;
    QTableView::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    if (pending_) {
        const PendingEdit edit = *pending_;
        pending_.reset();
        finishEdit(edit);
    }
    if (guard && (next || previous)) {
        const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
        if (to.isValid()) {
            selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
        }
    }
}

void SheetGrid::finishEdit(const PendingEdit& edit)
{
    if (inEndEdit_) {
        return;
    }
    QScopedValueRollback<bool> busy(inEndEdit_, true);
    QPointer<SheetGrid> guard = this;
    QString text = edit.text;
    bool cancel = false;
    if (onEndEdit) {
        editCell_ = edit;
        Form::dispatchFor(this, [&] { onEndEdit(text, cancel); });
        if (!guard) {
            return;
        }
        editCell_.reset();
    }
    // The handler may have changed the sheet or its size meanwhile.
    if (cancel || edit.sheet >= sheetCount()) {
        return;
    }
    Sheet& s = *sheets_[size_t(edit.sheet)];
    if (edit.row > s.rows || edit.col > s.cols) {
        return;
    }
    Sheet::Cell& cell = s.at(edit.row, edit.col);
    const CellFormat& f = format(cell.format);
    double value = 0;
    if (!f.numberFormat.isEmpty() && parseNumber(text, value)) {
        if (auto shown = formatNumber(value, f.numberFormat)) {
            text = *shown;
        }
    }
    cell.text = text;
    if (edit.sheet == current_) {
        model_->cellsChanged(edit.row, edit.col, edit.row, edit.col);
    }
}

// ---- events -----------------------------------------------------------------------------------

void SheetGrid::keyPressEvent(QKeyEvent* event)
{
    if (state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    typedKey(event, [this](QKeyEvent* key) { QTableView::keyPressEvent(key); });
}

void SheetGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click leaves the selection as it is.
        event->accept();
        if (index.isValid()) {
            fireCell(onRClick, index.row() + 1, index.column() + 1);
        }
        return;
    }
    QPointer<SheetGrid> guard = this;
    QTableView::mousePressEvent(event);
    if (guard && event->button() == Qt::LeftButton && index.isValid()) {
        fireCell(onClick, index.row() + 1, index.column() + 1);
    }
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QPointer<SheetGrid> guard = this;
    if (event->button() == Qt::LeftButton && index.isValid()) {
        fireCell(onDblClick, index.row() + 1, index.column() + 1);
    }
    if (guard) {
        QTableView::mouseDoubleClickEvent(event);
    }
}

bool SheetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == horizontalHeader()->viewport()) {
            const int section = horizontalHeader()->logicalIndexAt(at);
            if (section >= 0) {
                fireCell(onRClick, 0, section + 1);
            }
            return true;
        }
        if (watched == verticalHeader()->viewport()) {
            const int section = verticalHeader()->logicalIndexAt(at);
            if (section >= 0) {
                fireCell(onRClick, section + 1, 0);
            }
            return true;
        }
        if (qobject_cast<QAbstractButton*>(watched)) {
            fireCell(onRClick, 0, 0);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace platform
