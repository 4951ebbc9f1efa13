// Killing the daily update at random moments: every price file is afterwards either as it was
// or as the finished update leaves it, never half written; the name file holds whole records.
// The update runs in a child process (this test executable, asked by the environment to run
// only the child's test), which the test kills with SIGKILL.
#include "download/dailyupdate.h"

#include "downloadfixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <random>

using namespace download;
using namespace dltest;

namespace {

const char* const childDirVariable = "LUMO_KILL_CHILD_DIR";
const char* const childAnswerVariable = "LUMO_KILL_CHILD_ANSWER";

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
    EXPECT_EQ(UpdateFromDownloadedData(request, view), UpdateEnd::Finished);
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

    // Starts the child on `dir`; it runs to its end, or until killed after `killAfterMs`.
    qint64 runChild(const QString& dir, bool answer, int killAfterMs = -1)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(childDirVariable, dir);
        env.insert("LUMO_WINDOWS_DIR", dir + "windows/");
        env.insert("LUMO_REGISTRY_DIR", dir + "registry/");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (answer) {
            env.insert(childAnswerVariable, "1");
        }
        child.setProcessEnvironment(env);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--gtest_filter=UpdateKillChild.*"});
        QElapsedTimer clock;
        clock.start();
        child.start();
        EXPECT_TRUE(child.waitForStarted());
        if (killAfterMs >= 0) {
            QThread::msleep(ulong(killAfterMs));
            child.kill();
        }
        child.waitForFinished(60000);
        if (killAfterMs < 0) {
            EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        }
        return clock.elapsed();
    }

    void killAtRandom(const char* fileDate, bool answer, int kills)
    {
        const QString pristine = root + "pristine/";
        build(pristine, fileDate);
        const QMap<QString, QByteArray> before = dataFiles(pristine);
        const QString complete = root + "complete/";
        build(complete, fileDate);
        const qint64 duration = runChild(complete, answer);
        const QMap<QString, QByteArray> after = dataFiles(complete);
        ASSERT_EQ(after.size(), before.size() + NewSecurities);

        std::mt19937 random(20080305);
        std::uniform_int_distribution<int> delay(0, int(duration));
        int changedSeen = 0;
        for (int k = 0; k < kills; ++k) {
            const QString dir = root + QStringLiteral("run%1/").arg(k);
            build(dir, fileDate);
            runChild(dir, answer, delay(random));
            const QMap<QString, QByteArray> now = dataFiles(dir);
            for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
                const QString& file = it.key();
                SCOPED_TRACE(QStringLiteral("kill %1, %2").arg(k).arg(file).toStdString());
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
    killAtRandom("20091231", false, 12);
}

TEST_F(KillUpdate, InsertingDayLeavesEveryPriceFileOldOrNew)
{
    killAtRandom("20080305", true, 12);
}

} // namespace
