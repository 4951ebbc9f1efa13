// Every window the frame's menus open, as a newcomer meets it: the frame at its first size on a
// small and on a large screen, each menu command run as the running program wires it, and each
// window it opens looked at while it is up. A child window must lie inside the frame's inner
// area (no scroll bar, its own title buttons in reach), a separate window inside the screen, no
// control may stand past its window's edge, and every text must show whole in the Linux font.
#include "chartsel/chtsel.h"
#include "chartwin/chts.h"
#include "lumofixture.h"
#include "painter/chartselection.h"
#include "platform/ui/controls.h"
#include "support/textfit.h"
#include "tools/sampledata.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

using namespace lumotest;
using platform::Form;
using platform::MsgAnswer;
using platform::script;

namespace {

// Every command item below `actions`, depth first, in the order the menus show them.
void commandItems(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* action : actions) {
        if (action->menu()) {
            commandItems(action->menu()->actions(), out);
        } else if (!action->isSeparator() && !action->objectName().isEmpty()) {
            out.append(action);
        }
    }
}

// What is wrong with `form` as it stands on the screen, each as one line.
QStringList misfits(const Form& form)
{
    QStringList found;
    const QWidget* outer = form.window();
    if (form.kind() == Form::Kind::MdiChild) {
        const QMdiArea* area = frame::Main::instance().mdiArea();
        const QRect inner = area->viewport()->rect();
        if (!inner.contains(outer->geometry())) {
            found << QStringLiteral("reaches past the frame's inner area: %1,%2 %3x%4 in %5x%6")
                         .arg(outer->x())
                         .arg(outer->y())
                         .arg(outer->width())
                         .arg(outer->height())
                         .arg(inner.width())
                         .arg(inner.height());
        }
        if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible()) {
            found << QStringLiteral("the frame shows a scroll bar");
        }
    } else {
        if (!testsupport::textfit::titleFits(outer)) {
            found << QStringLiteral("title cut: ") + outer->windowTitle();
        }
        const QRect screen = platform::screenArea();
        if (!screen.contains(outer->frameGeometry())) {
            found << QStringLiteral("reaches past the screen: %1,%2 %3x%4")
                         .arg(outer->x())
                         .arg(outer->y())
                         .arg(outer->width())
                         .arg(outer->height());
        }
    }
    for (const QString& control : testsupport::controlsOutside(form.widget())) {
        found << QStringLiteral("control past its window's edge: ") + control;
    }
    for (const QString& text : testsupport::cutTexts(form.widget())) {
        found << QStringLiteral("text cut: ") + text;
    }
    return found;
}

class EveryWindow : public LumoTest, public testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        LumoTest::SetUp();
        const QSize size = GetParam();
        screen.reset();
        screen.emplace("LUMO_SCREEN", QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
        // The sample's folders: a backup folder and a download folder that are there.
        installed("ChtBackUp=" + (root + "revizid/chtbak/").toUtf8() +
                  "\r\n[Download]\r\nDLPath=" + (root + "revizid/download/Out/").toUtf8() +
                  "\r\n" + frame::defaultSettingsFile());
        QDir().mkpath(root + "revizid/download/Out");
        QDir().mkpath(root + "revizid/download/In");
        QDir().mkpath(root + "revizid/chtbak");
        data::SampleOptions sample;
        sample.years = 1;
        data::writeSampleData(data, sample);
        start();
    }

    void TearDown() override
    {
        painter::chartSelection() = {};
        chartsel::selectionState() = {};
        LumoTest::TearDown();
    }

    // Looks at every window of the program that is up, the frame aside.
    void lookAtOpenWindows(const QString& item)
    {
        for (Form* form : platform::loadedForms()) {
            if (form == &main() || !form->visible()) {
                continue;
            }
            lookAt(item, *form);
        }
    }

    void lookAt(const QString& item, const Form& form)
    {
        seen << form.name();
        for (const QString& misfit : misfits(form)) {
            ADD_FAILURE() << item.toStdString() << " > " << form.name().toStdString() << ": "
                          << misfit.toStdString();
        }
    }

    // The work for a modal window the command opens: looked at while it is up, then closed.
    void modal(const QString& item, const QString& name)
    {
        script().window(
            [this, item](Form& form) {
                lookAt(item, form);
                form.unload();
            },
            name);
    }

    QStringList seen;
};

// Commands that start a program of the maker's or end Lumo: no window of ours to look at.
const QStringList outsidePrograms = {
    QStringLiteral("mnuORVEL"),   QStringLiteral("mnuCollectData"), QStringLiteral("mnuBourse"),
    QStringLiteral("mnuMaxScan"), QStringLiteral("mnuMMAScan(2)"),  QStringLiteral("mnuExit"),
};

TEST_P(EveryWindow, FitsTheFrameAtItsFirstSizeWithEveryControlAndTextWhole)
{
    // The frame opens at its first size, centred, whatever the screen.
    QWidget* frameWindow = main().window();
    ASSERT_EQ(frameWindow->size(), QSize(9045 / platform::twipsPerPixelX(),
                                         6645 / platform::twipsPerPixelY()));

    QList<QAction*> items;
    commandItems(frameWindow->findChild<QMenuBar*>()->actions(), items);
    int commands = 0;
    for (QAction* action : items) {
        const QString name = action->objectName();
        if (!frame::Main::hasCommand(name) || outsidePrograms.contains(name)) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        ++commands;
        // What the command asks before or while its window is up.
        if (name == QLatin1String("mnuChartDisplay")) {
            modal(name, QStringLiteral("ChtSel"));
        } else if (name == QLatin1String("mnFnts")) {
            modal(name, QStringLiteral("ChtFonts"));
        } else if (name == QLatin1String("mnTPSU")) {
            modal(name, QStringLiteral("CHTPage"));
        } else if (name == QLatin1String("mnuDataCk")) {
            modal(name, QStringLiteral("ChkDta"));
        } else if (name == QLatin1String("mnuRemOld")) {
            script().answer(MsgAnswer::OK, QStringLiteral("There are no '.Old' files"));
        } else if (name == QLatin1String("mnuChkNameData")) {
            script().answer(MsgAnswer::OK, QStringLiteral("This procedure checks"));
        } else if (name == QLatin1String("mnuModem")) {
            script().answer(MsgAnswer::OK, QStringLiteral("no downloaded files to update"));
        } else if (name == QLatin1String("mnuPntCol")) {
            script().answer(MsgAnswer::No, QStringLiteral("Colour Printer"));
        }
        // A hidden item (a command kept from the Windows edition) opens its window all the same.
        action->setVisible(true);
        action->setEnabled(true);
        action->trigger();
        platform::doEvents();
        lookAtOpenWindows(name);
        EXPECT_TRUE(script().empty()) << "the command did not ask what was expected";
        script().clear();
        main().ULForms();
        flushDeletes();
        frame::EnableMainMenus();
        platform::doEvents();
    }
    EXPECT_GT(commands, 40);
    // The walk reached the windows of every menu.
    for (const char* name : {"ChtSel", "Chts", "NameForm", "CPath", "SubList3", "DataEntry",
                             "Watchlist", "DLList", "AdjList", "MoveFiles", "ResetFA", "chtScan1",
                             "ChtScan2", "ChtScan6", "Statistics", "AbtMeru"}) {
        EXPECT_TRUE(seen.contains(QLatin1String(name))) << name;
    }
}

TEST_P(EveryWindow, TheChartWindowsMenusOpenWindowsThatFitWithEveryControlAndTextWhole)
{
    // ACM's details, so that the security information has a security to show.
    securityDetailsOfAcm();
    script().window<chartsel::ChtSel>([](chartsel::ChtSel& w) { w.OK->press(); });
    item("mnuChartDisplay")->trigger();
    platform::doEvents();
    chartwin::Chts& chart = chartwin::Chts::instance();
    ASSERT_TRUE(chart.isLoaded());
    lookAt(QStringLiteral("mnuChartDisplay"), chart);

    QList<QAction*> items;
    for (const QPointer<QAction>& top : chart.topMenus()) {
        if (top) {
            commandItems({top.data()}, items);
        }
    }
    ASSERT_GT(items.size(), 40);
    // Whatever a command asks is answered as a user who closes it would; a modal window is
    // looked at, then closed.
    const auto failOnUnscripted = script().onUnscripted;
    script().onUnscripted = [](const QString&) {};
    const QStringList leftAlone = {
        QStringLiteral("cmExit"),  // closes the chart window
        QStringLiteral("cmChtSel") // the chart selection, looked at above
    };
    for (QAction* action : items) {
        const QString name = action->objectName();
        if (leftAlone.contains(name)) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        script().window([this, name](Form& form) {
            lookAt(name, form);
            form.unload();
        });
        action->setVisible(true);
        action->setEnabled(true);
        action->trigger();
        platform::doEvents();
        for (Form* form : platform::loadedForms()) {
            if (form != &main() && form != &chart && form->visible()) {
                lookAt(name, *form);
                form->unload();
            }
        }
        script().clear();
        flushDeletes();
        platform::doEvents();
        ASSERT_TRUE(chart.isLoaded());
    }
    script().onUnscripted = failOnUnscripted;
    chart.unload();
    for (const char* name : {"SaveMeru", "PrintMeru", "StockInf", "ColNew", "ChtFonts", "VHeight",
                             "PLW", "BlankSpc", "GLSpaces", "ChtSp", "MMASet", "SwingSet",
                             "MultiOsc", "Targets"}) {
        EXPECT_TRUE(seen.contains(QLatin1String(name))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryWindow, testing::Values(QSize(1024, 768), QSize(1600, 1000)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
