// The name file window's print to PDF, through its own menu item and dialog, of a name file of
// 1,000 and of 32,000 invented securities. The print lays out and draws every row once, so
// 32,000 rows should take a few tens of times as long as 1,000, not hundreds.
#include "benchsupport.h"
#include "data/records.h"
#include "dataeditors/nameform.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The frame the name file window opens in.
class BenchFrame : public platform::Form
{
public:
    BenchFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
};

// Invented codes and names of every length the name file holds.
std::vector<data::NameRecord> inventedSecurities(int count)
{
    static const char* const words[] = {"ARVELO",  "BRINDAX", "CORVANE", "DUSMORE",  "ELKWIRE",
                                        "FOLDARA", "GRENTIX", "HALVORN", "ISKAMBER", "JOTREL"};
    static const char* const kinds[] = {"MINING",       "RESOURCES", "HOLDINGS", "PASTORAL",
                                        "TECHNOLOGIES", "ENERGY",    "GOLD",     "PROPERTY TRUST"};
    std::vector<data::NameRecord> records;
    for (int i = 0; i < count; ++i) {
        data::NameRecord r;
        QString code = QStringLiteral("Q");
        for (int n = i, letters = 0; letters < 4; ++letters, n /= 26) {
            code += QChar(u'A' + n % 26);
        }
        if (i % 9 == 0) {
            code += QStringLiteral("O"); // an option's six letters
        }
        r.Code = code;
        r.RecordType = qint16(i % 50 == 0 ? 2 : 4);
        r.Category = qint16(1 + i % 99);
        r.Name = (QStringLiteral("%1 %2 %3").arg(words[i % 10], kinds[(i / 10) % 8]).arg(i)) +
                 (i % 3 == 0 ? QStringLiteral(" LIMITED") : QString());
        r.OtherDetails = i % 9 == 0 ? QStringLiteral("OPT JUN27 %1").arg(i % 100) : "ORD";
        r.Reserved = 0.05f;
        r.Id = QStringLiteral("S");
        r.IndustryClass = QStringLiteral("%1").arg(i % 120, 3, 10, QLatin1Char('0'));
        r.GicsCode = QStringLiteral("%1").arg(1010 + (i % 24) * 5, 4, 10, QLatin1Char('0'));
        records.push_back(r);
    }
    return records;
}

// A data folder holding the name file, a program folder, and the prints' folder.
struct Installation
{
    QTemporaryDir dir;
    int shown = 0;

    Installation()
    {
        for (const char* sub : {"/data", "/program", "/out"}) {
            QDir().mkpath(dir.path() + sub);
        }
        qputenv("LUMO_PRINTER", "pdf");
        qputenv("LUMO_PRINT_DIR", QFile::encodeName(dir.path() + "/out"));
        frame::Folders& f = frame::folders();
        f.ChtDataPath = dir.path() + "/data/";
        f.SystemPath = dir.path() + "/program/";
        frame::FrameState& state = frame::frameState();
        state.MainInnerWidth = 12000;
        state.MainInnerHeight = 8000;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().CFontSize = QStringLiteral("8");
        frame::pageLayout().Zoom = 100;
        frame::pageLayout().Orient = 1;
        platform::script().setActive(true);
        platform::formInstance<BenchFrame>().show();
    }

    // The name file window showing `count` securities.
    data::NameForm& window(int count)
    {
        data::NameForm& w = data::NameForm::instance();
        if (shown != count) {
            if (w.isLoaded()) {
                w.unload();
            }
            data::rewriteRecords(frame::folders().ChtDataPath + "Names.dat",
                                 inventedSecurities(count));
            w.show();
            shown = count;
        }
        return w;
    }

    void clearPrints()
    {
        QDir out(dir.path() + "/out");
        for (const QString& name : out.entryList(QDir::Files)) {
            out.remove(name);
        }
    }
};

Installation& installation()
{
    static Installation i;
    return i;
}

void BM_NameFilePrint(benchmark::State& state)
{
    Installation& inst = installation();
    data::NameForm& w = inst.window(int(state.range(0)));
    QAction* print = platform::findMenu(w, QStringLiteral("nmPrint"));
    for (auto _ : state) {
        platform::script().answerInput(QStringLiteral("1"), QStringLiteral("Print"));
        platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
        print->trigger();
        state.PauseTiming();
        if (!platform::script().empty()) {
            state.SkipWithError("the print asked nothing or something else");
            break;
        }
        inst.clearPrints();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(w.rowCount());
}
BENCHMARK(BM_NameFilePrint)
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
