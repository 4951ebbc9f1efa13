// A list box that grows to tens of thousands of rows while a job runs: what a row added and a
// paint cost, and where its rows show; and the order a sorted one keeps, however its items come.
#include "platform/ui/controls.h"
#include "platform/ui/runtime.h"

#include <QAbstractItemDelegate>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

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
    // Ticked or not; one at a time before the list shows, or all in one step after it showed.
    const std::pair<bool, bool> ways[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& [ticks, inOneStep] : ways) {
        for (const int rows : {int(texts.size()), 400}) {
            SCOPED_TRACE(testing::Message()
                         << (ticks ? "ticked, " : "") << (inOneStep ? "in one step, " : "") << rows
                         << " rows");
            QWidget parent;
            parent.resize(640, 300);
            auto* ours = new ListBox(&parent, "List1");
            auto* plain = new QListWidget(&parent);
            ours->setGeometry(0, 0, 300, 240);
            plain->setGeometry(310, 0, 300, 240);
            ours->setCheckBoxStyle(ticks);
            if (inOneStep) {
                parent.show();
                platform::doEvents();
            }
            QStringList all;
            for (int i = 0; i < rows; ++i) {
                const QString text = i < texts.size() ? texts[i] : scanRow(i);
                all.append(text);
                if (!inOneStep) {
                    ours->addItem(text);
                }
                plain->addItem(text);
                if (ticks) {
                    plain->item(i)->setCheckState(Qt::Unchecked);
                }
            }
            if (inOneStep) {
                ours->addEach(all);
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

namespace {

QStringList itemsOf(const ListBox& list)
{
    QStringList items;
    for (int i = 0; i < list.listCount(); ++i) {
        items.append(list.list(i));
    }
    return items;
}

} // namespace

// A sorted list box holds its items in ascending order without regard to case, each after those
// equal to it that came before it, and tells where the last one went, whether they come one at a
// time, all in one step, or in steps into a list that holds some already.
TEST(ListBoxAdding, ASortedListHoldsItsItemsInOrderWithoutCaseEqualOnesAsTheyCame)
{
    const auto sortsBefore = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // 600 codes in no order: each of 300 twice, once in capitals and once not, in either order;
    // and a few blank ones.
    QStringList items;
    for (int i = 0; i < 600; ++i) {
        const QString code =
            QStringLiteral("q%1").arg(qint64(i) * 7919 % 300, 3, 36, QLatin1Char('0'));
        items.append(i % 97 == 0 ? QString() : (i / 300 + i) % 2 == 0 ? code : code.toUpper());
    }
    // Where each item stands: in the order of the codes without case, equal ones as they came.
    std::vector<int> arrival(std::size_t(items.size()));
    std::iota(arrival.begin(), arrival.end(), 0);
    std::stable_sort(arrival.begin(), arrival.end(),
                     [&](int a, int b) { return sortsBefore(items[a], items[b]); });
    QStringList expected;
    for (int i : arrival) {
        expected.append(items[i]);
    }
    const int lastAt =
        int(std::find(arrival.begin(), arrival.end(), int(items.size()) - 1) - arrival.begin());

    const std::pair<const char*, std::function<void(ListBox&)>> ways[] = {
        {"one at a time",
         [&](ListBox& list) {
             for (const QString& item : items) {
                 list.addItem(item);
             }
         }},
        {"in one step", [&](ListBox& list) { list.addEach(items); }},
        {"some one at a time, the rest in one step",
         [&](ListBox& list) {
             for (const QString& item : items.mid(0, 250)) {
                 list.addItem(item);
             }
             list.addEach(items.mid(250));
         }},
        {"some in one step, the rest one at a time",
         [&](ListBox& list) {
             list.addEach(items.mid(0, 250));
             for (const QString& item : items.mid(250)) {
                 list.addItem(item);
             }
         }},
    };
    for (const auto& [name, fill] : ways) {
        SCOPED_TRACE(name);
        QWidget parent;
        auto* list = new ListBox(&parent, "List1");
        list->setSorted(true);
        fill(*list);
        EXPECT_EQ(itemsOf(*list), expected);
        EXPECT_EQ(list->newIndex(), lastAt);
    }

    // Into a list that holds some: items that all go at its end, then items that go among them.
    QStringList early;
    QStringList beyond;
    QStringList among;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const bool low = sortsBefore(items[i], QStringLiteral("q050"));
        (!low ? beyond : i < 250 ? early : among).append(items[i]);
    }
    ASSERT_GT(beyond.size(), 1);
    ASSERT_GT(among.size(), 1);
    QWidget parent;
    auto* list = new ListBox(&parent, "List1");
    list->setSorted(true);
    list->addEach(early);
    list->addEach(beyond);
    list->addEach(among);
    QStringList arrived = early + beyond + among;
    std::stable_sort(arrived.begin(), arrived.end(), sortsBefore);
    EXPECT_EQ(itemsOf(*list), arrived);
}

// An item whose text was changed in place may stand out of order: an item added then goes before
// the first item it sorts before, looking at each from the top, as it always did; and once the
// list is in order again, in its place.
TEST(ListBoxAdding, AnItemChangedOutOfOrderIsPassedByTheFirstItemAddedBeforeIt)
{
    for (const bool inOneStep : {false, true}) {
        SCOPED_TRACE(inOneStep ? "in one step" : "one at a time");
        QWidget parent;
        auto* list = new ListBox(&parent, "List1");
        list->setSorted(true);
        list->addEach({"b", "d", "f", "h"});
        list->setList(1, "z");
        if (inOneStep) {
            list->addEach({"g"});
        } else {
            list->addItem("g");
        }
        EXPECT_EQ(itemsOf(*list), QStringList({"b", "g", "z", "f", "h"}));
        EXPECT_EQ(list->newIndex(), 1);
        list->removeItem(2);
        list->removeItem(1); // in order again
        list->addItem("c");
        list->addItem("G");
        list->addItem("g");
        EXPECT_EQ(itemsOf(*list), QStringList({"b", "c", "f", "G", "g", "h"}));
        EXPECT_EQ(list->newIndex(), 4);
    }
}

// An unsorted list box takes items in one step at its end, in the order they come; in the tick
// box style each item has its box, not ticked.
TEST(ListBoxAdding, AnUnsortedListTakesItemsAtItsEndAsTheyCome)
{
    for (const bool ticks : {false, true}) {
        SCOPED_TRACE(ticks ? "ticked" : "plain");
        QWidget parent;
        auto* list = new ListBox(&parent, "List1");
        list->setCheckBoxStyle(ticks);
        list->addItem("m");
        list->addEach({"z", "A", "b"});
        EXPECT_EQ(itemsOf(*list), QStringList({"m", "z", "A", "b"}));
        EXPECT_EQ(list->newIndex(), 3);
        list->addEach({});
        EXPECT_EQ(list->newIndex(), 3);
        for (int i = 0; i < list->listCount(); ++i) {
            EXPECT_EQ(list->item(i)->data(Qt::CheckStateRole).isValid(), ticks);
            EXPECT_FALSE(list->selected(i));
        }
    }
}
