// Killing the daily update part-way: every price file is afterwards either as it was or as the
// finished update leaves it, never half written; the name file holds whole records. The update
// runs in a child process (this test executable, asked by the environment to run only the
// child's test), which kills itself with SIGKILL just before a file step the test chooses at
// random among the steps the finished update takes, so every kill lands inside the run however
// loaded the machine is.
#include "download/dailyupdate.h"

#include "downloadfixture.h"
#include "support/filesteps.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <random>

using namespace download;
using namespace dltest;

namespace {

const char* const childDirVariable = "LUMO_KILL_CHILD_DIR";
const char* const childAnswerVariable = "LUMO_KILL_CHILD_ANSWER";
// The file step before which the child kills itself; 0 runs the update to its end.
const char* const childStepVariable = "LUMO_KILL_CHILD_STEP";

TEST(UpdateKillChild, RunsTheUpdateWhenAsked)
{
    const QString dir = qEnvironmentVariable(childDirVariable);
    if (dir.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of the kill tests";
    }
    frame::Folders& f = frame::folders();
    f.SystemPath = dir + "program/";
    f.ChtDataPath = dir + "data/";
    f.DLPath = dir + "download/";
    frame::DownloadSettings& d = frame::downloadSettings();
    d.DataService = 1;
    d.UpdateAll = true;
    d.VolumeDivisor = 1;
    d.RefreshFreq = 50;
    if (qEnvironmentVariableIsSet(childAnswerVariable)) {
        script().answer(MsgAnswer::OK);
    }
    UpdateRequest request;
    request.selectedFile = f.DLPath + "05MAR08.d";
    request.updateDate = "5/3/08";
    UpdateView view;
    testsupport::armFileSteps(dir, qEnvironmentVariableIntValue(childStepVariable));
    EXPECT_EQ(UpdateFromDownloadedData(request, view), UpdateEnd::Finished);
    const int steps = testsupport::fileSteps();
    testsupport::disarmFileSteps();
    std::printf("file steps: %d\n", steps);
    std::fflush(stdout);
}

class KillUpdate : public DownloadTest
{
protected:
    static constexpr int Securities = 120;
    static constexpr int NewSecurities = 12;
    static constexpr int Records = 200;

    // The folder tree the child works on: 120 securities with 200 records each (every
    // weekday from January 2007, skipping 5 March 2008 for the insert case), and the day's
    // file: every security, 12 new ones, every tenth line with a corrected volume.
    void build(const QString& dir, const char* fileDate)
    {
        QDir().mkpath(dir + "program");
        QDir().mkpath(dir + "download");
        std::vector<NameRecord> all;
        QByteArray file;
        for (int s = 0; s < Securities; ++s) {
            const QByteArray code = "QK" + QByteArray::number(s);
            all.push_back(name(code.constData(), 4));
            std::vector<PriceRecord> history;
            double day = platform::DateSerial(2007, 1, 1);
            while (int(history.size()) < Records) {
                const int weekday = platform::Weekday(day);
                const QString date = QString::asprintf("%04d%02d%02d", platform::Year(day),
                                                       platform::Month(day), platform::Day(day));
                if (weekday != 1 && weekday != 7 && date != "20080305") {
                    history.push_back(price(date.toLatin1().constData(), 1, 2, 0.5, 1 + s, 100 + s));
                }
                ++day;
            }
            write(dir + "data/" + code + ".WDT", bytesOf(history));
            file += code + "," + fileDate + ",1,2,0.5,1.5," + QByteArray::number(1000 + s) + "," +
                    (s % 10 == 0 ? "77777" : "0") + "\r\n";
        }
        for (int n = 0; n < NewSecurities; ++n) {
            file += "QN" + QByteArray::number(n) + "," + fileDate + ",1,2,0.5,1.5,10,0\r\n";
        }
        write(dir + "data/Names.dat", bytesOf(all));
        write(dir + "download/05MAR08.d", file);
    }

    static QMap<QString, QByteArray> dataFiles(const QString& dir)
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir + "data", QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(it.fileName(), read(path));
        }
        return files;
    }

    // Runs the child on `dir` to its end, and returns the file steps it took; or, with
    // `killAt` above 0, until it kills itself just before that step.
    int runChild(const QString& dir, bool answer, int killAt = 0)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(childDirVariable, dir);
        env.insert(childStepVariable, QString::number(killAt));
        env.insert("LUMO_WINDOWS_DIR", dir + "windows/");
        env.insert("LUMO_REGISTRY_DIR", dir + "registry/");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The child runs one test of this program: a shard setting of the run that started us
        // would give it another shard's share, which may leave that test out.
        env.remove("GTEST_TOTAL_SHARDS");
        env.remove("GTEST_SHARD_INDEX");
        if (answer) {
            env.insert(childAnswerVariable, "1");
        }
        child.setProcessEnvironment(env);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--gtest_filter=UpdateKillChild.*"});
        child.start();
        EXPECT_TRUE(child.waitForStarted(-1));
        child.waitForFinished(-1);
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (killAt > 0) {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "not killed at step " << killAt;
            return 0;
        }
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        const QRegularExpressionMatch steps =
            QRegularExpression("file steps: (\\d+)").match(output);
        EXPECT_TRUE(steps.hasMatch()) << output.toStdString();
        return steps.captured(1).toInt();
    }

    void killPartWay(const char* fileDate, bool answer, int kills)
    {
        const QString pristine = root + "pristine/";
        build(pristine, fileDate);
        const QMap<QString, QByteArray> before = dataFiles(pristine);
        const QString complete = root + "complete/";
        build(complete, fileDate);
        const int steps = runChild(complete, answer);
        const QMap<QString, QByteArray> after = dataFiles(complete);
        ASSERT_EQ(after.size(), before.size() + NewSecurities);
        ASSERT_GT(steps, 1);

        // The first kill comes before anything has changed; the others at random steps.
        std::mt19937 random(20080305);
        std::uniform_int_distribution<int> step(2, steps);
        int changedSeen = 0;
        for (int k = 0; k < kills; ++k) {
            const QString dir = root + QStringLiteral("run%1/").arg(k);
            build(dir, fileDate);
            const int killAt = k == 0 ? 1 : step(random);
            runChild(dir, answer, killAt);
            const QMap<QString, QByteArray> now = dataFiles(dir);
            for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
                const QString& file = it.key();
                SCOPED_TRACE(
                    QStringLiteral("kill at step %1, %2").arg(killAt).arg(file).toStdString());
                if (file == "Names.dat") {
                    // Whole names, the old ones first, then some of the new ones in order.
                    const QByteArray names = now.value(file);
                    EXPECT_EQ(names.size() % NameRecord::Size, 0);
                    EXPECT_TRUE(names.startsWith(before.value(file)));
                    EXPECT_TRUE(it.value().startsWith(names));
                    continue;
                }
                const bool wasThere = before.contains(file);
                const bool isOld = wasThere ? now.value(file) == before.value(file)
                                            : !now.contains(file);
                const bool isNew = now.value(file) == it.value();
                EXPECT_TRUE(isOld || isNew) << "half written";
                changedSeen += isNew && !isOld;
            }
            QDir(dir).removeRecursively();
        }
        // The kills fell inside the run, not only before or after it.
        EXPECT_GT(changedSeen, 0);
    }
};

TEST_F(KillUpdate, AppendingDayLeavesEveryPriceFileOldOrNew)
{
    killPartWay("20091231", false, 12);
}

TEST_F(KillUpdate, InsertingDayLeavesEveryPriceFileOldOrNew)
{
    killPartWay("20080305", true, 12);
}

} // namespace
