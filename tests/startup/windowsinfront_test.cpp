// The windows a command brings up come up in front: the chart window that the chart selection
// shows its chart in, over whatever child window was active before, with the chart's menus and
// keys; and a job's progress window, which stays above the frame while the job runs.
#include "chartsel/chtsel.h"
#include "chartwin/chts.h"
#include "data/current.h"
#include "dataeditors/entercode.h"
#include "frame/taskbox.h"
#include "lumofixture.h"
#include "painter/chartselection.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"
#include "print/page.h"
#include "scans/pricescanwindow.h"
#include "scans/volumescanwindow.h"

#include "support/eventwatch.h"
#include "support/pdfprinter.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QWindow>

using namespace lumotest;
using platform::Form;
using platform::MsgAnswer;
using platform::script;

namespace {

QString nameOf(const Form* form)
{
    return form ? form->name() : QStringLiteral("none");
}

class WindowsInFront : public LumoTest
{
protected:
    void SetUp() override
    {
        LumoTest::SetUp();
        installed(frame::defaultSettingsFile());
        start();
        writeSample({QStringLiteral("ACM"), QStringLiteral("BRX")});
    }
    void TearDown() override
    {
        print::Page::instance().unload();
        print::Page::usePrinter(nullptr);
        chartwin::Chts::instance().unload();
        scans::chtScan1& scan = scans::chtScan1::instance();
        scan.NoResults = true;
        scan.unload();
        scans::ChtScan2::instance().unload();
        data::EnterCode::instance().unload();
        painter::chartSelection() = {};
        chartsel::selectionState() = {};
        LumoTest::TearDown();
    }
};

} // namespace

TEST_F(WindowsInFront, ShowChartBringsTheChartWindowInFrontOfTheChildThatWasActive)
{
    const std::unique_ptr<platform::Printer> printer = testutil::pdfPrinter();
    print::Page::usePrinter(printer.get());
    // Windows whose first control takes the focus when they open, as the user leaves them.
    const struct
    {
        const char* item;
        const char* window;
    } cases[] = {{"mnuChartScan", "chtScan1"}, {"mnuChartScan2", "ChtScan2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        item(c.item)->trigger();
        platform::doEvents();
        ASSERT_EQ(nameOf(Form::activeChild()), c.window);

        // F2 where the user types it, then SHOW CHART.
        script().window<chartsel::ChtSel>([](chartsel::ChtSel& w) { w.OK->press(); });
        platform::typeKey(QApplication::focusWidget(), Qt::Key_F2);
        platform::doEvents();
        chartwin::Chts& chart = chartwin::Chts::instance();
        ASSERT_TRUE(chart.isLoaded());
        EXPECT_EQ(data::current().NameRec.Code.trimmed(), "ACM");

        // The chart window is the frame's active child, in front, with its menus in the
        // frame's bar and the keys going to it.
        EXPECT_EQ(nameOf(Form::activeChild()), "Chts");
        EXPECT_EQ(main().mdiArea()->activeSubWindow(), chart.window());
        EXPECT_EQ(nameOf(Form::of(QApplication::focusWidget())), "Chts");
        const QList<QAction*> bar = main().window()->findChild<QMenuBar*>()->actions();
        ASSERT_FALSE(bar.isEmpty());
        for (QAction* menu : bar) {
            if (!menu->isVisible()) {
                continue; // a popup menu
            }
            EXPECT_EQ(nameOf(Form::of(menu)), "Chts") << menu->objectName().toStdString();
            EXPECT_TRUE(menu->isEnabled()) << menu->objectName().toStdString();
        }
        EXPECT_TRUE(platform::typeKey(QApplication::focusWidget(), Qt::Key_F12));
        EXPECT_TRUE(print::Page::instance().isLoaded()) << "F12 opens the chart's page set-up";

        print::Page::instance().unload();
        chart.menu(QStringLiteral("cmExit"))->trigger();
        platform::doEvents();
        ASSERT_FALSE(chart.isLoaded());
    }
}

TEST_F(WindowsInFront, AScansProgressWindowStaysAboveTheFrameWhileTheScanRuns)
{
    item("mnuChartScan")->trigger();
    scans::chtScan1& scan = scans::chtScan1::instance();
    ASSERT_TRUE(scan.isLoaded());
    scan.Check15->setValue(1); // falls of 10 %, of which there are none
    platform::doEvents();

    // Each paint of the progress window while the scan runs: what it showed and whom it
    // belonged to.
    struct Paint
    {
        QString text;
        bool owned;
        bool dialog;
    };
    std::vector<Paint> paints;
    frame::TaskBox& box = frame::TaskBox::instance();
    const testutil::EventWatch watch(
        [&](const QObject* o) { return box.isLoaded() && o == box.widget(); }, QEvent::Paint,
        [&] {
            const QWindow* window = box.window()->windowHandle();
            paints.push_back({box.Label1->text(),
                              window->transientParent() == main().window()->windowHandle(),
                              window->type() == Qt::Dialog});
        });
    script().answer(MsgAnswer::OK);
    scan.Command1->press();
    EXPECT_FALSE(box.isLoaded());

    // Painted from the start, and all along the frame's own dialog: the window system keeps it
    // above the frame, whatever is clicked there.
    ASSERT_FALSE(paints.empty());
    EXPECT_EQ(paints.front().text, "Checking Data - WAIT");
    for (const Paint& p : paints) {
        EXPECT_TRUE(p.owned);
        EXPECT_TRUE(p.dialog);
    }
}

// A click on the frame while a scan runs (on its empty area, say) makes the window system
// activate the frame again. The user's click itself waits, but the frame's focus, cleared when
// the scan window's controls went off, went to the first control the frame holds, in another
// child, and that child took the front from the scan window until the scan had ended.
TEST_F(WindowsInFront, TheRunningScansWindowStaysTheActiveChildWhenTheFrameIsClicked)
{
    writeSample({QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL"),
                 QStringLiteral("DNV"), QStringLiteral("GLX")});
    item("mnuViewData")->trigger();
    item("mnuChartScan2")->trigger();
    item("mnuChartScan")->trigger();
    platform::doEvents();
    scans::chtScan1& scan = scans::chtScan1::instance();
    ASSERT_EQ(nameOf(Form::activeChild()), "chtScan1");
    scan.Check15->setValue(1);

    // Every unit of the scan paints: the frame is clicked at the first paint and the window
    // system's answer comes in at the next.
    qint64 now = 0;
    platform::setPaintClock([&now] { return now += platform::RepaintPacer::FrameMs; });
    QMdiArea* area = main().mdiArea();
    frame::TaskBox& box = frame::TaskBox::instance();
    bool clicked = false;
    QStringList fronts;
    const testutil::EventWatch watch(
        [&](const QObject* o) { return box.isLoaded() && o == box.widget(); }, QEvent::Paint,
        [&] {
            if (!clicked) {
                clicked = true;
                main().window()->windowHandle()->requestActivate();
                return;
            }
            const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
            fronts.append(nameOf(Form::activeChild()) + " " +
                          nameOf(Form::of(area->activeSubWindow())) + " " +
                          nameOf(Form::of(stack.isEmpty() ? nullptr : stack.last())));
        });
    script().answer(MsgAnswer::OK);
    scan.Command1->press();
    platform::setPaintClock({});
    EXPECT_TRUE(clicked);
    ASSERT_FALSE(fronts.isEmpty());
    EXPECT_EQ(fronts, QStringList(fronts.size(), QStringLiteral("chtScan1 chtScan1 chtScan1")));
    // Afterwards the scan window is the active child still, with the frame's focus.
    platform::doEvents();
    EXPECT_EQ(nameOf(Form::activeChild()), "chtScan1");
    EXPECT_EQ(area->activeSubWindow(), scan.window());
    EXPECT_EQ(nameOf(Form::of(QApplication::focusWidget())), "chtScan1");
}
