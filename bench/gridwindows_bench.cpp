// The spreadsheet windows at the record limit, reached through the program's own menus as a user
// reaches them (the argument is the number of rows): File > Open > Name File to the grid painted,
// File > Open > Data File with Show Data to the grid painted, one step of dragging a column's
// width by a pixel in the name file window and what its border held still after that costs, the
// name file window's Sort by Code and Save, and a grid grown by one row at a time as a scan lists
// its matches. Every code and name is invented.
// Beside each time stand the page faults of what was timed, and the opening lines give the
// machine's cost of one (benchsupport::PageFaults).
#include "benchsupport.h"
#include "lumoinstallation.h"

#include "dataeditors/dataform.h"
#include "dataeditors/entercode.h"
#include "dataeditors/nameform.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

lumoinstallation::Started& lumo()
{
    return lumoinstallation::started();
}

void writeNames(int securities)
{
    lumoinstallation::writeNames(lumo().data, securities);
}

void writePrices(int days)
{
    lumoinstallation::writePrices(lumo().data, days);
}

using lumoinstallation::inventedName;

// File > Open > Name File, to the window painted with its grid filled.
data::NameForm& openNameFile()
{
    lumo().item("mnuViewNames")->trigger();
    QCoreApplication::processEvents();
    data::NameForm& form = data::NameForm::instance();
    benchmark::DoNotOptimize(form.widget()->grab());
    return form;
}

void NameFileOpen(benchmark::State& state)
{
    const int rows = int(state.range(0));
    lumo();
    writeNames(rows);
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        data::NameForm& form = openNameFile();
        faults.pause();
        if (form.SS1->maxRow() != rows) {
            state.SkipWithError("the name file window did not show every security");
        }
        lumo().close(form);
        faults.resume();
    }
    faults.report();
    state.SetItemsProcessed(state.iterations() * rows);
}

void DataFileShowData(benchmark::State& state)
{
    const int rows = int(state.range(0));
    lumo();
    writePrices(rows);
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        lumo().item("mnuViewData")->trigger();
        QCoreApplication::processEvents();
        data::EnterCode& codes = data::EnterCode::instance();
        codes.Command1->press();
        QCoreApplication::processEvents();
        data::DataForm& form = data::DataForm::instance();
        benchmark::DoNotOptimize(form.widget()->grab());
        faults.pause();
        if (form.SS1->maxRow() != rows) {
            state.SkipWithError("the data file window did not show every record");
        }
        lumo().close(form);
        if (codes.isLoaded()) {
            lumo().close(codes);
        }
        faults.resume();
    }
    faults.report();
    state.SetItemsProcessed(state.iterations() * rows);
}

// One step of a drag of the name column's width: a pixel wider or narrower, and the repaint. The
// drag has begun before the steps are timed (its first step makes the width the user's).
void ColumnResizeStep(benchmark::State& state)
{
    const int rows = int(state.range(0));
    lumo();
    writeNames(rows);
    data::NameForm& form = openNameFile();
    platform::SheetGrid* grid = form.SS1;
    QHeaderView* header = grid->horizontalHeader();
    const int column = 6; // the name, from 0
    const int width = header->sectionSize(column) + 1;
    header->resizeSection(column, width);
    QCoreApplication::processEvents();
    int step = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        header->resizeSection(column, width + (step++ % 2 == 0 ? -1 : 0));
        grid->viewport()->repaint();
        header->viewport()->repaint();
    }
    faults.report();
    lumo().close(form);
}

// The name column's border held with the mouse still after a drag of a pixel: the event loop run
// for a fixed 50 ms of the clock each time, and what it cost meanwhile.
void ColumnBorderHeldStill(benchmark::State& state)
{
    const int rows = int(state.range(0));
    lumo();
    writeNames(rows);
    data::NameForm& form = openNameFile();
    QHeaderView* header = form.SS1->horizontalHeader();
    QWidget* headings = header->viewport();
    const int column = 6; // the name, from 0
    const QPoint border(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                        header->height() / 2);
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), headings->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(headings, &event);
    };
    mouse(QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, border + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    faults.report();
    mouse(QEvent::MouseButtonRelease, border + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);
    lumo().close(form);
}

// A command of the name file window's menus, to the window painted afterwards; the window stays
// open from one run to the next.
void nameFileCommand(benchmark::State& state, const char* item)
{
    const int rows = int(state.range(0));
    lumo();
    writeNames(rows);
    // A chart list of every tenth security, for the save's re-linking.
    std::vector<data::ChartListRecord> list;
    for (int i = 0; i < rows; i += 10) {
        data::ChartListRecord r;
        r.NameRecNo = qint16(i + 1);
        r.Code = QStringLiteral("Q%1").arg(i, 4, 36, QLatin1Char('0')).toUpper();
        list.push_back(r);
    }
    data::rewriteRecords(lumo().data + "SubListA.Dat", list);
    data::NameForm& form = openNameFile();
    QAction* command = platform::findMenu(form, QLatin1String(item));
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        command->trigger();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.widget()->grab());
        faults.pause();
        if (form.SS1->maxRow() != rows) {
            state.SkipWithError("the name file window lost rows");
        }
        faults.resume();
    }
    faults.report();
    form.NameFileChanged = false;
    lumo().close(form);
    state.SetItemsProcessed(state.iterations() * rows);
}

// Edit > Sort List > Sort by Code: the rows written out, sorted and shown again, with the
// progress window painted from the start.
void NameFileSortByCode(benchmark::State& state)
{
    nameFileCommand(state, "mnSrtCde");
}

// File > Save: the backup, the file written and the chart lists re-linked under their progress
// window.
void NameFileSave(benchmark::State& state)
{
    nameFileCommand(state, "nmSave");
}

// A grid grown by one row and that row filled, as a scan lists each match: the cost of one row
// at the given row count; with `shown`, the window messages are let through after each row, as
// the scan lets them, and the grid paints what changed.
void growByOneRow(benchmark::State& state, bool shown)
{
    const int rows = int(state.range(0));
    QWidget window;
    window.resize(800, 600);
    auto* grid = new platform::SheetGrid(&window, QStringLiteral("SS1"));
    grid->setGeometry(0, 0, 800, 600);
    grid->setMaxCol(8);
    window.show();
    grid->setMaxRow(rows);
    for (int r = 1; r <= rows; ++r) {
        grid->setText(r, 1, QStringLiteral("Q%1").arg(r, 4, 36, QLatin1Char('0')).toUpper());
        grid->setText(r, 2, inventedName(r));
        grid->setText(r, 3, QString::number(1 + r % 97 * 0.05, 'f', 3));
    }
    QCoreApplication::processEvents();
    int added = 0;
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        grid->setMaxRow(grid->maxRow() + 1);
        const int r = grid->maxRow();
        grid->setText(r, 1, QStringLiteral("QZZZ"));
        grid->setText(r, 2, inventedName(r));
        grid->setText(r, 3, QStringLiteral("1.250"));
        if (shown) {
            QCoreApplication::processEvents();
        }
        ++added;
        if (added % 256 == 0) {
            // Back to the row count measured, outside the timing.
            faults.pause();
            grid->setMaxRow(rows);
            QCoreApplication::processEvents();
            faults.resume();
        }
    }
    faults.report();
    state.SetItemsProcessed(state.iterations());
}

void GrowByOneRow(benchmark::State& state)
{
    growByOneRow(state, false);
}

void GrowByOneRowShown(benchmark::State& state)
{
    growByOneRow(state, true);
}

} // namespace

BENCHMARK(NameFileOpen)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DataFileShowData)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(NameFileSortByCode)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(NameFileSave)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ColumnResizeStep)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(ColumnBorderHeldStill)
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(GrowByOneRow)->Arg(1000)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrowByOneRowShown)->Arg(1000)->Arg(32000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
