// A selection of several entries of a chart list made as a user makes one, a click on its first
// row and Shift+Down to its last, or a click on its last and Shift+Up to its first, put through a
// real X server, then removed from the list in Edit Chart Lists ("Del", "Delete Selected Item/s")
// or moved into the other list in Chart List Utilities (Move " --->"): every selected entry
// leaves the list whichever end of the selection holds the focus, the other entries stay in their
// order, a move puts each of them into the other list once, and the lists are saved that way.
#include "data/chartlists.h"
#include "data/records.h"
#include "dataeditors/chartlisteditor.h"
#include "dataeditors/chartlistutilities.h"
#include "onscreenfixture.h"
#include "platform/ui/busyinput/onscreentimes.h"

#include <QMenu>
#include <QPointer>

#include <X11/keysym.h>

using namespace lumotest;
using platform::MsgAnswer;
using platform::script;

namespace {

// The user's choice of `item` the next time the program opens its popup menu for real (the
// dialog script switched off): a click on the item through the X server once the menu is on the
// screen. The menu's own loop runs meanwhile, as it does for a user.
class ChooseInNextMenu : public QObject
{
public:
    ChooseInNextMenu(testsupport::RealInput& input, QAction* item)
        : input_(input), item_(item), menu_(qobject_cast<QMenu*>(item->parent()))
    {
        if (menu_) {
            menu_->installEventFilter(this);
        }
    }
    ~ChooseInNextMenu() override
    {
        if (menu_) {
            menu_->removeEventFilter(this);
        }
    }

    bool chosen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!chosen && watched == menu_ && event->type() == QEvent::Show) {
            chosen = true;
            clickOncePainted();
        }
        return false;
    }

private:
    // Clicks the item once the menu has been painted, looking again at each turn of its loop: a
    // click made before a window is on the screen never acts on it.
    void clickOncePainted()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!menu_ || !menu_->isVisible()) {
                    return;
                }
                if (!platform::paintedSinceShown(menu_)) {
                    clickOncePainted();
                    return;
                }
                input_.click(menu_, menu_->actionGeometry(item_).center());
            },
            Qt::QueuedConnection);
    }

    testsupport::RealInput& input_;
    QAction* item_;
    QPointer<QMenu> menu_;
};

// Twenty invented codes in list A, and a few others in list B that the five selected ones of A
// sort in between.
QStringList listA()
{
    QStringList codes;
    for (int i = 0; i < 20; ++i) {
        codes.append(QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')));
    }
    return codes;
}
const QStringList ListB = {QStringLiteral("Q002X"), QStringLiteral("Q006X"),
                           QStringLiteral("Q015X")};
// The five entries selected, rows 5 to 9 of list A.
constexpr int FirstSelected = 5;
constexpr int LastSelected = 9;
constexpr int SelectedCount = LastSelected - FirstSelected + 1;

// How the user selects rows 5 to 9: a click on the row at one end, then Shift and the arrow
// towards the other end four times, which leaves the focus on the row at that end.
struct Selection
{
    const char* name;
    int clicked;
    unsigned long arrow;
};
const Selection Selections[] = {
    {"downwards: row 5, Shift+Down four times", FirstSelected, XK_Down},
    {"upwards: row 9, Shift+Up four times", LastSelected, XK_Up},
};

class ChartListSelectionOnScreen : public LumoStartedOnScreen
{
protected:
    void SetUp() override
    {
        LumoStartedOnScreen::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::vector<data::NameRecord> names;
        for (const QString& code : listA() + ListB) {
            data::NameRecord record;
            record.Code = code;
            record.Name = code + QStringLiteral(" INVENTED HOLDINGS");
            record.RecordType = 4;
            record.Category = 1;
            names.push_back(record);
        }
        data::rewriteRecords(frame::folders().ChtDataPath + data::NamesFileName, names);
    }
    void TearDown() override
    {
        script().setActive(true);
        LumoStartedOnScreen::TearDown();
    }

    // Lists A and B as the test starts each case, each code linked to its name record.
    static void writeLists()
    {
        data::writeChartListCodes(data::chartListFileName(QLatin1Char('A')), listA());
        data::writeChartListCodes(data::chartListFileName(QLatin1Char('B')), ListB);
    }
    static QStringList savedList(char letter)
    {
        return data::readChartListCodes(data::chartListFileName(QLatin1Char(letter)));
    }

    // The window the menu item `name` opens, once it is on the screen.
    template <typename Form> Form& open(const char* name)
    {
        item(name)->trigger();
        Form& w = Form::instance();
        EXPECT_TRUE(w.isLoaded());
        testsupport::waitUntilOnScreen(w.window());
        return w;
    }

    // Rows 5 to 9 of `box` selected as `how` says, through the X server.
    void select(platform::ListBox& box, const Selection& how)
    {
        box.showItem(how.clicked);
        input->click(box.viewport(), box.visualItemRect(box.item(how.clicked)).center());
        input->handled();
        for (int step = 1; step < SelectedCount; ++step) {
            input->shiftKey(how.arrow);
        }
        input->handled();
    }

    // The entries of `box` from the first to the last.
    static QStringList entries(const platform::ListBox& box)
    {
        QStringList all;
        for (int i = 0; i < box.listCount(); ++i) {
            all.append(box.list(i));
        }
        return all;
    }
    static QStringList selectedEntries(const platform::ListBox& box)
    {
        QStringList all;
        for (int i = 0; i < box.listCount(); ++i) {
            if (box.selected(i)) {
                all.append(box.list(i));
            }
        }
        return all;
    }
    static QStringList selectedCodes() { return listA().mid(FirstSelected, SelectedCount); }
    static QStringList unselectedCodes()
    {
        QStringList rest = listA();
        rest.remove(FirstSelected, SelectedCount);
        return rest;
    }
    // List B with the five selected codes sorted in.
    static QStringList listBWithTheFive()
    {
        QStringList all = ListB + selectedCodes();
        all.sort();
        return all;
    }
};

} // namespace

TEST(ChartListSelection, EverySelectedEntryLeavesTheListWhicheverEndHoldsTheFocus)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("ChartListSelectionOnScreen.*"));
}

// Edit Chart Lists: "Del", then "Delete Selected Item/s" in its popup menu, removes the five and
// keeps the other fifteen in order; closed with Yes to the save question, the file holds those.
TEST_F(ChartListSelectionOnScreen, EditChartListsDeletesEverySelectedEntry)
{
    for (const Selection& how : Selections) {
        SCOPED_TRACE(how.name);
        writeLists();
        auto& w = open<data::SubList>("mnuLists");
        ASSERT_EQ(entries(*w.List1), listA());

        select(*w.List1, how);
        ASSERT_EQ(selectedEntries(*w.List1), selectedCodes());
        ASSERT_EQ(w.List1->listIndex(), LastSelected + FirstSelected - how.clicked);

        script().setActive(false);
        {
            ChooseInNextMenu deleteSelected(*input, w.slmnuDel);
            input->click(w.Command1);
            input->handled();
            EXPECT_TRUE(deleteSelected.chosen) << "the popup menu did not open";
        }
        input->handled();
        script().setActive(true);
        EXPECT_EQ(entries(*w.List1), unselectedCodes());
        EXPECT_TRUE(w.changed());

        script().answer(MsgAnswer::Yes, QStringLiteral("List has changed. SAVE Changes?"));
        w.unload();
        platform::doEvents();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(savedList('A'), unselectedCodes());
    }
}

// Chart List Utilities, list A on the left and B on the right: Move " --->" takes the five out of
// A, keeping its other fifteen in order, and puts each into B once, in its place; closed with Yes
// to both save questions, the files say the same.
TEST_F(ChartListSelectionOnScreen, ChartListUtilitiesMovesEverySelectedEntry)
{
    for (const Selection& how : Selections) {
        SCOPED_TRACE(how.name);
        writeLists();
        auto& w = open<data::SubList2>("mnuListsUte");
        ASSERT_EQ(w.Combo1[0]->listIndex(), 0);
        w.Combo1[1]->setListIndex(1);
        platform::doEvents();
        ASSERT_EQ(entries(*w.List1[0]), listA());
        ASSERT_EQ(entries(*w.List1[1]), ListB);

        select(*w.List1[0], how);
        ASSERT_EQ(selectedEntries(*w.List1[0]), selectedCodes());
        ASSERT_EQ(w.List1[0]->listIndex(), LastSelected + FirstSelected - how.clicked);

        input->click(w.Command1[0]);
        input->handled();
        EXPECT_EQ(entries(*w.List1[0]), unselectedCodes());
        EXPECT_EQ(entries(*w.List1[1]), listBWithTheFive());

        script().answer(MsgAnswer::Yes, QStringLiteral("Chart List A has changed. SAVE Changes?"));
        script().answer(MsgAnswer::Yes, QStringLiteral("Chart List B has changed. SAVE Changes?"));
        input->click(w.Command2[3]);
        input->handled();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(savedList('A'), unselectedCodes());
        EXPECT_EQ(savedList('B'), listBWithTheFive());
    }
}
