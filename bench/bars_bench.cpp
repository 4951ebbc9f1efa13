// Building a chart's bar series from a price file of 2,500 trading days (about ten years):
// daily and weekly bars over the whole file, beside a plain read of the same bytes, so the
// ratio shows what decoding and building add to the file read.
#include "data/records.h"
#include "painter/bars.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Days = 2500;

struct PriceFixture
{
    QTemporaryDir dir;
    QString folder;

    PriceFixture()
    {
        folder = dir.path() + "/";
        std::vector<data::PriceRecord> prices;
        QDate day(2015, 1, 5);
        for (int i = 0; i < Days; ++i) {
            while (day.dayOfWeek() > 5) {
                day = day.addDays(1);
            }
            data::PriceRecord r;
            r.TradeDate = day.toString("yyyyMMdd");
            r.Open = 10.0f + (i % 97) * 0.05f;
            r.High = r.Open + 0.4f;
            r.Low = r.Open - 0.3f;
            r.Close = r.Open + 0.1f;
            r.Volume = 100000 + (i % 13) * 2500;
            prices.push_back(r);
            day = day.addDays(1);
        }
        data::rewriteRecords(folder + "BHP.WDT", prices);
    }
};

const PriceFixture& fixture()
{
    static PriceFixture f;
    return f;
}

// The file's bytes through one open and reads, with no decoding.
QByteArray plainRead(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QByteArray bytes(::lseek(fd, 0, SEEK_END), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, done);
        if (got <= 0 && errno != EINTR) {
            break;
        }
        done += got > 0 ? got : 0;
    }
    ::close(fd);
    return bytes;
}

void buildSeries(benchmark::State& state, const char* period)
{
    const QString folder = fixture().folder;
    painter::BarRequest request;
    request.Period = period;
    painter::PainterState series;
    for (auto _ : state) {
        std::optional<data::PriceFile> file = painter::openPriceFile(folder, "BHP");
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
    const QString path = fixture().folder + "BHP.WDT";
    for (auto _ : state) {
        QByteArray bytes = plainRead(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * Days * data::PriceRecord::Size);
}

} // namespace

BENCHMARK(DailyBars);
BENCHMARK(WeeklyBars);
BENCHMARK(PriceFilePlainRead);

BENCHMARK_MAIN();
