// "Backup all files" and "Restore all files" cut short at every step of their file work: a child
// process presses the button and is stopped dead just before its Nth change to a file. At every
// point each file of the folder copied to is as it was or as the finished job leaves it, and the
// folder copied from is untouched. The user then runs the job again in a program started afresh
// (another child): the folder ends exactly as after one uninterrupted run, with nothing of the
// cut job left beside its files.
#include "maintfixture.h"

#include "support/stoppedchild.h"

#include <map>

using namespace mainttest;

namespace {

const char* const RootVariable = "LUMO_WHOLE_COPY_ROOT";
const char* const WayVariable = "LUMO_WHOLE_COPY_WAY";

using WholeCopyKillChild = MaintTest;

TEST_F(WholeCopyKillChild, PressesAllFiles)
{
    const QString root = qEnvironmentVariable(RootVariable);
    if (!testsupport::armChildStop(root)) {
        GTEST_SKIP() << "runs only as the child of the kill tests";
    }
    maint::ChartBak& w =
        wholeCopyWindow(root, qEnvironmentVariable(WayVariable) == "restore");
    script().answer(MsgAnswer::OK, "From: \n");
    w.Command3->press();
}

// Every file of a folder, hidden ones included, by name.
using Snapshot = std::map<QString, QByteArray>;

Snapshot snapshot(const QString& folder)
{
    Snapshot files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        files[name] = testutil::readBytes(folder + name);
    }
    return files;
}

class WholeCopyKill : public MaintTest, public ::testing::WithParamInterface<bool>
{
protected:
    QString root() const { return otherDir(); }
    QString from() const { return root() + (GetParam() ? "backup/" : "data/"); }
    QString to() const { return root() + (GetParam() ? "data/" : "backup/"); }

    // Six files to copy; the folder copied to holds older copies of three of them and one of
    // its own.
    void writeFolders()
    {
        QDir(root()).removeRecursively();
        QDir().mkpath(from());
        QDir().mkpath(to());
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("QK%1.WDT").arg(i);
            writePrices(from() + name, series(20 + 30 * i, 1.0f + float(i)));
            if (i % 2 == 1) {
                writePrices(to() + name, series(5, 9.0f));
            }
        }
        writePrices(to() + "QKOWN.WDT", series(3));
        platform::clearPathCache();
    }

    bool runCutShortAt(long step)
    {
        testutil::EnvOverride folder(RootVariable, root());
        testutil::EnvOverride way(WayVariable, GetParam() ? "restore" : "backup");
        return testsupport::runChildStoppedAt("WholeCopyKillChild.*", step);
    }
};

} // namespace

TEST_P(WholeCopyKill, EveryFileIsOldOrNewAndTheNextRunLeavesNothingBeside)
{
    writeFolders();
    const Snapshot source = snapshot(from());
    const Snapshot before = snapshot(to());
    ASSERT_FALSE(runCutShortAt(0)) << "the uninterrupted run did not end";
    const Snapshot finished = snapshot(to());
    ASSERT_EQ(finished.size(), 7u);

    int cuts = 0;
    for (long step = 1;; ++step) {
        SCOPED_TRACE("cut short before file step " + std::to_string(step));
        writeFolders();
        if (!runCutShortAt(step)) {
            break;
        }
        ++cuts;
        for (const auto& [name, content] : snapshot(to())) {
            if (name.startsWith(".lumo-new-")) {
                continue;
            }
            const auto old = before.find(name);
            const bool wasOld = old != before.end() && old->second == content;
            EXPECT_TRUE(wasOld || finished.at(name) == content)
                << name.toStdString() << " is neither as it was nor as finished";
        }
        EXPECT_EQ(snapshot(from()), source);

        ASSERT_FALSE(runCutShortAt(0)) << "the run after the cut did not end";
        EXPECT_EQ(snapshot(to()), finished);
    }
    // Two steps for each file at least: its new file written, then put in place.
    EXPECT_GE(cuts, 12);
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, WholeCopyKill, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Restore" : "Backup");
                         });
