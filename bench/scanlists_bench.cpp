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

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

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

// Writes `Securities` invented securities into `data`, each with the same `Days` daily records
// ending on 28 June 2024, their prices set by `price` for day 0 to Days - 1.
void writeMarket(const QString& data,
                 const std::function<void(data::PriceRecord& record, int day)>& price)
{
    QDir().mkpath(data);
    QByteArray prices;
    const QDate last(2024, 6, 28);
    for (int i = 0; i < Days; ++i) {
        data::PriceRecord r;
        r.TradeDate = last.addDays(i - Days + 1).toString(QStringLiteral("yyyyMMdd"));
        price(r, i);
        prices += r.encode();
    }
    std::vector<data::NameRecord> names;
    for (int i = 0; i < Securities; ++i) {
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
}

struct Market
{
    QTemporaryDir dir;
    QString data = dir.path() + "/data/";

    Market()
    {
        qputenv("LUMO_REGISTRY_DIR", (dir.path() + "/registry/").toUtf8());
        qputenv("LUMO_WINDOWS_DIR", (dir.path() + "/windows/").toUtf8());
        const std::vector<float> closes = closesOfASecurity();
        writeMarket(data, [&closes](data::PriceRecord& r, int day) {
            r.Close = r.Open = closes[std::size_t(day)];
            r.High = r.Close + 0.02f;
            r.Low = r.Close - 0.02f;
            r.Volume = day == Days - 1 ? 20000 : 1000;
        });
        frame::folders().ChtDataPath = data;
        frame::frameState().MainInnerHeight = 7000;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().CFontSize = QStringLiteral("8");
        platform::script().setActive(true);
        BenchFrame& main = platform::formInstance<BenchFrame>();
        main.show();
    }
};

Market& market()
{
    static Market m;
    return m;
}

// The data check's folder: every security has stopped trading.
struct QuietMarket
{
    QTemporaryDir dir;
    QString data = dir.path() + "/data/";

    QuietMarket()
    {
        writeMarket(data, [](data::PriceRecord& r, int) {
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
BENCHMARK(ChartScan3Window)->Apply(noneAndAll);
BENCHMARK(ChartScan5Window)->Apply(noneAndAll);
BENCHMARK(MarketStatisticsWindow)->Apply(noneAndAll);
BENCHMARK(DataCheckWindow)->Apply(noneAndAll);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
