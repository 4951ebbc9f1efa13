// The daily update of one day's file of 5,000 securities into 5,000 price files of 2,500
// records each (the maker's equities market, with its no-trades pass), beside the plain append
// of one record to each of those files: open, one write, close. The aim is at most three times
// the plain append.
#include "benchsupport.h"
#include "data/records.h"
#include "download/dailyupdate.h"
#include "frame/folders.h"
#include "frame/globals.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each of these 5,000 securities has its own price file of 2,500 records, so one updated day
// touches every file once.
constexpr int Securities = 5000;
constexpr int Records = 2500;

QString codeOf(int i)
{
    // The code is "Q" and the number padded to four digits, as 7 gives "Q0007"; every code up to
    // Q4999 keeps that width.
    return QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Built once through market() and shared by both benchmarks, so each sees the same folders and
// price files.
struct Market
{
    QTemporaryDir dir;
    QString data;
    QString download;
    QDate next; // the next trading day to update

    Market()
    {
        data = dir.path() + "/data/";
        download = dir.path() + "/download/";
        QDir().mkpath(data);
        QDir().mkpath(download);
        // Every security's file gets the same bytes: one history written 5,000 times.
        const std::vector<data::PriceRecord> history =
            benchsupport::dailyPrices(Records, 10.0f, 40, 0.5f, true);
        const QByteArray bytes = benchsupport::recordBytes(history);
        std::vector<data::NameRecord> names;
        for (int i = 0; i < Securities; ++i) {
            QFile file(data + codeOf(i) + ".WDT");
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            names.push_back(benchsupport::shareEntry(codeOf(i)));
        }
        data::rewriteRecords(data + "Names.dat", names);
        // Starts the updated days on the day after the history's last trade date, so each day's
        // records come after every stored one.
        next = QDate::fromString(history.back().TradeDate, "yyyyMMdd").addDays(1);

        benchsupport::dailyUpdateSettings(dir.path() + "/", data, download);
    }

    // The next day's daily files; returns the day's .d file.
    QString writeDay()
    {
        const QByteArray date = next.toString("yyyyMMdd").toLatin1();
        QByteArray lines;
        // Each line is 45 bytes (6 of code and comma, 8 of date, 31 of prices, volume and line
        // end), so 48 per security leaves room.
        lines.reserve(Securities * 48);
        for (int i = 0; i < Securities; ++i) {
            lines += codeOf(i).toLatin1() + "," + date + ",10.5,10.9,10.2,10.6,123456,0\r\n";
        }
        // The day's two files share a stem of the date, upper-cased.
        const QString stem = download + next.toString("ddMMMyy").toUpper();
        QFile file(stem + ".dsu");
        file.open(QIODevice::WriteOnly);
        file.write(lines);
        QFile(stem + ".d").open(QIODevice::WriteOnly);
        // Moves the next day on, so repeated calls never write the same day twice.
        next = next.addDays(1);
        return stem + ".d";
    }
};

Market& market()
{
    static Market m;
    return m;
}

void DailyUpdateOfOneDay(benchmark::State& state)
{
    Market& m = market();
    for (auto _ : state) {
        // Writing the day's files and building the request stay out of the timing.
        state.PauseTiming();
        download::UpdateRequest request;
        request.selectedFile = m.writeDay();
        request.updateDate = "1/1/25";
        download::UpdateView view;
        state.ResumeTiming();
        download::UpdateFromDownloadedData(request, view);
    }
    state.SetItemsProcessed(state.iterations() * Securities);
}
BENCHMARK(DailyUpdateOfOneDay)->Unit(benchmark::kMillisecond)->Iterations(5);

void PlainAppendOfOneRecordEach(benchmark::State& state)
{
    Market& m = market();
    const QByteArray record = benchsupport::dailyPrices(1, 10.0f, 40, 0.5f, true)[0].encode();
    for (auto _ : state) {
        for (int i = 0; i < Securities; ++i) {
            // Opened without O_CREAT: the files must already exist, made by Market.
            const int fd = ::open(QFile::encodeName(m.data + codeOf(i) + ".WDT").constData(),
                                  O_WRONLY | O_APPEND | O_CLOEXEC);
            benchmark::DoNotOptimize(::write(fd, record.constData(), size_t(record.size())));
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * Securities);
}
BENCHMARK(PlainAppendOfOneRecordEach)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
