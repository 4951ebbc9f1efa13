// The chart road as a user meets it, from the frame's menu to the printed page: the chart
// window follows every size its window and the frame are given, the oscillators draw from the
// shipped settings, and printing leaves the display list to the next chart.
#include "chartsel/chtsel.h"
#include "chartsettings/secondchart.h"
#include "chartwin/chartdialogs.h"
#include "chartwin/chts.h"
#include "chartwin/savemeru.h"
#include "data/current.h"
#include "frame/chartsettings.h"
#include "lumofixture.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/printer.h"
#include "platform/values.h"
#include "print/page.h"
#include "print/printmeru.h"
#include "refdatawindows/stockinf.h"
#include "support/pdfprinter.h"
#include "support/textfit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include <cmath>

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
        writeSample({QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL"),
                     QStringLiteral("XSM")});
    }

    void TearDown() override
    {
        painter::chartTarget().printer = nullptr;
        print::Page::instance().unload();
        print::Page::usePrinter(nullptr);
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

    // File > CHARTS, then SHOW CHART on the selection's first security.
    void showFirstChart()
    {
        script().window<chartsel::ChtSel>([](chartsel::ChtSel& w) { w.OK->press(); });
        item("mnuChartDisplay")->trigger();
        platform::doEvents();
    }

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
    const std::unique_ptr<platform::Printer> printer = testutil::pdfPrinter();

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

    // Print Chart: the trendline tool armed is put away, the page goes to a file the user is
    // told of, and the list is not touched, not even by the panes' repaints while the print
    // dialog covered them.
    const QStringList shown = listLines();
    const int trendline = w.Toolbar1->indexOf(QStringLiteral("tline"));
    w.Toolbar1->click(trendline);
    ASSERT_EQ(w.Tools.LineTool, 1);
    script().window<print::PrintMeru>([](print::PrintMeru& dialog) { dialog.Command1->click(); });
    script().answer(MsgAnswer::OK, platform::PrintedToFileText);
    w.menu(QStringLiteral("cmPrintChart"))->trigger();
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
    EXPECT_EQ(w.Tools.LineTool, 0);
    EXPECT_FALSE(w.Toolbar1->buttonPressed(trendline));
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

TEST_F(ChartRoad, PageSetupPutsTheToolAwayAndLeavesTheListToTheNextChart)
{
    const std::unique_ptr<platform::Printer> printer = testutil::pdfPrinter();
    print::Page::usePrinter(printer.get());
    showFirstChart();
    Chts& w = Chts::instance();
    print::Page& page = print::Page::instance();
    QAction* setup = w.menu(QStringLiteral("cmPageSetup"));
    EXPECT_EQ(setup->shortcut(), QKeySequence(Qt::Key_F12));

    // Each tool armed from its button, then Page Setup from the menu or by its key.
    const struct
    {
        const char* button;
        qint16 action;
        bool byKey;
    } cases[] = {{"tline", 7, false}, {"sZoom", 10, true}, {"grid", 8, false}, {"tline", 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.byKey ? " then F12" : " then the menu"));
        const int button = w.Toolbar1->indexOf(QLatin1String(c.button));
        w.Toolbar1->click(button);
        platform::doEvents();
        ASSERT_EQ(painter::chartModes().ActionCode, c.action);
        ASSERT_TRUE(w.Toolbar1->buttonPressed(button));
        const QStringList shown = listLines();

        if (c.byKey) {
            EXPECT_TRUE(platform::typeKey(main().window(), Qt::Key_F12));
        } else {
            setup->trigger();
        }
        // Back at once, with the page window open beside the chart.
        ASSERT_TRUE(page.isLoaded());
        EXPECT_TRUE(page.window()->isVisible());
        EXPECT_FALSE(page.isModal());
        EXPECT_EQ(painter::chartModes().ActionCode, 0);
        EXPECT_FALSE(w.Toolbar1->buttonPressed(button));
        EXPECT_EQ(w.Tools.LineTool, 0);
        EXPECT_EQ(w.Tool.ZoomTool, 0);
        EXPECT_EQ(w.Tool.GridMode, 0);
        EXPECT_TRUE(painter::chartModes().NoPlotFile);

        // The chart repainted while the page is set up is drawn again, and its list stays
        // as the chart on show left it.
        w.Picture1->setRecording(true);
        w.Picture1->refresh();
        w.Picture2[0]->refresh();
        platform::doEvents();
        EXPECT_GT(w.Picture1->recordedLog().size(), 20);
        w.Picture1->setRecording(false);
        EXPECT_EQ(listLines(), shown);
        EXPECT_TRUE(page.unload());
    }

    // The next chart is recorded again.
    w.Toolbar1->click(w.Toolbar1->indexOf(QStringLiteral("fwd")));
    platform::doEvents();
    EXPECT_EQ(shownCode(), QStringLiteral("BRX"));
    EXPECT_FALSE(painter::chartModes().NoPlotFile);
    EXPECT_TRUE(listLines().join('\n').contains(QStringLiteral("BRIXTON HOLDINGS")));
}

TEST_F(ChartRoad, TheChartWindowFillsTheFrameAfterEachResizeAWindowManagerMakes)
{
    showFirstChart();
    Chts& w = Chts::instance();
    ASSERT_EQ(w.windowState(), 0);
    QWidget* frameWindow = main().window();
    QMdiArea* area = main().mdiArea();
    // As the window system does it: the frame takes its new shape, and the events follow.
    const auto after = [&](const char* change, const std::function<void()>& resize) {
        SCOPED_TRACE(change);
        resize();
        for (int i = 0; i < 4; ++i) {
            platform::doEvents();
        }
        EXPECT_EQ(w.window()->size(), area->viewport()->size());
        EXPECT_EQ(area->viewport()->size(), area->size()) << "a scroll bar is left";
        EXPECT_EQ(w.width(), int(frame::frameState().MainInnerWidth));
        EXPECT_EQ(w.height(), int(frame::frameState().MainInnerHeight));
        expectChartFillsTheWindow(change);
    };
    after("maximised", [&] { frameWindow->showMaximized(); });
    after("restored", [&] { frameWindow->showNormal(); });
    after("made smaller", [&] { frameWindow->resize(frameWindow->size() - QSize(120, 80)); });
    after("made larger", [&] { frameWindow->resize(frameWindow->size() + QSize(200, 150)); });
}

TEST_F(ChartRoad, EveryTextOfTheChartWindowShowsWholeAndTheFloatingControlsStandClear)
{
    // A first start: no place stored for the floating controls, the oscillator toolbar on.
    securityDetailsOfAcm();
    qint16 written = 0;
    frame::WriteIni(frame::ChartsSection, frame::ChartsKey::TB2, QStringLiteral("True"), written);
    showFirstChart();
    Chts& w = Chts::instance();
    ASSERT_TRUE(w.Frame2->isVisible());
    // The frame at its first size, then maximised on a 1024 by 768 and a 1600 by 1000 screen.
    for (const QSize size : {main().window()->size(), QSize(1024, 740), QSize(1600, 970)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        main().window()->resize(size);
        for (int i = 0; i < 4; ++i) {
            platform::doEvents();
        }
        w.showDateLimit(true);
        const QWidget* client = w.widget();

        // A code of six of the widest letters, and the widest price the read-out shows.
        w.Text2->setText(QStringLiteral("WWWWWW"));
        w.Text1->setText(QStringLiteral("88888.888"));
        EXPECT_EQ(testsupport::cutTexts(client), QStringList());
        EXPECT_TRUE(w.StatusBar1->panelText(3).startsWith(QStringLiteral("Issued  412,000,000")));
        // Nor does the window's edge cut a status panel or a button.
        for (const QWidget* control : client->findChildren<QWidget*>()) {
            if (control->isVisibleTo(client) && (qobject_cast<const QLabel*>(control) ||
                                                 qobject_cast<const QAbstractButton*>(control))) {
                const QRect shown(control->mapTo(client, QPoint(0, 0)), control->size());
                EXPECT_TRUE(client->rect().contains(shown)) << control->objectName().toStdString();
                EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                    << control->objectName().toStdString();
            }
        }

        // The floating controls, and the price read-out, stand under the chart's heading (its
        // code, name and title lines) and left of the price axis.
        const painter::PainterState& s = painter::painterState();
        platform::PictureBox& pane = *w.Picture1;
        const double perUnitX = pane.width() / pane.scaleWidth();
        const double perUnitY = pane.height() / pane.scaleHeight();
        pane.setFontName(frame::chartDefaults().CFont);
        pane.setFontSize(platform::Val(frame::chartDefaults().CFontSize));
        const double titleBottom = s.PaneTop - 18 + pane.textHeight(QStringLiteral("DAILY"));
        const int headingBottom = pane.y() + int(std::ceil(titleBottom * perUnitY));
        const int axisLeft = pane.x() + int(s.PaneRight * perUnitX);
        for (const QWidget* floating :
             {static_cast<QWidget*>(w.Text2.data()), static_cast<QWidget*>(w.Frame2.data()),
              static_cast<QWidget*>(w.Frame1.data()), static_cast<QWidget*>(w.Text1.data())}) {
            SCOPED_TRACE(floating->objectName().toStdString());
            EXPECT_TRUE(floating->isVisible());
            EXPECT_GE(floating->y(), headingBottom);
            EXPECT_LE(floating->geometry().right(), axisLeft);
        }
        // Both shown with every chart under a date limit, neither hides the other.
        EXPECT_FALSE(w.Frame1->geometry().intersects(w.Text1->geometry()));
    }
}

TEST_F(ChartRoad, InAFrameNarrowerThanTheToolbarItsLastButtonsAreChosenFromTheOverflowButton)
{
    showFirstChart();
    Chts& w = Chts::instance();
    main().window()->resize(520, 600);
    for (int i = 0; i < 4; ++i) {
        platform::doEvents();
    }
    QToolButton* more = w.Toolbar1->overflowButton();
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible());
    // Nothing of the toolbar lies past the window's edge.
    const QWidget* client = w.widget();
    for (const QAbstractButton* button : w.Toolbar1->findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            const QRect shown(button->mapTo(client, QPoint(0, 0)), button->size());
            EXPECT_TRUE(client->rect().contains(shown)) << button->text().toStdString();
        }
    }
    const auto choose = [more](const QString& text) {
        emit more->menu()->aboutToShow();
        for (QAction* action : more->menu()->actions()) {
            if (action->text() == text) {
                action->trigger();
                platform::doEvents();
                return true;
            }
        }
        return false;
    };
    // The day count and the zoom clip, out of sight on the row, are there in its menu and do
    // what their buttons do.
    ASSERT_TRUE(choose(QStringLiteral("Days")));
    EXPECT_TRUE(w.Toolbar1->buttonPressed(w.Toolbar1->indexOf(QStringLiteral("sDayCount"))));
    ASSERT_TRUE(choose(QStringLiteral("Clip")));
    EXPECT_EQ(w.Flags.ClipState, 1);
    // Back at a width for the whole row, every button is on it again.
    main().window()->resize(1600, 970);
    platform::doEvents();
    EXPECT_FALSE(more->isVisible());
    EXPECT_TRUE(w.Command1->isVisible());
}

TEST_F(ChartRoad, EveryWindowTheChartWindowOpensHasItsOpener)
{
    showFirstChart();
    ASSERT_TRUE(Chts::instance().isLoaded());
    for (std::size_t d = 0; d < chartwin::ChartDialogCount; ++d) {
        EXPECT_TRUE(chartwin::chartDialog(chartwin::ChartDialog(d))) << "window " << d;
    }
}

TEST_F(ChartRoad, ShowStockDetailsShowsTheChartsSecurityBesideTheChart)
{
    securityDetailsOfAcm();
    showFirstChart();
    Chts& w = Chts::instance();
    ASSERT_EQ(shownCode(), QStringLiteral("ACM"));
    QAction* details = w.menu(QStringLiteral("cmStkDetails"));
    ASSERT_TRUE(details->isEnabled());
    EXPECT_EQ(details->shortcut(), QKeySequence(Qt::Key_F11));

    // Shown without waiting: the command returns with the window open beside the chart.
    details->trigger();
    platform::doEvents();
    refdata::StockInf& info = refdata::StockInf::instance();
    ASSERT_TRUE(info.isLoaded());
    EXPECT_TRUE(info.window()->isVisible());
    EXPECT_EQ(frame::frameState().CallerCode, refdata::StockInfFromChartCode);
    EXPECT_EQ(info.Text1->text(), QStringLiteral("ACM"));
    platform::ListView* list = info.ListView1;
    ASSERT_EQ(list->itemCount(), 38);
    EXPECT_EQ(list->subItemText(2), QStringLiteral("ACME MINING LTD"));
    EXPECT_EQ(list->subItemText(10), QStringLiteral("412,000,000"));

    // A code the details do not hold.
    info.Text1->setText(QStringLiteral("xsm"));
    platform::typeKey(info.Text1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_EQ(list->itemCount(), 1);
    EXPECT_EQ(list->itemText(1), QStringLiteral("NO DATA FOR XSM"));

    // Closing keeps the column widths for the next opening and draws the chart again.
    list->setColumnWidthTwips(1, 2400);
    list->setColumnWidthTwips(2, 1800);
    QFile::remove(data + "TCht.Tmp");
    info.unload();
    platform::doEvents();
    EXPECT_EQ(frame::frameState().CallerCode, 0);
    EXPECT_TRUE(QFile::exists(data + "TCht.Tmp"));
    const QString layout = QString::fromLatin1(
        readBytes(frame::folders().DLSystemPath + QStringLiteral("LVCols.txt")));
    EXPECT_TRUE(layout.endsWith(QStringLiteral(" 2400 \r\n 1800 \r\n"))) << layout.toStdString();
    details->trigger();
    platform::doEvents();
    ASSERT_TRUE(info.isLoaded());
    EXPECT_EQ(info.ListView1->columnWidthTwips(1), 2400);
    EXPECT_EQ(info.ListView1->columnWidthTwips(2), 1800);
    info.unload();
}

} // namespace

namespace {

// The details panels of the status bar: issued capital, price/earnings ratio and yield.
QStringList detailsPanels(const Chts& w)
{
    QStringList panels;
    for (int p = 3; p <= 5; ++p) {
        panels << (w.StatusBar1->panelVisible(p) ? w.StatusBar1->panelText(p)
                                                 : QStringLiteral("(hidden)"));
    }
    return panels;
}

TEST_F(ChartRoad, TheDetailsPanelsStayWithTheChartWhicheverWayItsOscillatorIsChosen)
{
    securityDetailsOfAcm();
    // RMO and RMX measure against a compare index: the sample's own.
    frame::oscParams().CompFile = data + "XSM.WDT";
    showFirstChart();
    Chts& w = Chts::instance();
    ASSERT_EQ(shownCode(), QStringLiteral("ACM"));
    const QStringList panels = detailsPanels(w);
    ASSERT_TRUE(panels.value(0).startsWith(QStringLiteral("Issued  412,000,000")));
    ASSERT_TRUE(panels.value(1).startsWith(QStringLiteral("PE Ratio  ")));
    ASSERT_TRUE(panels.value(2).startsWith(QStringLiteral("Yield  ")));

    // Shift+F4 brings up the floating oscillator toolbar.
    QAction* toolbar = w.menu(QStringLiteral("cmTBar2"));
    EXPECT_EQ(toolbar->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    if (!w.Frame2->isVisible()) {
        toolbar->trigger();
    }
    ASSERT_TRUE(w.Frame2->isVisible());

    // Each button of the toolbar, then the menu item that does the same; the switches are
    // turned on by the one and off again by the other.
    const struct
    {
        const char* key;
        const char* item;
    } roads[] = {
        {"tbRSI", "cmRelStrength"}, {"tbRSI", "cmRelStrength"}, {"tbATR", "cmATRange"},
        {"tbCOP", "cmCoppock"},     {"tbDM", "cmDirect"},       {"tbER", "cmElderRay"},
        {"tbFX", "cmFX"},           {"tbDHG", "cmDHGrail"},     {"tbMcD", "cmMacD"},
        {"tbMMA", "cmMMA"},         {"tbMOM", "cmMomentum"},    {"tbOBV", "cmOBV"},
        {"tbPAR", "cmPara"},        {"tbRMO", "cmRMO"},         {"tbRMX", "cmRMX"},
        {"tbROC", "cmROC"},         {"tbROCFX", "cmROCFX"},     {"tbSTF", "cmStochastic"},
        {"tbSTS", "cmSlowStoch"},   {"tbSWG", "cmSwing"},       {"tbVTY", "cmVolt"},
        {"tbWR", "cmWilliams"},     {"tbREV", "cmUDC"},
    };
    ASSERT_EQ(std::size(roads), std::size_t(w.Toolbar2->buttonCount()) + 1);
    platform::dialogLog().clear();
    for (const auto& road : roads) {
        SCOPED_TRACE(road.key);
        const int button = w.Toolbar2->indexOf(QLatin1String(road.key));
        ASSERT_GT(button, 0);
        w.Toolbar2->click(button);
        platform::doEvents();
        EXPECT_EQ(detailsPanels(w), panels) << "from the toolbar";
        w.menu(QLatin1String(road.item))->trigger();
        platform::doEvents();
        EXPECT_EQ(detailsPanels(w), panels) << "from the menu " << road.item;
        EXPECT_EQ(shownCode(), QStringLiteral("ACM"));
    }
    for (const platform::DialogRecord& said : platform::dialogLog()) {
        ADD_FAILURE() << said.title.toStdString() << ": " << said.text.toStdString();
    }
}

TEST_F(ChartRoad, EveryCommandThatLeavesAChartOnShowLeavesItsDetailsPanelsDescribingIt)
{
    securityDetailsOfAcm();
    showFirstChart();
    Chts& w = Chts::instance();
    ASSERT_EQ(shownCode(), QStringLiteral("ACM"));
    const QStringList panels = detailsPanels(w);
    ASSERT_TRUE(panels.value(0).startsWith(QStringLiteral("Issued  412,000,000")));
    const QStringList hidden(3, QStringLiteral("(hidden)"));

    const auto button = [&w](const char* key) {
        w.Toolbar1->click(w.Toolbar1->indexOf(QLatin1String(key)));
        platform::doEvents();
    };
    const auto choose = [&w](const char* item) {
        w.menu(QLatin1String(item))->trigger();
        platform::doEvents();
    };
    const auto startAuto = [&] {
        script().answerInput(QStringLiteral("45"),
                             QStringLiteral("Set interval between charts (0 - 60 seconds)"));
        button("auto");
    };
    const QString saved = frame::folders().ChtSavePath + "ACM.cht";

    // Each command as the window wires it, and what the panels then say: the details of the
    // chart on show, or nothing when the picture holds no chart of the current security alone.
    const struct
    {
        const char* command;
        std::function<void()> run;
        bool describesChart;
    } commands[] = {
        {"Auto stopped on the chart it stepped to",
         [&] {
             startAuto();
             for (int tick = 0; tick < 4 && (tick == 0 || shownCode() != "ACM"); ++tick) {
                 w.Timer1->tick();
                 platform::doEvents();
             }
             ASSERT_EQ(shownCode(), QStringLiteral("ACM"));
             button("auto");
         },
         true},
        {"Auto given no interval",
         [&] {
             script().answerInput(QString(), QStringLiteral("Set interval"));
             button("auto");
         },
         true},
        {"Save Chart as",
         [&] {
             script().window<chartwin::SaveMeru>(
                 [](chartwin::SaveMeru& d) { d.Command1->press(); });
             script().answer(MsgAnswer::OK, QStringLiteral(" CHART SAVED "));
             choose("cmSaveAs");
             EXPECT_TRUE(QFile::exists(saved));
         },
         true},
        {"Save Chart as under a name without the extension",
         [&] {
             script().window<chartwin::SaveMeru>([](chartwin::SaveMeru& d) {
                 d.Text1->setText(QStringLiteral("acm.txt"));
                 d.Command1->press();
             });
             script().answer(MsgAnswer::OK, QStringLiteral("File extension must be .cht"));
             choose("cmSaveAs");
         },
         true},
        {"Show Saved Chart cancelled",
         [&] {
             script().answerInput(QString(), QStringLiteral("Display Saved Chart"));
             choose("cmSSavedCht");
         },
         true},
        {"Print Chart",
         [&] {
             script().window<print::PrintMeru>([](print::PrintMeru& d) { d.Command1->click(); });
             script().answer(MsgAnswer::OK, platform::PrintedToFileText);
             choose("cmPrintChart");
         },
         true},
        {"Show Stock Details while Auto runs",
         [&] {
             startAuto();
             choose("cmStkDetails");
             EXPECT_TRUE(refdata::StockInf::instance().isLoaded());
             EXPECT_FALSE(w.Tool.AutoDisplayOn);
         },
         true},
        {"the grid crosshair from its button, off again by its button",
         [&] {
             button("grid");
             EXPECT_EQ(w.StatusBar1->panelText(2), QStringLiteral("GRID"));
             button("grid");
         },
         true},
        {"the grid crosshair ended by a click on the chart",
         [&] {
             button("grid");
             w.Picture1_Click();
             platform::doEvents();
         },
         true},
        {"the trendline tool armed and put away", [&] { button("tline"), button("tline"); }, true},
        {"Fibonacci retracements armed and put away",
         [&] {
             button("fib");
             EXPECT_EQ(w.StatusBar1->panelText(2), QStringLiteral("FIBONACCI"));
             button("fib");
         },
         true},
        {"the zoom armed and put away", [&] { button("sZoom"), button("sZoom"); }, true},
        {"Indicators (reversal) on and off over a line chart",
         [&] {
             button("lne");
             choose("cmInd");
             choose("cmInd");
         },
         true},
        {"Split Screen, its second chart still to be chosen",
         [&] {
             choose("cmSplitScreen");
             EXPECT_TRUE(chartsettings::Chart2::instance().isLoaded());
         },
         false},
        {"a saved chart shown",
         [&] {
             script().answerInput(saved, QStringLiteral("Display Saved Chart"));
             choose("cmSSavedCht");
             EXPECT_TRUE(painter::chartState().ShowingSaved);
         },
         false},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.command);
        command.run();
        EXPECT_TRUE(script().empty());
        script().clear();
        EXPECT_EQ(shownCode(), QStringLiteral("ACM"));
        EXPECT_EQ(detailsPanels(w), command.describesChart ? panels : hidden);
        if (refdata::StockInf::instance().isLoaded()) {
            refdata::StockInf::instance().unload();
        }
        if (chartsettings::Chart2::instance().isLoaded()) {
            // Close gives the second chart up and draws the first alone, with its panels.
            chartsettings::Chart2::instance().Command2->press();
            platform::doEvents();
            EXPECT_EQ(detailsPanels(w), panels);
        }
    }

    // A security that has no chart to show takes the panels of the chart before it away,
    // stepped to by the toolbar or by the automatic display's timer.
    writeBytes(data + "BRX.WDT", QByteArray());
    const auto noData = [] {
        script().answer(MsgAnswer::OK, QStringLiteral("No Data for BRX.WDT"));
    };
    const std::function<void()> roads[] = {[&] {
                                               noData();
                                               button("fwd");
                                           },
                                           [&] {
                                               startAuto();
                                               noData();
                                               w.Timer1->tick();
                                               platform::doEvents();
                                           }};
    for (const auto& road : roads) {
        button("ref");
        ASSERT_EQ(detailsPanels(w), panels);
        road();
        EXPECT_TRUE(script().empty());
        EXPECT_EQ(shownCode(), QStringLiteral("BRX"));
        EXPECT_EQ(detailsPanels(w), hidden);
        if (w.Tool.AutoDisplayOn) {
            button("auto");
            EXPECT_EQ(detailsPanels(w), hidden) << "Auto stopped";
        }
        button("rev");
    }
}

} // namespace

// Whatever a job of the frame's menus leaves behind, the next chart from File > CHARTS is drawn
// as on a fresh start: one after the other, every item is chosen, its windows closed (their
// questions answered as a box's default answers them), then a chart shown from a typed code.
TEST_F(ChartRoad, AChartShownAfterTheFrameMenusJobsIsDrawnAsAFreshOne)
{
    const auto showAcm = [this] {
        showChartOf(QStringLiteral("acm"));
        EXPECT_EQ(Chts::instance().Text2->text(), QStringLiteral("ACM"));
        const QStringList lines = listLines();
        Chts::instance().unload();
        return lines;
    };
    const QStringList fresh = showAcm();
    ASSERT_TRUE(fresh.join('\n').contains(QStringLiteral("ACME MINING")));

    const auto expectFreshAfter = [&](const QString& job, const std::function<void()>& run) {
        SCOPED_TRACE(job.toStdString());
        run();
        platform::doEvents();
        for (QMdiSubWindow* sub : main().mdiArea()->subWindowList()) {
            sub->close();
        }
        platform::doEvents();
        EXPECT_EQ(frame::frameState().CallerCode, 0);
        EXPECT_EQ(showAcm(), fresh);
    };

    const auto unscripted = script().onUnscripted;
    script().onUnscripted = [](const QString&) {};
    for (const platform::MenuEntry& e : frame::mainMenuTree()) {
        const QString name = platform::menuObjectName(e);
        if (e.kind != platform::MenuKind::Item || name == QLatin1String("mnuExit") ||
            name == QLatin1String("mnuChartDisplay")) {
            continue;
        }
        expectFreshAfter(name, [&] {
            QAction* action = main().menu(name);
            ASSERT_TRUE(action);
            action->setEnabled(true);
            action->trigger();
        });
        script().clear();
    }
    script().onUnscripted = unscripted;

    // Tools > Printer Colour, each way it can be answered.
    const std::vector<std::vector<MsgAnswer>> answers = {
        {MsgAnswer::No}, {MsgAnswer::Yes, MsgAnswer::No}, {MsgAnswer::Yes, MsgAnswer::Yes}};
    for (const std::vector<MsgAnswer>& said : answers) {
        expectFreshAfter(QStringLiteral("Printer Colour answered %1 time(s)").arg(said.size()), [&] {
            for (const MsgAnswer answer : said) {
                script().answer(answer);
            }
            item("mnuPntCol")->trigger();
        });
    }
}
