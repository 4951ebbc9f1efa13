#include "platform/ui/grid.h"

#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/printer.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace platform {

namespace {

constexpr int defaultColTwips = 960;
constexpr int maxCols = 256;
constexpr int maxRows = 1048576;

// A cell's text that is a number: optional sign, digits with an optional decimal point (or a
// point and digits), optional exponent, blanks around.
bool parseNumber(const QString& text, double& value)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!number.match(text).hasMatch()) {
        return false;
    }
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A number format of zeros and hashes: "0", "000", "#0", "#,##0", "0.00", "#.00". Digits the
// integer part must show, thousands separators, and the least and most decimals.
std::optional<QString> formatNumber(double value, const QString& format)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^([#0,]*)(?:\.([0#]*))?$)"));
    const auto match = pattern.match(format);
    if (format.isEmpty() || !match.hasMatch()) {
        return std::nullopt;
    }
    const QString whole = match.captured(1);
    const QString decimals = match.captured(2);
    const int minInt = int(whole.count(QLatin1Char('0')));
    const bool thousands = whole.contains(QLatin1Char(','));
    const int minDec = int(decimals.count(QLatin1Char('0')));
    const int maxDec = int(decimals.size());

    // Halves away from zero, as spreadsheets round for display.
    const double factor = std::pow(10.0, maxDec);
    const double rounded = std::round(std::fabs(value) * factor) / factor;
    QString digits = QString::number(rounded, 'f', maxDec);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = maxDec > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (decPart.size() > minDec && decPart.endsWith(QLatin1Char('0'))) {
        decPart.chop(1);
    }
    if (intPart == QLatin1String("0") && minInt == 0) {
        intPart.clear();
    }
    while (intPart.size() < minInt) {
        intPart.prepend(QLatin1Char('0'));
    }
    if (thousands) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) {
            intPart.insert(i, QLatin1Char(','));
        }
    }
    QString out = intPart;
    if (!decPart.isEmpty()) {
        out += QLatin1Char('.') + decPart;
    }
    if (out.isEmpty()) {
        out = QStringLiteral("0");
    }
    const bool zero = rounded == 0;
    return (value < 0 && !zero ? QStringLiteral("-") : QString()) + out;
}

// A cell's place in a sort: blank cells, numbers by value, then other text without case.
struct SortKey
{
    enum Kind { Number, Text, Blank };
    Kind kind = Blank;
    double value = 0;
    QString folded;

    explicit SortKey(const QString& text)
    {
        if (isBlank(text)) {
            return;
        }
        kind = parseNumber(text, value) ? Number : Text;
        if (kind == Text) {
            folded = text.toCaseFolded();
        }
    }
};

// Ascending order of two cells that are not blank: numbers before text.
int compareKeys(const SortKey& a, const SortKey& b)
{
    if (a.kind != b.kind) {
        return a.kind == SortKey::Number ? -1 : 1;
    }
    if (a.kind == SortKey::Number) {
        return a.value < b.value ? -1 : (b.value < a.value ? 1 : 0);
    }
    return a.folded.compare(b.folded);
}

// Headings split into lines at CR LF, a lone CR or a lone LF.
QStringList headingLines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The column letters shown over a column without a heading of its own: A to Z, AA, AB, ...
QString columnLetters(int col)
{
    QString out;
    for (int n = col; n > 0; n = (n - 1) / 26) {
        out.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return out;
}

Qt::Alignment alignmentOf(const CellFormat& f, const QString& text)
{
    Qt::Alignment a;
    switch (f.horizontal) {
    case 2:
        a = Qt::AlignLeft;
        break;
    case 3:
        a = Qt::AlignHCenter;
        break;
    case 4:
        a = Qt::AlignRight;
        break;
    default: {
        double v = 0;
        a = parseNumber(text, v) ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    }
    switch (f.vertical) {
    case 1:
        a |= Qt::AlignTop;
        break;
    case 2:
        a |= Qt::AlignVCenter;
        break;
    default:
        a |= Qt::AlignBottom;
        break;
    }
    return a;
}

// The in-cell editor: the arrow keys move the text cursor and never leave the cell.
class CellEditor : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool select = event->modifiers() & Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_Up:
            home(select);
            event->accept();
            return;
        case Qt::Key_Down:
            end(select);
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
            QLineEdit::keyPressEvent(event);
            event->accept();
            return;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }
};

} // namespace

// ---- sheet data -------------------------------------------------------------------------------

struct SheetGrid::Sheet
{
    struct Cell
    {
        QString text;
        int format = 0;
    };
    struct Column
    {
        QString heading;
        int width = defaultColTwips;
        bool hidden = false;
    };

    QString name;
    int rows = 1;
    int cols = 1;
    std::vector<std::vector<Cell>> cells{1, std::vector<Cell>(1)};
    std::vector<Column> columns{1};
    int headingFormat = 1;
    int headingHeight = -1; // -1: one line of the heading font
    int selR1 = 1;
    int selC1 = 1;
    int selR2 = 1;
    int selC2 = 1;
    int activeR = 1;
    int activeC = 1;

    Cell& at(int row, int col) { return cells[size_t(row - 1)][size_t(col - 1)]; }
    const Cell& at(int row, int col) const { return cells[size_t(row - 1)][size_t(col - 1)]; }
    void clampSelection()
    {
        auto clampRow = [this](int& r) { r = std::clamp(r, selR1 == 0 ? 0 : 1, rows); };
        auto clampCol = [this](int& c) { c = std::clamp(c, 1, cols); };
        clampRow(selR1);
        clampRow(selR2);
        clampCol(selC1);
        clampCol(selC2);
        activeR = std::clamp(activeR, 1, rows);
        activeC = std::clamp(activeC, 1, cols);
    }
};

// ---- model ------------------------------------------------------------------------------------

class SheetGrid::Model : public QAbstractTableModel
{
public:
    explicit Model(SheetGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : grid_->sh().rows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : grid_->sh().cols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) {
            return {};
        }
        const Sheet::Cell& cell = grid_->sh().at(index.row() + 1, index.column() + 1);
        const CellFormat& f = grid_->format(cell.format);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell.text;
        case Qt::FontRole:
            return grid_->cellFont(f, grid_->zoom_ / 100.0);
        case Qt::ForegroundRole:
            return QBrush(colorFromNumber(f.textColor));
        case Qt::BackgroundRole:
            return f.fill >= 0 ? QVariant(QBrush(colorFromNumber(f.fill))) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(f, cell.text));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const Sheet& s = grid_->sh();
        const double k = grid_->zoom_ / 100.0;
        if (orientation == Qt::Vertical) {
            if (role == Qt::DisplayRole) {
                return section + 1;
            }
            if (role == Qt::FontRole) {
                return grid_->cellFont(grid_->format(0), k);
            }
            return {};
        }
        if (section < 0 || section >= s.cols) {
            return {};
        }
        const CellFormat& f = grid_->format(s.headingFormat);
        switch (role) {
        case Qt::DisplayRole: {
            const QString& heading = s.columns[size_t(section)].heading;
            return heading.isEmpty() ? columnLetters(section + 1)
                                     : headingLines(heading).join(QLatin1Char('\n'));
        }
        case Qt::FontRole:
            return grid_->cellFont(f, k);
        case Qt::ForegroundRole:
            return QBrush(colorFromNumber(f.textColor));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(f, QString()));
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (!grid_->protected_) {
            f |= Qt::ItemIsEditable;
        }
        return f;
    }

    // Notifications for changes made by the grid.
    void cellsChanged(int r1, int c1, int r2, int c2)
    {
        if (r1 <= r2 && c1 <= c2) {
            emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
        }
    }
    void allChanged()
    {
        const Sheet& s = grid_->sh();
        cellsChanged(1, 1, s.rows, s.cols);
        emit headerDataChanged(Qt::Horizontal, 0, s.cols - 1);
        emit headerDataChanged(Qt::Vertical, 0, s.rows - 1);
    }
    void headingsChanged() { emit headerDataChanged(Qt::Horizontal, 0, grid_->sh().cols - 1); }
    void flagsChanged() { allChanged(); }

    void setRows(int rows)
    {
        Sheet& s = grid_->sh();
        if (rows > s.rows) {
            beginInsertRows(QModelIndex(), s.rows, rows - 1);
            s.cells.resize(size_t(rows), std::vector<Sheet::Cell>(size_t(s.cols)));
            s.rows = rows;
            endInsertRows();
        } else if (rows < s.rows) {
            beginRemoveRows(QModelIndex(), rows, s.rows - 1);
            s.cells.resize(size_t(rows));
            s.rows = rows;
            endRemoveRows();
        }
    }

    void setCols(int cols)
    {
        Sheet& s = grid_->sh();
        if (cols > s.cols) {
            beginInsertColumns(QModelIndex(), s.cols, cols - 1);
        } else if (cols < s.cols) {
            beginRemoveColumns(QModelIndex(), cols, s.cols - 1);
        } else {
            return;
        }
        const bool growing = cols > s.cols;
        for (auto& row : s.cells) {
            row.resize(size_t(cols));
        }
        s.columns.resize(size_t(cols));
        s.cols = cols;
        if (growing) {
            endInsertColumns();
        } else {
            endRemoveColumns();
        }
    }

    template <class Change> void reset(Change change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    SheetGrid* grid_;
};

// ---- delegate ---------------------------------------------------------------------------------

class SheetGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(SheetGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        Q_UNUSED(option);
        auto* editor = new CellEditor(parent);
        editor->setFrame(false);
        const Sheet::Cell& cell = grid_->sh().at(index.row() + 1, index.column() + 1);
        editor->setFont(grid_->cellFont(grid_->format(cell.format), grid_->zoom_ / 100.0));
        grid_->editor_ = editor;
        grid_->pending_.reset();
        return editor;
    }

    // The text goes to the grid once the editor has closed (SheetGrid::closeEditor), so that
    // the end-of-edit handler may show a message box without the editor under it.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        Q_UNUSED(model);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            grid_->pending_ =
                PendingEdit{grid_->current_, index.row() + 1, index.column() + 1, line->text()};
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const Sheet::Cell& cell = grid_->sh().at(index.row() + 1, index.column() + 1);
        if (grid_->format(cell.format).borders) {
            painter->save();
            painter->setPen(QPen(Qt::black, 1));
            painter->drawRect(option.rect.adjusted(-1, -1, -1, -1));
            painter->restore();
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const Sheet::Cell& cell = grid_->sh().at(index.row() + 1, index.column() + 1);
        if (grid_->format(cell.format).wordWrap) {
            option->features |= QStyleOptionViewItem::WrapText;
        } else {
            option->features &= ~QStyleOptionViewItem::WrapText;
        }
    }

private:
    SheetGrid* grid_;
};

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
    f.fontName = name;
    f.fontSize = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    f.strikeout = strikeout;
    f.textColor = color & 0xFFFFFF;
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

// ---- formats of the selection -----------------------------------------------------------------

template <class Change> void SheetGrid::formatSelection(Change change)
{
    Sheet& s = sh();
    if (s.selR1 == 0) {
        CellFormat f = format(s.headingFormat);
        change(f);
        s.headingFormat = formatId(f);
        model_->headingsChanged();
        applyGeometry();
        return;
    }
    std::map<int, int> changed; // old format id -> new one
    for (int r = s.selR1; r <= s.selR2; ++r) {
        for (int c = s.selC1; c <= s.selC2; ++c) {
            int& id = s.at(r, c).format;
            auto it = changed.find(id);
            if (it == changed.end()) {
                CellFormat f = format(id);
                change(f);
                it = changed.emplace(id, formatId(f)).first;
            }
            id = it->second;
        }
    }
    model_->cellsChanged(s.selR1, s.selC1, s.selR2, s.selC2);
}

void SheetGrid::setSelectionFont(const QString& name, double size, bool bold, bool italic,
                                 bool underline, bool strikeout, int color)
{
    if (size <= 0 || size > 2048) {
        raiseError(380);
    }
    formatSelection([&](CellFormat& f) {
        f.fontName = name;
        f.fontSize = size;
        f.bold = bold;
        f.italic = italic;
        f.underline = underline;
        f.strikeout = strikeout;
        f.textColor = color & 0xFFFFFF;
    });
}

void SheetGrid::setSelectionTextColor(int color)
{
    formatSelection([&](CellFormat& f) { f.textColor = color & 0xFFFFFF; });
}

void SheetGrid::setSelectionAlignment(int horizontal, bool wordWrap, int vertical, int rotation)
{
    Q_UNUSED(rotation);
    if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 3) {
        raiseError(380);
    }
    formatSelection([&](CellFormat& f) {
        f.horizontal = horizontal;
        f.vertical = vertical;
        f.wordWrap = wordWrap;
    });
}

void SheetGrid::setSelectionFill(int color)
{
    formatSelection([&](CellFormat& f) { f.fill = color < 0 ? -1 : color & 0xFFFFFF; });
}

void SheetGrid::setSelectionBorders(bool on)
{
    formatSelection([&](CellFormat& f) { f.borders = on; });
}

void SheetGrid::setSelectionNumberFormat(const QString& numberFormat)
{
    formatSelection([&](CellFormat& f) { f.numberFormat = numberFormat; });
}

// ---- editing the sheet ------------------------------------------------------------------------

void SheetGrid::clearRange(int firstRow, int firstCol, int lastRow, int lastCol, Clear what)
{
    Sheet& s = sh();
    const int r1 = std::max(std::min(firstRow, lastRow), 1);
    const int r2 = std::min(std::max(firstRow, lastRow), s.rows);
    const int c1 = std::max(std::min(firstCol, lastCol), 1);
    const int c2 = std::min(std::max(firstCol, lastCol), s.cols);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            Sheet::Cell& cell = s.at(r, c);
            if (what != Clear::Formats) {
                cell.text.clear();
            }
            if (what != Clear::Values) {
                cell.format = 0;
            }
        }
    }
    model_->cellsChanged(r1, c1, r2, c2);
}

void SheetGrid::deleteRows(int firstRow, int lastRow)
{
    Sheet& s = sh();
    if (lastRow == -1) {
        lastRow = firstRow;
    }
    const int r1 = std::max(std::min(firstRow, lastRow), 1);
    const int r2 = std::min(std::max(firstRow, lastRow), s.rows);
    if (r1 > r2) {
        return;
    }
    s.cells.erase(s.cells.begin() + (r1 - 1), s.cells.begin() + r2);
    s.cells.resize(size_t(s.rows), std::vector<Sheet::Cell>(size_t(s.cols)));
    model_->cellsChanged(r1, 1, s.rows, s.cols);
}

void SheetGrid::sortRows(int firstRow, int firstCol, int lastRow, int lastCol, int key1, int key2,
                         int key3)
{
    Sheet& s = sh();
    const int r1 = std::max(std::min(firstRow, lastRow), 1);
    const int r2 = std::min(std::max(firstRow, lastRow), s.rows);
    const int c1 = std::max(std::min(firstCol, lastCol), 1);
    const int c2 = std::min(std::max(firstCol, lastCol), s.cols);
    std::vector<int> keys;
    for (int key : {key1, key2, key3}) {
        if (key == 0) {
            continue;
        }
        if (std::abs(key) < c1 || std::abs(key) > c2) {
            raiseError(380);
        }
        keys.push_back(key);
    }
    if (r2 - r1 < 1 || keys.empty()) {
        return;
    }
    // Keys worked out once per row: order[i] is a row of the block, table[i] its keys.
    std::vector<int> order;
    std::vector<std::vector<SortKey>> table;
    for (int r = r1; r <= r2; ++r) {
        order.push_back(int(order.size()));
        std::vector<SortKey> row;
        for (int key : keys) {
            row.emplace_back(s.at(r, std::abs(key)).text);
        }
        table.push_back(std::move(row));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const SortKey& x = table[size_t(a)][k];
            const SortKey& y = table[size_t(b)][k];
            const bool bx = x.kind == SortKey::Blank;
            const bool by = y.kind == SortKey::Blank;
            if (bx || by) {
                if (bx && by) {
                    continue;
                }
                return by; // blank cells last, whichever the direction
            }
            const int c = keys[k] < 0 ? -compareKeys(x, y) : compareKeys(x, y);
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    });
    std::vector<std::vector<Sheet::Cell>> moved;
    moved.reserve(order.size());
    for (int i : order) {
        auto& row = s.cells[size_t(r1 - 1 + i)];
        moved.emplace_back(row.begin() + (c1 - 1), row.begin() + c2);
    }
    for (size_t i = 0; i < moved.size(); ++i) {
        std::move(moved[i].begin(), moved[i].end(), s.cells[size_t(r1 - 1) + i].begin() + (c1 - 1));
    }
    model_->cellsChanged(r1, c1, r2, c2);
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

// ---- printing ---------------------------------------------------------------------------------

void SheetGrid::setPrintAreaFromSelection()
{
    const Sheet& s = sh();
    printOptions_.areaFirstRow = std::max(s.selR1, 1);
    printOptions_.areaLastRow = std::max(s.selR2, 1);
    printOptions_.areaFirstCol = s.selC1;
    printOptions_.areaLastCol = s.selC2;
}

namespace {

struct HeaderRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double size = 10;
};
using HeaderLine = std::vector<HeaderRun>;

// The header text as three sections (left, centre, right), each a list of lines of runs.
std::array<std::vector<HeaderLine>, 3> parseHeader(const QString& header, double defaultSize,
                                                   int page, int pages)
{
    std::array<std::vector<HeaderLine>, 3> sections;
    int section = 1; // text before any section code is centred
    HeaderRun style;
    style.size = defaultSize;
    auto append = [&](const QString& text) {
        auto& lines = sections[size_t(section)];
        if (lines.empty()) {
            lines.emplace_back();
        }
        HeaderLine& line = lines.back();
        HeaderRun run = style;
        run.text = text;
        line.push_back(run);
    };
    QString t = header;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty()) {
            append(pending);
            pending.clear();
        }
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\n')) {
            flush();
            auto& lines = sections[size_t(section)];
            if (lines.empty()) {
                lines.emplace_back();
            }
            lines.emplace_back();
            continue;
        }
        if (c != QLatin1Char('&') || i + 1 >= t.size()) {
            pending += c;
            continue;
        }
        const QChar code = t.at(i + 1);
        if (code.isDigit()) {
            flush();
            qsizetype j = i + 1;
            while (j < t.size() && t.at(j).isDigit()) {
                ++j;
            }
            style.size = t.mid(i + 1, j - i - 1).toInt();
            i = j - 1;
            continue;
        }
        ++i;
        switch (code.toUpper().unicode()) {
        case u'&':
            pending += QLatin1Char('&');
            break;
        case u'L':
        case u'C':
        case u'R':
            flush();
            section = code.toUpper() == QLatin1Char('L')   ? 0
                      : code.toUpper() == QLatin1Char('C') ? 1
                                                           : 2;
            break;
        case u'B':
            flush();
            style.bold = !style.bold;
            break;
        case u'I':
            flush();
            style.italic = !style.italic;
            break;
        case u'U':
            flush();
            style.underline = !style.underline;
            break;
        case u'P':
            pending += QString::number(page);
            break;
        case u'N':
            pending += QString::number(pages);
            break;
        default:
            break; // codes we do not print are dropped
        }
    }
    flush();
    return sections;
}

} // namespace

std::vector<GridPrintPage> SheetGrid::printLayout(double pageWidth, double pageHeight,
                                                  const GridTextMeasure& measure) const
{
    const GridPrintOptions& o = printOptions_;
    if (o.scale < 10 || o.scale > 400 || (o.orientation != 1 && o.orientation != 2) ||
        o.leftMargin < 0 || o.rightMargin < 0 || o.topMargin < 0 || o.bottomMargin < 0 ||
        o.headerMargin < 0 || (o.fitToPages && (o.pagesAcross < 1 || o.pagesDown < 1))) {
        raiseError(380);
    }
    const Sheet& s = sh();
    int r1 = 1;
    int r2 = s.rows;
    int c1 = 1;
    int c2 = s.cols;
    if (o.areaFirstRow > 0) {
        r1 = std::clamp(std::min(o.areaFirstRow, o.areaLastRow), 1, s.rows);
        r2 = std::clamp(std::max(o.areaFirstRow, o.areaLastRow), 1, s.rows);
        c1 = std::clamp(std::min(o.areaFirstCol, o.areaLastCol), 1, s.cols);
        c2 = std::clamp(std::max(o.areaFirstCol, o.areaLastCol), 1, s.cols);
    }
    QList<int> columns;
    for (int c = c1; c <= c2; ++c) {
        if (!s.columns[size_t(c - 1)].hidden) {
            columns.append(c);
        }
    }
    const double left = o.leftMargin * 1440;
    const double top = o.topMargin * 1440;
    const double bodyWidth = pageWidth - left - o.rightMargin * 1440;
    const double bodyHeight = pageHeight - top - o.bottomMargin * 1440;
    if (bodyWidth <= 0 || bodyHeight <= 0) {
        raiseError(380);
    }
    const CellFormat& plain = format(0);
    const CellFormat& headingFormat = format(s.headingFormat);
    auto fontName = [this](const CellFormat& f) {
        return f.fontName.isEmpty() ? defaultFontName_ : f.fontName;
    };
    auto fontSize = [this](const CellFormat& f) {
        return f.fontSize > 0 ? f.fontSize : defaultFontSize_;
    };

    // Geometry at a scale: column pages across and row pages down.
    struct Plan
    {
        double k = 1;
        double rowHeight = 0;
        double headHeight = 0;
        double rowHeadWidth = 0;
        std::vector<QList<int>> across;
        std::vector<std::pair<int, int>> down;
    };
    auto plan = [&](int scale) {
        Plan p;
        p.k = scale / 100.0;
        p.rowHeight = defaultRowTwips() * p.k;
        p.headHeight = o.columnHeadings ? headingTwips() * p.k : 0;
        p.rowHeadWidth = o.rowHeadings ? measure(QString::number(r2), fontName(plain),
                                                 fontSize(plain) * p.k, false, false)
                                                 .width() +
                                             120 * p.k
                                       : 0;
        QList<int> page;
        double used = p.rowHeadWidth;
        for (int c : columns) {
            const double w = s.columns[size_t(c - 1)].width * p.k;
            if (!page.isEmpty() && used + w > bodyWidth) {
                p.across.push_back(page);
                page.clear();
                used = p.rowHeadWidth;
            }
            page.append(c);
            used += w;
        }
        p.across.push_back(page);
        const int perPage =
            std::max(1, int(std::floor((bodyHeight - p.headHeight) / std::max(p.rowHeight, 1.0))));
        for (int r = r1; r <= r2; r += perPage) {
            p.down.emplace_back(r, std::min(r + perPage - 1, r2));
        }
        return p;
    };
    int scale = o.scale;
    Plan p = plan(scale);
    while (o.fitToPages && scale > 10 &&
           (int(p.across.size()) > o.pagesAcross || int(p.down.size()) > o.pagesDown)) {
        p = plan(--scale);
    }

    const int pageCount = int(p.across.size() * p.down.size());
    const double pad = 40 * p.k;
    std::vector<GridPrintPage> pages;
    for (const QList<int>& cols : p.across) {
        for (const auto& [first, last] : p.down) {
            GridPrintPage page;
            page.firstRow = first;
            page.lastRow = last;
            page.columns = cols;
            auto& items = page.items;
            auto addText = [&](double x, double y, const QString& text, const QString& name,
                               double size, const CellFormat& f, bool underline) {
                GridPrintItem item;
                item.kind = GridPrintItem::Text;
                item.x1 = x;
                item.y1 = y;
                item.text = text;
                item.fontName = name;
                item.fontSize = size;
                item.bold = f.bold;
                item.italic = f.italic;
                item.underline = underline;
                item.color = f.textColor;
                items.push_back(item);
            };
            auto addLine = [&](GridPrintItem::Kind kind, double x1, double y1, double x2, double y2,
                               int color) {
                GridPrintItem item;
                item.kind = kind;
                item.x1 = x1;
                item.y1 = y1;
                item.x2 = x2;
                item.y2 = y2;
                item.color = color;
                items.push_back(item);
            };
            // One cell's text inside its box, cut to fit, placed by its alignment.
            auto cellText = [&](const QString& raw, const CellFormat& f, double x, double y,
                                double w, double h) {
                if (raw.isEmpty()) {
                    return;
                }
                const QString name = fontName(f);
                const double size = fontSize(f) * p.k;
                QString t = raw;
                QSizeF box = measure(t, name, size, f.bold, f.italic);
                while (!t.isEmpty() && box.width() > w - 2 * pad) {
                    t.chop(1);
                    box = measure(t, name, size, f.bold, f.italic);
                }
                if (t.isEmpty()) {
                    return;
                }
                const Qt::Alignment a = alignmentOf(f, raw);
                double tx = x + pad;
                if (a & Qt::AlignHCenter) {
                    tx = x + (w - box.width()) / 2;
                } else if (a & Qt::AlignRight) {
                    tx = x + w - pad - box.width();
                }
                double ty = y + h - box.height();
                if (a & Qt::AlignTop) {
                    ty = y;
                } else if (a & Qt::AlignVCenter) {
                    ty = y + (h - box.height()) / 2;
                }
                addText(tx, ty, t, name, size, f, f.underline);
            };

            // Page header.
            const auto sections = parseHeader(o.header, 10, int(pages.size()) + 1, pageCount);
            for (size_t sec = 0; sec < 3; ++sec) {
                double y = o.headerMargin * 1440;
                for (const HeaderLine& line : sections[sec]) {
                    double width = 0;
                    double height = 0;
                    for (const HeaderRun& run : line) {
                        const QSizeF box =
                            measure(run.text, defaultFontName_, run.size, run.bold, run.italic);
                        width += box.width();
                        height = std::max(height, box.height());
                    }
                    if (line.empty()) {
                        height = measure(QStringLiteral("R"), defaultFontName_, 10, false, false)
                                     .height();
                    }
                    double x = sec == 0   ? left
                               : sec == 1 ? left + (bodyWidth - width) / 2
                                          : left + bodyWidth - width;
                    for (const HeaderRun& run : line) {
                        CellFormat f;
                        f.bold = run.bold;
                        f.italic = run.italic;
                        addText(
                            x,
                            y + height -
                                measure(run.text, defaultFontName_, run.size, run.bold, run.italic)
                                    .height(),
                            run.text, defaultFontName_, run.size, f, run.underline);
                        x += measure(run.text, defaultFontName_, run.size, run.bold, run.italic)
                                 .width();
                    }
                    y += height;
                }
            }

            // Column edges and row tops of the page.
            std::vector<double> xs{left};
            if (o.rowHeadings) {
                xs.push_back(left + p.rowHeadWidth);
            }
            for (int c : cols) {
                xs.push_back(xs.back() + s.columns[size_t(c - 1)].width * p.k);
            }
            const double cellsLeft = xs[o.rowHeadings ? 1 : 0];
            std::vector<double> ys{top};
            if (o.columnHeadings) {
                ys.push_back(top + p.headHeight);
            }
            for (int r = first; r <= last; ++r) {
                ys.push_back(ys.back() + p.rowHeight);
            }
            const double cellsTop = ys[o.columnHeadings ? 1 : 0];

            // Fills first, so that text and lines print over them.
            for (int r = first; r <= last; ++r) {
                double x = cellsLeft;
                const double y = cellsTop + (r - first) * p.rowHeight;
                for (int c : cols) {
                    const double w = s.columns[size_t(c - 1)].width * p.k;
                    const CellFormat& f = format(s.at(r, c).format);
                    if (f.fill >= 0) {
                        addLine(GridPrintItem::Fill, x, y, x + w, y + p.rowHeight, f.fill);
                    }
                    x += w;
                }
            }
            if (o.columnHeadings) {
                double x = cellsLeft;
                for (int c : cols) {
                    const double w = s.columns[size_t(c - 1)].width * p.k;
                    const QString& heading = s.columns[size_t(c - 1)].heading;
                    const QStringList lines =
                        headingLines(heading.isEmpty() ? columnLetters(c) : heading);
                    const double lineHeight = p.headHeight / lines.size();
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        cellText(lines[i], headingFormat, x, top + i * lineHeight, w, lineHeight);
                    }
                    x += w;
                }
            }
            for (int r = first; r <= last; ++r) {
                const double y = cellsTop + (r - first) * p.rowHeight;
                if (o.rowHeadings) {
                    CellFormat number = plain;
                    number.horizontal = 3;
                    cellText(QString::number(r), number, left, y, p.rowHeadWidth, p.rowHeight);
                }
                double x = cellsLeft;
                for (int c : cols) {
                    const double w = s.columns[size_t(c - 1)].width * p.k;
                    const Sheet::Cell& cell = s.at(r, c);
                    const CellFormat& f = format(cell.format);
                    cellText(cell.text, f, x, y, w, p.rowHeight);
                    if (f.borders && !o.gridLines) {
                        addLine(GridPrintItem::Line, x, y, x + w, y, 0);
                        addLine(GridPrintItem::Line, x, y + p.rowHeight, x + w, y + p.rowHeight, 0);
                        addLine(GridPrintItem::Line, x, y, x, y + p.rowHeight, 0);
                        addLine(GridPrintItem::Line, x + w, y, x + w, y + p.rowHeight, 0);
                    }
                    x += w;
                }
            }
            if (o.gridLines) {
                for (double y : ys) {
                    addLine(GridPrintItem::Line, xs.front(), y, xs.back(), y, 0);
                }
                for (double x : xs) {
                    addLine(GridPrintItem::Line, x, ys.front(), x, ys.back(), 0);
                }
            }
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

namespace {

// The print dialog: the printer the sheet goes to and the number of copies; 0 for Cancel.
int askCopies(const QString& device)
{
    const QString title = QStringLiteral("Print");
    const QString prompt = QStringLiteral("Print on %1").arg(device);
    int copies = 0;
    if (script().active()) {
        if (auto e = script().take(QStringLiteral("inputbox"), prompt)) {
            copies = std::max(e->value.trimmed().toInt(), 0);
        }
    } else {
        QDialog dialog;
        dialog.setWindowTitle(title);
        auto* layout = new QFormLayout(&dialog);
        layout->addRow(new QLabel(prompt, &dialog));
        auto* count = new QSpinBox(&dialog);
        count->setRange(1, 999);
        layout->addRow(QStringLiteral("Copies"), count);
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addRow(buttons);
        if (dialog.exec() == QDialog::Accepted) {
            copies = count->value();
        }
    }
    dialogLog().push_back({QStringLiteral("printdialog"), title, prompt, MsgButtons::OKCancel,
                           MsgIcon::None, copies > 0 ? QString::number(copies) : QString()});
    return copies;
}

// Puts back the printer state a sheet print changes.
class PrinterState
{
public:
    explicit PrinterState(Printer& p)
        : p_(p), orientation_(p.orientation()), fontName_(p.fontName()), fontSize_(p.fontSize()),
          bold_(p.fontBold()), italic_(p.fontItalic()), foreColor_(p.foreColor()),
          drawWidth_(p.drawWidth()), drawStyle_(p.drawStyle()), scaleMode_(p.scaleMode()),
          left_(p.scaleLeft()), top_(p.scaleTop()), width_(p.scaleWidth()), height_(p.scaleHeight())
    {
    }
    ~PrinterState()
    {
        try {
            p_.setOrientation(orientation_);
            if (scaleMode_ == Surface::UserScale) {
                p_.scale(left_, top_, left_ + width_, top_ + height_);
            } else {
                p_.setScaleMode(scaleMode_);
            }
            p_.setFontName(fontName_);
            if (fontSize_ > 0) {
                p_.setFontSize(fontSize_);
            }
            p_.setFontBold(bold_);
            p_.setFontItalic(italic_);
            p_.setForeColor(foreColor_);
            p_.setDrawWidth(drawWidth_);
            p_.setDrawStyle(drawStyle_);
        } catch (const RuntimeError&) {
            // The printer refused a value it had itself: nothing better to put back.
        }
    }
    PrinterState(const PrinterState&) = delete;
    PrinterState& operator=(const PrinterState&) = delete;

private:
    Printer& p_;
    int orientation_;
    QString fontName_;
    double fontSize_;
    bool bold_;
    bool italic_;
    int foreColor_;
    int drawWidth_;
    int drawStyle_;
    int scaleMode_;
    double left_;
    double top_;
    double width_;
    double height_;
};

void setPrinterFont(Printer& p, const QString& name, double size, bool bold, bool italic)
{
    p.setFontName(name);
    p.setFontSize(size);
    p.setFontBold(bold);
    p.setFontItalic(italic);
}

} // namespace

void SheetGrid::printSheet(bool showDialog)
{
    Printer& p = printer();
    if (!p.available()) {
        raiseError(482);
    }
    const GridPrintOptions& o = printOptions_;
    if (o.orientation != 1 && o.orientation != 2) {
        raiseError(380);
    }
    const int copies = showDialog ? askCopies(p.deviceName()) : 1;
    if (copies < 1) {
        return;
    }
    p.endDoc();
    PrinterState saved(p);
    p.setOrientation(o.orientation);
    p.setScaleMode(Surface::TwipsScale);
    p.setDrawWidth(1);
    p.setDrawStyle(0);
    const auto pages = printLayout(
        p.scaleWidth(), p.scaleHeight(),
        [&p](const QString& text, const QString& name, double size, bool bold, bool italic) {
            setPrinterFont(p, name, size, bold, italic);
            return QSizeF(p.textWidth(text), p.textHeight(text));
        });
    for (int copy = 0; copy < copies; ++copy) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                p.newPage();
            }
            for (const GridPrintItem& item : pages[i].items) {
                switch (item.kind) {
                case GridPrintItem::Fill:
                    p.line(item.x1, item.y1, item.x2, item.y2, item.color,
                           Surface::Shape::BoxFilled);
                    break;
                case GridPrintItem::Line:
                    p.line(item.x1, item.y1, item.x2, item.y2, item.color);
                    break;
                case GridPrintItem::Text: {
                    setPrinterFont(p, item.fontName, item.fontSize, item.bold, item.italic);
                    p.setForeColor(item.color);
                    p.setCurrentX(item.x1);
                    p.setCurrentY(item.y1);
                    p.print(item.text, false);
                    if (item.underline) {
                        const double y = item.y1 + p.textHeight(item.text) * 0.9;
                        p.line(item.x1, y, item.x1 + p.textWidth(item.text), y, item.color);
                    }
                    break;
                }
                }
            }
        }
        p.endDoc();
    }
}

} // namespace platform
