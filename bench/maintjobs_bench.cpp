// The maintenance jobs that rewrite whole price files through their scratch file: the removal of
// duplicate dates over a data folder of 200 securities of 2,500 records each (every file of two
// or more records is rewritten), and a merge of an incoming history of 2,500 records into a
// file of 2,500 whose dates it overlaps. Each is timed with plain price files (argument 0) and
// with price files kept in another folder behind links in the data folder (argument 1), with
// the page faults of what is timed beside the times.
#include "benchsupport.h"
#include "data/records.h"
#include "maint/duplicatedates.h"
#include "maint/filejobs.h"
#include "maint/mergefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int Securities = 200;
constexpr int Records = 2500;

QString codeOf(int i)
{
    return QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Writes `bytes` as the price file `name` of the folder `data`; with `linked`, as a file of the
// folder "kept" beside it, behind a link.
void writePriceFile(const QString& data, const QString& name, const QByteArray& bytes, bool linked)
{
    const QString kept = QFileInfo(data.chopped(1)).path() + QStringLiteral("/kept/");
    QFile out(linked ? kept + name : data + name);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    if (linked) {
        QFile::remove(data + name);
        ::symlink(QFile::encodeName("../kept/" + name).constData(),
                  QFile::encodeName(data + name).constData());
    }
}

// A data folder and a folder of kept files in a fresh folder of their own.
struct Folders
{
    QTemporaryDir dir;
    QString data;

    explicit Folders(bool linked)
    {
        data = dir.path() + "/data/";
        QDir().mkpath(data);
        QDir().mkpath(dir.path() + "/kept");
        QDir().mkpath(dir.path() + "/source");
        const QByteArray history =
            benchsupport::recordBytes(benchsupport::dailyPrices(Records, 10.0f, 40, 0.5f, true));
        std::vector<data::NameRecord> names;
        for (int i = 0; i < Securities; ++i) {
            writePriceFile(data, codeOf(i) + ".WDT", history, linked);
            names.push_back(benchsupport::shareEntry(codeOf(i)));
        }
        data::rewriteRecords(data + "Names.dat", names);
    }
};

void RemoveDuplicateDatesOverAFolder(benchmark::State& state)
{
    Folders folders(state.range(0) != 0);
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        maint::forEachPriceFile(folders.data, {}, [](const data::NameRecord&, const QString& file) {
            maint::removeDuplicateDates(file);
        });
    }
    faults.report();
    state.SetItemsProcessed(state.iterations() * Securities);
}
BENCHMARK(RemoveDuplicateDatesOverAFolder)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void MergeOfOverlappingHistories(benchmark::State& state)
{
    const bool linked = state.range(0) != 0;
    Folders folders(linked);
    const QString source = folders.dir.path() + "/source/";
    // The incoming history starts a year earlier and ends a year earlier: its lead, then the
    // whole existing file.
    const std::vector<data::PriceRecord> all =
        benchsupport::dailyPrices(Records + 250, 10.0f, 40, 0.5f, true);
    const QByteArray incoming = benchsupport::recordBytes({all.begin(), all.begin() + Records});
    const QByteArray existing = benchsupport::recordBytes({all.begin() + 250, all.end()});
    writePriceFile(source, "Q0000.WDT", incoming, false);
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        writePriceFile(folders.data, "Q0000.WDT", existing, linked);
        faults.resume();
        const maint::TransferResult result =
            maint::transferPriceFile(source, folders.data, "Q0000.WDT");
        benchmark::DoNotOptimize(result.row);
    }
    faults.report();
}
BENCHMARK(MergeOfOverlappingHistories)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
