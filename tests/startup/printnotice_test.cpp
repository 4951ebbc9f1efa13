// Every print that becomes a file tells the user where it is: each window's print, reached from
// its menu or button, names the file by its full path in one message, and the file is there.
#include "chartsel/chtsel.h"
#include "chartwin/chts.h"
#include "dataeditors/dataform.h"
#include "dataeditors/entercode.h"
#include "dataeditors/nameform.h"
#include "lumofixture.h"
#include "maint/datastat.h"
#include "markets/statistics.h"
#include "painter/chartselection.h"
#include "platform/ui/printer.h"
#include "print/printmeru.h"
#include "refdatawindows/classlists.h"
#include "scans/volumescanwindow.h"
#include "snapshots/chtsnap.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace lumotest;
using platform::MsgAnswer;
using platform::script;

namespace {

// Queues a handler that presses Command1 once the print dialog opens. It must be queued before the
// print is triggered, and before the notice's answer, since the script is taken in order.
void pressPrintInTheDialog()
{
    script().window<print::PrintMeru>([](print::PrintMeru& d) { d.Command1->press(); });
}

// The message that names the file, answered as the user does; queued last of a print's boxes.
void toldOfTheFile()
{
    // The test later requires the script to be empty. A print that never shows this box leaves the
    // answer unused and fails there.
    script().answer(MsgAnswer::OK, platform::PrintedToFileText);
}

// `name` labels the road in SCOPED_TRACE, so a failure says which window's print it was.
struct PrintRoad
{
    const char* name;
    // Opens the window as the user does and prints from it, its dialogs answered.
    std::function<void()> print;
};

// A missing item is recorded as a failure that names it.
QAction* windowItem(platform::Form& window, const char* name)
{
    QAction* action = platform::findMenu(window, QLatin1String(name));
    EXPECT_TRUE(action) << name;
    return action;
}

// SetUp writes ACM, BRX and CWL as sample securities; the roads chart ACM, look up BRX and list
// ACM.
class PrintNotice : public LumoTest
{
protected:
    void SetUp() override
    {
        LumoTest::SetUp();
        installed(frame::defaultSettingsFile());
        start();
        writeSample({QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL")});
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : main().mdiArea()->subWindowList()) {
            if (auto* form = qobject_cast<platform::Form*>(sub->widget())) {
                form->unload();
            }
        }
        // These selections are global and outlive the unloaded windows, so they are reset to keep
        // one test's choice from reaching the next.
        painter::chartSelection() = {};
        chartsel::selectionState() = {};
        LumoTest::TearDown();
    }

    // Lists only files that end in .pdf, sorted by name, from the print folder.
    QStringList pdfs() const
    {
        return QDir(prints.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    std::vector<PrintRoad> roads();

    // `prints` is declared before `printDir`, so the temporary folder exists before LUMO_PRINT_DIR
    // is set to its path. Members are built in declaration order.
    QTemporaryDir prints;
    EnvOverride printDir{"LUMO_PRINT_DIR", prints.path()};
};

std::vector<PrintRoad> PrintNotice::roads()
{
    return {
        {"the chart window's File > Print Chart",
         [this] {
             showChartOf(QStringLiteral("acm"));
             pressPrintInTheDialog();
             toldOfTheFile();
             chartwin::Chts::instance().menu(QStringLiteral("cmPrintChart"))->trigger();
         }},
        {"Market Statistics' File > Print",
         [this] {
             // As in the market tests, mnStats is enabled before it is triggered.
             QAction* stats = item("mnStats");
             stats->setEnabled(true);
             stats->trigger();
             toldOfTheFile();
             windowItem(markets::Statistics::instance(), "nmPrint")->trigger();
         }},
        {"the name file window's File > Print",
         [this] {
             item("mnuViewNames")->trigger();
             // Answers the input box whose prompt holds "Print on" with "1" before the print asks.
             script().answerInput(QStringLiteral("1"), QStringLiteral("Print on"));
             toldOfTheFile();
             windowItem(data::NameForm::instance(), "nmPrint")->trigger();
         }},
        {"the data file window's File > Print",
         [this] {
             item("mnuViewData")->trigger();
             data::EnterCode& codes = data::EnterCode::instance();
             codes.GetCode->setText(QStringLiteral("BRX"));
             codes.Command1->press();
             // Lets the data window open after the code is entered, so that its print item can
             // then be found.
             platform::doEvents();
             pressPrintInTheDialog();
             toldOfTheFile();
             windowItem(data::DataForm::instance(), "nmPrint")->trigger();
         }},
        {"the industry classifications' Print",
         [this] {
             item("nmIndCl")->trigger();
             toldOfTheFile();
             windowItem(refdata::IndClass::instance(), "icPrint")->trigger();
         }},
        {"Chart Scan 2's Print",
         [this] {
             item("mnuChartScan2")->trigger();
             scans::ChtScan2& scan = scans::ChtScan2::instance();
             // The list is given a line, so the print has something to print.
             scan.List1->addItem(QStringLiteral("ACM    ACME MINING"));
             pressPrintInTheDialog();
             toldOfTheFile();
             scan.Command3->press();
         }},
        {"the data check's Print Messages List",
         [] {
             maint::DataStat& check = maint::DataStat::instance();
             check.show();
             // The list is given a message line, so the print has something to print.
             check.List1->addItem(QStringLiteral("ACM  no trading for 30 days"));
             pressPrintInTheDialog();
             toldOfTheFile();
             check.Command2->press();
         }},
        {"the snapshot's Print",
         [] {
             snapshots::ChtSnap& snap = snapshots::ChtSnap::instance();
             snap.show();
             pressPrintInTheDialog();
             toldOfTheFile();
             windowItem(snap, "csPnt")->trigger();
         }},
    };
}

TEST_F(PrintNotice, EveryPrintToAFileNamesTheFileOnceByItsFullPath)
{
    // All roads run in one started program, so files from earlier roads stay in the folder.
    for (const PrintRoad& road : roads()) {
        SCOPED_TRACE(road.name);
        // Files from earlier roads are excluded by taking the listing before and after. For
        // example, before {a.pdf}, after {a.pdf, b.pdf}, gives made {b.pdf}.
        const QStringList before = pdfs();
        platform::dialogLog().clear();
        road.print();
        platform::doEvents();
        // An empty script means every queued dialog answer was used. Clearing it keeps leftovers
        // from answering the next road's boxes.
        EXPECT_TRUE(script().empty()) << "the print said nothing of its file";
        script().clear();

        QStringList made = pdfs();
        for (const QString& name : before) {
            made.removeAll(name);
        }
        ASSERT_EQ(made.size(), 1);
        const QString path = QDir(prints.path()).absoluteFilePath(made.first());
        int notices = 0;
        for (const platform::DialogRecord& said : platform::dialogLog()) {
            // The notice is matched by the first 20 characters of the text, since the full text
            // has the path appended.
            if (said.kind == QLatin1String("msgbox") &&
                said.text.startsWith(platform::PrintedToFileText.left(20))) {
                ++notices;
                EXPECT_EQ(said.title, platform::PrintedToFileTitle);
                // The text must be exactly the notice text followed directly by the absolute path
                // of the one new file.
                EXPECT_EQ(said.text, platform::PrintedToFileText + path);
                // The line after the first newline must be an absolute path, not a bare file name.
                EXPECT_TRUE(QFileInfo(said.text.section(u'\n', 1)).isAbsolute());
            }
        }
        EXPECT_EQ(notices, 1);
        // The file must exist with some content, not just a name in the message.
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
}

} // namespace
