// Chart Scan 1 with an oscillator signal over generated data folders (the number of securities
// is the argument; 2,500 daily records each), beside the time to read the same name file and
// price files once: the scan should be bound by reading, not by its own work.
#include "benchsupport.h"
#include "data/records.h"
#include "scans/pricescanengine.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Each benchmark takes its number of securities from the argument and gets its folder through
// folderOf, which builds the folder on first request and keeps it for the rest of the process, so
// both benchmarks at one size read the same files. ChartScan1Rsi times runScan1 over the folder.
// ReadOnce decodes the name file once, outside the timing, then times plain reads of it and of
// every price file it names.
constexpr int Days = 2500;

struct ScanFolder
{
    QTemporaryDir dir;
    QString folder;

    explicit ScanFolder(int securities)
    {
        folder = dir.path() + "/";
        std::vector<data::NameRecord> names;
        for (int i = 0; i < securities; ++i) {
            data::NameRecord name;
            // The code is "Q" then i in base 36, padded with '0' to five digits and upper-cased;
            // for example, i = 37 (1 × 36 + 1) gives "Q00011".
            name.Code = QStringLiteral("Q%1").arg(i, 5, 36, QLatin1Char('0')).toUpper();
            name.RecordType = 4;
            name.Name = QStringLiteral("INVENTED SECURITY %1").arg(i);
            names.push_back(name);
            // The series differ by index: the base cycles from 1.0 to 4.9 every 40 securities, the
            // wave runs from 17 to 76 steps, and even indices alternate their closes.
            data::rewriteRecords(folder + name.Code + ".WDT",
                                 benchsupport::dailyPrices(Days, 1.0f + float(i % 40) * 0.1f,
                                                           17 + i % 60, 0.05f, i % 2 == 0));
        }
        data::rewriteRecords(folder + "Names.dat", names);
    }
};

const ScanFolder& folderOf(int securities)
{
    // Keyed by size. Each folder and its temporary directory stay alive until the process ends.
    static std::map<int, std::unique_ptr<ScanFolder>> folders;
    auto& f = folders[securities];
    if (!f) {
        f = std::make_unique<ScanFolder>(securities);
    }
    return *f;
}

void ChartScan1Rsi(benchmark::State& state)
{
    const int securities = int(state.range(0));
    const QString folder = folderOf(securities).folder;
    scans::Scan1Criteria criteria;
    criteria.UseRSI = true;
    criteria.RsiP = 14;
    criteria.wants = {true, true, true, true};
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = scans::runScan1(folder, criteria).rows.size();
        benchmark::DoNotOptimize(listed);
    }
    // The count comes from the last iteration only.
    state.counters["listed"] = double(listed);
    state.SetItemsProcessed(state.iterations() * securities);
}

void ReadOnce(benchmark::State& state)
{
    const int securities = int(state.range(0));
    const ScanFolder& f = folderOf(securities);
    const std::vector<data::NameRecord> names =
        data::readAllRecords<data::NameRecord>(f.folder + "Names.dat");
    for (auto _ : state) {
        QByteArray nameBytes = benchsupport::plainRead(f.folder + "Names.dat");
        benchmark::DoNotOptimize(nameBytes.data());
        for (const data::NameRecord& name : names) {
            QByteArray bytes = benchsupport::plainRead(f.folder + name.Code.trimmed() + ".WDT");
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * securities);
}

} // namespace

BENCHMARK(ChartScan1Rsi)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnce)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
