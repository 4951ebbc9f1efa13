// The scan windows and Market Statistics filling their lists through their own buttons and
// menus, over one generated data folder of invented securities that every scan can list whole:
// the same run listing every security beside one listing none. The second should cost about
// what the first does, plus the rows; the ratio of the two is what the windows add per row.
//
// Each security has 60 days rising by 0.02 from 1.00 and a last day that falls to 0.90 on
// twenty times the volume, so the last day is a fall of about 59 % that breaks the parabolic
// stop down. Chart Scan 1 looks for falls of 10 % (all) or 70 % (none); Chart Scan 2 for price
// changes of 10 % or 70 %; Chart Scan 3 for breaks down or up; Chart Scan 5 for two averages
// that lie within 0.5 % of each other or do not; Market Statistics lists a Top N of every
// security or of none. Message boxes are answered by the dialog script, as in the tests.
//
// The data check has a folder of its own, in which every security has stopped trading: 61 days
// of the same close on no volume. It reports every security when it looks for 5 such days, none
// when it looks for 200; the files are read the same either way.
//
// Chart Scan 2 is also run over 3,000 and 32,000 securities of which none, half or all are
// listed: every other security's last day falls to 1.80 only, about 17 %, which a look for falls
// of 30 % passes over. Beside its time stand the cost of each match (the time beyond the same
// run listing none, for each security listed) and the run's processor time; each is run with
// the price files in memory and again with them dropped from it before every run
// (posix_fadvise), as after a start of the machine. ListPaint gives the time of one paint of
// Chart Scan 2's list as a run paints it, a row added and the newest scrolled into view, at
// 3,000 and 30,000 rows.
//
// Beside each time stand the page faults of what was timed, and the opening lines give the
// machine's cost of one (benchsupport::PageFaults).
#include "benchsupport.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "maint/datacheck.h"
#include "maint/datastat.h"
#include "markets/statistics.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "scans/averagecrossscan.h"
#include "scans/averagecrossscanwindow.h"
#include "scans/parabolicscanwindow.h"
#include "scans/pricescanwindow.h"
#include "scans/volumescanwindow.h"

#include "platform/ui/repaintpacer.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Securities = 3000;
constexpr int Days = 61;

class BenchFrame : public platform::Form
{
public:
    BenchFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
};

std::vector<float> closesOfASecurity()
{
    std::vector<float> closes;
    for (int i = 0; i < Days - 1; ++i) {
        closes.push_back(1.0f + 0.02f * float(i));
    }
    closes.push_back(0.90f);
    return closes;
}

// Writes `securities` invented securities into `data`, each with `Days` daily records ending on
// 28 June 2024, their prices set by `price` for day 0 to Days - 1 of security 0 to securities - 1.
void writeMarket(const QString& data, int securities,
                 const std::function<void(data::PriceRecord& record, int security, int day)>& price)
{
    QDir().mkpath(data);
    const QDate last(2024, 6, 28);
    std::vector<data::NameRecord> names;
    for (int i = 0; i < securities; ++i) {
        QByteArray prices;
        for (int day = 0; day < Days; ++day) {
            data::PriceRecord r;
            r.TradeDate = last.addDays(day - Days + 1).toString(QStringLiteral("yyyyMMdd"));
            price(r, i, day);
            prices += r.encode();
        }
        data::NameRecord name;
        name.Code = QStringLiteral("Q%1").arg(i, 4, 36, QLatin1Char('0')).toUpper();
        name.Name = QStringLiteral("INVENTED HOLDINGS %1").arg(i);
        name.RecordType = 4;
        name.Category = 1;
        name.IndustryClass = QStringLiteral("101");
        names.push_back(name);
        // Written plainly: the generation is not what is measured.
        QFile file(data + name.Code + ".WDT");
        file.open(QIODevice::WriteOnly);
        file.write(prices);
    }
    data::rewriteRecords(data + "Names.dat", names);
    // On the disk, so that the runs with the files out of memory can drop them from it.
    ::sync();
}

// What every run shares: the settings' folders, the chart font and the frame.
void setUpOnce()
{
    static QTemporaryDir dir;
    static const bool done = [] {
        qputenv("LUMO_REGISTRY_DIR", (dir.path() + "/registry/").toUtf8());
        qputenv("LUMO_WINDOWS_DIR", (dir.path() + "/windows/").toUtf8());
        frame::frameState().MainInnerHeight = 7000;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().CFontSize = QStringLiteral("8");
        platform::script().setActive(true);
        BenchFrame& main = platform::formInstance<BenchFrame>();
        main.show();
        return true;
    }();
    (void)done;
}

// `securities` of the shape above; with `mixed`, every other one falls to 1.80 on its last day
// instead of 0.90.
struct Market
{
    QTemporaryDir dir;
    QString data = dir.path() + "/data/";

    Market(int securities, bool mixed)
    {
        setUpOnce();
        const std::vector<float> closes = closesOfASecurity();
        writeMarket(data, securities,
                    [&closes, mixed](data::PriceRecord& r, int security, int day) {
                        r.Close = r.Open = closes[std::size_t(day)];
                        if (mixed && day == Days - 1 && security % 2 == 1) {
                            r.Close = r.Open = 1.80f;
                        }
                        r.High = r.Close + 0.02f;
                        r.Low = r.Close - 0.02f;
                        r.Volume = day == Days - 1 ? 20000 : 1000;
                    });
    }
};

// The market of the scans that list all or none; the price files' folder is set to it.
Market& market()
{
    static Market m(Securities, false);
    frame::folders().ChtDataPath = m.data;
    return m;
}

// The mixed market of `securities`; the price files' folder is set to it.
Market& mixedMarket(int securities)
{
    static std::map<int, std::unique_ptr<Market>> markets;
    std::unique_ptr<Market>& m = markets[securities];
    if (!m) {
        m = std::make_unique<Market>(securities, true);
    }
    frame::folders().ChtDataPath = m->data;
    return *m;
}

// Drops the folder's files from memory, as they are after a start of the machine.
void dropFromMemory(const QString& folder)
{
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext()) {
        const int fd = ::open(QFile::encodeName(files.next()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The data check's folder: every security has stopped trading.
struct QuietMarket
{
    QTemporaryDir dir;
    QString data = dir.path() + "/data/";

    QuietMarket()
    {
        writeMarket(data, Securities, [](data::PriceRecord& r, int, int) {
            r.Open = r.High = r.Low = r.Close = 1.0f;
            r.Volume = 0;
        });
    }
};

QuietMarket& quietMarket()
{
    static QuietMarket m;
    return m;
}

// Answers the closing message of a run, whatever it says.
void answerOnce()
{
    platform::script().clear();
    platform::dialogLog().clear();
    platform::script().answer(platform::MsgAnswer::OK);
}

// The averages of Chart Scan 5 that list every security (`within`) or none: the longer period
// is the same either way, so both runs read and add as much.
std::pair<int, int> averagePeriods(bool within)
{
    const std::vector<float> closes = closesOfASecurity();
    constexpr int Longer = 30;
    for (int shorter = 2; shorter < Longer; ++shorter) {
        const std::vector<float> tail(closes.end() - Longer, closes.end());
        const std::optional<double> gap = scans::averageGap(tail, Longer, shorter);
        if (gap && (*gap <= 0.5) == within) {
            return {Longer, shorter};
        }
    }
    std::fprintf(stderr, "no averages %s 0.5 %% apart\n", within ? "within" : "beyond");
    std::abort();
}

void reportListed(benchmark::State& state, benchsupport::FaultTally& faults, int listed,
                  int expected)
{
    faults.report();
    state.counters["listed"] = double(listed);
    if (listed != expected) {
        state.SkipWithError("the run did not list what it should");
    }
}

void ChartScan1Window(benchmark::State& state)
{
    const bool all = state.range(0) != 0;
    market();
    scans::chtScan1& w = scans::chtScan1::instance();
    w.show();
    w.Check7->setValue(0);
    w.Check1->setValue(0);
    w.Check15->setValue(1);
    w.Text6->setText(all ? QStringLiteral("10") : QStringLiteral("70"));
    w.Check16->setValue(0);
    int listed = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        w.SS1->clearRange(1, 1, w.SS1->maxRow(), 10);
        w.SS1->setMaxRow(1);
        platform::doEvents();
        answerOnce();
        faults.resume();
        w.Command1->press();
        faults.pause();
        listed = w.NoResults ? 0 : w.SS1->maxRow();
        platform::doEvents();
        faults.resume();
    }
    reportListed(state, faults, listed, all ? Securities : 0);
    w.NoResults = true;
    w.unload();
}

template <class Window> void runListWindow(benchmark::State& state, Window& w, bool all)
{
    int listed = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        w.List1->clear();
        platform::doEvents();
        answerOnce();
        faults.resume();
        w.Command1->press();
        faults.pause();
        listed = w.List1->listCount();
        platform::doEvents();
        faults.resume();
    }
    reportListed(state, faults, listed, all ? Securities : 0);
    w.unload();
}

void ChartScan2Window(benchmark::State& state)
{
    const bool all = state.range(0) != 0;
    market();
    scans::ChtScan2& w = scans::ChtScan2::instance();
    w.show();
    w.Check1->setValue(0);
    w.Check2->setValue(0);
    w.Check3->setValue(1);
    w.Text4->setText(all ? QStringLiteral("10") : QStringLiteral("70"));
    w.Check4->setValue(0);
    w.Check5->setValue(0);
    runListWindow(state, w, all);
}

// Arguments: securities; 0 none, 1 half or 2 all of them listed; 1 with the price files out of
// memory. The shortest run listing none of the same securities, with the files in memory or
// out of it alike, is what each match's cost is taken beyond: the runs listing none come first.
void ChartScan2Listing(benchmark::State& state)
{
    const int securities = int(state.range(0));
    const int listing = int(state.range(1));
    const bool cold = state.range(2) != 0;
    const Market& m = mixedMarket(securities);
    scans::ChtScan2& w = scans::ChtScan2::instance();
    w.show();
    w.Check1->setValue(0);
    w.Check2->setValue(0);
    w.Check3->setValue(1);
    w.Text4->setText(listing == 2   ? QStringLiteral("10")
                     : listing == 1 ? QStringLiteral("30")
                                    : QStringLiteral("70"));
    w.Check4->setValue(0);
    w.Check5->setValue(0);
    static std::map<std::pair<int, bool>, double> noneWall;
    int listed = 0;
    double wall = 0;
    double cpu = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        w.List1->clear();
        platform::doEvents();
        if (cold) {
            dropFromMemory(m.data);
        }
        answerOnce();
        faults.resume();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processSeconds();
        w.Command1->press();
        cpu = processSeconds() - cpuStart;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        faults.pause();
        listed = w.List1->listCount();
        platform::doEvents();
        faults.resume();
    }
    const int expected = listing == 2 ? securities : listing == 1 ? securities / 2 : 0;
    reportListed(state, faults, listed, expected);
    state.counters["process_cpu_s"] = cpu;
    const std::pair<int, bool> key{securities, cold};
    if (listing == 0) {
        noneWall[key] = noneWall.count(key) ? std::min(noneWall[key], wall) : wall;
    } else if (noneWall.count(key) && listed > 0) {
        state.counters["us_per_match"] = (wall - noneWall[key]) * 1e6 / listed;
    }
    w.unload();
}

// Argument: the rows in the list. One row added, the newest scrolled into view and the list
// painted, as a run's paints do.
void ListPaint(benchmark::State& state)
{
    const int rows = int(state.range(0));
    market();
    scans::ChtScan2& w = scans::ChtScan2::instance();
    w.show();
    const auto row = [](int i) {
        return QStringLiteral("Q%1\t0.900\t20000\t-%2")
            .arg(i, 4, 36, QLatin1Char('0'))
            .arg(58 + (i % 100) / 100.0, 0, 'f', 2)
            .toUpper();
    };
    w.List1->clear();
    for (int i = 0; i < rows; ++i) {
        w.List1->addItem(row(i));
    }
    w.List1->showItem(w.List1->listCount() - 1);
    platform::paintPending();
    int added = rows;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        w.List1->addItem(row(added++));
        w.List1->showItem(w.List1->listCount() - 1);
        w.List1->viewport()->repaint();
    }
    faults.report();
    w.List1->clear();
    w.unload();
}

void ChartScan3Window(benchmark::State& state)
{
    const bool all = state.range(0) != 0;
    market();
    scans::ChtScan3& w = scans::ChtScan3::instance();
    w.show();
    w.Check1->setValue(0);
    w.Check2->setValue(0);
    w.Check4->setValue(0);
    w.Check6->setValue(0);
    w.Check3->setValue(all ? 0 : 1);
    w.Check5->setValue(all ? 1 : 0);
    runListWindow(state, w, all);
}

void ChartScan5Window(benchmark::State& state)
{
    const bool all = state.range(0) != 0;
    market();
    const auto [longer, shorter] = averagePeriods(all);
    frame::chartDefaults().Av1D = qint16(longer);
    frame::chartDefaults().Av2D = qint16(shorter);
    scans::ChtScan6& w = scans::ChtScan6::instance();
    w.show();
    runListWindow(state, w, all);
}

void MarketStatisticsWindow(benchmark::State& state)
{
    const bool all = state.range(0) != 0;
    market();
    markets::Statistics& w = markets::Statistics::instance();
    w.show();
    w.Text1->setText(all ? QString::number(Securities) : QStringLiteral("0"));
    QAction* update = platform::findMenu(w, QStringLiteral("mnUpStats"));
    int listed = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        // Another stock group scans again: every run reads the price files.
        w.Option1[0]->setValue(true);
        platform::doEvents();
        answerOnce();
        faults.resume();
        update->trigger();
        faults.pause();
        listed = int(w.TopN);
        platform::doEvents();
        faults.resume();
    }
    reportListed(state, faults, listed, all ? Securities : 0);
    w.unload();
}

void DataCheckWindow(benchmark::State& state)
{
    const bool all = state.range(0) != 0;
    market();
    const QString folder = quietMarket().data;
    maint::dataCheckOptions() = {qint16(all ? 5 : 200), 1, 1};
    int listed = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        frame::folders().ChtDataPath = folder;
        maint::DataStat& w = maint::DataStat::instance();
        w.load();
        platform::doEvents();
        answerOnce();
        faults.resume();
        w.CheckDataFiles();
        faults.pause();
        listed = w.List1->listCount() - 1; // the last line says how many records were checked
        w.unload();
        platform::doEvents();
        faults.resume();
    }
    frame::folders().ChtDataPath = market().data;
    reportListed(state, faults, listed, all ? Securities : 0);
}

// Argument 0: the run lists no security; 1: it lists every one of them. Medians of three runs.
void noneAndAll(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
    b->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(ChartScan1Window)->Apply(noneAndAll);
BENCHMARK(ChartScan2Window)->Apply(noneAndAll);
BENCHMARK(ChartScan2Listing)
    ->ArgsProduct({{3000, 32000}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"securities", "listing", "cold"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(ListPaint)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(ChartScan3Window)->Apply(noneAndAll);
BENCHMARK(ChartScan5Window)->Apply(noneAndAll);
BENCHMARK(MarketStatisticsWindow)->Apply(noneAndAll);
BENCHMARK(DataCheckWindow)->Apply(noneAndAll);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
