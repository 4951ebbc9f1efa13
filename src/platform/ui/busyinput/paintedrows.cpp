#include "platform/ui/busyinput/paintedrows.h"

#include "platform/ui/busyinput/serverclock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The texts of the row of `index` in the columns that `view` shows.
QStringList shownTexts(const QAbstractItemView& view, const QModelIndex& index)
{
    QStringList texts;
    if (qobject_cast<const QListView*>(&view)) {
        texts << index.data(Qt::DisplayRole).toString();
        return texts;
    }
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const int columns = index.model()->columnCount(index.parent());
    for (int c = 0; c < columns; ++c) {
        if ((table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c))) {
            continue;
        }
        texts << index.siblingAtColumn(c).data(Qt::DisplayRole).toString();
    }
    return texts;
}

// One row as a paint drew it.
struct PaintedRow
{
    // Where it stood in the viewport: a list's item, or a table's or tree's band across its
    // columns.
    QRect rect;
    // Its row then, and where its entry stands now: followed through rows added or taken out
    // before it, and none once the entry has gone or the rows were filled anew or put in another
    // order (a tree's rows, in branches, are not followed: their place stands for them).
    // Followed here rather than by the model's persistent indexes, whose mere presence makes
    // every look-up of a row in a list view's own layout of the whole list cost more.
    int row = -1;
    int now = -1;
    int column = -1;
    QStringList texts;
};

// A column of a table or tree as a paint drew it, across the viewport.
struct PaintedColumn
{
    int column = -1;
    int left = 0;
    int width = 0;
};

// The server's time asked as a repaint starts, its answer read once a click needs it: asking
// makes the paint wait for nothing, and the server answers once it has carried out what the
// program drew before, so the time is no later than the moment the paint reached the screen.
class AskedTime
{
public:
    explicit AskedTime(std::optional<quint32> question) : question_(question) {}
    ~AskedTime()
    {
        if (question_) {
            forgetServerTimeAnswer(*question_);
        }
    }
    AskedTime(const AskedTime&) = delete;
    AskedTime& operator=(const AskedTime&) = delete;

    // None where the server gave none.
    std::optional<quint32> time()
    {
        if (question_) {
            time_ = serverTimeAnswer(*std::exchange(question_, std::nullopt));
        }
        return time_;
    }

private:
    std::optional<quint32> question_;
    std::optional<quint32> time_;
};

// What one paint of a list or grid showed.
struct Paint
{
    // When the paint began, by the server's clock; shared by the paints of one repaint.
    std::shared_ptr<AskedTime> shownAt;
    // The rows shown, in the model's order (a list's or table's rows ascending).
    std::vector<PaintedRow> rows;
    // A table's or tree's columns; a list's items stand alone.
    std::vector<PaintedColumn> columns;
    bool byColumns = false;

    RowShown rowAt(const QAbstractItemView& view, QPoint at) const
    {
        RowShown shown;
        for (const PaintedRow& painted : rows) {
            if (byColumns ? at.y() < painted.rect.top() || at.y() > painted.rect.bottom()
                          : !painted.rect.contains(at)) {
                continue;
            }
            int column = painted.column;
            if (byColumns) {
                const auto across =
                    std::find_if(columns.cbegin(), columns.cend(), [at](const PaintedColumn& c) {
                        return at.x() >= c.left && at.x() < c.left + c.width;
                    });
                if (across == columns.cend()) {
                    return shown;
                }
                column = across->column;
            }
            shown.on = true;
            if (painted.now >= 0) {
                shown.entry = view.model()->index(painted.now, column, view.rootIndex());
            }
            shown.row = painted.row;
            shown.column = column;
            shown.texts = painted.texts;
            return shown;
        }
        return shown;
    }
};

// Follows the rows of `paint` through rows `first` to `last` added (`added`) or taken out.
void follow(Paint& paint, int first, int last, bool added)
{
    // Rows added or taken out after every row shown move none of them: the newest rows of a
    // growing list cost nothing here.
    if (paint.rows.empty() || paint.rows.back().now < first) {
        return;
    }
    const int count = last - first + 1;
    for (PaintedRow& painted : paint.rows) {
        if (painted.now < first) {
            continue;
        }
        if (added) {
            painted.now += count;
        } else {
            painted.now = painted.now > last ? painted.now - count : -1;
        }
    }
}

// Lets go of the entries of the rows of `paint`: the rows were filled anew or reordered.
void forgetEntries(Paint& paint)
{
    for (PaintedRow& painted : paint.rows) {
        painted.now = -1;
    }
}

// Whether a list's item at `rect`, in the flow of `view`, and every item after it lie beyond the
// viewport's `area`.
bool beyond(const QListView& view, const QRect& rect, const QRect& area)
{
    const bool downwards = view.flow() == QListView::TopToBottom;
    // Wrapped, the items flow down a column and on into the next one across, or the other way.
    if (view.isWrapping() == downwards) {
        return rect.left() > area.right();
    }
    return rect.top() > area.bottom();
}

void paintOfList(const QListView& view, Paint& paint)
{
    const QAbstractItemModel* model = view.model();
    const QRect area = view.viewport()->rect();
    const QModelIndex root = view.rootIndex();
    const int count = model->rowCount(root);
    // The first item shown stands at the top left, unless the items are spaced apart there.
    int first = -1;
    for (int y = 0; y < std::min(area.height(), 32) && first < 0; y += 4) {
        const QModelIndex at = view.indexAt(QPoint(2, y));
        first = at.isValid() ? at.row() : -1;
    }
    // Where none is found there, the rows are looked through from the first, though no further
    // than a few thousand before one is shown, so that a paint costs what the rows shown cost.
    constexpr int RowsBeforeShown = 4096;
    for (int row = std::max(first, 0); row < count; ++row) {
        if (view.isRowHidden(row)) {
            continue;
        }
        const QModelIndex index = model->index(row, view.modelColumn(), root);
        const QRect rect = view.visualRect(index);
        if (rect.intersects(area)) {
            paint.rows.push_back({rect, row, row, index.column(), shownTexts(view, index)});
        } else if (beyond(view, rect, area) ||
                   (paint.rows.empty() && row - std::max(first, 0) >= RowsBeforeShown)) {
            break;
        }
    }
}

void paintOfTable(const QTableView& view, Paint& paint)
{
    const QAbstractItemModel* model = view.model();
    const QRect area = view.viewport()->rect();
    paint.byColumns = true;
    const int firstRow = view.rowAt(0);
    if (firstRow < 0) {
        return;
    }
    const int bottomRow = view.rowAt(area.bottom());
    const int lastRow = bottomRow < 0 ? model->rowCount(view.rootIndex()) - 1 : bottomRow;
    const int firstColumn = std::max(view.columnAt(0), 0);
    const int rightColumn = view.columnAt(area.right());
    const int lastColumn = rightColumn < 0 ? model->columnCount(view.rootIndex()) - 1 : rightColumn;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        if (!view.isColumnHidden(c)) {
            paint.columns.push_back({c, view.columnViewportPosition(c), view.columnWidth(c)});
        }
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        if (view.isRowHidden(row)) {
            continue;
        }
        const QModelIndex index = model->index(row, 0, view.rootIndex());
        const QRect band(0, view.rowViewportPosition(row), area.width(), view.rowHeight(row));
        paint.rows.push_back({band, row, row, -1, shownTexts(view, index)});
    }
}

void paintOfTree(const QTreeView& view, Paint& paint)
{
    const QRect area = view.viewport()->rect();
    const QHeaderView& header = *view.header();
    paint.byColumns = true;
    for (int c = 0; c < header.count(); ++c) {
        const int left = header.sectionViewportPosition(c);
        const int width = header.sectionSize(c);
        if (!header.isSectionHidden(c) && left < area.width() && left + width > 0) {
            paint.columns.push_back({c, left, width});
        }
    }
    if (paint.columns.empty()) {
        return;
    }
    const int x = std::max(paint.columns.front().left, 0);
    for (QModelIndex index = view.indexAt(QPoint(x, 0)); index.isValid();
         index = view.indexBelow(index)) {
        const QRect rect = view.visualRect(index);
        if (rect.top() > area.bottom()) {
            break;
        }
        const QModelIndex first = index.siblingAtColumn(0);
        paint.rows.push_back({QRect(0, rect.top(), area.width(), rect.height()), first.row(), -1,
                              -1, shownTexts(view, first)});
    }
}

// What `view` shows now, as its paint about to be made draws it; none for a view of no rows (a
// header).
std::shared_ptr<Paint> paintOf(const QAbstractItemView& view)
{
    auto paint = std::make_shared<Paint>();
    const auto* list = qobject_cast<const QListView*>(&view);
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    if (!list && !table && !tree) {
        return nullptr;
    }
    if (!view.model()) {
        return paint;
    }
    if (list) {
        paintOfList(*list, *paint);
    } else if (table) {
        paintOfTable(*table, *paint);
    } else {
        paintOfTree(*tree, *paint);
    }
    return paint;
}

// The paints of a view kept, oldest first.
struct Kept
{
    // The view and the model it showed, and whether each still lives: a model tells of its
    // changes while a view that owns it is being taken down, when the view is no longer one to
    // look at. The view's root, where its rows hang.
    const QAbstractItemView* view = nullptr;
    QPointer<const QObject> viewAlive;
    const QAbstractItemModel* model = nullptr;
    QPointer<const QObject> modelAlive;
    QModelIndex root;
    std::deque<std::shared_ptr<Paint>> paints;

    // Whether the entry stands for `v` as it is now.
    bool standsFor(const QAbstractItemView& v) const
    {
        return view == &v && viewAlive && model == v.model() && modelAlive && root == v.rootIndex();
    }
};

class PaintedRowsWatch : public QObject
{
public:
    PaintedRowsWatch() { QCoreApplication::instance()->installEventFilter(this); }

    std::optional<RowShown> rowAt(const QAbstractItemView& view, QPoint at, quint32 made)
    {
        const auto found = kept_.constFind(&view);
        if (found == kept_.cend() || !found->standsFor(view) || found->paints.empty()) {
            return std::nullopt;
        }
        for (auto paint = found->paints.crbegin(); paint != found->paints.crend(); ++paint) {
            const std::optional<quint32> shownAt = (*paint)->shownAt->time();
            if (shownAt && !stampedBy(made, *shownAt)) {
                return (*paint)->rowAt(view, at);
            }
        }
        RowShown unknown;
        unknown.unknown = true;
        return unknown;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) {
            burstTime_.reset();
        } else if (receiver->isWidgetType()) {
            if (const QAbstractItemView* view = viewOfViewport(static_cast<QWidget*>(receiver))) {
                painted(*view);
            }
        }
        return false;
    }

private:
    // The most paints kept of one view: a click is read at the latest a few paints after it
    // was made.
    static constexpr std::size_t KeptPaints = 8;

    void painted(const QAbstractItemView& view)
    {
        // Read before the table is touched: laying the view out may send events, which come
        // here too.
        std::shared_ptr<Paint> paint = paintOf(view);
        if (!paint) {
            return;
        }
        // The paints of one window's repaint come one after another: one question of the clock,
        // as the first of them starts, serves them all. A click the server stamped by its
        // answer was made before any of them was on the screen.
        if (!burstTime_) {
            burstTime_ = std::make_shared<AskedTime>(askServerTime());
        }
        paint->shownAt = burstTime_;
        if (kept_.size() >= sweepAt_) {
            kept_.removeIf([](const auto& entry) { return entry.value().viewAlive.isNull(); });
            sweepAt_ = std::max<qsizetype>(64, 2 * kept_.size());
        }
        followRowsOf(view.model());
        Kept& kept = kept_[&view];
        if (!kept.standsFor(view)) {
            kept = Kept{&view, &view, view.model(), view.model(), view.rootIndex(), {}};
        }
        // Painted twice in one repaint, the view shows the second.
        if (!kept.paints.empty() && kept.paints.back()->shownAt == paint->shownAt) {
            kept.paints.back() = std::move(paint);
            return;
        }
        kept.paints.push_back(std::move(paint));
        if (kept.paints.size() > KeptPaints) {
            kept.paints.pop_front();
        }
    }

    // Follows the rows kept of the views of `model` through its changes, from now on.
    void followRowsOf(const QAbstractItemModel* model)
    {
        if (!model || followed_.contains(model)) {
            return;
        }
        followed_.insert(model);
        connect(model, &QObject::destroyed, this, [this, model] { followed_.remove(model); });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this, model](const QModelIndex& parent, int first, int last) {
                    forEachPaint(model, parent, [&](Paint& p) { follow(p, first, last, true); });
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this, model](const QModelIndex& parent, int first, int last) {
                    forEachPaint(model, parent, [&](Paint& p) { follow(p, first, last, false); });
                });
        // Filled anew, reordered, or its rows or columns moved: the entries are not followed.
        const auto forget = [this, model] { forEachPaint(model, std::nullopt, &forgetEntries); };
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
        connect(model, &QAbstractItemModel::rowsMoved, this, forget);
        connect(model, &QAbstractItemModel::columnsInserted, this, forget);
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
        connect(model, &QAbstractItemModel::columnsMoved, this, forget);
    }

    // Runs `change` on each paint kept of a view of `model`: of its rows under `parent` where
    // given, else of all of them.
    template <typename Change>
    void forEachPaint(const QAbstractItemModel* model, const std::optional<QModelIndex>& parent,
                      Change change)
    {
        for (Kept& kept : kept_) {
            if (!kept.viewAlive || kept.model != model || !kept.modelAlive ||
                (parent && *parent != kept.root)) {
                continue;
            }
            for (const std::shared_ptr<Paint>& paint : kept.paints) {
                change(*paint);
            }
        }
    }

    QHash<const QAbstractItemView*, Kept> kept_;
    qsizetype sweepAt_ = 64;
    std::shared_ptr<AskedTime> burstTime_;
    // The models whose changes are followed.
    QSet<const QAbstractItemModel*> followed_;
};

PaintedRowsWatch* running = nullptr;

} // namespace

bool RowShown::sameAs(const RowShown& later) const
{
    if (unknown || later.unknown || on != later.on) {
        return false;
    }
    if (!on) {
        return true;
    }
    const bool sameEntry =
        entry.isValid() ? entry == later.entry : row == later.row && column == later.column;
    return sameEntry && texts == later.texts;
}

QAbstractItemView* viewOfViewport(QWidget* widget)
{
    auto* view = widget ? qobject_cast<QAbstractItemView*>(widget->parentWidget()) : nullptr;
    return view && view->viewport() == widget ? view : nullptr;
}

RowShown rowShownNow(const QAbstractItemView& view, QPoint at)
{
    RowShown shown;
    const QModelIndex index = view.indexAt(at);
    if (!index.isValid()) {
        return shown;
    }
    shown.on = true;
    shown.entry = index;
    shown.row = index.row();
    shown.column = index.column();
    shown.texts = shownTexts(view, index);
    return shown;
}

std::optional<RowShown> rowShownAt(const QAbstractItemView& view, QPoint at, quint32 made)
{
    return running ? running->rowAt(view, at, made) : std::nullopt;
}

void watchPaintedRows()
{
    static bool started = false;
    if (started || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return;
    }
    started = true;
    // Without the window system's clock there is nothing to set a click's stamp beside.
    if (serverTimeNow()) {
        running = new PaintedRowsWatch;
    }
}

} // namespace platform
