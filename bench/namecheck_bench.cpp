// Tools > Check Name File - Data Files over a data folder where every name has its price file
// and every price file its name (the argument is the number of securities): the window opened
// through the frame's menu, then Check Entries to the end of the run, its progress window shown
// and painted as the check goes. Every code and name is invented.
// Beside each time stand the page faults of what was timed, and the opening lines give the
// machine's cost of one (benchsupport::PageFaults).
#include "benchsupport.h"
#include "lumoinstallation.h"

#include "dataeditors/namecheckwindow.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

lumoinstallation::Started& lumo()
{
    return lumoinstallation::started();
}

// The name file of `securities` invented securities and an empty price file for each.
void writeFolder(int securities)
{
    QDir(lumo().data).removeRecursively();
    QDir().mkpath(lumo().data);
    lumoinstallation::writeNames(lumo().data, securities);
    for (const data::NameRecord& record :
         data::readAllRecords<data::NameRecord>(lumo().data + "Names.dat")) {
        lumoinstallation::write(lumo().data + record.Code.trimmed() + ".WDT", QByteArray());
    }
}

void NameFileDataFilesCheck(benchmark::State& state)
{
    const int securities = int(state.range(0));
    lumo();
    writeFolder(securities);
    QAction* item = lumoinstallation::menuItem("mnuChkNameData");
    data::NameData& window = data::NameData::instance();
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        platform::script().answer(platform::MsgAnswer::OK); // what the check does
        item->trigger();
        lumoinstallation::settle();
        faults.resume();
        window.Command4->press();
        QCoreApplication::processEvents();
        faults.pause();
        if (window.isLoaded()) {
            state.SkipWithError("the check did not run to its end");
        }
        lumoinstallation::settle();
        faults.resume();
    }
    faults.report();
    if (data::readAllRecords<data::NameRecord>(lumo().data + "Names.dat").size() !=
        std::size_t(securities)) {
        state.SkipWithError("the check changed the name file");
    }
    state.SetItemsProcessed(state.iterations() * securities);
}

} // namespace

BENCHMARK(NameFileDataFilesCheck)
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
