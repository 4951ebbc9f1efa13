// The chart road as a user meets it, from the frame's menu to the printed page: the chart
// window follows every size its window and the frame are given, the oscillators draw from the
// shipped settings, and printing leaves the display list to the next chart.
#include "chartsel/chtsel.h"
#include "chartwin/chts.h"
#include "data/current.h"
#include "tools/sampledata.h"
#include "lumofixture.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/printer.h"
#include "print/printmeru.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace lumotest;
using chartwin::Chts;
using platform::MsgAnswer;
using platform::script;

namespace {

class ChartRoad : public LumoTest
{
protected:
    void SetUp() override
    {
        LumoTest::SetUp();
        installed(frame::defaultSettingsFile());
        start();
        data::SampleOptions sample;
        sample.years = 1;
        sample.codes = {QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL"),
                        QStringLiteral("XSM")};
        data::writeSampleData(frame::folders().ChtDataPath, sample);
    }

    void TearDown() override
    {
        painter::chartTarget().printer = nullptr;
        Chts::instance().unload();
        // The chart selection outlives the windows; the next test starts with none.
        painter::chartSelection() = {};
        chartsel::selectionState() = {};
        LumoTest::TearDown();
    }

    QStringList listLines() const
    {
        QStringList lines = QString::fromLatin1(readBytes(data + "TCht.Tmp")).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }
    QString shownCode() const { return data::current().NameRec.Code.trimmed(); }

    // The panes fill the window from side to side and down to the status bar, whatever its
    // size; the display list stays in the window's 640 by 454 units.
    void expectChartFillsTheWindow(const char* when)
    {
        SCOPED_TRACE(when);
        Chts& w = Chts::instance();
        const QWidget* client = w.widget();
        EXPECT_EQ(w.Picture1->x(), 0);
        EXPECT_EQ(w.Picture1->width(), client->width());
        const QWidget* lowest = w.Picture1;
        if (w.Picture2[0]->visible()) {
            EXPECT_EQ(w.Picture2[0]->width(), client->width());
            EXPECT_GT(w.Picture2[0]->y(), w.Picture1->geometry().bottom());
            lowest = w.Picture2[0];
        }
        EXPECT_LE(lowest->geometry().bottom(), w.StatusBar1->y());
        EXPECT_GE(lowest->geometry().bottom(), w.StatusBar1->y() - client->height() / 20);
        const QStringList lines = listLines();
        ASSERT_GT(lines.size(), 20);
        for (const QString& line : lines) {
            const QStringList f = line.split(',');
            if (f.value(0) == QLatin1String("B")) {
                EXPECT_LE(f.value(3).toDouble(), Chts::InnerWidth) << line.toStdString();
                EXPECT_LE(f.value(4).toDouble(), Chts::InnerHeight) << line.toStdString();
            }
        }
    }

    // The chart on show is drawn anew by what `change` does to the windows.
    void expectRedrawnBy(const char* when, const std::function<void()>& change)
    {
        QFile::remove(data + "TCht.Tmp");
        change();
        platform::doEvents();
        EXPECT_TRUE(QFile::exists(data + "TCht.Tmp")) << when;
        expectChartFillsTheWindow(when);
    }
};

TEST_F(ChartRoad, FromTheMenuToThePrintedPageTheChartFollowsItsWindow)
{
    QTemporaryDir out;
    testutil::EnvOverride printDir("LUMO_PRINT_DIR", out.path());
    std::unique_ptr<platform::Printer> printer;
    {
        testutil::EnvOverride backend("LUMO_PRINTER", QStringLiteral("pdf"));
        printer = std::make_unique<platform::Printer>();
        (void)printer->available();
    }

    // File > CHARTS, a code typed, the RSI chosen under the chart, SHOW CHART.
    script().window<chartsel::ChtSel>([&](chartsel::ChtSel& w) {
        painter::chartTarget().printer = printer.get();
        w.Text1->setFocus();
        w.Text1->setText(QStringLiteral("brx"));
        platform::typeKey(w.Text1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        for (int i = 0; i < w.Combo2->listCount(); ++i) {
            if (w.Combo2->list(i) == QLatin1String("RSI")) {
                w.Combo2->setListIndex(i);
            }
        }
        w.OK->press();
    });
    item("mnuChartDisplay")->trigger();
    platform::doEvents();
    Chts& w = Chts::instance();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(shownCode(), QStringLiteral("BRX"));
    // Drawn from the shipped periods, with no complaint about them.
    const QString rsi = QStringLiteral("Relative Strength Index Oscillator ( 14 Period)");
    const QString first = listLines().join('\n');
    EXPECT_TRUE(first.contains(QStringLiteral("BRIXTON HOLDINGS")));
    EXPECT_TRUE(first.contains(rsi));
    EXPECT_TRUE(w.Picture2[0]->visible());
    // It opened on the frame's inner area, not at its larger design size.
    EXPECT_EQ(w.width(), int(frame::frameState().MainInnerWidth));
    EXPECT_EQ(w.height(), int(frame::frameState().MainInnerHeight));
    expectChartFillsTheWindow("shown");

    auto* sub = qobject_cast<QMdiSubWindow*>(w.window());
    ASSERT_TRUE(sub);
    expectRedrawnBy("frame resized", [this] { main().window()->resize(1024, 700); });
    EXPECT_EQ(w.window()->size(), main().mdiArea()->viewport()->size());
    expectRedrawnBy("chart window maximised", [sub] { sub->showMaximized(); });
    expectRedrawnBy("frame resized while the chart window is maximised",
                    [this] { main().window()->resize(900, 640); });
    // Maximised, it has no title bar of its own: the frame's menu bar holds its buttons.
    EXPECT_EQ(sub->widget()->geometry(), sub->rect());
    expectRedrawnBy("chart window restored", [sub] { sub->showNormal(); });
    EXPECT_TRUE(w.Picture2[0]->visible());
    EXPECT_TRUE(listLines().join('\n').contains(rsi));

    // Another oscillator from the menu, drawn at once from the shipped periods.
    platform::dialogLog().clear();
    w.menu(QStringLiteral("cmMacD"))->trigger();
    platform::doEvents();
    for (const platform::DialogRecord& said : platform::dialogLog()) {
        ADD_FAILURE() << said.title.toStdString() << ": " << said.text.toStdString();
    }
    EXPECT_TRUE(listLines().join('\n').contains(QStringLiteral("MACD (  12 /  26 /  9  Period )")));
    expectChartFillsTheWindow("with the menu's oscillator");

    // Print Chart: the page goes to a file the user is told of; the list is not touched, not
    // even by the panes' repaints while the print dialog covered them.
    const QStringList shown = listLines();
    script().window<print::PrintMeru>([](print::PrintMeru& dialog) { dialog.Command1->click(); });
    script().answer(MsgAnswer::OK, QStringLiteral("The chart was printed to the file"));
    w.menu(QStringLiteral("cmPrintChart"))->trigger();
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
    w.Picture1->refresh();
    w.Picture2[0]->refresh();
    platform::doEvents();
    EXPECT_EQ(listLines(), shown);

    // The next chart is recorded again, with the selection's oscillator.
    w.Toolbar1->click(w.Toolbar1->indexOf(QStringLiteral("fwd")));
    platform::doEvents();
    EXPECT_EQ(shownCode(), QStringLiteral("CWL"));
    const QString next = listLines().join('\n');
    EXPECT_TRUE(next.contains(QStringLiteral("COPPERWELL RESOURCES")));
    EXPECT_TRUE(next.contains(rsi));
    EXPECT_FALSE(painter::chartModes().NoPlotFile);
}

} // namespace
