// A list box that grows to tens of thousands of rows while a job runs: what a row added and a
// paint cost, and where its rows show; and the order a sorted one keeps, however its items come.
#include "platform/ui/controls.h"
#include "platform/ui/runtime.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QKeyEvent>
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

namespace {

// Twenty codes in a sorted box of extended selection, five of them selected as a user selects
// them: a click on the first, then Shift+Down to the last (the focus ends on the last), or the
// other way round with Shift+Up (the focus ends on the first).
struct Selected
{
    ListBox* list;
    QString focus; // the code the selection ends on
};

Selected fiveSelected(QWidget& parent, bool downwards)
{
    auto* list = new ListBox(&parent, "List1");
    list->setSorted(true);
    list->setMultiSelect(2);
    QStringList codes;
    for (int i = 0; i < 20; ++i) {
        codes.append(QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')));
    }
    list->addEach(codes);
    list->setCurrentRow(downwards ? 5 : 9);
    for (int step = 0; step < 4; ++step) {
        QKeyEvent press(QEvent::KeyPress, downwards ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
        QApplication::sendEvent(list, &press);
    }
    return {list, downwards ? QStringLiteral("Q009") : QStringLiteral("Q005")};
}

QStringList selectedOf(const ListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.selected(i)) {
            texts.append(list.list(i));
        }
    }
    return texts;
}

QString currentOf(const ListBox& list)
{
    return list.listIndex() < 0 ? QStringLiteral("(none)") : list.list(list.listIndex());
}

} // namespace

// Whatever changes a list box's items, each item keeps its selection: an item removed takes only
// its own with it, and only the focus goes when it had the focus, so the chart list windows'
// loops that remove the selected items one by one find every one of them, whichever end of the
// selection the focus is on.
TEST(ListBoxSelection, EachItemKeepsItsSelectionThroughEveryChangeOfTheItems)
{
    const QStringList five = {"Q005", "Q006", "Q007", "Q008", "Q009"};
    const auto rowOf = [](const ListBox& list, const QString& text) {
        return list.indexOf(text, Qt::CaseSensitive);
    };
    struct Case
    {
        const char* change;
        std::function<void(ListBox&, const QString& focus)> make;
        QStringList added;      // the items the change adds
        QStringList removed;    // the items it removes (the focus: "focus")
        QStringList selected;   // the selected items afterwards (the focus: "focus")
        bool focusStays = true; // whether the item with the focus keeps it
    };
    const Case cases[] = {
        {"the item with the focus removed",
         [&](ListBox& l, const QString& focus) { l.removeItem(rowOf(l, focus)); },
         {},
         {"focus"},
         {},
         false},
        {"a selected item without the focus removed",
         [&](ListBox& l, const QString&) { l.removeItem(rowOf(l, "Q007")); },
         {},
         {"Q007"},
         {}},
        {"an item before the selection removed",
         [&](ListBox& l, const QString&) { l.removeItem(rowOf(l, "Q002")); },
         {},
         {"Q002"},
         {}},
        {"an item added before the selection",
         [](ListBox& l, const QString&) { l.addItem("Q001A"); },
         {"Q001A"},
         {},
         {}},
        {"an item added among the selected",
         [](ListBox& l, const QString&) { l.addItem("q006a"); },
         {"q006a"},
         {},
         {}},
        {"an item's text changed",
         [&](ListBox& l, const QString&) { l.setList(rowOf(l, "Q006"), "Q006X"); },
         {"Q006X"},
         {"Q006"},
         {"Q006X"}},
        {"items added in one step before, among and after the selected",
         [](ListBox& l, const QString&) {
             l.addEach({"Q007B", "A", "Z", "Q005A", "q007b"});
         },
         {"A", "Q005A", "Q007B", "q007b", "Z"},
         {},
         {}},
        {"items removed in one step, the item with the focus among them",
         [&](ListBox& l, const QString& focus) {
             l.removeEach({rowOf(l, "Q001"), rowOf(l, focus), rowOf(l, "Q006")});
         },
         {},
         {"Q001", "focus", "Q006"},
         {},
         false},
        {"items removed in one step, not the item with the focus",
         [&](ListBox& l, const QString&) {
             l.removeEach({rowOf(l, "Q007"), rowOf(l, "Q019")});
         },
         {},
         {"Q007", "Q019"},
         {}},
        {"every selected item removed from the last to the first",
         [](ListBox& l, const QString&) {
             for (int i = l.listCount() - 1; i >= 0; --i) {
                 if (l.selected(i)) {
                     l.removeItem(i);
                 }
             }
         },
         {},
         {"Q005", "Q006", "Q007", "Q008", "Q009"},
         {},
         false},
        {"the first selected item removed until none is left",
         [](ListBox& l, const QString&) {
             for (;;) {
                 const QList<int> rows = l.selectedRows();
                 if (rows.isEmpty()) {
                     break;
                 }
                 l.removeItem(rows.first());
             }
         },
         {},
         {"Q005", "Q006", "Q007", "Q008", "Q009"},
         {},
         false},
        {"every selected item removed in one step",
         [](ListBox& l, const QString&) { l.removeEach(l.selectedRows()); },
         {},
         {"Q005", "Q006", "Q007", "Q008", "Q009"},
         {},
         false},
    };
    for (const bool downwards : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.change
                         << (downwards ? ", selected downwards" : ", selected upwards"));
            QWidget parent;
            const Selected start = fiveSelected(parent, downwards);
            ListBox& list = *start.list;
            ASSERT_EQ(selectedOf(list), five);
            ASSERT_EQ(currentOf(list), start.focus);
            const QStringList before = itemsOf(list);
            c.make(list, start.focus);

            const auto named = [&](const QString& text) {
                return text == "focus" ? start.focus : text;
            };
            QStringList expectedItems;
            for (const QString& item : before) {
                bool gone = false;
                for (const QString& removed : c.removed) {
                    gone = gone || named(removed) == item;
                }
                if (!gone) {
                    expectedItems.append(item);
                }
            }
            expectedItems += c.added;
            std::stable_sort(expectedItems.begin(), expectedItems.end(),
                             [](const QString& a, const QString& b) {
                                 return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                             });
            QStringList expectedSelected;
            for (const QString& item : expectedItems) {
                if (five.contains(item) || c.selected.contains(item)) {
                    expectedSelected.append(item);
                }
            }
            EXPECT_EQ(itemsOf(list), expectedItems);
            EXPECT_EQ(selectedOf(list), expectedSelected);
            EXPECT_EQ(list.selectedRows().size(), expectedSelected.size());
            EXPECT_EQ(list.selCount(), expectedSelected.size());
            EXPECT_EQ(currentOf(list), c.focusStays ? start.focus : QStringLiteral("(none)"));
        }
    }

    // Cleared, the box has nothing selected and no focus.
    QWidget parent;
    ListBox& list = *fiveSelected(parent, true).list;
    list.clear();
    list.addEach({"Q001", "Q002"});
    EXPECT_TRUE(selectedOf(list).isEmpty());
    EXPECT_EQ(list.listIndex(), -1);
}

// In a box of one selection, the selected item removed leaves nothing selected and no current
// item; another item removed leaves the selected one selected and current.
TEST(ListBoxSelection, ABoxOfOneSelectionLosesItsSelectionOnlyWithItsItem)
{
    QWidget parent;
    auto* list = new ListBox(&parent, "List1");
    list->addEach({"a", "b", "c", "d"});
    list->setListIndex(2);
    list->removeItem(0);
    EXPECT_EQ(currentOf(*list), "c");
    EXPECT_EQ(selectedOf(*list), QStringList({"c"}));
    list->removeItem(1);
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_TRUE(selectedOf(*list).isEmpty());
}

// A box finds an item by its text, with or without regard to case: the first such item in the
// box's order, however the equal ones without case stand; by halving in a sorted box in order,
// and by looking at each in turn in one out of order or unsorted.
TEST(ListBoxFinding, TheFirstItemOfTheTextIsFoundWithOrWithoutCase)
{
    const QStringList items = {"abc", "ABC", "Abd", "", "b", "ab", "ABC"};
    struct Case
    {
        const char* text;
        Qt::CaseSensitivity cs;
        const char* found; // the item found, or nullptr
        int nth;           // which of the equal items, counted from 0 in the box's order
    };
    const Case cases[] = {
        {"ABC", Qt::CaseSensitive, "ABC", 0},     {"abc", Qt::CaseSensitive, "abc", 0},
        {"aBc", Qt::CaseSensitive, nullptr, 0},   {"aBc", Qt::CaseInsensitive, "abc", 0},
        {"", Qt::CaseSensitive, "", 0},           {"ABD", Qt::CaseInsensitive, "Abd", 0},
        {"abe", Qt::CaseInsensitive, nullptr, 0}, {"0", Qt::CaseInsensitive, nullptr, 0},
        {"z", Qt::CaseInsensitive, nullptr, 0},
    };
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way == 0 ? "sorted" : way == 1 ? "sorted, out of order" : "unsorted");
        QWidget parent;
        auto* list = new ListBox(&parent, "List1");
        list->setSorted(way != 2);
        list->addEach(items);
        if (way == 1) {
            list->setList(list->listCount() - 1, "aa"); // "b" stands last, after "aa"
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const int at = list->indexOf(c.text, c.cs);
            if (!c.found) {
                EXPECT_EQ(at, -1);
                continue;
            }
            int expected = -1;
            for (int i = 0, seen = 0; i < list->listCount() && expected < 0; ++i) {
                if (QString::compare(list->list(i), c.text, c.cs) == 0 && seen++ == c.nth) {
                    expected = i;
                }
            }
            EXPECT_EQ(at, expected);
            EXPECT_EQ(list->list(at), c.found);
        }
    }
}

// Items added or removed in one step leave the box scrolled as adding or removing them one at a
// time leaves it.
TEST(ListBoxSelection, ABoxChangedInOneStepIsScrolledAsOneChangedItemByItem)
{
    QStringList codes;
    for (int i = 0; i < 300; ++i) {
        codes.append(QStringLiteral("Q%1").arg(i * 2, 4, 10, QLatin1Char('0')));
    }
    QStringList among;
    for (int i = 0; i < 40; ++i) {
        among.append(QStringLiteral("Q%1").arg(i * 14 + 1, 4, 10, QLatin1Char('0')));
    }
    const QList<int> rows = {3, 50, 120, 121, 122, 200, 299};
    const std::pair<const char*, std::function<void(ListBox&, bool)>> changes[] = {
        {"removed",
         [&](ListBox& l, bool inOneStep) {
             if (inOneStep) {
                 l.removeEach(rows);
             } else {
                 for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
                     l.removeItem(*row);
                 }
             }
         }},
        {"added",
         [&](ListBox& l, bool inOneStep) {
             if (inOneStep) {
                 l.addEach(among);
             } else {
                 for (const QString& code : among) {
                     l.addItem(code);
                 }
             }
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        QWidget parent;
        parent.resize(500, 300);
        auto* stepwise = new ListBox(&parent, "List1");
        auto* atOnce = new ListBox(&parent, "List2");
        for (ListBox* list : {stepwise, atOnce}) {
            list->setSorted(true);
            list->setMultiSelect(2);
            list->addEach(codes);
        }
        stepwise->setGeometry(0, 0, 240, 240);
        atOnce->setGeometry(250, 0, 240, 240);
        parent.show();
        platform::doEvents();
        for (ListBox* list : {stepwise, atOnce}) {
            list->setTopIndex(110);
        }
        platform::doEvents();
        ASSERT_EQ(atOnce->topIndex(), stepwise->topIndex());
        ASSERT_GT(atOnce->topIndex(), 0);
        change(*stepwise, false);
        change(*atOnce, true);
        platform::doEvents();
        EXPECT_EQ(itemsOf(*atOnce), itemsOf(*stepwise));
        EXPECT_EQ(atOnce->topIndex(), stepwise->topIndex());
    }
}
