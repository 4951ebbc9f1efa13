// A list box that grows to tens of thousands of rows while a job runs: what a row added and a
// paint cost, and where its rows show.
#include "platform/ui/controls.h"
#include "platform/ui/runtime.h"

#include <QAbstractItemDelegate>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Passes every measure and paint of the list's items on to its own delegate, counting them.
class CountingDelegate : public QAbstractItemDelegate
{
public:
    // Owned by `parent`: a view never owns the delegate it is given.
    CountingDelegate(QAbstractItemDelegate* inner, QObject* parent)
        : QAbstractItemDelegate(parent), inner_(inner)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        ++paints;
        inner_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measures;
        return inner_->sizeHint(option, index);
    }

    mutable int paints = 0;
    mutable int measures = 0;

private:
    QAbstractItemDelegate* inner_;
};

// A scan's row: a code, a price, a volume and a change, apart at tabs.
QString scanRow(int i)
{
    return QStringLiteral("Q%1\t%2\t%3\t-%4")
        .arg(i, 4, 36, QLatin1Char('0'))
        .arg(0.5 + (i % 400) / 100.0, 0, 'f', 3)
        .arg(20000 + i % 977)
        .arg(10 + (i % 500) / 10.0, 0, 'f', 2)
        .toUpper();
}

} // namespace

// Each paint of a list that grows by a few rows at a time, the newest scrolled into view before
// it, measures the rows added and paints the rows on show, however many lie above them.
TEST(ListBoxGrowing, APaintMeasuresAndPaintsOnlyTheNewRowsAndTheRowsOnShow)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* list = new ListBox(&parent, "List1");
    list->setGeometry(10, 10, 320, 240);
    parent.show();
    for (int i = 0; i < 30000; ++i) {
        list->addItem(scanRow(i));
    }
    platform::doEvents();
    auto* counting = new CountingDelegate(list->itemDelegate(), list);
    list->setItemDelegate(counting);
    const int onShow =
        list->viewport()->height() / list->visualRect(list->model()->index(0, 0)).height() + 2;
    constexpr int Added = 20;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        counting->measures = 0;
        counting->paints = 0;
        for (int i = 0; i < Added; ++i) {
            list->addItem(scanRow(30000 + round * Added + i));
        }
        list->showItem(list->listCount() - 1);
        list->viewport()->repaint();
        EXPECT_GT(counting->paints, 0);
        EXPECT_LE(counting->paints, onShow);
        EXPECT_LE(counting->measures, Added + 3 * onShow);
        // The newest row shows whole at the bottom.
        const QRect newest = list->visualRect(list->model()->index(list->listCount() - 1, 0));
        EXPECT_TRUE(list->viewport()->rect().contains(newest));
        EXPECT_EQ(list->topIndex(),
                  list->listCount() - list->viewport()->height() / newest.height());
    }
}

// The rows stand where a plain list of the same items puts them, as high and as wide, and the
// list scrolls as far sideways: in a short list, where each item is measured as the style lays
// it out, and in a long one, whose items ask for a little more room than that at most.
TEST(ListBoxGrowing, TheRowsShowWhereAPlainListShowsThem)
{
    const QStringList texts = {
        scanRow(1),
        QStringLiteral("ZQX\t0.905\t\t-1.50"),
        QStringLiteral("FERNTHORPE BANKING GROUP LIMITED\tX"),
        QStringLiteral("\tLEADING TAB"),
        QString(),
        QStringLiteral("WWWWWWWWWWW\tW"),
        QStringLiteral("ŁÓDŹ\tŻAR"),
    };
    for (const bool ticks : {false, true}) {
        for (const int rows : {int(texts.size()), 400}) {
            SCOPED_TRACE(testing::Message() << (ticks ? "ticked, " : "") << rows << " rows");
            QWidget parent;
            parent.resize(640, 300);
            auto* ours = new ListBox(&parent, "List1");
            auto* plain = new QListWidget(&parent);
            ours->setGeometry(0, 0, 300, 240);
            plain->setGeometry(310, 0, 300, 240);
            ours->setCheckBoxStyle(ticks);
            for (int i = 0; i < rows; ++i) {
                const QString text = i < texts.size() ? texts[i] : scanRow(i);
                ours->addItem(text);
                plain->addItem(text);
                if (ticks) {
                    plain->item(i)->setCheckState(Qt::Unchecked);
                }
            }
            parent.show();
            platform::doEvents();
            for (int i = 0; i < rows; i += i < texts.size() ? 1 : 37) {
                SCOPED_TRACE(i);
                const QRect row = ours->visualRect(ours->model()->index(i, 0));
                const QRect expected = plain->visualRect(plain->model()->index(i, 0));
                EXPECT_EQ(row.top(), expected.top());
                EXPECT_EQ(row.height(), expected.height());
                EXPECT_EQ(row.left(), expected.left());
            }
            const int sideways = ours->horizontalScrollBar()->maximum();
            const int plainSideways = plain->horizontalScrollBar()->maximum();
            EXPECT_GE(sideways, plainSideways);
            EXPECT_LE(sideways, plainSideways + (rows > texts.size() ? 8 : 0));
            EXPECT_EQ(ours->verticalScrollBar()->maximum(), plain->verticalScrollBar()->maximum());
        }
    }
}
