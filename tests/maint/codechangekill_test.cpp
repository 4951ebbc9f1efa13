// The code change of the maintenance tools ("CHANGE/COMBINE") cut short at every step of its
// file work: a child process presses the button and is stopped dead just before its Nth change
// to a file. At every point the new code's price file is whole (as it was or as finished), the
// old code's history is whole under the old code or already in the new code's file, and the
// name file is whole. The user, seeing the old code still there, then presses CHANGE/COMBINE
// again with the same codes in a program started afresh (another child): that run finishes the
// cut one, and the folder ends exactly as after one uninterrupted run, with nothing left behind.
//
// LUMO_KILL_LOOP=n repeats the cuts over every step of both ways (rename and combine), each
// followed by a normal run, until n kills are made and prints the figures.
#include "maintfixture.h"

#include "support/stoppedchild.h"

#include <climits>
#include <cstdio>
#include <map>

using namespace mainttest;

namespace {

const char* const ChildFolderVariable = "LUMO_CODECHANGE_FOLDER";

// Presses CHANGE/COMBINE for ZQA to ZQN with the data folder `folder`, answering every box as a
// user who goes ahead would.
void pressChangeCombine(const QString& folder)
{
    frame::folders().ChtDataPath = folder;
    maint::ASXChg& w = maint::ASXChg::instance();
    w.show();
    w.Text1->setText("ZQA");
    w.Text2->setText("ZQN");
    if (!QFile::exists(folder + "ZQA.WDT")) {
        script().answer(MsgAnswer::OK, "Cannot find ");
    } else if (QFile::exists(folder + "ZQN.WDT")) {
        script().answer(MsgAnswer::OK, " in the NAME File");
        script().answer(MsgAnswer::OK, "duplicate dates");
    } else {
        script().answer(MsgAnswer::Yes, " renamed to ");
        script().answer(MsgAnswer::OK, "Data file renamed");
    }
    w.Command2->press();
}

using CodeChangeKillChild = MaintTest;

TEST_F(CodeChangeKillChild, PressesChangeCombine)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    if (!testsupport::armChildStop(folder)) {
        GTEST_SKIP() << "runs only as the child of the kill tests";
    }
    pressChangeCombine(folder);
}

// Every file of a folder, hidden ones included, by name.
using Snapshot = std::map<QString, QByteArray>;

class CodeChangeKill : public MaintTest
{
protected:
    // The folder before the change: ZQA with 100 records, and ZQN with 3 when combining.
    void writeFolder(bool combine)
    {
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        writePrices("ZQA.WDT", series(100));
        if (combine) {
            writePrices("ZQN.WDT", series(3, 9.0f));
        }
        writeNames({security("ZQB"), security("ZQA")});
        platform::clearPathCache();
    }

    Snapshot snapshot() const
    {
        Snapshot files;
        for (const QString& name : filesIn(dataDir())) {
            files[name] = bytes(name);
        }
        return files;
    }

    // Presses CHANGE/COMBINE in a program of its own stopped dead before its `step`th file
    // step; false when the press ended before that step.
    bool pressCutShortAt(long step)
    {
        testutil::EnvOverride folder(ChildFolderVariable, dataDir());
        return testsupport::runChildStoppedAt("CodeChangeKillChild.*", step);
    }

    // Presses CHANGE/COMBINE in a program of its own that runs to its end, as the user does
    // after a cut.
    void pressToTheEnd() { EXPECT_FALSE(pressCutShortAt(0)) << "the normal run did not end"; }

    // The folder after one uninterrupted change.
    Snapshot finishedFolder(bool combine)
    {
        writeFolder(combine);
        pressToTheEnd();
        return snapshot();
    }

    struct Figures
    {
        int kills = 0;
        int filesChecked = 0;
        int problems = 0;
        int bothLeft = 0; // the old file still beside the new code's finished one
        int scratchLeft = 0;
        int unlike = 0;    // normal runs after a kill that did not end as an uninterrupted run
        int filesLeft = 0; // files the normal run left that an uninterrupted run does not
    };

    // What the normal run after a cut left unlike an uninterrupted run, added to `figures`.
    void compareWithFinished(const Snapshot& finished, Figures& figures)
    {
        const Snapshot after = snapshot();
        bool same = true;
        for (const auto& [name, content] : finished) {
            const auto it = after.find(name);
            same = same && it != after.end() && it->second == content;
            EXPECT_TRUE(it != after.end() && it->second == content)
                << name.toStdString() << " differs from an uninterrupted run's";
        }
        figures.unlike += same ? 0 : 1;
        for (const auto& [name, content] : after) {
            if (!finished.count(name)) {
                ADD_FAILURE() << name.toStdString() << " is left over";
                ++figures.filesLeft;
            }
        }
    }

    // Cuts each way short at every step once (or until `limit` kills are made), each cut
    // followed by a normal run; what went wrong fails the test.
    void cutEveryStep(Figures& figures, int limit = INT_MAX)
    {
        std::vector<data::PriceRecord> combined = series(100);
        const std::vector<data::PriceRecord> added = series(3, 9.0f);
        combined.insert(combined.end(), added.begin(), added.end());
        for (const bool combine : {false, true}) {
            const Snapshot finished = finishedFolder(combine);
            for (long step = 1; figures.kills < limit; ++step) {
                SCOPED_TRACE(std::string(combine ? "combining" : "renaming") +
                             ", cut short before file step " + std::to_string(step));
                writeFolder(combine);
                if (!pressCutShortAt(step)) {
                    break;
                }
                ++figures.kills;
                const bool hasOld = exists("ZQA.WDT");
                const bool hasNew = exists("ZQN.WDT");
                figures.filesChecked += (hasOld ? 1 : 0) + (hasNew ? 1 : 0) + 1;
                const QByteArray now = hasNew ? bytes("ZQN.WDT") : QByteArray();
                const QByteArray done = combine ? bytesOf(combined) : bytesOf(series(100));
                // The new code's file as it was (none when renaming) or finished; the old one
                // still there until the new one holds its records.
                bool whole = bytes("Names.dat").size() % data::NameRecord::Size == 0 &&
                             (!hasOld || bytes("ZQA.WDT") == bytesOf(series(100))) &&
                             (hasOld || now == done) &&
                             (now == done || (combine ? now == bytesOf(added) : !hasNew));
                EXPECT_TRUE(whole);
                figures.problems += whole ? 0 : 1;
                figures.bothLeft += hasOld && now == done ? 1 : 0;
                figures.scratchLeft +=
                    int(QDir(dataDir())
                            .entryList({".lumo-new-*", "Temp.Tmp"}, QDir::Files | QDir::Hidden)
                            .size());
                pressToTheEnd();
                compareWithFinished(finished, figures);
            }
        }
    }
};

// The user cut short once the new code's file is finished (and, combining, the old one still
// beside it) presses again: that run finishes the change rather than repeat it, so the old
// code's history is in the new code's file once.
TEST_F(CodeChangeKill, AChangeCutShortOnceItsNewFileIsInPlaceIsFinishedByTheNextRun)
{
    for (const bool combine : {true, false}) {
        SCOPED_TRACE(combine ? "combining" : "renaming");
        const Snapshot finished = finishedFolder(combine);
        int cuts = 0;
        Figures figures;
        for (long step = 1;; ++step) {
            writeFolder(combine);
            if (!pressCutShortAt(step)) {
                break;
            }
            if (!exists("ZQN.WDT") || bytes("ZQN.WDT") != finished.at("ZQN.WDT") ||
                snapshot() == finished) {
                continue;
            }
            SCOPED_TRACE("cut short before file step " + std::to_string(step));
            ++cuts;
            pressToTheEnd();
            compareWithFinished(finished, figures);
            EXPECT_EQ(prices("ZQN.WDT").size(), combine ? 103u : 100u);
        }
        EXPECT_GT(cuts, 0) << "no cut came between the new file and the end of the change";
    }
}

TEST_F(CodeChangeKill, EveryCutLeavesEveryFileWholeAndTheNextRunFinishesTheChange)
{
    Figures figures;
    cutEveryStep(figures);
    EXPECT_GE(figures.kills, 6);
    EXPECT_GT(figures.bothLeft, 0);
}

TEST_F(CodeChangeKill, KillLoopFigures)
{
    const int kills = qEnvironmentVariableIntValue("LUMO_KILL_LOOP");
    if (kills <= 0) {
        GTEST_SKIP() << "set LUMO_KILL_LOOP=n to run n kills";
    }
    Figures figures;
    while (figures.kills < kills) {
        cutEveryStep(figures, kills);
    }
    std::printf("code change kill loop: %d kills, %d files checked after the kills, %d kills "
                "left a file damaged or missing, %d left the old file beside the new code's "
                "finished one, %d scratch files left\n",
                figures.kills, figures.filesChecked, figures.problems, figures.bothLeft,
                figures.scratchLeft);
    std::printf("after each normal run: %d runs ended unlike an uninterrupted run, %d files "
                "left behind\n",
                figures.unlike, figures.filesLeft);
}

} // namespace
