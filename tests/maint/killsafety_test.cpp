// Every tool that rewrites files, killed part-way: each file it works on must be left as it was
// or as the finished run leaves it, never half written. The job runs in a child process that
// kills itself with SIGKILL just before a file step chosen at random among the steps the
// finished job takes, so every kill lands inside the job however loaded the machine is; scratch
// files may be left behind (the next run replaces them), nothing else. Each job is one action
// of the user, so each file it touches changes once.
#include "maintfixture.h"

#include "maint/advancedecline.h"
#include "maint/codechange.h"
#include "maint/datacheck.h"
#include "maint/duplicatedates.h"
#include "maint/filejobs.h"
#include "maint/mergefiles.h"
#include "maint/oldfiles.h"
#include "maint/removedate.h"
#include "maint/removelisted.h"

#include "support/filesteps.h"

#include <QDirIterator>

#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace mainttest;
using data::PriceRecord;

namespace {

constexpr int Securities = 24;
constexpr int Days = 500;
constexpr int Kills = 25;

QString codeOf(int i)
{
    return QStringLiteral("ZK%1").arg(QChar('A' + i));
}

// A folder of price files with what each tool works on: duplicate dates, zero prices, a quiet
// tail, an advance/decline series.
void writeFixture(const QString& folder)
{
    std::vector<data::NameRecord> names;
    for (int i = 0; i < Securities; ++i) {
        names.push_back(security(codeOf(i).toLatin1().constData(), i == 0 ? 3 : 4));
        std::vector<PriceRecord> records = series(Days, 1.0f + float(i));
        for (int k = 7; k < Days; k += 37) {
            records[std::size_t(k)].Open = 0;
            records[std::size_t(k)].Close = 0;
            records.insert(records.begin() + k, records[std::size_t(k)]);
        }
        if (i % 3 == 0) {
            for (int k = Days - 20; k < Days; ++k) {
                records[std::size_t(k)].Volume = 0;
                records[std::size_t(k)].Close = 3;
            }
        }
        data::rewriteRecords(folder + codeOf(i) + ".WDT", records);
    }
    data::rewriteRecords(folder + "Names.dat", names);
}

bool isScratch(const QString& name)
{
    const QString lower = name.toLower();
    return lower.startsWith(".lumo-new-") || lower.endsWith(".tmp") || lower == "temp.wk1";
}

// Every file of the folders but the scratch files, by folder-relative name.
using Snapshot = std::map<QString, QByteArray>;

Snapshot snapshot(const QString& root)
{
    Snapshot files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!isScratch(QFileInfo(file).fileName())) {
            files[file.mid(root.size())] = testutil::readBytes(file);
        }
    }
    return files;
}

std::optional<QByteArray> stateOf(const Snapshot& s, const QString& name)
{
    const auto it = s.find(name);
    return it == s.end() ? std::nullopt : std::optional<QByteArray>(it->second);
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(file, target)) << file.toStdString();
    }
}

struct Job
{
    const char* name;
    // Runs on a root holding "data/" (and "dest/" for the transfer).
    std::function<void(const QString& root)> run;
};

const Job jobs[] = {
    {"data check",
     [](const QString& root) {
         maint::runDataCheck(root + "data/", {10, -1, -1}, {});
     }},
    {"duplicate dates",
     [](const QString& root) {
         maint::forEachPriceFile(root + "data/", {}, [](const data::NameRecord&, const QString& p) {
             maint::removeDuplicateDates(p);
         });
     }},
    {"specific date",
     [](const QString& root) {
         maint::forEachPriceFile(root + "data/", {}, [](const data::NameRecord&, const QString& p) {
             maint::removeDate(p, "20240105", true);
         });
     }},
    {"advance/decline totals",
     [](const QString& root) { maint::recomputeTotalsOfFile(root + "data/ZKA.WDT", 500); }},
    {"removal of listed securities",
     [](const QString& root) {
         QStringList codes;
         for (int i = 0; i < Securities; i += 2) {
             codes.append(codeOf(i));
             maint::setAsideAsOld(root + "data/", codeOf(i));
         }
         maint::rewriteNamesWithout(root + "data/", codes);
     }},
    {"code change",
     [](const QString& root) {
         maint::changeCode(root + "data/", "ZKB", "ZKC", maint::CodeChangeWay::Combine);
     }},
    {"merge into another folder",
     [](const QString& root) { maint::transferPriceFile(root + "data", root + "dest", "ZKB.WDT"); }},
};

// The destination of the transfer holds each file over a later stretch, so each is merged.
void writeDestination(const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < Securities; ++i) {
        std::vector<PriceRecord> records = series(Days + 40, 9.0f);
        records.erase(records.begin(), records.begin() + 200);
        data::rewriteRecords(folder + codeOf(i) + ".WDT", records);
    }
    data::rewriteRecords(folder + "Names.dat", std::vector<data::NameRecord>{security("ZKA")});
}

class KillSafety : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(KillSafety, EveryFileIsOldOrNew)
{
    const Job& job = jobs[GetParam()];
    SCOPED_TRACE(job.name);
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    const QString original = base + "original/";
    QDir().mkpath(original + "data");
    writeFixture(original + "data/");
    writeDestination(original + "dest/");
    const Snapshot before = snapshot(original);

    // The finished run, and the file steps it takes.
    const QString finished = base + "finished/";
    copyFolder(original, finished);
    testsupport::armFileSteps(finished);
    job.run(finished);
    const int steps = testsupport::fileSteps();
    testsupport::disarmFileSteps();
    const Snapshot after = snapshot(finished);
    ASSERT_NE(before, after) << "the job changed nothing";
    ASSERT_GT(steps, 0);

    // The first kill comes before the first step; the others at random steps.
    std::mt19937 random(20240611u + unsigned(GetParam()));
    std::uniform_int_distribution<int> step(1, steps);
    int killedBeforeEnd = 0;
    for (int k = 0; k < Kills; ++k) {
        const QString root = base + QStringLiteral("run%1/").arg(k);
        copyFolder(original, root);
        platform::clearPathCache();
        const int killAt = k == 0 ? 1 : step(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            testsupport::armFileSteps(root, killAt);
            try {
                job.run(root);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "the job failed";
        EXPECT_TRUE(WIFSIGNALED(status)) << "not killed at step " << killAt;
        const Snapshot state = snapshot(root);
        std::set<QString> names;
        for (const Snapshot* s : {&before, &after, &state}) {
            for (const auto& [name, content] : *s) {
                names.insert(name);
            }
        }
        for (const QString& name : names) {
            const auto now = stateOf(state, name);
            const bool old = now == stateOf(before, name);
            const bool done = now == stateOf(after, name);
            EXPECT_TRUE(old || done) << "the kill at step " << killAt << " left "
                                     << name.toStdString() << " neither as it was nor as finished";
        }
        killedBeforeEnd += state != after ? 1 : 0;
    }
    // Kills that all came after the job's end would test nothing.
    EXPECT_GT(killedBeforeEnd, 0) << "no kill landed before the end of the job";
}

INSTANTIATE_TEST_SUITE_P(Tools, KillSafety, ::testing::Range(0, int(std::size(jobs))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = QString::fromLatin1(jobs[info.param].name);
                             name.replace(QRegularExpression("[^A-Za-z]"), "");
                             return name.toStdString();
                         });
