// The per-user store as the windows use it: reading one value and saving one value of a store
// that holds what a user's windows keep there (sizes, toolbar places, chart list names, the
// grids' columns), sixty values in all, and of one that holds 3,000; a save also where the lock's
// file is taken by something else and the user's own lock serves. A save is on the disk when it
// returns, so its time is mostly the disk's: the wall time shows it beside the CPU time, and the
// page faults beside both.
#include "platform/usersettings.h"

#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace {

const QString app = QStringLiteral("MERU Investor Software");
const QString section = QStringLiteral("MERU Charting System");

// A store of `values` values; with `lockTaken`, a folder stands where the lock's file would be,
// so that the saves take the user's own lock instead.
struct Store
{
    QTemporaryDir dir;

    Store(int values, bool lockTaken)
    {
        use();
        if (lockTaken) {
            QDir().mkpath(dir.path() + "/registry/.lumo-settings-lock");
        }
        for (int i = 0; i < values; ++i) {
            platform::saveSetting(app, section, QStringLiteral("Window Value %1").arg(i),
                                  QStringLiteral("%1, %2 and some text").arg(i * 15).arg(i));
        }
    }

    void use() const { qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(dir.path() + "/registry/")); }
};

const Store& store(int values, bool lockTaken)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Store>> stores;
    auto& s = stores[{values, lockTaken}];
    if (!s) {
        s = std::make_unique<Store>(values, lockTaken);
    }
    s->use();
    return *s;
}

// The windows' sixty values, and a store of many more.
constexpr int SmallStore = 60;
constexpr int LargeStore = 3000;

void SettingRead(benchmark::State& state)
{
    store(int(state.range(0)), false);
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::getSetting(app, section, "Window Value 30", ""));
    }
    faults.report();
}

// Arguments: the store's values, and whether the lock's file is taken by a folder.
void SettingSave(benchmark::State& state)
{
    store(int(state.range(0)), state.range(1) != 0);
    int i = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        platform::saveSetting(app, section, "Window Value 30", QString::number(++i % 2));
    }
    faults.report();
}

} // namespace

BENCHMARK(SettingRead)->Arg(SmallStore)->Arg(LargeStore)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(SettingSave)
    ->Args({SmallStore, 0})
    ->Args({LargeStore, 0})
    ->Args({SmallStore, 1})
    ->Args({LargeStore, 1})
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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
