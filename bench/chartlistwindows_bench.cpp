// The windows that show chart lists and codes in list boxes, opened through the frame's menus as
// a user opens them, over a name file of 32,000 invented securities and ten chart lists of 500
// or 16,000 entries each (the argument), every list in ascending code order as the chart list
// windows save one: Edit > Chart List Utilities to the window painted with list A on its left
// ([SubLists] Last 0), and Edit > Edit Chart Lists to the window painted with list A beside every
// code of the name file. File > Open > Data File to the code selection window painted with every
// code of the name file (its list box unsorted) stands beside them at 32,000 codes.
//
// Times are wall-clock beside the processor time of the whole process; beside them stand the page
// faults of what was timed, and the opening lines give the machine's cost of one
// (benchsupport::PageFaults). The first open in a freshly started Lumo is in firstopen_bench.
#include "benchsupport.h"
#include "lumoinstallation.h"

#include "dataeditors/chartlisteditor.h"
#include "dataeditors/chartlistutilities.h"
#include "dataeditors/entercode.h"
#include "frame/settings.h"

#include <QAction>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Securities = 32000;

lumoinstallation::Started& lumo()
{
    return lumoinstallation::started();
}

// The name file and the ten lists of `entries`, with list A the one chosen last.
void writeFolder(int entries)
{
    lumo();
    lumoinstallation::writeNames(lumo().data, Securities);
    lumoinstallation::writeChartLists(lumo().data, entries, Securities);
    qint16 written = 0;
    frame::WriteIni(QStringLiteral("SubLists"), QStringLiteral("Last"), QStringLiteral("0"),
                    written);
    frame::WriteIni(QStringLiteral("SubLists"), QStringLiteral("Columns"), QStringLiteral("5"),
                    written);
}

// The menu item `item` chosen, to `form` painted; the window is closed outside the timing, and
// what `count` gives of it must be `expected`.
template <typename Form, typename Count>
void openThroughMenu(benchmark::State& state, const char* item, Form& (*instance)(), Count count,
                     int expected)
{
    QAction* command = lumo().item(item);
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        command->trigger();
        QCoreApplication::processEvents();
        Form& form = instance();
        benchmark::DoNotOptimize(form.widget()->grab());
        faults.pause();
        if (count(form) != expected) {
            state.SkipWithError("the window did not show every entry");
        }
        lumo().close(form);
        faults.resume();
    }
    faults.report();
    state.SetItemsProcessed(state.iterations() * expected);
}

void ChartListUtilitiesOpen(benchmark::State& state)
{
    const int entries = int(state.range(0));
    writeFolder(entries);
    openThroughMenu(
        state, "mnuListsUte", &data::SubList2::instance,
        [](data::SubList2& w) { return w.List1[0]->listCount(); }, entries);
}

void ChartListEditorOpen(benchmark::State& state)
{
    const int entries = int(state.range(0));
    writeFolder(entries);
    openThroughMenu(
        state, "mnuLists", &data::SubList::instance,
        [](data::SubList& w) {
            return w.List2->listCount() == Securities ? w.List1->listCount() : -1;
        },
        entries);
}

void CodeSelectionOpen(benchmark::State& state)
{
    writeFolder(500);
    openThroughMenu(
        state, "mnuViewData", &data::EnterCode::instance,
        [](data::EnterCode& w) { return w.List1->listCount(); }, Securities);
}

void opens(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);
}

} // namespace

BENCHMARK(ChartListUtilitiesOpen)->Arg(500)->Arg(16000)->Apply(opens);
BENCHMARK(ChartListEditorOpen)->Arg(500)->Arg(16000)->Apply(opens);
BENCHMARK(CodeSelectionOpen)->Apply(opens);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
