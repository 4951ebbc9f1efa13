// The jobs that make, rename or remove many files in one folder, at 1,000 and at 32,000 files,
// each with its time per file (items per second), the page faults of what is timed and the
// number of times a folder was listed whole to find a name without case:
// - "Backup all files" and "Restore all files", through the program's own menu and window,
//   timed from the OK of the question "Copy all Files" to the job's end (the window's caption
//   given back, after the job's one sync), wall and CPU, each into an empty folder ("over:0") and
//   over a copy of every file ("over:1"); each iteration also times `cp -r` of the same folder
//   and one `sync` right after the job, into an empty folder or over a copy as the job copies, so
//   that the two are measured side by side on the same machine at the same load ("cp_ms",
//   "cp_cpu_ms" and the job's time as a multiple of it, "x_cp"); both jobs also as the kernel
//   gives notices of folders to a process whose user has used up its inotify instances
//   ("notices:1", fanotify's alone) and its fanotify groups too ("notices:2", none), beside
//   inotify's ("notices:0"); and "Backup all files" into a folder of a network-like file system
//   ("shared:1": a user-space file system, bindfs mounted over a local folder, where this
//   machine's notices cannot tell another machine's changes) beside a local folder ("shared:0");
// - `cp -r` of the same folder and one `sync` on their own, into an empty folder and over a copy
//   (the child's CPU time and page faults as counters of their own);
// - the transfer of price files into a folder of that many: plain copies, and merges that keep
//   the previous file as ".Old";
// - price files set aside as ".Old", and ".Old" files removed, in a folder of that many;
// - the price files of new securities that a daily update makes, that many of them.
// The per-file jobs work on 500 files of the folder; the aim is the same cost per file at both
// sizes. Price files are of 100 invented daily records each.
#include "benchsupport.h"
#include "data/records.h"
#include "download/dailyupdate.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "lumoinstallation.h"
#include "maint/chartbak.h"
#include "maint/mergefiles.h"
#include "maint/oldfiles.h"
#include "platform/paths.h"
#include "platform/ui/repaintpacer.h"
#include "support/bindfsmount.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int Records = 100;
constexpr int Worked = 500; // files a per-file job works on

QString codeOf(int i)
{
    return QStringLiteral("Q%1").arg(i, 5, 10, QLatin1Char('0'));
}

const QByteArray& history()
{
    static const QByteArray bytes =
        benchsupport::recordBytes(benchsupport::dailyPrices(Records, 10.0f, 40, 0.5f, true));
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
}

// `count` price files in `folder`, made afresh, with their name file.
void fillFolder(const QString& folder, int count, const QString& extension = ".WDT")
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    std::vector<data::NameRecord> names;
    for (int i = 0; i < count; ++i) {
        writeFile(folder + codeOf(i) + extension, history());
        names.push_back(benchsupport::shareEntry(codeOf(i)));
    }
    data::rewriteRecords(folder + "Names.dat", names);
}

lumoinstallation::Started& lumo()
{
    return lumoinstallation::started();
}

// Runs `changed` at every change of a window's title, as long as it lives.
class CaptionWatch : public QObject
{
public:
    explicit CaptionWatch(std::function<void()> changed) : changed_(std::move(changed))
    {
        qApp->installEventFilter(this);
    }
    ~CaptionWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange) {
            changed_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
};

// Milliseconds of the steady clock and of the process's CPU time.
double clockMs(clockid_t clock)
{
    timespec t = {};
    ::clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Spent
{
    double wallMs = 0;
    double cpuMs = 0;
};

// Presses "Backup all files" or "Restore all files" in the window the menu item opens, the
// question answered OK; the window is closed afterwards. Gives the time from the OK to the
// window's caption given back at the job's end. The job's pacer reads the paint clock first as
// the job starts, right after the answer: that reading starts the time.
Spent copyAllThroughTheWindow(const char* menuItem)
{
    lumoinstallation::menuItem(menuItem)->trigger();
    lumoinstallation::settle();
    maint::ChartBak& w = maint::ChartBak::instance();
    Spent start;
    Spent end;
    bool started = false;
    bool ended = false;
    platform::setPaintClock([&] {
        const double now = clockMs(CLOCK_MONOTONIC);
        const auto& boxes = platform::dialogLog();
        if (!started && !boxes.empty() && boxes.back().title == "Copy all Files") {
            started = true;
            start = {now, clockMs(CLOCK_PROCESS_CPUTIME_ID)};
        }
        return qint64(now);
    });
    CaptionWatch watch([&] {
        // The caption of the job (" Now COPYING ...", " Now RESTORING ...") gives way to the
        // window's own.
        if (started && !ended && !w.caption().startsWith(" Now ")) {
            ended = true;
            end = {clockMs(CLOCK_MONOTONIC), clockMs(CLOCK_PROCESS_CPUTIME_ID)};
        }
    });
    platform::script().answer(platform::MsgAnswer::OK, "From: \n");
    w.Command3->press();
    platform::setPaintClock({});
    lumoinstallation::close(w);
    if (!started || !ended) {
        std::fprintf(stderr, "the job's start or end went unseen\n");
        return {};
    }
    return {end.wallMs - start.wallMs, end.cpuMs - start.cpuMs};
}

struct ChildUsage
{
    double cpuMs = 0;
    long faults = 0;
};

ChildUsage childUsage()
{
    struct rusage u = {};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3,
            u.ru_minflt + u.ru_majflt};
}

void run(const std::vector<QByteArray>& args)
{
    std::vector<char*> argv;
    for (const QByteArray& a : args) {
        argv.push_back(const_cast<char*>(a.constData()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

// The folders of one size: the data folder and the backup folder; with `shared`, the backup
// folder is a mount of a user-space file system over a local folder.
struct WholeFolders
{
    QString data;
    QString backup;
    std::unique_ptr<testsupport::BindfsMount> mount;

    explicit WholeFolders(int files, bool shared = false)
    {
        lumoinstallation::Started& l = lumo();
        data = l.tmp.path() + QStringLiteral("/data%1/").arg(files);
        backup = l.tmp.path() + QStringLiteral("/%1backup%2/")
                                    .arg(shared ? QStringLiteral("shared") : QString())
                                    .arg(files);
        fillFolder(data, files);
        if (shared) {
            const QString lower = l.tmp.path() + QStringLiteral("/share%1/").arg(files);
            QDir().mkpath(lower);
            QDir().mkpath(backup);
            mount = std::make_unique<testsupport::BindfsMount>(lower, backup);
        }
        frame::Folders& f = frame::folders();
        f.ChtDataPath = data;
        f.ChtBackUpPath = backup;
    }

    // Why the backup folder could not be had, or nothing.
    const char* refusal() const
    {
        return mount && !mount->mounted() ? mount->failure().c_str() : nullptr;
    }
};

// `cp -r` of `from` into `to` and one `sync`: into a new folder, or, with `over`, over a copy
// of `from` already there. Gives the wall time of the two and their CPU time.
Spent copyWithCpAndSync(const QString& from, const QString& to, bool over)
{
    QDir(to).removeRecursively();
    if (over) {
        run({"cp", "-r", QFile::encodeName(from), QFile::encodeName(to)});
    }
    ::sync();
    const ChildUsage before = childUsage();
    const double start = clockMs(CLOCK_MONOTONIC);
    if (over) {
        run({"cp", "-r", QFile::encodeName(from + "."), QFile::encodeName(to + "/")});
    } else {
        run({"cp", "-r", QFile::encodeName(from), QFile::encodeName(to)});
    }
    run({"sync"});
    const double wall = clockMs(CLOCK_MONOTONIC) - start;
    return {wall, childUsage().cpuMs - before.cpuMs};
}

// Times "Backup all files" (or "Restore all files") through the window, and right after it `cp
// -r` of the same folder and one `sync`, each iteration; the time is the job's, from the OK to
// its end. `prepare` readies the folders before each job.
void timeWholeCopy(benchmark::State& state, const char* menuItem, const QString& from, bool over,
                   const std::function<void()>& prepare)
{
    const int files = int(state.range(0));
    const QString cpCopy = lumo().tmp.path() + QStringLiteral("/cp%1").arg(files);
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    Spent job;
    Spent cp;
    for (auto _ : state) {
        faults.pause();
        prepare();
        ::sync();
        faults.resume();
        const Spent once = copyAllThroughTheWindow(menuItem);
        faults.pause();
        state.SetIterationTime(once.wallMs / 1e3);
        job.wallMs += once.wallMs;
        job.cpuMs += once.cpuMs;
        const Spent side = copyWithCpAndSync(from, cpCopy, over);
        cp.wallMs += side.wallMs;
        cp.cpuMs += side.cpuMs;
        faults.resume();
    }
    faults.report();
    QDir(cpCopy).removeRecursively();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    // The CPU column counts the window's opening and closing too; this is the job's alone.
    state.counters["job_cpu_ms"] =
        benchmark::Counter(job.cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["cp_ms"] = benchmark::Counter(cp.wallMs, benchmark::Counter::kAvgIterations);
    state.counters["cp_cpu_ms"] = benchmark::Counter(cp.cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["x_cp"] = cp.wallMs > 0 ? job.wallMs / cp.wallMs : 0;
    state.SetItemsProcessed(state.iterations() * (files + 1));
}

// The notices of folders a benchmark's argument stands for.
platform::FolderNotices noticesOf(int64_t argument)
{
    switch (argument) {
    case 1:
        return platform::FolderNotices::FanotifyAlone;
    case 2:
        return platform::FolderNotices::None;
    default:
        return platform::FolderNotices::InotifyOrFanotify;
    }
}

std::string noticesLabel(int64_t argument)
{
    return argument == 0 ? "inotify" : argument == 1 ? "fanotify alone" : "no notices";
}

// Readies the folder a job copies to: emptied, or, with `over`, holding a copy of every file of
// `from` (and nothing else), each of which the job replaces. The folder itself stays (it may be a
// mount).
void readyFolderCopiedTo(const QString& from, const QString& to, bool over)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    if (over) {
        run({"cp", "-r", QFile::encodeName(from + "."), QFile::encodeName(to)});
    }
}

void BackupAllFiles(benchmark::State& state)
{
    const bool shared = state.range(2) != 0;
    const bool over = state.range(3) != 0;
    WholeFolders folders(int(state.range(0)), shared);
    if (const char* refusal = folders.refusal()) {
        state.SkipWithError(refusal);
        return;
    }
    platform::setFolderNoticesForTests(noticesOf(state.range(1)));
    state.SetLabel(noticesLabel(state.range(1)) + (shared ? ", bindfs" : "") +
                   (over ? ", over a copy" : ", into an empty folder"));
    timeWholeCopy(state, "mnuBackupData", folders.data, over,
                  [&folders, over] { readyFolderCopiedTo(folders.data, folders.backup, over); });
    platform::setFolderNoticesForTests(platform::FolderNotices::InotifyOrFanotify);
    // The menu made the backup folder the current one: left before its mount goes.
    QDir::setCurrent(lumo().tmp.path());
}
BENCHMARK(BackupAllFiles)
    ->ArgNames({"files", "notices", "shared", "over"})
    ->ArgsProduct({{1000, 32000}, {0, 1}, {0, 1}, {0, 1}})
    ->Args({1000, 2, 0, 0})
    ->Args({1000, 2, 0, 1})
    ->Args({1000, 2, 1, 0})
    ->Args({1000, 2, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
// Without notices the job reads a local folder copied to at almost every new file, and a shared
// one about once a second: once at 32,000.
BENCHMARK(BackupAllFiles)
    ->ArgNames({"files", "notices", "shared", "over"})
    ->ArgsProduct({{32000}, {2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void RestoreAllFiles(benchmark::State& state)
{
    const int files = int(state.range(0));
    const bool over = state.range(2) != 0;
    WholeFolders folders(files);
    fillFolder(folders.backup, files);
    platform::setFolderNoticesForTests(noticesOf(state.range(1)));
    state.SetLabel(noticesLabel(state.range(1)) +
                   (over ? ", over a copy" : ", into an empty folder"));
    timeWholeCopy(state, "mnuRestoreData", folders.backup, over,
                  [&folders, over] { readyFolderCopiedTo(folders.backup, folders.data, over); });
    platform::setFolderNoticesForTests(platform::FolderNotices::InotifyOrFanotify);
    QDir::setCurrent(lumo().tmp.path());
}
BENCHMARK(RestoreAllFiles)
    ->ArgNames({"files", "notices", "over"})
    ->ArgsProduct({{1000, 32000}, {0, 1}, {0, 1}})
    ->Args({1000, 2, 0})
    ->Args({1000, 2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(RestoreAllFiles)
    ->ArgNames({"files", "notices", "over"})
    ->ArgsProduct({{32000}, {2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// `cp -r` of the data folder and one `sync` on their own: into a new folder (argument 0), as a
// backup into an empty one, or over a copy already there (1), as a restore over the data folder.
void CopyFolderWithCpAndSync(benchmark::State& state)
{
    const int files = int(state.range(0));
    const bool over = state.range(1) != 0;
    QTemporaryDir dir;
    const QString data = dir.path() + "/data/";
    const QString copy = dir.path() + "/copy";
    fillFolder(data, files);
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    ChildUsage spent;
    for (auto _ : state) {
        faults.pause();
        QDir(copy).removeRecursively();
        if (over) {
            run({"cp", "-r", QFile::encodeName(data), QFile::encodeName(copy)});
        }
        ::sync();
        faults.resume();
        const ChildUsage start = childUsage();
        if (over) {
            run({"cp", "-r", QFile::encodeName(data + "."), QFile::encodeName(copy + "/")});
        } else {
            run({"cp", "-r", QFile::encodeName(data), QFile::encodeName(copy)});
        }
        run({"sync"});
        const ChildUsage end = childUsage();
        spent.cpuMs += end.cpuMs - start.cpuMs;
        spent.faults += end.faults - start.faults;
    }
    faults.report();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    state.counters["child_cpu_ms"] =
        benchmark::Counter(spent.cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["child_faults"] =
        benchmark::Counter(double(spent.faults), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * (files + 1));
}
BENCHMARK(CopyFolderWithCpAndSync)
    ->ArgsProduct({{1000, 32000}, {0, 1}})
    ->ArgNames({"files", "over"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// A source folder of the files to bring over and a destination of `files` others; with
// `merging`, the destination holds the files brought over too, over a later stretch.
struct Transfer
{
    QTemporaryDir dir;
    QString source;
    QString dest;

    Transfer(int files, bool merging)
    {
        source = dir.path() + "/source/";
        dest = dir.path() + "/dest/";
        fillFolder(source, Worked, ".wdt");
        fillFolder(dest, files);
        if (merging) {
            const QByteArray later =
                benchsupport::recordBytes(
                    benchsupport::dailyPrices(Records + 50, 10.0f, 40, 0.5f, true))
                    .mid(50 * data::PriceRecord::Size);
            for (int i = 0; i < Worked; ++i) {
                writeFile(dest + codeOf(i) + ".WDT", later);
            }
        }
    }
};

void TransferIntoAFolder(benchmark::State& state)
{
    const int files = int(state.range(0));
    const bool merging = state.range(1) != 0;
    Transfer t(files, merging);
    // The plain copies bring codes the destination does not hold.
    const int first = merging ? 0 : files;
    if (!merging) {
        for (int i = 0; i < Worked; ++i) {
            QFile::rename(t.source + codeOf(i) + ".wdt", t.source + codeOf(first + i) + ".wdt");
        }
    }
    platform::clearPathCache();
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    for (auto _ : state) {
        for (int i = 0; i < Worked; ++i) {
            maint::transferPriceFile(t.source, t.dest, codeOf(first + i) + ".wdt");
        }
        faults.pause();
        for (int i = 0; i < Worked; ++i) {
            if (merging) {
                QFile::remove(t.dest + codeOf(i) + ".Old");
            } else {
                QFile::remove(t.dest + codeOf(first + i) + ".wdt");
            }
        }
        faults.resume();
    }
    faults.report();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    state.SetItemsProcessed(state.iterations() * Worked);
}
BENCHMARK(TransferIntoAFolder)
    ->ArgsProduct({{1000, 32000}, {0, 1}})
    ->ArgNames({"files", "merging"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void SetAsideAsOld(benchmark::State& state)
{
    const int files = int(state.range(0));
    QTemporaryDir dir;
    const QString data = dir.path() + "/data/";
    fillFolder(data, files);
    platform::clearPathCache();
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    for (auto _ : state) {
        for (int i = 0; i < Worked; ++i) {
            maint::setAsideAsOld(data, codeOf(i));
        }
        faults.pause();
        for (int i = 0; i < Worked; ++i) {
            QFile::rename(data + codeOf(i) + ".Old", data + codeOf(i) + ".WDT");
        }
        faults.resume();
    }
    faults.report();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    state.SetItemsProcessed(state.iterations() * Worked);
}
BENCHMARK(SetAsideAsOld)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void RemoveOldFiles(benchmark::State& state)
{
    const int files = int(state.range(0));
    QTemporaryDir dir;
    const QString data = dir.path() + "/data/";
    fillFolder(data, files);
    QStringList old;
    for (int i = 0; i < Worked; ++i) {
        old << codeOf(i) + ".Old";
    }
    platform::clearPathCache();
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    for (auto _ : state) {
        faults.pause();
        for (const QString& name : old) {
            writeFile(data + name, history());
        }
        faults.resume();
        benchmark::DoNotOptimize(maint::deleteFiles(data, old));
    }
    faults.report();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    state.SetItemsProcessed(state.iterations() * Worked);
}
BENCHMARK(RemoveOldFiles)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// A daily update whose day file lists `files` securities that the data folder has none of.
void NewSecuritiesFromADailyUpdate(benchmark::State& state)
{
    const int files = int(state.range(0));
    QTemporaryDir dir;
    const QString data = dir.path() + "/data/";
    const QString download = dir.path() + "/download/";
    QDir().mkpath(download);
    benchsupport::dailyUpdateSettings(dir.path() + "/", data, download);
    QDate day(2025, 3, 3);
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    for (auto _ : state) {
        faults.pause();
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        data::rewriteRecords(data + "Names.dat", std::vector<data::NameRecord>{});
        const QByteArray date = day.toString("yyyyMMdd").toLatin1();
        QByteArray lines;
        for (int i = 0; i < files; ++i) {
            lines += codeOf(i).toLatin1() + "," + date + ",10.5,10.9,10.2,10.6,123456,0\r\n";
        }
        const QString stem = download + day.toString("ddMMMyy").toUpper();
        writeFile(stem + ".dsu", lines);
        writeFile(stem + ".d", {});
        day = day.addDays(1);
        download::UpdateRequest request;
        request.selectedFile = stem + ".d";
        request.updateDate = "1/1/25";
        download::UpdateView view;
        platform::clearPathCache();
        faults.resume();
        download::UpdateFromDownloadedData(request, view);
    }
    faults.report();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(NewSecuritiesFromADailyUpdate)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
