// The first open of a whole market, as a user meets it: each step through the program's own menus
// as the first thing a freshly started Lumo does, at 1,000 and 32,000 rows. File > Open > Name
// File to the grid painted; File > Open > Data File with Show Data to the data grid painted (one
// security, its price file that many records); File > Open > Data File to the code selection
// window painted with every code of the name file; and in the name file window just opened, Sort
// by Code to the grid painted again. Every code and name is invented; the name file stands in no
// order of its codes. Beside them, Edit > Chart List Utilities to the window painted with list A
// on its left, over a name file of 32,000 securities and ten chart lists of 500 and 16,000
// entries each, in ascending code order as the chart list windows save a list.
//
// Each measurement is a child process of its own: this program run again with --child, which
// starts Lumo up to its frame, times the one step and tells its wall time, its CPU time (every
// thread of the process) and its peak memory, before the step and after it. The installation's
// files are written once for each step and size and kept between the children, so the page cache
// holds them, as on a user's machine after the first day (a first child, not counted, follows
// the writing); each child has a Windows folder and a per-user store of its own, so each start is
// Lumo's first. The times reported are those of the children (manual time), medians of the
// repetitions; cpu_ms, peak_MB (the child's peak resident memory), step_MB (how far the step
// raised it) and faults and major_faults (the page faults of the step) are counters beside them.
// The opening lines give what a first touch of a page costs on this machine: the faults times
// that cost is the machine's share of a time, which on some virtual machines is half of it.
#include "benchsupport.h"
#include "lumoinstallation.h"

#include "dataeditors/chartlistutilities.h"
#include "dataeditors/dataform.h"
#include "dataeditors/entercode.h"
#include "dataeditors/nameform.h"
#include "frame/settings.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

enum class Step { NameFile, DataFileShowData, CodeSelection, SortByCode, ChartListUtilities };

// The securities of the name file beside the chart lists.
constexpr int ChartListSecurities = 32000;

const char* stepName(Step step)
{
    switch (step) {
    case Step::NameFile:
        return "NameFile";
    case Step::DataFileShowData:
        return "DataFileShowData";
    case Step::CodeSelection:
        return "CodeSelection";
    case Step::SortByCode:
        return "SortByCode";
    case Step::ChartListUtilities:
        return "ChartListUtilities";
    }
    return "";
}

// ---- the child: one first open --------------------------------------------------------------

double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs `step` through the menus of Lumo (for Sort by Code, in the name file window `names` has
// open) and gives the rows it shows.
int runStep(Step step, data::NameForm* names)
{
    switch (step) {
    case Step::NameFile: {
        lumoinstallation::menuItem("mnuViewNames")->trigger();
        QCoreApplication::processEvents();
        data::NameForm& form = data::NameForm::instance();
        benchmark::DoNotOptimize(form.widget()->grab());
        return form.SS1->maxRow();
    }
    case Step::DataFileShowData: {
        lumoinstallation::menuItem("mnuViewData")->trigger();
        QCoreApplication::processEvents();
        data::EnterCode::instance().Command1->press();
        QCoreApplication::processEvents();
        data::DataForm& form = data::DataForm::instance();
        benchmark::DoNotOptimize(form.widget()->grab());
        return form.SS1->maxRow();
    }
    case Step::CodeSelection: {
        lumoinstallation::menuItem("mnuViewData")->trigger();
        QCoreApplication::processEvents();
        data::EnterCode& form = data::EnterCode::instance();
        benchmark::DoNotOptimize(form.widget()->grab());
        return form.List1->listCount();
    }
    case Step::SortByCode:
        platform::findMenu(*names, QStringLiteral("mnSrtCde"))->trigger();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(names->widget()->grab());
        return names->SS1->maxRow();
    case Step::ChartListUtilities: {
        lumoinstallation::menuItem("mnuListsUte")->trigger();
        QCoreApplication::processEvents();
        data::SubList2& form = data::SubList2::instance();
        benchmark::DoNotOptimize(form.widget()->grab());
        return form.List1[0]->listCount();
    }
    }
    return -1;
}

// Starts Lumo on the installation under `base`, runs `step` and prints "wall_ms cpu_ms peak_kB
// peak_before_kB faults major_faults"; anything but the rows expected is a failure.
int runChild(Step step, int rows, const QString& base)
{
    const lumoinstallation::Folders folders(base, QStringLiteral("-%1").arg(getpid()));
    lumoinstallation::startLumo(folders);
    data::NameForm* names = nullptr;
    if (step == Step::SortByCode) {
        runStep(Step::NameFile, nullptr);
        names = &data::NameForm::instance();
    }
    if (step == Step::ChartListUtilities) {
        qint16 written = 0;
        frame::WriteIni(QStringLiteral("SubLists"), QStringLiteral("Last"), QStringLiteral("0"),
                        written);
    }

    const long peakBefore = peakKilobytes();
    const benchsupport::PageFaults faults0 = benchsupport::pageFaults();
    const double wall0 = seconds(CLOCK_MONOTONIC);
    const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const int shown = runStep(step, names);
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    const double wall = seconds(CLOCK_MONOTONIC) - wall0;
    const benchsupport::PageFaults faults = benchsupport::pageFaults() - faults0;
    if (shown != rows) {
        std::fprintf(stderr, "%s showed %d rows of %d\n", stepName(step), shown, rows);
        return 1;
    }
    std::printf("%.3f %.3f %ld %ld %ld %ld\n", wall * 1e3, cpu * 1e3, peakKilobytes(), peakBefore,
                faults.total(), faults.major);
    std::fflush(stdout);
    return 0;
}

// ---- the parent: the children's figures --------------------------------------------------------

struct ChildRun
{
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    long peakKb = 0;
    long peakBeforeKb = 0;
    long faults = 0;
    long majorFaults = 0;
    QString error;
};

ChildRun runOneChild(Step step, int rows, const QString& base)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::fromLatin1(stepName(step)),
                 QString::number(rows), base});
    ChildRun run;
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        run.error = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
        return run;
    }
    const QStringList figures =
        QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (figures.size() != 6) {
        run.error = QStringLiteral("the child told no figures");
        return run;
    }
    run.wallMs = figures[0].toDouble();
    run.cpuMs = figures[1].toDouble();
    run.peakKb = figures[2].toLong();
    run.peakBeforeKb = figures[3].toLong();
    run.faults = figures[4].toLong();
    run.majorFaults = figures[5].toLong();
    run.ok = true;
    return run;
}

// The installation of each step and size, written once and kept while the benchmark runs.
QString installationFor(Step step, int rows)
{
    static std::map<std::pair<Step, int>, std::unique_ptr<QTemporaryDir>> written;
    auto& dir = written[{step, rows}];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const lumoinstallation::Folders folders(dir->path());
        lumoinstallation::makeFolders(folders);
        if (step == Step::DataFileShowData) {
            lumoinstallation::writePrices(folders.data, rows);
        } else if (step == Step::ChartListUtilities) {
            lumoinstallation::writeNames(folders.data, ChartListSecurities);
            lumoinstallation::writeChartLists(folders.data, rows, ChartListSecurities);
        } else {
            lumoinstallation::writeNames(folders.data, rows, true);
        }
        runOneChild(step, rows, dir->path());
    }
    return dir->path();
}

void firstOpen(benchmark::State& state, Step step)
{
    const int rows = int(state.range(0));
    const QString base = installationFor(step, rows);
    for (auto _ : state) {
        const ChildRun run = runOneChild(step, rows, base);
        if (!run.ok) {
            state.SkipWithError(qPrintable(run.error));
            break;
        }
        state.SetIterationTime(run.wallMs / 1e3);
        state.counters["cpu_ms"] = run.cpuMs;
        state.counters["peak_MB"] = double(run.peakKb) / 1024;
        state.counters["step_MB"] = double(run.peakKb - run.peakBeforeKb) / 1024;
        state.counters["faults"] = double(run.faults);
        state.counters["major_faults"] = double(run.majorFaults);
    }
}

void NameFile(benchmark::State& state)
{
    firstOpen(state, Step::NameFile);
}

void DataFileShowData(benchmark::State& state)
{
    firstOpen(state, Step::DataFileShowData);
}

void CodeSelection(benchmark::State& state)
{
    firstOpen(state, Step::CodeSelection);
}

void SortByCode(benchmark::State& state)
{
    firstOpen(state, Step::SortByCode);
}

void ChartListUtilities(benchmark::State& state)
{
    firstOpen(state, Step::ChartListUtilities);
}

void children(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    b->Repetitions(7)->ReportAggregatesOnly(true);
}

void firstOpens(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(32000)->Apply(children);
}

// Entries of each chart list.
void listOpens(benchmark::internal::Benchmark* b)
{
    b->Arg(500)->Arg(16000)->Apply(children);
}

} // namespace

BENCHMARK(NameFile)->Apply(firstOpens);
BENCHMARK(DataFileShowData)->Apply(firstOpens);
BENCHMARK(CodeSelection)->Apply(firstOpens);
BENCHMARK(SortByCode)->Apply(firstOpens);
BENCHMARK(ChartListUtilities)->Apply(listOpens);

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QApplication app(argc, argv);
        for (Step step : {Step::NameFile, Step::DataFileShowData, Step::CodeSelection,
                          Step::SortByCode, Step::ChartListUtilities}) {
            if (std::strcmp(argv[2], stepName(step)) == 0) {
                const int code =
                    runChild(step, std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]));
                // The figures are told: nothing of the process's end is measured or needed.
                std::_Exit(code);
            }
        }
        return 2;
    }
    return benchsupport::runWithApplication(argc, argv);
}
