// The top-movers scan of 5,000 securities whose price files hold 2,500 records each, beside the
// plain read of the last two records of each file: open, one read at the end, close. The scan
// reads only those two records of each file, so it should stay within a few times the plain read.
#include "benchsupport.h"
#include "data/records.h"
#include "markets/movers.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Securities = 5000;
constexpr int Records = 2500;

QString codeOf(int i)
{
    return QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0'));
}

struct Market
{
    QTemporaryDir dir;
    QString data;

    Market()
    {
        data = dir.path() + "/data/";
        QDir().mkpath(data);
        std::vector<data::NameRecord> names;
        for (int i = 0; i < Securities; ++i) {
            // Every security ends on its own move, so the ordering has work to do.
            const QByteArray bytes = benchsupport::recordBytes(benchsupport::dailyPrices(
                Records, 1.0f + float(i % 97) * 0.1f, 40 + i % 7, 0.5f, i % 2 == 0));
            QFile file(data + codeOf(i) + ".WDT");
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            data::NameRecord name;
            name.Code = codeOf(i);
            name.Name = "Bench Holdings";
            names.push_back(name);
        }
        data::rewriteRecords(data + "Names.dat", names);
    }
};

Market& market()
{
    static Market m;
    return m;
}

void TopMoversScan(benchmark::State& state)
{
    Market& m = market();
    for (auto _ : state) {
        benchmark::DoNotOptimize(markets::ScanMovers(m.data, QString(markets::AllStocks)));
    }
    state.SetItemsProcessed(state.iterations() * Securities);
}
BENCHMARK(TopMoversScan)->Unit(benchmark::kMillisecond)->Iterations(5);

void PlainReadOfTheLastTwoRecordsEach(benchmark::State& state)
{
    Market& m = market();
    char buffer[2 * data::PriceRecord::Size];
    const off_t offset = off_t(Records - 2) * data::PriceRecord::Size;
    for (auto _ : state) {
        for (int i = 0; i < Securities; ++i) {
            const int fd = ::open(QFile::encodeName(m.data + codeOf(i) + ".WDT").constData(),
                                  O_RDONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(::pread(fd, buffer, sizeof buffer, offset));
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * Securities);
}
BENCHMARK(PlainReadOfTheLastTwoRecordsEach)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
