// The code change of the maintenance tools ("CHANGE/COMBINE") cut short at every step of its
// file work: a child process does the change and is stopped dead just before its Nth change to
// a file. At every point the new code's price file is whole (as it was or as finished), the
// old code's history is whole under the old code or already in the new code's file, and the
// name file is whole; a scratch file the cut save left goes at the next sweep of the folder.
//
// LUMO_KILL_LOOP=n repeats the cuts over every step of both roads (rename and combine) until n
// kills are made and prints the figures.
#include "maintfixture.h"

#include "maint/codechange.h"
#include "platform/atomicfile.h"

#include "support/stoppedchild.h"

#include <cstdio>

using namespace mainttest;

namespace {

const char* const ChildFolderVariable = "LUMO_CODECHANGE_FOLDER";
const char* const ChildCombineVariable = "LUMO_CODECHANGE_COMBINE";

TEST(CodeChangeKillChild, ChangesTheCodeWhenAsked)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    if (!testsupport::armChildStop(folder)) {
        GTEST_SKIP() << "runs only as the child of the kill tests";
    }
    // What the window's CHANGE/COMBINE does with the files.
    if (qEnvironmentVariableIsSet(ChildCombineVariable)) {
        maint::combineCodeFiles(folder + "ZQA.WDT", folder + "ZQN.WDT");
    } else {
        maint::renameCodeFile(folder + "ZQA.WDT", folder + "ZQN.WDT");
    }
    maint::renameNameEntry(folder, "ZQA", "ZQN");
}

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

    bool cutShortAt(bool combine, long step)
    {
        testutil::EnvOverride folder(ChildFolderVariable, dataDir());
        testutil::EnvOverride road(ChildCombineVariable, combine ? QStringLiteral("1") : QString());
        return testsupport::runChildStoppedAt("CodeChangeKillChild.*", step);
    }

    QStringList scratchFiles() const
    {
        return QDir(dataDir()).entryList({".lumo-new-*"}, QDir::Files | QDir::Hidden);
    }

    struct Figures
    {
        int kills = 0;
        int filesChecked = 0;
        int problems = 0;
        int bothLeft = 0; // the old file still beside the combined one
        int scratchLeft = 0;
        int scratchSwept = 0; // still there after the sweep
    };

    // Cuts each road short at every step once; what went wrong fails the test.
    void cutEveryStep(Figures& figures)
    {
        std::vector<data::PriceRecord> combined = series(100);
        const std::vector<data::PriceRecord> added = series(3, 9.0f);
        combined.insert(combined.end(), added.begin(), added.end());
        for (const bool combine : {false, true}) {
            for (long step = 1;; ++step) {
                SCOPED_TRACE(std::string(combine ? "combining" : "renaming") +
                             ", cut short before file step " + std::to_string(step));
                writeFolder(combine);
                if (!cutShortAt(combine, step)) {
                    break;
                }
                ++figures.kills;
                const bool hasOld = QFile::exists(path("ZQA.WDT"));
                const bool hasNew = QFile::exists(path("ZQN.WDT"));
                figures.filesChecked += (hasOld ? 1 : 0) + (hasNew ? 1 : 0) + 1;
                const QByteArray now = hasNew ? bytes("ZQN.WDT") : QByteArray();
                bool whole = bytes("Names.dat").size() % data::NameRecord::Size == 0 &&
                             (!hasOld || bytes("ZQA.WDT") == bytesOf(series(100)));
                if (combine) {
                    // The new code's file as it was or combined; the old one still there
                    // until its records are in the new one.
                    whole = whole && (now == bytesOf(added) || now == bytesOf(combined)) &&
                            (hasOld || now == bytesOf(combined));
                    figures.bothLeft += hasOld && now == bytesOf(combined) ? 1 : 0;
                } else {
                    whole = whole && hasOld != hasNew && (!hasNew || now == bytesOf(series(100)));
                }
                EXPECT_TRUE(whole);
                figures.problems += whole ? 0 : 1;
                // A scratch file of the cut save goes at the next sweep of the folder (the next
                // program's first save there).
                figures.scratchLeft += int(scratchFiles().size());
                platform::sweepScratchFiles(dataDir());
                EXPECT_EQ(scratchFiles().join(' ').toStdString(), "");
                figures.scratchSwept += int(scratchFiles().size());
            }
        }
    }
};

TEST_F(CodeChangeKill, EveryPriceFileIsWholeWheneverTheChangeIsCutShort)
{
    Figures figures;
    cutEveryStep(figures);
    // Renaming: the rename and the name entry; combining: the new file begun and put in place,
    // the old file deleted, the name entry.
    EXPECT_EQ(figures.kills, 6);
}

TEST_F(CodeChangeKill, KillLoopFigures)
{
    const int kills = qEnvironmentVariableIntValue("LUMO_KILL_LOOP");
    if (kills <= 0) {
        GTEST_SKIP() << "set LUMO_KILL_LOOP=n to run n kills";
    }
    Figures figures;
    while (figures.kills < kills) {
        cutEveryStep(figures);
    }
    std::printf("code change kill loop: %d kills, %d files checked, %d kills left a file "
                "damaged or missing, %d left the old file beside the combined one, %d scratch "
                "files left, %d of them still there after the next sweep\n",
                figures.kills, figures.filesChecked, figures.problems, figures.bothLeft,
                figures.scratchLeft, figures.scratchSwept);
}

} // namespace
