// What the user does while a job paints, with clicks and keys put through a real X server (the
// window system queues them as it queues a user's): what was aimed at a greyed control or menu
// does nothing, during the job or after it; the rest acts once the job has ended, and only on
// what it was made on.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/jobinput.h"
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

#include <X11/keysym.h>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QStringList& acted()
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
        move(0, 0, 9000, 7000);
        mnuFile = addTopMenu(*this, "mnuFile", "&File", [] { acted() << "File menu"; });
        addMenuItem(mnuFile, "mnuOpen", "&Open", "F2", [] { acted() << "Open"; });
        mnuEdit = addTopMenu(*this, "mnuEdit", "&Edit", [] { acted() << "Edit menu"; });
        addMenuItem(mnuEdit, "mnuCopy", "&Copy", QString(), [] { acted() << "Copy"; });
    }
};

// The job's window: Command1 (the Default button) and Command2 greyed while the job runs,
// Command3 left as it is, a text box, and Command4 on Command3's place, hidden.
class JobWindow : public Form
{
public:
    JobWindow() : Form(QStringLiteral("JobWindow"), Kind::MdiChild) {}
    QPointer<CommandButton> Command1;
    QPointer<CommandButton> Command2;
    QPointer<CommandButton> Command3;
    QPointer<CommandButton> Command4;
    QPointer<TextBox> Text1;

protected:
    void build() override
    {
        move(0, 0, 6000, 4000);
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
        window.Text1->setFocus();
        doEvents();
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        window.unload();
        frame.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A job as the long jobs run: its buttons and the File menu greyed, its paints at a
    // screen's pace; `meanwhile` is what the user does during it, and what the job does after
    // a paint. What acted during the job is given back; what acts after it is in acted() once
    // the event loop has had its turn.
    QStringList runJob(const std::function<void(RepaintPacer&)>& meanwhile)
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
        // The event loop's turns once the handler has returned.
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(keptInputCount(), 0);
        return during;
    }

    JobFrame frame;
    JobWindow window;
    // Made once the test is known to run on its screen.
    std::optional<testsupport::RealInput> input;
};

QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

TEST(JobInput, GreyedControlsTakeNoInputMadeWhileAJobRunsThenOrLater)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("JobInputOnScreen.*"));
}

TEST_F(JobInputOnScreen, ClicksOnGreyedButtonsAndMenusDoNothingAndTheRestActAfterTheJob)
{
    QMenuBar* bar = static_cast<QMainWindow*>(frame.window())->menuBar();
    const QStringList during = runJob([&](RepaintPacer&) {
        input->click(window.Command2);
        input->click(window.Command3);
        input->click(bar, bar->actionGeometry(frame.mnuFile).center());
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(acted(), QStringList({"Command3"}));
    EXPECT_EQ(openMenu(), nullptr);

    // A menu title left enabled opens once the job has ended.
    acted().clear();
    runJob([&](RepaintPacer&) { input->click(bar, bar->actionGeometry(frame.mnuEdit).center()); });
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(openMenu()->menuAction(), frame.mnuEdit);
}

TEST_F(JobInputOnScreen, KeysForGreyedMenusAndButtonsDoNothingAndTypingLandsAfterTheJob)
{
    const QStringList during = runJob([&](RepaintPacer& pacer) {
        input->key(XK_f, true); // the File menu's access key
        input->key(XK_F2);      // a shortcut of an item in the greyed File menu
        input->key(XK_Return);  // presses the Default button, greyed
        input->key(XK_7);       // typed into the box
        input->arrived();
        pacer.paintNow();
        EXPECT_EQ(window.Text1->text(), "");
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(window.Text1->text(), "7");
    EXPECT_TRUE(acted().isEmpty()) << acted().join(", ").toStdString();
    EXPECT_EQ(openMenu(), nullptr);

    // The same keys with nothing greyed act as they always do.
    input->key(XK_Return);
    input->arrived();
    doEvents();
    EXPECT_EQ(acted(), QStringList({"Command1"}));
}

TEST_F(JobInputOnScreen, AClickKeptForAfterTheJobActsOnlyOnWhatItWasMadeOn)
{
    const QStringList during = runJob([&](RepaintPacer& pacer) {
        input->click(window.Command3);
        input->arrived();
        pacer.paintNow();
        // The job puts another button where the one clicked was.
        window.Command3->setVisible(false);
        window.Command4->setVisible(true);
    });
    EXPECT_TRUE(during.isEmpty());
    EXPECT_TRUE(acted().isEmpty()) << acted().join(", ").toStdString();
}
