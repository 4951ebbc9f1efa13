#include "dataeditors/chartlistutilities.h"

#include "data/datafoldertest.h"
#include "support/filesteps.h"
#include "support/stoppedchild.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace data;
using datatest::entries;
using datatest::listBytes;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

void select(platform::ListBox& box, const QStringList& codes)
{
    for (int i = 0; i < box.listCount(); ++i) {
        box.setSelected(i, codes.contains(box.list(i)));
    }
}

class ChartListUtilities : public datatest::DataFolderTest
{
protected:
    ChartListUtilities()
    {
        names({"KPW", "ACM", "GLX", "BRX", "CWL", "HBR"});
        writeBytes(list('A'), listBytes({{4, "BRX"}, {2, "ACM"}}));
        writeBytes(list('B'), listBytes({{6, "HBR"}}));
        writeBytes(list('Z'), listBytes({{5, "CWL"}, {1, "KPW"}, {2, "ACM"}, {3, "GLX"}}));
    }
    ~ChartListUtilities() override
    {
        SubList2& w = SubList2::instance();
        if (w.isLoaded()) {
            for (int side = 0; side < 2; ++side) {
                if (w.changed(side)) {
                    script().answer(MsgAnswer::No);
                }
            }
        }
        closeWindow(w);
    }

    // Opens the window with list `left` on the left and `right` (a picker position, -1 none)
    // on the right.
    SubList2& open(int left, int right)
    {
        writeIni("SubLists", "Last", QString::number(left));
        SubList2& w = SubList2::instance();
        w.show();
        if (right >= 0) {
            w.Combo1[1]->setListIndex(right);
        }
        dialogLog().clear();
        return w;
    }
};

} // namespace

TEST_F(ChartListUtilities, OpensWithTheListChosenLastOnTheLeft)
{
    struct Case
    {
        const char* last;
        int position;
    };
    const Case cases[] = {{"10", 10}, {"3", 3}, {"11", 0}, {"-1", 0}, {"letters", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        writeIni("SubLists", "Last", QString::fromLatin1(c.last));
        SubList2& w = SubList2::instance();
        w.show();
        EXPECT_EQ(w.caption(), "Chart List Utilities");
        EXPECT_EQ(w.Combo1[0]->listCount(), 11);
        EXPECT_EQ(w.Combo1[0]->list(10), "Chart Scan Results");
        EXPECT_EQ(w.Combo1[1]->listCount(), 10);
        EXPECT_EQ(w.Combo1[0]->listIndex(), c.position);
        EXPECT_EQ(w.Combo1[1]->listIndex(), -1);
        EXPECT_EQ(w.List1[1]->listCount(), 0);
        // Nothing can be put into the scan results here.
        EXPECT_EQ(w.Command1[1]->visible(), c.position != 10);
        EXPECT_EQ(w.Command1[3]->visible(), c.position != 10);
        EXPECT_EQ(ini("SubLists", "Last"), QString::fromLatin1(c.last)); // never written here
        w.unload();
    }
    SubList2& w = open(10, -1);
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ACM", "CWL", "GLX", "KPW"}));
    w.Combo1[0]->setListIndex(4);
    EXPECT_TRUE(w.Command1[1]->visible());
}

// A list of hundreds of codes in no order, some in small letters as the import window leaves
// them, opens in the order of its codes without regard to case; a code copied into it then
// takes its place among them.
TEST_F(ChartListUtilities, ALongListOpensInCodeOrderWithoutCaseAndACopyTakesItsPlace)
{
    std::vector<QByteArray> codes;
    for (int i = 0; i < 400; ++i) {
        const QByteArray code = QByteArray::number(qint64(i) * 7919 % 400 * 113, 36).toUpper();
        codes.push_back(i % 5 == 0 ? code.toLower() : code);
    }
    listbytes::Entries file;
    for (const QByteArray& code : codes) {
        file.emplace_back(qint16(1), code.constData());
    }
    writeBytes(list('C'), listBytes(file));
    QStringList expected;
    for (const QByteArray& code : codes) {
        expected.append(QString::fromLatin1(code));
    }
    const auto sortsBefore = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    std::sort(expected.begin(), expected.end(), sortsBefore);

    SubList2& w = open(2, 1); // list C beside list B (HBR)
    EXPECT_EQ(entries(*w.List1[0]), expected);
    select(*w.List1[1], {"HBR"});
    w.Command1[3]->press();
    expected.insert(std::upper_bound(expected.begin(), expected.end(), "HBR", sortsBefore), "HBR");
    EXPECT_EQ(entries(*w.List1[0]), expected);
    EXPECT_NE(expected.indexOf("HBR"), expected.size() - 1);
}

namespace {

// What a copy or a move leaves, worked out one entry at a time from the window's rules: each
// selected entry goes across unless the other side holds it, letter case aside (a blank one
// always), taking its place after the entries it does not sort before; a move then takes every
// selected entry out of its side.
struct Sides
{
    QStringList source;
    QStringList destination;
};

Sides copiedOneByOne(Sides sides, const std::vector<bool>& selected, bool move)
{
    const auto sortsBefore = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    for (qsizetype i = 0; i < sides.source.size(); ++i) {
        if (!selected[std::size_t(i)]) {
            continue;
        }
        const QString entry = sides.source[i].trimmed();
        bool held = false;
        for (const QString& there : sides.destination) {
            held = held || (!entry.isEmpty() &&
                            QString::compare(there.trimmed(), entry, Qt::CaseInsensitive) == 0);
        }
        if (!held) {
            sides.destination.insert(std::upper_bound(sides.destination.begin(),
                                                      sides.destination.end(), entry, sortsBefore),
                                     entry);
        }
    }
    if (move) {
        QStringList kept;
        for (qsizetype i = 0; i < sides.source.size(); ++i) {
            if (!selected[std::size_t(i)]) {
                kept.append(sides.source[i]);
            }
        }
        sides.source = kept;
    }
    return sides;
}

} // namespace

// Hundreds of codes copied or moved across in one click, some of them on the other side already
// in another letter case, some equal to each other without case, one blank, in a selection made
// the usual way (a click, then Shift and the arrow keys) downwards or upwards: the window leaves
// what going through the entries one at a time leaves, on both sides.
TEST_F(ChartListUtilities, ACopyOrMoveOfManyEntriesLeavesWhatOneAtATimeLeaves)
{
    // The entries' codes, kept for as long as the entries point at them.
    std::vector<QByteArray> codes;
    codes.reserve(600);
    for (int i = 0; i < 600; ++i) {
        codes.push_back(QByteArray("Q") + QByteArray::number(i).rightJustified(4, '0'));
    }
    std::vector<QByteArray> lowered;
    lowered.reserve(600);
    listbytes::Entries left;
    listbytes::Entries right;
    for (int i = 0; i < 600; ++i) {
        // Every third code on the left, some in small letters, every fifth on the right: some
        // on both sides.
        if (i % 3 == 0) {
            if (i % 9 == 0) {
                lowered.push_back(codes[std::size_t(i)].toLower());
            }
            left.emplace_back(qint16(1),
                              (i % 9 == 0 ? lowered.back() : codes[std::size_t(i)]).constData());
        }
        if (i % 5 == 0) {
            right.emplace_back(qint16(1), codes[std::size_t(i)].constData());
        }
    }
    left.emplace_back(qint16(1), "q0003"); // beside Q0003, equal without case
    left.emplace_back(qint16(1), "");
    writeBytes(list('C'), listBytes(left));
    writeBytes(list('D'), listBytes(right));

    for (const bool move : {false, true}) {
        for (const bool downwards : {true, false}) {
            SCOPED_TRACE(testing::Message() << (move ? "move" : "copy") << ", selected "
                                            << (downwards ? "downwards" : "upwards"));
            SubList2& w = open(2, 3); // list C beside list D
            platform::ListBox& source = *w.List1[0];
            const Sides before{entries(source), entries(*w.List1[1])};
            // From the third entry to the third from last, then the first (blank) and the last
            // as a click with Ctrl adds them.
            const int first = 2;
            const int last = source.listCount() - 3;
            source.setFocus();
            source.setCurrentRow(downwards ? first : last);
            for (int step = first; step < last; ++step) {
                QKeyEvent key(QEvent::KeyPress, downwards ? Qt::Key_Down : Qt::Key_Up,
                              Qt::ShiftModifier);
                QApplication::sendEvent(&source, &key);
            }
            const int n = source.listCount();
            ASSERT_EQ(source.list(0), "");
            source.setSelected(0, true);
            source.setSelected(n - 1, true);
            std::vector<bool> selected(std::size_t(n), false);
            for (int i = 0; i < n; ++i) {
                selected[std::size_t(i)] = i == 0 || (i >= first && i <= last) || i == n - 1;
            }
            ASSERT_EQ(source.selCount(), last - first + 3);
            ASSERT_EQ(source.listIndex(), downwards ? last : first);
            const Sides expected = copiedOneByOne(before, selected, move);

            w.Command1[move ? 0 : 2]->press();
            EXPECT_EQ(entries(source), expected.source);
            EXPECT_EQ(entries(*w.List1[1]), expected.destination);
            EXPECT_TRUE(w.changed(1));
            EXPECT_EQ(w.changed(0), move);

            for (int side = 0; side < 2; ++side) {
                if (w.changed(side)) {
                    script().answer(MsgAnswer::No);
                }
            }
            EXPECT_TRUE(w.unload());
        }
    }
}

TEST_F(ChartListUtilities, CopyingAddsOnlyWhatTheDestinationLacks)
{
    SubList2& w = open(10, 0); // scan results beside list A (ACM BRX)
    select(*w.List1[0], {"ACM", "CWL", "GLX"});
    w.Command1[2]->press();
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ACM", "BRX", "CWL", "GLX"}));
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ACM", "CWL", "GLX", "KPW"}));
    EXPECT_TRUE(w.changed(1));
    EXPECT_FALSE(w.changed(0));

    // Nothing selected: nothing copied, yet the destination counts as changed.
    script().answer(MsgAnswer::No);
    w.Combo1[1]->onDropDown();
    w.Combo1[1]->setListIndex(1);
    EXPECT_FALSE(w.changed(1));
    select(*w.List1[0], {});
    w.Command1[2]->press();
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"HBR"}));
    EXPECT_TRUE(w.changed(1));
}

TEST_F(ChartListUtilities, MovingRemovesFromTheSourceEvenWhatTheDestinationHeld)
{
    SubList2& w = open(10, 0);
    select(*w.List1[0], {"ACM", "KPW"});
    w.Command1[0]->press();
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"CWL", "GLX"}));
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ACM", "BRX", "KPW"}));
    EXPECT_TRUE(w.changed(0));

    // Closing saves both: the scan results without the codes moved out, in code order.
    script().answer(MsgAnswer::Yes);
    script().answer(MsgAnswer::Yes);
    EXPECT_TRUE(w.unload());
    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog()[0].text, "Chart Scan Results has changed. SAVE Changes?");
    EXPECT_EQ(dialogLog()[0].title, "Chart Lists");
    EXPECT_EQ(dialogLog()[1].text, "Chart List A has changed. SAVE Changes?");
    EXPECT_EQ(readBytes(list('Z')), listBytes({{5, "CWL"}, {3, "GLX"}}));
    EXPECT_EQ(readBytes(list('A')), listBytes({{2, "ACM"}, {4, "BRX"}, {1, "KPW"}}));
}

TEST_F(ChartListUtilities, ASideMayNotShowTheListOfTheOther)
{
    SubList2& w = open(0, 1); // A beside B
    script().answer(MsgAnswer::OK);
    w.Combo1[1]->setListIndex(0);
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].text, "Lists cannot be same");
    EXPECT_EQ(dialogLog()[0].title, "Chart List Utilities");
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"HBR"})); // still list B
    select(*w.List1[1], {"HBR"});
    w.Command1[1]->press(); // HBR moves to the left...
    script().answer(MsgAnswer::Yes);
    script().answer(MsgAnswer::Yes);
    w.unload();
    EXPECT_EQ(readBytes(list('B')), QByteArray()); // ...and list B, not A, loses it
    EXPECT_EQ(readBytes(list('A')), listBytes({{2, "ACM"}, {4, "BRX"}, {6, "HBR"}}));
}

TEST_F(ChartListUtilities, CopyingNeedsBothLists)
{
    SubList2& w = open(0, -1);
    select(*w.List1[0], {"ACM"});
    script().answer(MsgAnswer::OK);
    w.Command1[2]->press();
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].text, "Both lists must be displayed");
    EXPECT_FALSE(w.changed(1));
}

TEST_F(ChartListUtilities, OnlyOneSideCarriesASelection)
{
    SubList2& w = open(10, 0);
    select(*w.List1[1], {"BRX"});
    w.List1[0]->setSelected(1, true);
    EXPECT_FALSE(w.List1[1]->selected(1)); // BRX deselected
    EXPECT_TRUE(w.List1[0]->selected(1));
}

TEST_F(ChartListUtilities, ThePopupActsOnTheSideWhosePickerWasUsedLast)
{
    SubList2& w = open(10, 0); // the right picker was used last
    EXPECT_EQ(w.currentSide(), 1);
    script().choosePopupItem(QStringLiteral("SlmnuDAI"), QStringLiteral("slmnuEO"));
    script().answer(MsgAnswer::Yes);
    w.List1[0]->onMouseDown(2, 0, 0, 0); // over the left list
    EXPECT_EQ(dialogLog()[0].text, "Delete all items from Chart List A  ?");
    EXPECT_EQ(dialogLog()[0].title, "Chart List A");
    EXPECT_EQ(w.List1[1]->listCount(), 0);
    EXPECT_EQ(w.List1[0]->listCount(), 4);
    EXPECT_TRUE(w.changed(1));

    // "Delete" asks about the current entry of the current side; none, nothing.
    w.Combo1[0]->setListIndex(1); // list B on the left, now the current side
    dialogLog().clear();
    script().choosePopupItem(QStringLiteral("slmnuDel"), QStringLiteral("slmnuEO"));
    w.List1[0]->onMouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogLog().size(), 1u); // the popup only
    w.List1[0]->setListIndex(0);
    script().choosePopupItem(QStringLiteral("slmnuDel"), QStringLiteral("slmnuEO"));
    script().answer(MsgAnswer::Yes);
    w.List1[0]->onMouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogLog()[1].text, "Delete HBR");
    EXPECT_EQ(w.List1[0]->listCount(), 0);
    EXPECT_TRUE(w.changed(0));
}

TEST_F(ChartListUtilities, CheckAllListsSavesWhatTheUserAgreesToThenReLinks)
{
    SubList2& w = open(0, 1);
    select(*w.List1[0], {"BRX"});
    w.Command1[2]->press(); // list B changed
    // Records renumbered behind the window's back: the re-linking puts them right.
    names({"HBR", "BRX", "ACM"});
    writeBytes(list('C'), listBytes({{9, "ACM"}}));
    script().answer(MsgAnswer::Yes);
    w.Command2[0]->press();
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].text, "Chart List B has changed. SAVE Changes?");
    EXPECT_EQ(readBytes(list('B')), listBytes({{2, "BRX"}, {1, "HBR"}}));
    EXPECT_EQ(readBytes(list('A')), listBytes({{2, "BRX"}, {3, "ACM"}}));
    EXPECT_EQ(readBytes(list('C')), listBytes({{3, "ACM"}}));
    EXPECT_FALSE(w.changed(1));
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ACM", "BRX"})); // not reloaded
}

TEST_F(ChartListUtilities, OpeningAPickerAsksToSaveItsChangedList)
{
    SubList2& w = open(0, 1);
    select(*w.List1[1], {"HBR"});
    w.Command1[3]->press(); // list A changed
    script().answer(MsgAnswer::Yes);
    w.Combo1[0]->onDropDown();
    EXPECT_EQ(dialogLog()[0].text, "List has changed. SAVE Changes?");
    EXPECT_EQ(dialogLog()[0].title, "Chart List A");
    EXPECT_EQ(readBytes(list('A')), listBytes({{2, "ACM"}, {4, "BRX"}, {6, "HBR"}}));
    EXPECT_FALSE(w.changed(0));
}

// Codes moved into a list whose file could not be read never leave the other list's file: that
// list is not saved over its file, and the list they came from is not saved without it. Each
// refusal says so, and the window keeps both lists on show.
TEST_F(ChartListUtilities, AMoveIntoAListThatCouldNotBeReadTakesNoCodeOutOfAFile)
{
    ASSERT_TRUE(QDir().mkdir(list('C'))); // a folder in the list's place
    const QByteArray listA = readBytes(list('A'));
    script().answer(MsgAnswer::OK, "could not be read");
    SubList2& w = open(0, 2); // A (ACM BRX) beside C
    select(*w.List1[0], {"ACM"});
    w.Command1[0]->press();
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ACM"}));

    // Closing: both saves agreed to, neither list written.
    script().answer(MsgAnswer::Yes, "Chart List A has changed");
    script().answer(MsgAnswer::Yes, "Chart List C has changed");
    script().answer(MsgAnswer::OK, "could not be saved");
    EXPECT_FALSE(w.unload());
    ASSERT_EQ(dialogLog().size(), 3u);
    EXPECT_TRUE(dialogLog()[2].text.contains("SubListC.Dat")) << dialogLog()[2].text.toStdString();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(readBytes(list('A')), listA);
    EXPECT_TRUE(QFileInfo(list('C')).isDir());
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"BRX"}));
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ACM"}));

    // The picker's own save of either side: refused, and the choice that follows is turned back,
    // so the codes stay on show.
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        dialogLog().clear();
        script().answer(MsgAnswer::Yes, "List has changed. SAVE Changes?");
        script().answer(MsgAnswer::OK, "could not be saved");
        w.Combo1[side]->onDropDown();
        w.Combo1[side]->setListIndex(side == 0 ? 1 : 3);
        EXPECT_EQ(w.Combo1[side]->listIndex(), side == 0 ? 0 : 2);
        EXPECT_TRUE(w.changed(side));
        EXPECT_EQ(readBytes(list('A')), listA);
    }
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"BRX"}));
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ACM"}));
}

// A list that takes codes moved out of the other is written first: when it cannot be written,
// the save stops before the list they came from loses them.
TEST_F(ChartListUtilities, TheListThatTookCodesIsSavedBeforeTheListTheyLeft)
{
    SubList2& w = open(0, 1); // A (ACM BRX) beside B (HBR)
    select(*w.List1[0], {"ACM"});
    w.Command1[0]->press();
    const QByteArray listA = readBytes(list('A'));
    QFile(list('B')).setPermissions(QFile::ReadOwner);
    script().answer(MsgAnswer::Yes, "Chart List A has changed");
    script().answer(MsgAnswer::Yes, "Chart List B has changed");
    script().answer(MsgAnswer::OK, "could not be saved");
    EXPECT_FALSE(w.unload());
    EXPECT_EQ(readBytes(list('A')), listA);
    EXPECT_TRUE(w.changed(0));
    EXPECT_TRUE(w.changed(1));

    QFile(list('B')).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    script().answer(MsgAnswer::Yes, "Chart List A has changed");
    script().answer(MsgAnswer::Yes, "Chart List B has changed");
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(readBytes(list('A')), listBytes({{4, "BRX"}}));
    EXPECT_EQ(readBytes(list('B')), listBytes({{2, "ACM"}, {6, "HBR"}}));
}

namespace {

// Codes moved between list A (left) and list B (right), each move a button pressed (0 to the
// right, 1 to the left) with the codes selected on its side.
struct Move
{
    int button;
    QStringList codes;
};

struct Exchange
{
    const char* name;
    QStringList a; // what the list files hold before
    QStringList b;
    std::vector<Move> moves;
};

// The name file of the exchanges, in record order.
const QStringList ExchangeNames = {"ZQA", "ZQB", "ZQC", "ZQD", "ZQE", "ZQF",
                                   "ZQG", "ZQH", "ZQJ", "ZQK", "ZQL", "ZQM"};

const Exchange Exchanges[] = {
    {"codes of each list moved to the other",
     {"ZQA", "ZQB", "ZQC", "ZQD"},
     {"ZQJ", "ZQK", "ZQL"},
     {{0, {"ZQA", "ZQB", "ZQC"}}, {1, {"ZQK", "ZQL"}}}},
    {"five codes moved across and two of them back",
     {"ZQA", "ZQB", "ZQC", "ZQD", "ZQE", "ZQF"},
     {"ZQK"},
     {{0, {"ZQA", "ZQB", "ZQC", "ZQD", "ZQE"}}, {1, {"ZQA", "ZQB"}}}},
};

// How the lists are saved: at the close, both lists agreed to, or by the question of list A's
// picker, after which list C is chosen on the left.
enum class Road { Close, Picker };

const char* roadName(Road road)
{
    return road == Road::Close ? "saved at the close" : "saved at list A's picker";
}

// The data folder and the case (road, then exchange) of the child of the kill test.
const char* const KillFolderVariable = "LUMO_CHARTLIST_KILL_FOLDER";
const char* const KillCaseVariable = "LUMO_CHARTLIST_KILL_CASE";

class ChartListUtilitiesExchange : public ChartListUtilities
{
protected:
    // The folder holds the exchange's name file and its lists A and B, nothing else.
    void writeExchangeFolder(const Exchange& exchange)
    {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        std::vector<data::NameRecord> records;
        for (const QString& code : ExchangeNames) {
            records.push_back(datatest::security(code));
        }
        data::rewriteRecords(path(QStringLiteral("Names.dat")), records);
        writeBytes(list('A'), listOf(exchange.a));
        writeBytes(list('B'), listOf(exchange.b));
        platform::clearPathCache();
    }

    static QByteArray listOf(const QStringList& codes)
    {
        QByteArray bytes;
        for (const QString& code : codes) {
            const QByteArray latin = code.toLatin1();
            bytes += listBytes({{qint16(ExchangeNames.indexOf(code) + 1), latin.constData()}});
        }
        return bytes;
    }

    // List A beside list B, the exchange's moves made.
    SubList2& openAndMove(const Exchange& exchange)
    {
        SubList2& w = open(0, 1);
        for (const Move& move : exchange.moves) {
            select(*w.List1[move.button], move.codes);
            w.Command1[move.button]->press();
        }
        return w;
    }

    // Saves the lists by `road`, the user agreeing; true when the road went through (the
    // window closed, or the picker's choice was not turned back). With `mayFail`, the message
    // of a failed save is answered as well, and the answer taken back when none came.
    static bool saveBy(SubList2& w, Road road, bool mayFail = false)
    {
        const auto unused = qScopeGuard([mayFail] {
            if (mayFail) {
                script().clear();
            }
        });
        if (road == Road::Close) {
            script().answer(MsgAnswer::Yes, "Chart List A has changed");
            script().answer(MsgAnswer::Yes, "Chart List B has changed");
        } else {
            script().answer(MsgAnswer::Yes, "List has changed. SAVE Changes?");
        }
        if (mayFail) {
            script().answer(MsgAnswer::OK, "could not be saved");
        }
        if (road == Road::Close) {
            return w.unload();
        }
        w.Combo1[0]->onDropDown();
        w.Combo1[0]->setListIndex(2);
        return w.Combo1[0]->listIndex() == 2;
    }

    // Closes the window, saving every changed list.
    static void closeSaving(SubList2& w)
    {
        for (int side : {0, 1}) {
            if (w.changed(side)) {
                script().answer(MsgAnswer::Yes, w.Combo1[side]->text() + " has changed");
            }
        }
        EXPECT_TRUE(w.unload());
    }

    // The codes that list A or list B held before the exchange and that neither file holds now.
    QStringList codesInNoFile(const Exchange& exchange) const
    {
        QSet<QString> held;
        for (const char letter : {'A', 'B'}) {
            for (const data::ChartListRecord& entry :
                 data::readAllRecords<data::ChartListRecord>(list(letter))) {
                held.insert(entry.Code.trimmed());
            }
        }
        QStringList lost;
        for (const QString& code : exchange.a + exchange.b) {
            if (!held.contains(code)) {
                lost.append(code);
            }
        }
        return lost;
    }

    // What one uninterrupted save by `road` (the window then closed, saving) does.
    struct Uninterrupted
    {
        int fileSteps = 0; // of the road's save, before the close
        QByteArray listA;  // the lists it leaves
        QByteArray listB;
    };
    Uninterrupted saveUninterrupted(const Exchange& exchange, Road road)
    {
        writeExchangeFolder(exchange);
        SubList2& w = openAndMove(exchange);
        Uninterrupted run;
        testsupport::armFileSteps(folder());
        EXPECT_TRUE(saveBy(w, road));
        run.fileSteps = testsupport::fileSteps();
        testsupport::disarmFileSteps();
        if (w.isLoaded()) {
            closeSaving(w);
        }
        run.listA = readBytes(list('A'));
        run.listB = readBytes(list('B'));
        return run;
    }
};

// Whether a box shown since the window was opened says `text`.
bool told(const char* text)
{
    return std::any_of(dialogLog().begin(), dialogLog().end(),
                       [text](const auto& box) { return box.text.contains(QLatin1String(text)); });
}

} // namespace

// Codes moved both ways, then saved by either road with each of the writes made to fail in turn:
// a list made read-only, or the disk full from each file step of the save on. Whichever write
// fails, every code either list held is in one of the two files, the failure is told, and what
// could not be saved stays on show (the picker's choice turned back); saved again once the fault
// is gone, both lists end as an uninterrupted save leaves them.
TEST_F(ChartListUtilitiesExchange, CodesMovedBothWaysAreInAFileWhicheverWriteFails)
{
    for (const Road road : {Road::Close, Road::Picker}) {
        for (const Exchange& exchange : Exchanges) {
            SCOPED_TRACE(std::string(roadName(road)) + ", " + exchange.name);
            const Uninterrupted uninterrupted = saveUninterrupted(exchange, road);

            std::vector<std::pair<std::string, std::function<void()>>> faults = {
                {"list A read-only", [this] { QFile(list('A')).setPermissions(QFile::ReadOwner); }},
                {"list B read-only", [this] { QFile(list('B')).setPermissions(QFile::ReadOwner); }},
            };
            for (int step = 1; step <= uninterrupted.fileSteps; ++step) {
                faults.emplace_back(
                    "the disk full from file step " + std::to_string(step),
                    [this, step] { testsupport::failFileWrites(folder(), step, ENOSPC); });
            }
            std::set<std::pair<QByteArray, QByteArray>> failedAt;
            for (const auto& [fault, arm] : faults) {
                SCOPED_TRACE(fault);
                writeExchangeFolder(exchange);
                SubList2& w = openAndMove(exchange);
                arm();
                const bool saved = saveBy(w, road, true);
                testsupport::disarmFileSteps();
                QFile(list('A')).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
                QFile(list('B')).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

                EXPECT_EQ(codesInNoFile(exchange), QStringList());
                EXPECT_EQ(told("could not be saved"), !saved);
                if (!saved) {
                    failedAt.insert({readBytes(list('A')), readBytes(list('B'))});
                    if (road == Road::Picker) {
                        EXPECT_EQ(w.Combo1[0]->text(), "Chart List A");
                        EXPECT_TRUE(w.changed(0));
                    }
                }
                if (w.isLoaded()) {
                    closeSaving(w);
                }
                EXPECT_EQ(readBytes(list('A')), uninterrupted.listA);
                EXPECT_EQ(readBytes(list('B')), uninterrupted.listB);
            }
            // The faults met the save at more than one of its writes.
            EXPECT_GE(failedAt.size(), 2u);
        }
    }
}

// List A's picker asked to save after codes went both ways: list B is first given the codes it
// took, still holding those it gave, and stays changed; then list A is written as it is shown.
TEST_F(ChartListUtilitiesExchange, ThePickersSaveGivesTheOtherListWhatItTookFirst)
{
    const Exchange& exchange = Exchanges[0];
    writeExchangeFolder(exchange);
    SubList2& w = openAndMove(exchange);
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ZQD", "ZQK", "ZQL"}));
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ZQA", "ZQB", "ZQC", "ZQJ"}));
    ASSERT_TRUE(saveBy(w, Road::Picker));
    EXPECT_EQ(readBytes(list('A')), listOf({"ZQD", "ZQK", "ZQL"}));
    EXPECT_EQ(readBytes(list('B')), listOf({"ZQA", "ZQB", "ZQC", "ZQJ", "ZQK", "ZQL"}));
    EXPECT_TRUE(w.changed(1));
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ZQA", "ZQB", "ZQC", "ZQJ"}));
    ASSERT_EQ(dialogLog().size(), 1u); // the question alone

    closeSaving(w);
    EXPECT_EQ(readBytes(list('A')), listOf({"ZQD", "ZQK", "ZQL"}));
    EXPECT_EQ(readBytes(list('B')), listOf({"ZQA", "ZQB", "ZQC", "ZQJ"}));
}

using ChartListUtilitiesKillChild = ChartListUtilitiesExchange;

// The child of the kill test: makes the exchange asked for in the folder of the parent, and
// saves it by the road asked for, killed at the file step asked for.
TEST_F(ChartListUtilitiesKillChild, SavesAnExchange)
{
    const QString dataFolder = qEnvironmentVariable(KillFolderVariable);
    if (dataFolder.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of the kill test";
    }
    frame::folders().ChtDataPath = dataFolder;
    platform::clearPathCache();
    const QStringList which = qEnvironmentVariable(KillCaseVariable).split(QLatin1Char(','));
    ASSERT_EQ(which.size(), 2);
    const Road road = which[0] == QLatin1String("picker") ? Road::Picker : Road::Close;
    SubList2& w = openAndMove(Exchanges[which[1].toInt()]);
    ASSERT_TRUE(testsupport::armChildStop(dataFolder));
    EXPECT_TRUE(saveBy(w, road));
    if (w.isLoaded()) {
        closeSaving(w);
    }
}

// Codes moved both ways, then the program killed before each file step of the save by either
// road (and of the close that follows the picker's save): after every kill, every code either
// list held is in one of the two files. The run that is not killed leaves both lists as the
// window showed them.
TEST_F(ChartListUtilitiesExchange, CodesMovedBothWaysAreInAFileWhereverTheSaveIsKilled)
{
    for (const Road road : {Road::Close, Road::Picker}) {
        for (int e = 0; e < int(std::size(Exchanges)); ++e) {
            const Exchange& exchange = Exchanges[e];
            SCOPED_TRACE(std::string(roadName(road)) + ", " + exchange.name);
            const Uninterrupted uninterrupted = saveUninterrupted(exchange, road);
            const testutil::EnvOverride dataFolder(KillFolderVariable, folder());
            const testutil::EnvOverride which(
                KillCaseVariable, QString::fromLatin1(road == Road::Picker ? "picker," : "close,") +
                                      QString::number(e));
            int kills = 0;
            for (long step = 1;; ++step) {
                SCOPED_TRACE("killed before file step " + std::to_string(step));
                writeExchangeFolder(exchange);
                if (!testsupport::runChildStoppedAt("ChartListUtilitiesKillChild.*", step)) {
                    break;
                }
                ++kills;
                EXPECT_EQ(codesInNoFile(exchange), QStringList());
            }
            EXPECT_GE(kills, uninterrupted.fileSteps);
            EXPECT_EQ(readBytes(list('A')), uninterrupted.listA);
            EXPECT_EQ(readBytes(list('B')), uninterrupted.listB);
        }
    }
}
