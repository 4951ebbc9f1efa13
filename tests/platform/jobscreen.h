// A frame and a job's window on a screen of the test's own (support/realscreen.h), for the tests
// of what the user does through the window system while the program is busy: a job greys some
// of the window's buttons and the File menu while it paints at a screen's pace, clicks and keys
// are put through the X server meanwhile, and what acted is written down.
#pragma once

#include "platform/ui/busyinput/jobinput.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "support/realscreen.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <optional>

namespace jobscreen {

using namespace platform;

inline QStringList& acted()
{
    static QStringList a;
    return a;
}

// A frame with two menus, the File menu greyed while a job runs.
class JobFrame : public Form
{
public:
    JobFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
    QAction* mnuFile = nullptr;
    QAction* mnuEdit = nullptr;

protected:
    void build() override
    {
        move(0, 0, 12000, 9000);
        mnuFile = addTopMenu(*this, "mnuFile", "&File", [] { acted() << "File menu"; });
        addMenuItem(mnuFile, "mnuOpen", "&Open", "F2", [] { acted() << "Open"; });
        mnuEdit = addTopMenu(*this, "mnuEdit", "&Edit", [] { acted() << "Edit menu"; });
        addMenuItem(mnuEdit, "mnuCopy", "&Copy", QString(), [] { acted() << "Copy"; });
    }
};

// The job's window: Command1 (the Default button) and Command2 greyed while the job runs,
// Command3 left as it is, a text box, Command4 on Command3's place, hidden, a check box, a
// list of ten rows' height and a grid, left as they are.
class JobWindow : public Form
{
public:
    JobWindow() : Form(QStringLiteral("JobWindow"), Kind::MdiChild) {}
    QPointer<CommandButton> Command1;
    QPointer<CommandButton> Command2;
    QPointer<CommandButton> Command3;
    QPointer<CommandButton> Command4;
    QPointer<TextBox> Text1;
    QPointer<CheckBox> Check1;
    QPointer<ListBox> List1;
    QPointer<SheetGrid> SS1;

protected:
    void build() override
    {
        move(0, 0, 8400, 4200);
        const auto button = [this](const char* name, int top) {
            auto* b = new CommandButton(widget(), QLatin1String(name));
            b->setText(QLatin1String(name));
            b->place(3000, top, 2000, 420);
            b->onClick = [name] { acted() << QLatin1String(name); };
            return b;
        };
        Command1 = button("Command1", 240);
        Command1->setDefault(true);
        Command2 = button("Command2", 840);
        Command3 = button("Command3", 1440);
        Command4 = button("Command4", 1440);
        Command4->setVisible(false);
        Text1 = new TextBox(widget(), QStringLiteral("Text1"));
        Text1->place(240, 240, 2000, 360);
        Check1 = new CheckBox(widget(), QStringLiteral("Check1"));
        Check1->setText(QStringLiteral("Check1"));
        Check1->place(3000, 2040, 2000, 360);
        List1 = new ListBox(widget(), QStringLiteral("List1"));
        List1->place(240, 840, 2000, 2400);
        List1->onClick = [this] { acted() << "List1 " + List1->text(); };
        List1->onDblClick = [this] { acted() << "List1 double " + List1->text(); };
        SS1 = new SheetGrid(widget(), QStringLiteral("SS1"));
        SS1->place(5280, 240, 2880, 3000);
        SS1->onClick = [](int row, int col) {
            acted() << QStringLiteral("SS1 %1,%2").arg(row).arg(col);
        };
    }
};

class JobInputOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testsupport::onRealScreen()) {
            GTEST_SKIP() << "runs on a screen of its own";
        }
        input.emplace();
        acted().clear();
        frame.show();
        window.show();
        frame.window()->activateWindow();
        doEventsUntil([this] { return QApplication::activeWindow() == frame.window(); }, 20000);
        testsupport::waitUntilOnScreen(frame.window());
        window.Text1->setFocus();
        doEvents();
    }
    void TearDown() override
    {
        script().setActive(true);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        window.unload();
        frame.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A job as the long jobs run: its buttons and the File menu greyed, its paints at a
    // screen's pace; `meanwhile` is what the user does during it, and what the job does after
    // a paint; `atEnd` what the handler does once the job has given its buttons back (its last
    // word in a box). What acted during the job is given back; what acts after it is in acted()
    // once the program has handled the user's input and handed on what the job kept of it.
    QStringList runJob(const std::function<void(RepaintPacer&)>& meanwhile,
                       const std::function<void()>& atEnd = {})
    {
        window.Command1->setEnabled(false);
        window.Command2->setEnabled(false);
        frame.mnuFile->setEnabled(false);
        QStringList during;
        {
            RepaintPacer pacer;
            pacer.paintNow();
            meanwhile(pacer);
            input->arrived();
            pacer.paintNow();
            during = acted();
            pacer.paintNow();
        }
        window.Command1->setEnabled(true);
        window.Command2->setEnabled(true);
        frame.mnuFile->setEnabled(true);
        if (atEnd) {
            atEnd();
        }
        // The event loop once the handler has returned, until what the user did has been handled.
        input->handled();
        EXPECT_EQ(keptInputCount(), 0);
        return during;
    }

    JobFrame frame;
    JobWindow window;
    // Made once the test is known to run on its screen.
    std::optional<testsupport::RealInput> input;
};

inline QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace jobscreen
