// Reading the record files that scans and updates walk for every security: a price file of
// 10,000 days decoded record by record, and a name file of 5,000 securities. Each is measured
// beside a plain read of the same bytes into memory, so the ratio shows what decoding adds.
#include "benchsupport.h"
#include "data/records.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Built once by files(): it writes a price file of 10,000 records and a name file of 5,000 into a
// temporary folder, outside every timed loop.
struct Files
{
    QTemporaryDir dir;
    QString priceFile;
    QString nameFile;

    Files()
    {
        priceFile = dir.path() + "/" + benchsupport::ChartFile;
        nameFile = dir.path() + "/Names.dat";
        std::vector<data::PriceRecord> prices;
        for (int i = 0; i < 10000; ++i) {
            data::PriceRecord r;
            r.TradeDate = QString::number(19900101 + i);
            // Each record's open rises by 0.01, so no two records are alike. High and low lie 0.5
            // either side of the open, and the close 0.1 above it.
            r.Open = 10.0f + i * 0.01f;
            r.High = r.Open + 0.5f;
            r.Low = r.Open - 0.5f;
            r.Close = r.Open + 0.1f;
            r.Volume = 100000 + i;
            prices.push_back(r);
        }
        data::rewriteRecords(priceFile, prices);
        std::vector<data::NameRecord> names;
        for (int i = 0; i < 5000; ++i) {
            data::NameRecord r;
            r.Code = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
            r.RecordType = 4;
            r.Name = QStringLiteral("SECURITY NUMBER %1 LIMITED").arg(i);
            r.Reserved = 0.05f;
            r.Category = 1;
            r.Id = "S";
            r.IndustryClass = "000";
            r.GicsCode = "0000";
            names.push_back(r);
        }
        data::rewriteRecords(nameFile, names);
    }
};

const Files& files()
{
    // The files are made on the first call, before the first benchmark's loop starts.
    static Files f;
    return f;
}

void PriceFileDecodeAll(benchmark::State& state)
{
    const QString path = files().priceFile;
    for (auto _ : state) {
        // Opening the file is inside the loop, so its cost is timed along with the decode.
        data::PriceFile file = data::PriceFile::open(path, platform::RecordFile::Existing);
        std::vector<data::PriceRecord> records = file.readAll();
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // Bytes count records times the record size, the same figure PriceFilePlainRead reports, so
    // the two byte rates compare directly.
    state.SetBytesProcessed(state.iterations() * 10000 * data::PriceRecord::Size);
}

void PriceFilePlainRead(benchmark::State& state)
{
    const QString path = files().priceFile;
    for (auto _ : state) {
        // Reads the same bytes without decoding them; this is the baseline against which the
        // decoding cost is judged.
        QByteArray bytes = benchsupport::plainRead(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * 10000 * data::PriceRecord::Size);
}

void NameFileReadAll(benchmark::State& state)
{
    const QString path = files().nameFile;
    for (auto _ : state) {
        // Opens the file and decodes every name record on each iteration.
        std::vector<data::NameRecord> records = data::readAllRecords<data::NameRecord>(path);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    state.SetBytesProcessed(state.iterations() * 5000 * data::NameRecord::Size);
}

void NameFilePlainRead(benchmark::State& state)
{
    const QString path = files().nameFile;
    for (auto _ : state) {
        QByteArray bytes = benchsupport::plainRead(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The same byte count as NameFileReadAll, so the ratio of the two rates is what decoding the
    // names adds.
    state.SetBytesProcessed(state.iterations() * 5000 * data::NameRecord::Size);
}

} // namespace

BENCHMARK(PriceFileDecodeAll);
BENCHMARK(PriceFilePlainRead);
BENCHMARK(NameFileReadAll);
BENCHMARK(NameFilePlainRead);

// Here main comes from the library's macro instead of benchsupport::runWithApplication.
BENCHMARK_MAIN();
