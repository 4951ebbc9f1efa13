// The windows that show chart lists and codes in list boxes, opened through the frame's menus as
// a user opens them, over a name file of 32,000 invented securities and ten chart lists of 500
// or 16,000 entries each (the argument), every list in ascending code order as the chart list
// windows save one: Edit > Chart List Utilities to the window painted with list A on its left
// ([SubLists] Last 0), and Edit > Edit Chart Lists to the window painted with list A beside every
// code of the name file. File > Open > Data File to the code selection window painted with every
// code of the name file (its list box unsorted) stands beside them at 32,000 codes.
//
// What the user then does with a list of 500 or 16,000 entries (the argument), over a name file of
// twice as many invented securities, list A the first half and list B the other: in Chart List
// Utilities, with B on the right and every entry of A selected, Copy " --->", Move " --->", and
// Delete All Items of A, and the close's save of both lists once half of each has been moved to
// the other (items: the entries of one list); in Edit Chart Lists, with every entry of A selected,
// Delete Selected Item/s, and Delete All Items; and the two roads by which codes are added to a
// list: a hundred codes of the name file's list added one at a time with "< Add" in Edit Chart
// Lists, and a text file of the list's size copied in with " --->" in the import window. Each times
// the user's action and the paint after it; setting up the selection and putting the lists back are
// left out. Items are the entries the action works on (the codes added, for "< Add"), so that the
// cost of one entry at 16,000 stands beside its cost at 500.
//
// Times are wall-clock beside the processor time of the whole process; beside them stand the page
// faults of what was timed, and the opening lines give the machine's cost of one
// (benchsupport::PageFaults). The first open in a freshly started Lumo is in firstopen_bench.
#include "benchsupport.h"
#include "lumoinstallation.h"

#include "data/chartlists.h"
#include "dataeditors/chartlisteditor.h"
#include "dataeditors/chartlistimport.h"
#include "dataeditors/chartlistutilities.h"
#include "dataeditors/entercode.h"
#include "frame/settings.h"
#include "platform/ui/sendkeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSet>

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

// The name file of 2 x `entries` securities, list A the first `entries` of them and list B the
// others, each in ascending code order; list A the one chosen last, so that both windows open on
// it. With `textFile`, the codes of list B also stand one a line in "codes.txt" in the data
// folder, for the import window.
void writeHalves(int entries, bool textFile = false)
{
    lumo();
    lumoinstallation::writeNames(lumo().data, 2 * entries);
    const auto codes = [](int first, int count) {
        QStringList all;
        for (int i = first; i < first + count; ++i) {
            all.append(lumoinstallation::inventedCode(i));
        }
        return all;
    };
    data::writeChartListCodes(data::chartListFileName(QLatin1Char('A')), codes(0, entries));
    data::writeChartListCodes(data::chartListFileName(QLatin1Char('B')), codes(entries, entries));
    if (textFile) {
        lumoinstallation::write(lumo().data + "codes.txt",
                                codes(entries, entries).join(QStringLiteral("\r\n")).toLatin1());
    }
    qint16 written = 0;
    frame::WriteIni(QStringLiteral("SubLists"), QStringLiteral("Last"), QStringLiteral("0"),
                    written);
}

// Every entry of `box` selected as a user selects them: a click on its first row, then
// Shift+End, which leaves the focus on the last.
void selectAll(platform::ListBox& box)
{
    box.setFocus();
    box.setListIndex(0);
    platform::typeKey(&box, Qt::Key_End, Qt::ShiftModifier);
}

// The paint the user sees after an action.
void paint(platform::Form& form)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(form.widget()->grab());
}

// Times the user's action `act` (with the paint after it) at each iteration, `items` entries
// each time: `prepare` before it and `restore` after it stand outside the timing, and so does
// `shortfall`, the error when the action did not do all it should (empty when it did).
template <typename Prepare, typename Act, typename Shortfall, typename Restore>
void timeEach(benchmark::State& state, int items, Prepare prepare, Act act, Shortfall shortfall,
              Restore restore)
{
    benchsupport::FaultTally faults(state);
    for (auto _ : state) {
        faults.pause();
        prepare();
        faults.resume();
        act();
        faults.pause();
        if (const char* error = shortfall()) {
            state.SkipWithError(error);
            break;
        }
        restore();
        faults.resume();
    }
    faults.report();
    state.SetItemsProcessed(state.iterations() * items);
}

// Chooses position `position` of `picker` again, through another one (`other`), so that the
// list there is read from its file once more; no question is asked on the way.
void chooseAgain(platform::ComboBox& picker, int position, int other)
{
    picker.setListIndex(other);
    picker.setListIndex(position);
}

// Chart List Utilities on list A (left) and list B (right) of `entries` each, with the left side
// the one the popup menu acts on.
data::SubList2& utilitiesOnHalves(int entries)
{
    writeHalves(entries);
    lumo().item("mnuListsUte")->trigger();
    data::SubList2& w = data::SubList2::instance();
    w.Combo1[1]->setListIndex(1);
    chooseAgain(*w.Combo1[0], 0, 2);
    QCoreApplication::processEvents();
    return w;
}

// Puts both sides back as they were read, the left side the current one.
void restoreHalves(data::SubList2& w)
{
    chooseAgain(*w.Combo1[1], 1, 2);
    chooseAgain(*w.Combo1[0], 0, 3);
    QCoreApplication::processEvents();
}

// Every entry of A selected, then the button Command1(`button`) pressed.
void utilitiesCopyOrMove(benchmark::State& state, int button)
{
    const int entries = int(state.range(0));
    data::SubList2& w = utilitiesOnHalves(entries);
    const bool move = button == 0;
    timeEach(
        state, entries, [&] { selectAll(*w.List1[0]); },
        [&] {
            w.Command1[button]->press();
            paint(w);
        },
        [&]() -> const char* {
            return w.List1[1]->listCount() != 2 * entries ||
                           w.List1[0]->listCount() != (move ? 0 : entries)
                       ? "the entries did not reach the other list"
                       : nullptr;
        },
        [&] { restoreHalves(w); });
    lumo().close(w);
}

void ChartListUtilitiesCopy(benchmark::State& state)
{
    utilitiesCopyOrMove(state, 2);
}

void ChartListUtilitiesMove(benchmark::State& state)
{
    utilitiesCopyOrMove(state, 0);
}

// Selects the entries of `box` whose codes are in `codes`, and only those, in one step: row by
// row the selection of thousands would cost the square of them, which is no part of what is timed.
void selectCodes(platform::ListBox& box, const QSet<QString>& codes)
{
    QItemSelection selection;
    int runFrom = -1;
    for (int row = 0; row <= box.listCount(); ++row) {
        const bool chosen = row < box.listCount() && codes.contains(box.list(row));
        if (chosen && runFrom < 0) {
            runFrom = row;
        } else if (!chosen && runFrom >= 0) {
            selection.append(QItemSelectionRange(box.model()->index(runFrom, 0),
                                                 box.model()->index(row - 1, 0)));
            runFrom = -1;
        }
    }
    box.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Codes moved both ways, half of A's entries to B and half of B's own to A, then the window
// closed and both lists saved: each list is written first with what it took, still holding what
// it gave, then as it is shown.
void ChartListUtilitiesSaveExchange(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const auto half = [entries](int first) {
        QSet<QString> codes;
        for (int i = first; i < first + entries / 2; ++i) {
            codes.insert(lumoinstallation::inventedCode(i));
        }
        return codes;
    };
    const QSet<QString> fromA = half(0);
    const QSet<QString> fromB = half(entries);
    data::SubList2* w = nullptr;
    timeEach(
        state, entries,
        [&] {
            w = &utilitiesOnHalves(entries);
            selectCodes(*w->List1[0], fromA);
            w->Command1[0]->press();
            selectCodes(*w->List1[1], fromB);
            w->Command1[1]->press();
            platform::script().answer(platform::MsgAnswer::Yes);
            platform::script().answer(platform::MsgAnswer::Yes);
        },
        [&] { w->unload(); },
        [&]() -> const char* {
            return w->isLoaded() ||
                           data::readChartListCodes(data::chartListFileName(QLatin1Char('A')))
                                   .size() != entries
                       ? "the lists were not saved"
                       : nullptr;
        },
        [] {});
}

void ChartListUtilitiesDeleteAll(benchmark::State& state)
{
    const int entries = int(state.range(0));
    data::SubList2& w = utilitiesOnHalves(entries);
    timeEach(
        state, entries, [] { platform::script().answer(platform::MsgAnswer::Yes); },
        [&] {
            w.SlmnuDAI->trigger();
            paint(w);
        },
        [&]() -> const char* {
            return w.List1[0]->listCount() != 0 || w.List1[1]->listCount() != entries
                       ? "list A was not emptied"
                       : nullptr;
        },
        [&] { restoreHalves(w); });
    lumo().close(w);
}

// Edit Chart Lists on list A of `entries`.
data::SubList& editorOnHalves(int entries)
{
    writeHalves(entries);
    lumo().item("mnuLists")->trigger();
    QCoreApplication::processEvents();
    return data::SubList::instance();
}

// Reads list A again, its changes let go.
void restoreListA(data::SubList& w)
{
    platform::script().answer(platform::MsgAnswer::No);
    chooseAgain(*w.Combo1, 0, 1);
    QCoreApplication::processEvents();
}

void ChartListEditorDeleteSelected(benchmark::State& state)
{
    const int entries = int(state.range(0));
    data::SubList& w = editorOnHalves(entries);
    timeEach(
        state, entries, [&] { selectAll(*w.List1); },
        [&] {
            w.slmnuDel->trigger();
            paint(w);
        },
        [&]() -> const char* {
            return w.List1->listCount() != 0 ? "not every selected entry was deleted" : nullptr;
        },
        [&] { restoreListA(w); });
    lumo().close(w);
}

void ChartListEditorDeleteAll(benchmark::State& state)
{
    const int entries = int(state.range(0));
    data::SubList& w = editorOnHalves(entries);
    timeEach(
        state, entries, [] { platform::script().answer(platform::MsgAnswer::Yes); },
        [&] {
            w.SlmnuDAI->trigger();
            paint(w);
        },
        [&]() -> const char* {
            return w.List1->listCount() != 0 ? "list A was not emptied" : nullptr;
        },
        [&] { restoreListA(w); });
    lumo().close(w);
}

// A hundred codes of list B, every fifth, each chosen in the name file's list and added with
// "< Add", each followed by its paint. They stand as far apart at either size, so the name file's
// list scrolls as often from one to the next: spread over all of list B they would be a screen
// apart only at 16,000, and every choice there would repaint the whole list.
void ChartListEditorAdd(benchmark::State& state)
{
    constexpr int Added = 100;
    const int entries = int(state.range(0));
    data::SubList& w = editorOnHalves(entries);
    std::vector<int> rows;
    for (int k = 0; k < Added; ++k) {
        // The name file's list holds the codes in the order writeNames gave them.
        const int row = entries + k * 5;
        if (w.List2->list(row) != lumoinstallation::inventedCode(row)) {
            state.SkipWithError("the name file's list is not in code order");
        }
        rows.push_back(row);
    }
    timeEach(
        state, Added, [] {},
        [&] {
            for (int row : rows) {
                w.List2->setListIndex(row);
                w.Command4->press();
                paint(w);
            }
        },
        [&]() -> const char* {
            return w.List1->listCount() != entries + Added ? "not every code was added" : nullptr;
        },
        [&] { restoreListA(w); });
    lumo().close(w);
}

// The text file of list B's codes copied into list A with " --->".
void ChartListImportCopy(benchmark::State& state)
{
    const int entries = int(state.range(0));
    writeHalves(entries, true);
    QAction* command = lumo().item("mnImpTxtCds");
    // The frame keeps the item hidden; it opens its window all the same.
    command->setVisible(true);
    command->setEnabled(true);
    command->trigger();
    command->setVisible(false);
    data::SubList3& w = data::SubList3::instance();
    QCoreApplication::processEvents();
    for (int i = 0; i < w.File1->listCount(); ++i) {
        if (w.File1->list(i) == QLatin1String("codes.txt")) {
            w.File1->setListIndex(i);
        }
    }
    if (w.List1[1]->listCount() != entries) {
        state.SkipWithError("the text file's codes were not read");
    }
    timeEach(
        state, entries, [] {},
        [&] {
            w.Command1[2]->press();
            paint(w);
        },
        [&]() -> const char* {
            return w.List1[0]->listCount() != 2 * entries ? "the codes did not reach the list"
                                                          : nullptr;
        },
        [&] {
            chooseAgain(*w.Combo1[0], 0, 1);
            QCoreApplication::processEvents();
        });
    if (w.changed()) {
        platform::script().answer(platform::MsgAnswer::No);
    }
    lumo().close(w);
}

// One action per iteration, at 16,000 entries a few of them in a second once each entry costs
// what it costs at 500.
void actions(benchmark::internal::Benchmark* b)
{
    b->Arg(500)->Arg(16000);
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(1.0);
}

} // namespace

BENCHMARK(ChartListUtilitiesOpen)->Arg(500)->Arg(16000)->Apply(opens);
BENCHMARK(ChartListEditorOpen)->Arg(500)->Arg(16000)->Apply(opens);
BENCHMARK(CodeSelectionOpen)->Apply(opens);
BENCHMARK(ChartListUtilitiesCopy)->Apply(actions);
BENCHMARK(ChartListUtilitiesMove)->Apply(actions);
BENCHMARK(ChartListUtilitiesDeleteAll)->Apply(actions);
BENCHMARK(ChartListUtilitiesSaveExchange)->Apply(actions);
BENCHMARK(ChartListEditorDeleteSelected)->Apply(actions);
BENCHMARK(ChartListEditorDeleteAll)->Apply(actions);
BENCHMARK(ChartListEditorAdd)->Apply(actions);
BENCHMARK(ChartListImportCopy)->Apply(actions);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
