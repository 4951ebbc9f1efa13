// The spreadsheet windows at the record limit, reached through the program's own menus as a user
// reaches them (the argument is the number of rows): File > Open > Name File to the grid painted,
// File > Open > Data File with Show Data to the grid painted, one step of dragging a column's
// width by a pixel in the name file window, the name file window's Sort by Code and Save, and a
// grid grown by one row at a time as a scan lists its matches. Every code and name is invented.
#include "benchsupport.h"

#include "app/startup/logo.h"
#include "app/startup/main.h"
#include "data/records.h"
#include "dataeditors/dataform.h"
#include "dataeditors/entercode.h"
#include "dataeditors/nameform.h"
#include "frame/mainmenus.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// An installed Lumo of the benchmark's own: a Windows folder, a per-user store and a drive root
// with the program's folders in a temporary folder, started once up to the frame.
struct Installation
{
    QTemporaryDir tmp;
    QString root;
    QString program;
    QString data;

    Installation()
    {
        root = tmp.path() + "/root/";
        program = root + "revizid/";
        data = program + "data/";
        QDir().mkpath(data);
        const QString windows = tmp.path() + "/windows/";
        QDir().mkpath(windows);
        qputenv("LUMO_WINDOWS_DIR", QFile::encodeName(windows));
        qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(tmp.path() + "/registry/"));
        qputenv("LUMO_SCREEN", "1024x768");
        qputenv("LUMO_PRINTER", "pdf");
        qputenv("LUMO_PRINT_DIR", QFile::encodeName(tmp.path() + "/print/"));
        platform::setDriveRoot(root);
        platform::clearPathCache();
        write(program + "Tavo32.exe", "MZ");
        write(program + "meruprn.dat", QByteArray("\x01\x00\x00\x00", 4));
        write(windows + "meru.ini", "[MeruDisk]\r\nMeruDrv=" + root.toUtf8() +
                                        "\r\n[MeruPaths]\r\nSystem=" + program.toUtf8() +
                                        "\r\nChtData=" + data.toUtf8() + "\r\n");
        // Every box is answered as its cancel-like default; none is expected.
        platform::script().setActive(true);
        platform::script().onUnscripted = [](const QString& what) {
            std::fprintf(stderr, "unexpected box: %s\n", qPrintable(what));
        };
        frame::StartLumo(QString());
        frame::Logo& logo = frame::Logo::instance();
        if (logo.Timer2) {
            logo.Timer2->tick();
        }
        settle();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
        }
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QAction* item(const char* name) { return frame::Main::instance().menu(QLatin1String(name)); }

    // Closes the window and lets the frame's menus work again, as after a user closes it.
    void close(platform::Form& form)
    {
        form.unload();
        settle();
        frame::EnableMainMenus();
        settle();
    }
};

Installation& lumo()
{
    static Installation installation;
    return installation;
}

// Invented names, each its own, of differing lengths (14 to 35 letters, the file's limit): two
// invented words and a kind of company.
QString inventedName(int i)
{
    static const char* const first[] = {"VAR", "QUEL", "ZAND", "MOR", "TIV", "PEL", "XAN", "BRO"};
    static const char* const second[] = {"NEL", "ORA", "ISTO", "UM", "EX", "ANTHE", "OR", "IQ"};
    static const char* const kind[] = {
        "LIMITED", "RESOURCES",     "HOLDINGS", "GROUP", "TRUST",
        "MINING",  "PROPERTY FUND", "ENERGY",   "NL",    "INVESTMENTS LIMITED"};
    auto word = [](int k) {
        return QString::fromLatin1(first[k % 8]) + QString::fromLatin1(second[(k / 8) % 8]);
    };
    return word(i) + QLatin1Char(' ') + word(i / 64) + QLatin1Char(' ') +
           QString::fromLatin1(kind[(i / 4096) % 10]);
}

void writeNames(int securities)
{
    std::vector<data::NameRecord> names;
    names.reserve(std::size_t(securities));
    for (int i = 0; i < securities; ++i) {
        data::NameRecord r;
        r.Code = QStringLiteral("Q%1").arg(i, 4, 36, QLatin1Char('0')).toUpper();
        r.RecordType = qint16(i % 7 == 0 ? 5 : 4);
        r.Category = qint16(1 + i % 20);
        r.Name = inventedName(i);
        r.OtherDetails = i % 11 == 0 ? QStringLiteral("EX DIV") : QString();
        r.Reserved = 0.05f;
        r.Id = QStringLiteral("S");
        r.IndustryClass = QStringLiteral("%1").arg(100 + i % 80);
        r.GicsCode = QStringLiteral("%1").arg(1010 + i % 50);
        names.push_back(r);
    }
    data::rewriteRecords(lumo().data + "Names.dat", names);
}

// One security, QAAA, whose price file has `days` trading days from 1900 on.
void writePrices(int days)
{
    data::NameRecord name;
    name.Code = QStringLiteral("QAAA");
    name.RecordType = 4;
    name.Category = 1;
    name.Name = QStringLiteral("QUARNEL ORBIT MINING");
    name.Id = QStringLiteral("S");
    data::rewriteRecords(lumo().data + "Names.dat", std::vector<data::NameRecord>{name});
    std::vector<data::PriceRecord> prices;
    prices.reserve(std::size_t(days));
    QDate day(1900, 1, 1);
    for (int i = 0; i < days; ++i) {
        while (day.dayOfWeek() > 5) {
            day = day.addDays(1);
        }
        data::PriceRecord r;
        r.TradeDate = day.toString("yyyyMMdd");
        r.Open = 1.0f + float(i % 97) * 0.05f;
        r.High = r.Open + 0.4f;
        r.Low = r.Open - 0.3f;
        r.Close = r.Open + (i % 2 == 0 ? 0.1f : -0.2f);
        r.Volume = 100000 + (i % 13) * 2500;
        if (i % 500 == 250) {
            r.AdjFactor = 2;
            r.AdjDesc = QStringLiteral("SPLIT 2 FOR 1");
        }
        prices.push_back(r);
        day = day.addDays(1);
    }
    data::rewriteRecords(lumo().data + "QAAA.WDT", prices);
}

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
    for (auto _ : state) {
        data::NameForm& form = openNameFile();
        state.PauseTiming();
        if (form.SS1->maxRow() != rows) {
            state.SkipWithError("the name file window did not show every security");
        }
        lumo().close(form);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void DataFileShowData(benchmark::State& state)
{
    const int rows = int(state.range(0));
    lumo();
    writePrices(rows);
    for (auto _ : state) {
        lumo().item("mnuViewData")->trigger();
        QCoreApplication::processEvents();
        data::EnterCode& codes = data::EnterCode::instance();
        codes.Command1->press();
        QCoreApplication::processEvents();
        data::DataForm& form = data::DataForm::instance();
        benchmark::DoNotOptimize(form.widget()->grab());
        state.PauseTiming();
        if (form.SS1->maxRow() != rows) {
            state.SkipWithError("the data file window did not show every record");
        }
        lumo().close(form);
        if (codes.isLoaded()) {
            lumo().close(codes);
        }
        state.ResumeTiming();
    }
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
    for (auto _ : state) {
        header->resizeSection(column, width + (step++ % 2 == 0 ? -1 : 0));
        grid->viewport()->repaint();
        header->viewport()->repaint();
    }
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
    for (auto _ : state) {
        command->trigger();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.widget()->grab());
        state.PauseTiming();
        if (form.SS1->maxRow() != rows) {
            state.SkipWithError("the name file window lost rows");
        }
        state.ResumeTiming();
    }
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
            state.PauseTiming();
            grid->setMaxRow(rows);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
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
BENCHMARK(GrowByOneRow)->Arg(1000)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrowByOneRowShown)->Arg(1000)->Arg(32000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
