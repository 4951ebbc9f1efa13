// The jobs that make, rename or remove many files in one folder, at 1,000 and at 32,000 files,
// each with its time per file (items per second), the page faults of what is timed and the
// number of times a folder was listed whole to find a name without case:
// - "Backup all files" and "Restore all files", through the program's own menu and window,
//   from the answer to the question to the last file on the disk, beside `cp -r` of the same
//   folder and one `sync`, into an empty folder and over a copy (the child's CPU time and page
//   faults as counters of their own);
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

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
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

// Presses "Backup all files" or "Restore all files" in the window the menu item opens, the
// question answered OK; the window is closed afterwards.
void copyAllThroughTheWindow(const char* menuItem)
{
    lumoinstallation::menuItem(menuItem)->trigger();
    lumoinstallation::settle();
    maint::ChartBak& w = maint::ChartBak::instance();
    platform::script().answer(platform::MsgAnswer::OK, "From: \n");
    w.Command3->press();
    lumoinstallation::close(w);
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

// The folders of one size: the data folder and the backup folder.
struct WholeFolders
{
    QString data;
    QString backup;

    explicit WholeFolders(int files)
    {
        lumoinstallation::Started& l = lumo();
        data = l.tmp.path() + QStringLiteral("/data%1/").arg(files);
        backup = l.tmp.path() + QStringLiteral("/backup%1/").arg(files);
        fillFolder(data, files);
        frame::Folders& f = frame::folders();
        f.ChtDataPath = data;
        f.ChtBackUpPath = backup;
    }
};

void BackupAllFiles(benchmark::State& state)
{
    const int files = int(state.range(0));
    WholeFolders folders(files);
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    for (auto _ : state) {
        faults.pause();
        QDir(folders.backup).removeRecursively();
        QDir().mkpath(folders.backup);
        ::sync();
        faults.resume();
        copyAllThroughTheWindow("mnuBackupData");
    }
    faults.report();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    state.SetItemsProcessed(state.iterations() * (files + 1));
}
BENCHMARK(BackupAllFiles)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void RestoreAllFiles(benchmark::State& state)
{
    const int files = int(state.range(0));
    WholeFolders folders(files);
    // The backup holds every file; the data folder holds them too, each to be replaced.
    fillFolder(folders.backup, files);
    benchsupport::FaultTally faults(state);
    const int listingsBefore = platform::folderListings();
    for (auto _ : state) {
        faults.pause();
        ::sync();
        faults.resume();
        copyAllThroughTheWindow("mnuRestoreData");
    }
    faults.report();
    // Folders listed whole to find names without case: none more as the job goes.
    state.counters["listings"] = platform::folderListings() - listingsBefore;
    state.SetItemsProcessed(state.iterations() * (files + 1));
}
BENCHMARK(RestoreAllFiles)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// `cp -r` of the data folder and one `sync`: into a new folder (argument 0), as a backup into an
// empty one, or over a copy already there (1), as a restore over the data folder.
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
