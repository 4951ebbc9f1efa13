// Building a chart's bar series from a price file of 2,500 trading days (about ten years):
// daily and weekly bars over the whole file, beside a plain read of the same bytes, so the
// ratio shows what decoding and building add to the file read.
#include "benchsupport.h"
#include "data/records.h"
#include "painter/bars.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Days = 2500;

struct PriceFixture
{
    QTemporaryDir dir;
    QString folder;

    PriceFixture()
    {
        folder = dir.path() + "/";
        data::rewriteRecords(folder + benchsupport::ChartFile,
                             benchsupport::dailyPrices(Days, 10.0f, 97, 0.0f, false));
    }
};

const PriceFixture& fixture()
{
    static PriceFixture f;
    return f;
}

void buildSeries(benchmark::State& state, const char* period)
{
    const QString folder = fixture().folder;
    painter::BarRequest request;
    request.Period = period;
    painter::PainterState series;
    for (auto _ : state) {
        std::optional<data::PriceFile> file = painter::openPriceFile(folder, benchsupport::ChartCode);
        series.FirstRec = 1;
        series.PriceRecCount = file->count();
        painter::MakeWeeklyMonthly(*file, request, series);
        benchmark::DoNotOptimize(series.Bars.data());
    }
    state.SetItemsProcessed(state.iterations() * Days);
    state.SetBytesProcessed(state.iterations() * Days * data::PriceRecord::Size);
}

void DailyBars(benchmark::State& state)
{
    buildSeries(state, "A");
}

void WeeklyBars(benchmark::State& state)
{
    buildSeries(state, "W");
}

void PriceFilePlainRead(benchmark::State& state)
{
    const QString path = fixture().folder + benchsupport::ChartFile;
    for (auto _ : state) {
        QByteArray bytes = benchsupport::plainRead(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * Days * data::PriceRecord::Size);
}

} // namespace

BENCHMARK(DailyBars);
BENCHMARK(WeeklyBars);
BENCHMARK(PriceFilePlainRead);

BENCHMARK_MAIN();
