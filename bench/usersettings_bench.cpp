// The per-user store as the windows use it: reading one value and saving one value of a store
// that holds what a user's windows keep there (sizes, toolbar places, chart list names, the
// grids' columns), sixty values in all. A save is on the disk when it returns, so its time is
// mostly the disk's: the wall time shows it beside the CPU time, and the page faults beside both.
#include "platform/usersettings.h"

#include "benchsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString app = QStringLiteral("MERU Investor Software");
const QString section = QStringLiteral("MERU Charting System");

struct Store
{
    QTemporaryDir dir;

    Store()
    {
        qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(dir.path() + "/registry/"));
        for (int i = 0; i < 60; ++i) {
            platform::saveSetting(app, section, QStringLiteral("Window Value %1").arg(i),
                                  QStringLiteral("%1, %2 and some text").arg(i * 15).arg(i));
        }
    }
};

const Store& store()
{
    static Store s;
    return s;
}

void SettingRead(benchmark::State& state)
{
    store();
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::getSetting(app, section, "Window Value 30", ""));
    }
    faults.report();
}

void SettingSave(benchmark::State& state)
{
    store();
    int i = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        platform::saveSetting(app, section, "Window Value 30", QString::number(++i % 2));
    }
    faults.report();
}

} // namespace

BENCHMARK(SettingRead)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(SettingSave)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::addFirstTouchContext();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
