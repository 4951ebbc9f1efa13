#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/programloop.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"

#include "support/testutil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform;

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QStringList& trace()
{
    static QStringList t;
    return t;
}

// The name of a form, or "none".
QString nameOf(const Form* form)
{
    return form ? form->name() : QStringLiteral("none");
}

// Deletes the windows of forms unloaded from inside their own handlers.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A small window written the way every window of the program is written.
class Sample : public Form
{
public:
    Sample() : Form(QStringLiteral("Sample"), Kind::TopLevel) {}
    static Sample& instance() { return formInstance<Sample>(); }

    QPointer<Label> Label1;
    QPointer<TextBox> Text1;
    QPointer<TextBox> Text2;
    ControlArray<CommandButton> Command1{QStringLiteral("Command1")};
    int answer = -1; // a form variable: it keeps its value across Unload and Load

protected:
    void build() override
    {
        setCaption(QStringLiteral("Sample"));
        move(0, 0, 4800, 3600);
        Label1 = new Label(widget(), QStringLiteral("Label1"));
        Label1->setText(QStringLiteral("Name:"));
        Text1 = new TextBox(widget(), QStringLiteral("Text1"));
        Text1->setText(QStringLiteral("design"));
        Text2 = new TextBox(widget(), QStringLiteral("Text2"));
        Command1.add(0, new CommandButton(widget()))->setText(QStringLiteral("OK"));
        Command1.add(1, new CommandButton(widget()))->setText(QStringLiteral("Cancel"));

        Text1->onGotFocus = [this] { trace() << "Text1_GotFocus"; };
        Text1->onLostFocus = [this] { Text1_LostFocus(); };
        Text2->onGotFocus = [] { trace() << "Text2_GotFocus"; };
        Command1.on(&CommandButton::onClick, [this](int index) { Command1_Click(index); });
    }
    void Form_Load() override { trace() << "Load"; }
    void Form_Activate() override { trace() << "Activate"; }
    void Form_Resize() override { trace() << "Resize"; }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        trace() << QStringLiteral("QueryUnload %1").arg(mode);
        cancel = refuseQueryUnload ? 1 : 0;
    }
    void Form_Unload(int&) override { trace() << "Unload"; }

public:
    bool refuseQueryUnload = false;
    bool keepFocusInText1 = false;
    bool controlsAliveAfterUnload = false;

private:
    void Text1_LostFocus()
    {
        trace() << "Text1_LostFocus";
        if (keepFocusInText1) {
            Text1->setFocus();
        }
    }
    void Command1_Click(int index)
    {
        answer = index;
        trace() << QStringLiteral("Command1_Click %1").arg(index);
        unload();
        // The rest of the handler still runs, with the controls still there.
        controlsAliveAfterUnload = Text1 && Text1->text() == QStringLiteral("design");
        trace() << "after unload";
    }
};

// A window that writes its events as "Name.Event" and can refuse to close. A window other than
// the frame has a text box, unless told to have none, or a hidden one before it.
class Probe : public Form
{
public:
    enum class Controls { Text, HiddenFirst, None };
    Probe(const QString& name, Kind kind, Controls controls = Controls::Text)
        : Form(name, kind), controls_(controls)
    {
    }
    bool refuseQueryUnload = false;
    bool refuseUnload = false;
    QPointer<TextBox> Text1;

protected:
    void build() override
    {
        move(0, 0, 3000, 2000);
        if (controls_ == Controls::HiddenFirst) {
            (new TextBox(widget(), QStringLiteral("Text0")))->setVisible(false);
        }
        if (kind() != Kind::MdiFrame && controls_ != Controls::None) {
            Text1 = new TextBox(widget(), QStringLiteral("Text1"));
            Text1->onGotFocus = [this] { log(QStringLiteral("Text1_GotFocus")); };
        }
    }
    void Form_Load() override { log(QStringLiteral("Load")); }
    void Form_Activate() override { log(QStringLiteral("Activate")); }
    void Form_Resize() override { log(QStringLiteral("Resize")); }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        log(QStringLiteral("QueryUnload %1").arg(mode));
        cancel = refuseQueryUnload;
    }
    void Form_Unload(int& cancel) override
    {
        log(QStringLiteral("Unload"));
        cancel = refuseUnload;
    }

private:
    void log(const QString& event) { trace() << name() + QLatin1Char('.') + event; }
    Controls controls_;
};

class Forms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        trace().clear();
        dialogLog().clear();
        script().clear();
    }
    void TearDown() override
    {
        if (Sample::instance().isLoaded()) {
            Sample::instance().unload();
        }
        flushDeletes();
        EXPECT_TRUE(script().empty());
    }
};

} // namespace

TEST_F(Forms, ShowingAnUnloadedWindowRunsLoadResizeActivateThenGotFocus)
{
    Sample& form = Sample::instance();
    form.show();
    EXPECT_EQ(trace(), QStringList({"Load", "Resize", "Activate", "Text1_GotFocus"}));
    EXPECT_EQ(form.window()->objectName(), "Sample");
    EXPECT_EQ(form.window()->findChild<QLineEdit*>("Text1"), form.Text1.data());
    EXPECT_EQ(form.window()->findChild<QPushButton*>("Command1(1)"), form.Command1[1]);
    EXPECT_EQ(Form::activeForm(), &form);

    trace().clear();
    form.show(); // already shown: raised, nothing runs
    EXPECT_TRUE(trace().isEmpty());

    form.hide();
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(form.isLoaded());
    trace().clear();
    form.show();
    EXPECT_EQ(trace(), QStringList({"Activate"}));
}

TEST_F(Forms, LoadWithoutShowingRunsLoadOnly)
{
    Sample& form = Sample::instance();
    form.load();
    form.load();
    EXPECT_EQ(trace(), QStringList({"Load"}));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(loadedForms().contains(&form));
}

TEST_F(Forms, ResizeRunsOnEverySizeOrStateChangeAndOnceAtFirstShow)
{
    Sample& form = Sample::instance();
    form.load();
    form.setWidth(6000); // while loaded but not yet shown
    EXPECT_EQ(trace(), QStringList({"Load", "Resize"}));
    form.show();
    EXPECT_EQ(trace().count("Resize"), 2);

    trace().clear();
    form.setWidth(6000); // no change
    EXPECT_TRUE(trace().isEmpty());
    form.setHeight(4500);
    form.setWindowState(2);
    EXPECT_EQ(form.windowState(), 2);
    form.setWindowState(0);
    EXPECT_EQ(trace(), QStringList({"Resize", "Resize", "Resize"}));
    EXPECT_THROW(form.setWindowState(3), RuntimeError);
}

TEST_F(Forms, SizesInTwipsReadBackAsSet)
{
    Sample& form = Sample::instance();
    form.show();
    form.move(1500, 750, 6645, 9045);
    EXPECT_EQ(form.left(), 1500);
    EXPECT_EQ(form.top(), 750);
    EXPECT_EQ(form.width(), 6645);
    EXPECT_EQ(form.height(), 9045);
    EXPECT_EQ(form.scaleWidth(), form.widget()->width() * 15);

    // A user scale keeps its units when the window is resized, and places the controls.
    form.setScale(640, 454);
    EXPECT_EQ(form.scaleWidth(), 640);
    form.Text1->place(320, 0, 160, 50);
    EXPECT_NEAR(form.Text1->x(), form.widget()->width() / 2.0, 0.5);
    EXPECT_NEAR(form.Text1->unitsLeft(), 320, 1);
}

TEST_F(Forms, ScreenUnitsComeFromTheDpiAndTheFixedScreenSize)
{
    EXPECT_EQ(twipsPerPixelX(), 15);
    EXPECT_EQ(twipsPerPixelY(), 15);
    const QByteArray old = qgetenv("LUMO_SCREEN");
    qputenv("LUMO_SCREEN", "800x600");
    EXPECT_EQ(screenWidth(), 12000);
    EXPECT_EQ(screenHeight(), 9000);
    qputenv("LUMO_SCREEN", old);
    EXPECT_EQ(colorToNumber(colorFromNumber(0x0080FF)), 0x0080FF);
    EXPECT_EQ(colorFromNumber(255), QColor(255, 0, 0));
}

TEST_F(Forms, AWindowPlacedPastAnEdgeOfTheScreenIsShownOnIt)
{
    testutil::EnvOverride screen("LUMO_SCREEN", QStringLiteral("800x600")); // 12000 x 9000
    struct Case
    {
        const char* what;
        int left, top, width, height; // as placed
        int shownLeft, shownTop;
    };
    const Case cases[] = {
        {"inside", 1500, 1500, 4800, 3600, 1500, 1500},
        {"touching the corner", 7200, 5400, 4800, 3600, 7200, 5400},
        {"past the right", 10000, 1500, 4800, 3600, 7200, 1500},
        {"past the bottom", 1500, 8000, 4800, 3600, 1500, 5400},
        {"past the corner", 11000, 8500, 4800, 3600, 7200, 5400},
        {"above and left", -600, -300, 4800, 3600, 0, 0},
        {"larger than the screen", 3000, 3000, 13500, 9900, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample& form = Sample::instance();
        form.load();
        form.move(c.left, c.top, c.width, c.height);
        form.show();
        EXPECT_EQ(form.left(), c.shownLeft);
        EXPECT_EQ(form.top(), c.shownTop);
        EXPECT_EQ(form.width(), c.width);
        EXPECT_EQ(form.height(), c.height);
        form.unload();
    }
}

TEST_F(Forms, UnloadDestroysTheControlsAndLoadRebuildsThemAtDesignValues)
{
    Sample& form = Sample::instance();
    form.show();
    form.Text1->setText(QStringLiteral("changed"));
    form.setCaption(QStringLiteral("A job's title"));
    form.answer = 5;
    QPointer<QWidget> window = form.window();

    EXPECT_TRUE(form.unload());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(form.Text1.isNull());
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(loadedForms().contains(&form));
    EXPECT_EQ(form.caption(), QString());

    form.load();
    EXPECT_EQ(form.Text1->text(), "design");
    EXPECT_EQ(form.caption(), "Sample");
    EXPECT_EQ(form.answer, 5);
}

TEST_F(Forms, AnEmptyCaptionShowsAnEmptyTitleBar)
{
    // The window system would put the program's name in an empty title; a blank shows nothing.
    Sample& form = Sample::instance();
    form.show();
    form.setCaption(QString());
    EXPECT_EQ(form.caption(), "");
    const QWindow* handle = form.window()->windowHandle();
    ASSERT_TRUE(handle);
    EXPECT_FALSE(handle->title().isEmpty());
    EXPECT_TRUE(handle->title().trimmed().isEmpty());
    // A child's title bar is drawn in the frame and shows its empty caption as it is.
    Probe frame(QStringLiteral("Frame"), Form::Kind::MdiFrame);
    Probe child(QStringLiteral("Child"), Form::Kind::MdiChild);
    child.show();
    EXPECT_EQ(child.window()->windowTitle(), "");
    child.unload();
    frame.unload();
}

TEST_F(Forms, ClosingRunsQueryUnloadWithItsModeThenUnload)
{
    Sample& form = Sample::instance();
    form.show();
    trace().clear();
    form.refuseQueryUnload = true;
    EXPECT_FALSE(form.window()->close()); // the close box
    EXPECT_FALSE(form.unload());
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(trace(), QStringList({"QueryUnload 0", "QueryUnload 1"}));

    form.refuseQueryUnload = false;
    trace().clear();
    form.window()->close();
    flushDeletes();
    EXPECT_EQ(trace(), QStringList({"QueryUnload 0", "Unload"}));
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(form.Text1.isNull());
}

TEST_F(Forms, UnloadFromTheWindowsOwnHandlerTakesEffectWhenItReturns)
{
    Sample& form = Sample::instance();
    form.show();
    trace().clear();
    form.Command1[1]->press();
    EXPECT_EQ(trace(),
              QStringList({"Command1_Click 1", "QueryUnload 1", "Unload", "after unload"}));
    EXPECT_TRUE(form.controlsAliveAfterUnload);
    EXPECT_FALSE(form.isLoaded());
    flushDeletes();
    EXPECT_TRUE(form.Text1.isNull());
    EXPECT_EQ(form.answer, 1);
}

TEST_F(Forms, ModalWindowIsWorkedByTheScript)
{
    script().window<Sample>(
        [](Sample& form) {
            EXPECT_TRUE(form.visible());
            EXPECT_TRUE(form.isModal());
            form.Command1[0]->press();
        },
        QStringLiteral("Sample"));
    Sample& form = Sample::instance();
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.answer, 0);
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].kind, "window");
    EXPECT_EQ(dialogLog()[0].text, "Sample");
    EXPECT_EQ(dialogLog()[0].title, "Sample");
    EXPECT_EQ(dialogLog()[0].answer, "unloaded");
}

TEST_F(Forms, ModalWindowWaitsInItsOwnEventLoopForTheUser)
{
    Sample& form = Sample::instance();
    script().setActive(false);
    // The "user" answers once the window waits for them.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.isModal());
        form.Command1[1]->press();
    });
    form.showModal();
    script().setActive(true);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.answer, 1);
    EXPECT_EQ(dialogLog().back().answer, "unloaded");
}

TEST_F(Forms, ModalWindowWithoutScriptOrLeftOpenIsReportedAndDoesNotBlock)
{
    Sample& form = Sample::instance();
    EXPECT_NONFATAL_FAILURE(form.showModal(), "unscripted window: Sample");
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(dialogLog().back().answer, "hidden");

    script().window([](Form&) {});
    EXPECT_NONFATAL_FAILURE(form.showModal(), "modal window Sample left open by its script");
    EXPECT_FALSE(form.visible());

    form.show();
    EXPECT_THROW(form.showModal(), RuntimeError);
}

TEST_F(Forms, HidingTheActiveWindowGivesTheActivationBack)
{
    Probe first(QStringLiteral("First"), Form::Kind::TopLevel);
    Probe second(QStringLiteral("Second"), Form::Kind::TopLevel);
    first.show();
    second.show();
    doEvents(); // the window system's late answers change nothing
    EXPECT_EQ(trace().filter("Activate"), QStringList({"First.Activate", "Second.Activate"}));
    EXPECT_EQ(Form::activeForm(), &second);
    trace().clear();
    second.hide();
    EXPECT_EQ(trace(), QStringList({"First.Activate"}));
    EXPECT_EQ(Form::activeForm(), &first);
    trace().clear();
    second.show();
    second.unload();
    EXPECT_EQ(trace(), QStringList({"Second.Activate", "Second.QueryUnload 1", "Second.Unload",
                                    "First.Activate"}));

    // The user activates a window: its Activate runs when the window system has told.
    second.show();
    trace().clear();
    first.window()->activateWindow();
    doEvents();
    EXPECT_EQ(trace(), QStringList({"First.Activate"}));
}

TEST_F(Forms, MdiChildrenRunTheirEventsAndActivateWithinTheFrame)
{
    Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
    Probe a(QStringLiteral("A"), Form::Kind::MdiChild);
    Probe b(QStringLiteral("B"), Form::Kind::MdiChild);
    ASSERT_EQ(Form::mdiFrame(), &main);

    a.show(); // the frame loads and shows first
    EXPECT_EQ(trace(), QStringList({"Main.Load", "Main.Resize", "Main.Activate", "A.Load",
                                    "A.Resize", "A.Activate", "A.Text1_GotFocus"}));
    EXPECT_EQ(a.window()->parentWidget()->parentWidget(), static_cast<QWidget*>(main.mdiArea()));

    trace().clear();
    b.show();
    EXPECT_EQ(trace(), QStringList({"B.Load", "B.Resize", "B.Activate", "B.Text1_GotFocus"}));
    EXPECT_EQ(Form::activeChild(), &b);

    trace().clear();
    a.show(); // shown: brought to the top, which activates it
    EXPECT_EQ(trace(), QStringList({"A.Activate"}));

    // Child positions are relative to the frame's client area.
    a.move(0, 0);
    EXPECT_EQ(a.window()->pos(), QPoint(0, 0));
    EXPECT_EQ(loadedForms(), QList<Form*>({&main, &a, &b}));

    trace().clear();
    a.unload(); // the other child takes over
    EXPECT_EQ(trace(), QStringList({"A.QueryUnload 1", "A.Unload", "B.Activate"}));

    trace().clear();
    b.window()->close(); // the child's close box
    EXPECT_EQ(trace(), QStringList({"B.QueryUnload 0", "B.Unload"}));
    EXPECT_FALSE(b.isLoaded());
    EXPECT_EQ(Form::activeChild(), nullptr);
}

// The frame's focus lies in its active child. A window shown over the frame and gone again (a
// modal dialog, say) hands the frame its focus back, and with it the front: had the focus stayed
// with another child's control, or gone nowhere, that child or the frame's first control would
// have taken the front from the child the dialog was opened over.
TEST_F(Forms, TheActiveChildKeepsTheFramesFocusAcrossAnotherWindow)
{
    const struct
    {
        Probe::Controls controls;
        bool turnedOff;
        const char* what;
    } cases[] = {
        {Probe::Controls::Text, false, "a text box"},
        // The window system's own choice falls on a hidden control (a toolbar's overflow button
        // is one) and gives the focus to nothing.
        {Probe::Controls::HiddenFirst, false, "a hidden control first"},
        {Probe::Controls::None, false, "no control"},
        // A long job turns its window's controls off, which takes the focus from them, and shows
        // its progress window over the frame.
        {Probe::Controls::Text, true, "its controls turned off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
        Probe a(QStringLiteral("A"), Form::Kind::MdiChild);
        Probe b(QStringLiteral("B"), Form::Kind::MdiChild, c.controls);
        Probe dialog(QStringLiteral("Dialog"), Form::Kind::TopLevel);
        a.show();
        a.Text1->setFocus();
        b.show();
        ASSERT_EQ(nameOf(Form::activeChild()), "B");
        EXPECT_EQ(nameOf(Form::of(main.window()->focusWidget())), "B");

        if (c.turnedOff) {
            b.widget()->setEnabled(false);
        }
        dialog.show();
        dialog.unload();
        doEvents();
        EXPECT_EQ(nameOf(Form::activeChild()), "B");
        EXPECT_EQ(main.mdiArea()->activeSubWindow(), b.window());
        EXPECT_EQ(nameOf(Form::of(QApplication::focusWidget())), "B");
        b.widget()->setEnabled(true);
        // A child activated again takes the focus back to the control that had it, without a
        // GotFocus of its own: the control never lost it to another of the window's.
        trace().clear();
        a.show();
        EXPECT_EQ(trace(), QStringList({"A.Activate"}));
        EXPECT_EQ(QApplication::focusWidget(), a.Text1.data());
    }
}

// A window owned by the frame is kept above it by the window system while both are on show: it
// is the frame's dialog. Any other window is a window of its own.
TEST_F(Forms, AWindowOwnedByTheFrameIsItsDialog)
{
    Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
    Probe owned(QStringLiteral("Owned"), Form::Kind::TopLevel);
    Probe free(QStringLiteral("Free"), Form::Kind::TopLevel);
    owned.setOwnedByFrame(true);
    const auto ownerOf = [](const Form& form) {
        return form.window()->windowHandle()->transientParent();
    };
    // Before the frame is on show there is nothing to stay above.
    owned.show();
    EXPECT_EQ(owned.window()->windowType(), Qt::Dialog);
    EXPECT_EQ(ownerOf(owned), nullptr);
    owned.unload();

    main.show();
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        owned.show();
        free.show();
        EXPECT_EQ(owned.window()->windowType(), Qt::Dialog);
        EXPECT_EQ(ownerOf(owned), main.window()->windowHandle());
        EXPECT_EQ(free.window()->windowType(), Qt::Window);
        EXPECT_EQ(ownerOf(free), nullptr);
        // New window flags make a new window of the system's: it is owned still.
        owned.setControlBox(false);
        EXPECT_TRUE(owned.window()->isVisible());
        EXPECT_EQ(owned.window()->windowType(), Qt::Dialog);
        EXPECT_EQ(ownerOf(owned), main.window()->windowHandle());
        owned.unload();
        free.unload();
    }
    // Given up, the window is a window of its own again.
    owned.show();
    owned.setOwnedByFrame(false);
    EXPECT_EQ(owned.window()->windowType(), Qt::Window);
    EXPECT_TRUE(owned.window()->isVisible());
    owned.unload();
}

// The close button of an MDI child's title bar closes the window from inside the sub-window's
// own mouse release, which goes on using the sub-window once the close has returned: the window
// may only go after that event.
TEST_F(Forms, AChildClosedByItsTitleBarButtonGoesOnlyAfterTheClickReturns)
{
    Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
    Probe child(QStringLiteral("Child"), Form::Kind::MdiChild);
    child.show();
    auto* sub = qobject_cast<QMdiSubWindow*>(child.window());
    ASSERT_NE(sub, nullptr);
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = int(sub->windowState());
    bar.rect =
        QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const QPoint at =
        sub->style()
            ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub)
            .center();
    trace().clear();

    QPointer<QWidget> outer = sub;
    for (QEvent::Type type :
         {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), sub->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(sub, &event);
    }
    EXPECT_EQ(trace(), QStringList({"Child.QueryUnload 0", "Child.Unload"}));
    EXPECT_FALSE(child.isLoaded());
    EXPECT_FALSE(outer.isNull());
    flushDeletes();
    EXPECT_TRUE(outer.isNull());
}

// A child that notes the size of its client area at each Resize.
class ClientProbe : public Form
{
public:
    ClientProbe() : Form(QStringLiteral("Child"), Kind::MdiChild) {}
    QList<QSize> seen;

protected:
    void Form_Resize() override { seen.append(widget()->size()); }
};

TEST_F(Forms, AChildMaximisedOrRestoredByTheUserResizesOnItsFinalShape)
{
    Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
    ClientProbe child;
    child.show();
    main.window()->resize(800, 600);
    doEvents();
    // Fitted to the frame's area, the child keeps its outer size when it is maximised: only its
    // title bar goes, and only the client area tells.
    auto* sub = qobject_cast<QMdiSubWindow*>(child.window());
    ASSERT_TRUE(sub);
    sub->resize(main.mdiArea()->viewport()->size());
    doEvents();
    for (const bool maximise : {true, false}) {
        SCOPED_TRACE(maximise ? "maximised" : "restored");
        child.seen.clear();
        if (maximise) {
            sub->showMaximized(); // what the title bar's button does
        } else {
            sub->showNormal();
        }
        doEvents();
        EXPECT_EQ(child.windowState(), maximise ? 2 : 0);
        ASSERT_FALSE(child.seen.isEmpty());
        for (const QSize& size : child.seen) {
            EXPECT_EQ(size, child.widget()->size());
        }
    }
    child.unload();
}

// A frame that notes the size of its client area at each Resize.
class FrameProbe : public Form
{
public:
    FrameProbe() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
    QList<QSize> seen;

protected:
    void Form_Resize() override { seen.append(widget()->size()); }
};

TEST_F(Forms, AFrameResizedByTheWindowSystemResizesOnceItsAreaIsLaidOut)
{
    FrameProbe main;
    main.show();
    main.window()->resize(700, 500);
    doEvents();
    main.seen.clear();
    // What a drag on the frame's border does: the handler (which may redraw a chart and let
    // other events run) waits until the frame's layout has given the client area its size.
    main.window()->resize(900, 650);
    EXPECT_TRUE(main.seen.isEmpty());
    doEvents();
    ASSERT_FALSE(main.seen.isEmpty());
    for (const QSize& size : main.seen) {
        EXPECT_EQ(size, main.widget()->size());
    }
    EXPECT_GT(main.widget()->width(), 700);
    main.unload();
}

TEST_F(Forms, AChildWiderThanTheFrameCanBeScrolledToAndTheScrollBarIsNotInnerArea)
{
    Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
    Probe child(QStringLiteral("Child"), Form::Kind::MdiChild);
    main.show();
    main.window()->resize(600, 400);
    doEvents();
    child.show();
    child.move(0, 0, 300 * 15, 200 * 15);
    doEvents();
    const double whole = main.scaleHeight();
    EXPECT_FALSE(main.mdiArea()->horizontalScrollBar()->isVisible());

    child.setWidth(900 * 15);
    doEvents();
    EXPECT_TRUE(main.mdiArea()->horizontalScrollBar()->isVisible());
    // What the scroll bar leaves is the frame's inner area.
    EXPECT_LT(main.scaleHeight(), whole);
    EXPECT_EQ(main.scaleHeight(), main.mdiArea()->viewport()->height() * 15);
    child.unload();
}

TEST_F(Forms, ClosingTheFrameClosesTheChildrenNewestFirst)
{
    Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
    Probe a(QStringLiteral("A"), Form::Kind::MdiChild);
    Probe b(QStringLiteral("B"), Form::Kind::MdiChild);
    Probe c(QStringLiteral("C"), Form::Kind::MdiChild);
    Probe other(QStringLiteral("Other"), Form::Kind::TopLevel);
    a.show();
    b.show();
    c.load();
    other.show();
    trace().clear();

    main.window()->close();
    EXPECT_EQ(trace(),
              QStringList({"Main.QueryUnload 0", "C.QueryUnload 4", "B.QueryUnload 4",
                           "A.QueryUnload 4", "C.Unload", "B.Unload", "A.Unload", "Main.Unload"}));
    EXPECT_FALSE(main.isLoaded());
    EXPECT_FALSE(a.isLoaded());
    EXPECT_TRUE(other.isLoaded()); // top-level windows are the frame's Unload's business
}

TEST_F(Forms, ACancelAnywhereStopsTheFramesClose)
{
    struct Case
    {
        const char* refuser;
        bool inQueryUnload;
        QStringList expected;
        bool aLoaded;
        bool bLoaded;
    };
    const Case cases[] = {
        {"Main", true, {"Main.QueryUnload 1"}, true, true},
        {"A", true, {"Main.QueryUnload 1", "B.QueryUnload 4", "A.QueryUnload 4"}, true, true},
        {"A",
         false,
         {"Main.QueryUnload 1", "B.QueryUnload 4", "A.QueryUnload 4", "B.Unload", "A.Unload",
          "A.Activate"}, // the child left open becomes the active one
         true,
         false},
        {"B",
         false,
         {"Main.QueryUnload 1", "B.QueryUnload 4", "A.QueryUnload 4", "B.Unload"},
         true,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 refuses in %2")
                         .arg(test.refuser, test.inQueryUnload ? "QueryUnload" : "Unload")
                         .toStdString());
        Probe main(QStringLiteral("Main"), Form::Kind::MdiFrame);
        Probe a(QStringLiteral("A"), Form::Kind::MdiChild);
        Probe b(QStringLiteral("B"), Form::Kind::MdiChild);
        a.show();
        b.show();
        Probe* refuser = QString(test.refuser) == "Main" ? &main
                         : QString(test.refuser) == "A"  ? &a
                                                         : &b;
        (test.inQueryUnload ? refuser->refuseQueryUnload : refuser->refuseUnload) = true;
        trace().clear();
        EXPECT_FALSE(main.unload());
        EXPECT_EQ(trace(), test.expected);
        EXPECT_TRUE(main.isLoaded());
        EXPECT_EQ(a.isLoaded(), test.aLoaded);
        EXPECT_EQ(b.isLoaded(), test.bLoaded);
    }
}

TEST_F(Forms, LostFocusRunsBeforeGotFocusAndMayKeepTheFocus)
{
    Sample& form = Sample::instance();
    form.show();
    trace().clear();
    form.Text2->setFocus();
    EXPECT_EQ(trace(), QStringList({"Text1_LostFocus", "Text2_GotFocus"}));

    form.Text1->setFocus();
    form.keepFocusInText1 = true;
    trace().clear();
    form.Text2->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), form.Text1.data());
    EXPECT_FALSE(trace().contains("Text2_GotFocus"));
    form.keepFocusInText1 = false;

    EXPECT_TRUE(focusNext());
    EXPECT_EQ(QApplication::focusWidget(), form.Text2.data());
}

TEST_F(Forms, DefaultAndCancelButtonsTakeEnterAndEsc)
{
    Sample& form = Sample::instance();
    form.show();
    int keyPresses = 0;
    form.Text1->onKeyPress = [&](int& keyAscii) { keyPresses += keyAscii == 13; };

    typeKey(form.Text1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(keyPresses, 1); // no Default button: Enter reaches KeyPress as 13

    form.Command1[0]->setDefault(true);
    form.Command1[1]->setCancel(true);
    form.Text1->setFocus();
    typeKey(form.Text1, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(form.answer, 1);
    EXPECT_FALSE(form.isLoaded());

    form.show();
    form.Command1[0]->setDefault(true);
    typeKey(form.Text1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(form.answer, 0);
    EXPECT_EQ(keyPresses, 1);
}

namespace {

class Previewing : public Probe
{
public:
    Previewing() : Probe(QStringLiteral("Previewing"), Kind::TopLevel) {}

protected:
    void Form_KeyDown(int& keyCode, int) override
    {
        if (keyCode == 46) {
            keyCode = 0; // Del is taken by the form
        }
    }
    void Form_KeyPress(int& keyAscii) override
    {
        if (keyAscii == '*') {
            keyAscii = 0;
        } else if (keyAscii >= 'a' && keyAscii <= 'z') {
            keyAscii -= 32;
        }
    }
};

} // namespace

TEST_F(Forms, KeyPreviewLetsTheFormSeeKeysFirst)
{
    Previewing form;
    form.show();
    form.Text1->setText(QStringLiteral("xy"));
    form.Text1->setCursorPosition(0);
    int controlSaw = 0;
    form.Text1->onKeyPress = [&](int& keyAscii) { controlSaw = keyAscii; };

    typeKey(form.Text1, Qt::Key_Delete);
    EXPECT_EQ(form.Text1->text(), "y"); // without preview the box has the key

    form.setKeyPreview(true);
    typeKey(form.Text1, Qt::Key_Delete);
    typeKey(form.Text1, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    typeKey(form.Text1, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(form.Text1->text(), "By");
    EXPECT_EQ(controlSaw, 'B');
}

TEST_F(Forms, EndProgramRunsTheCleanupAndExitsWithoutCloseEvents)
{
    Sample& form = Sample::instance();
    form.show();
    trace().clear();
    int exitCode = -1;
    static int cleanups = 0;
    static const bool registered = [] {
        atEndProgram([] { ++cleanups; });
        return true;
    }();
    ASSERT_TRUE(registered);
    cleanups = 0;
    setProgramExit([&](int code) { exitCode = code; });
    endProgram();
    setProgramExit({});
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(cleanups, 1);
    EXPECT_TRUE(trace().isEmpty());
    EXPECT_TRUE(form.isLoaded());
}

TEST_F(Forms, TheProgramEndsWhenItsLastFormIsUnloadedWhateverWindowsStayHidden)
{
    for (Form* left : loadedForms()) {
        left->unload();
    }
    ASSERT_TRUE(loadedForms().isEmpty());
    EXPECT_EQ(runProgram(), 0); // nothing loaded: nothing to run

    Probe shown(QStringLiteral("Shown"), Form::Kind::TopLevel);
    Probe hidden(QStringLiteral("Hidden"), Form::Kind::TopLevel);
    shown.show();
    hidden.load();
    // A window the toolkit keeps hidden beside the forms, as the browser engine does.
    QWidget keeper;
    keeper.setWindowTitle(QStringLiteral("Quotelet"));
    keeper.resize(1, 1);
    keeper.winId();

    // The window manager closes the window on show, through the window system.
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    testutil::EnvOverride manager("LUMO_WINDOW_MANAGER", QString::number(sockets[0]));
    ASSERT_EQ(::write(sockets[1], "close\n", 6), 6);
    // The hidden form keeps the program running after that close; unloading it ends it.
    bool runningAfterTheClose = false;
    QObject::connect(shown.window(), &QObject::destroyed, [&] {
        QTimer::singleShot(0, [&] {
            runningAfterTheClose = hidden.isLoaded();
            hidden.unload();
        });
    });
    // Only a program that never ends trips this.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    hang.start(120000);
    trace().clear();

    EXPECT_EQ(runProgram(), 0);
    hang.stop();
    EXPECT_TRUE(runningAfterTheClose);
    EXPECT_EQ(trace().filter(QStringLiteral("Unload")),
              QStringList({"Shown.QueryUnload 0", "Shown.Unload", "Hidden.QueryUnload 1",
                           "Hidden.Unload"}));
    char said[64] = {};
    ASSERT_GT(::read(sockets[1], said, sizeof said - 1), 0);
    EXPECT_EQ(QByteArray(said), "ready " + QByteArray::number(qint64(::getpid())) + '\n');
    ::close(sockets[1]);
}

TEST_F(Forms, ARunTimeErrorEscapingAHandlerIsReported)
{
    Sample& form = Sample::instance();
    form.load();
    form.Command1[0]->onClick = [] { raiseError(53); };
    EXPECT_NONFATAL_FAILURE(form.Command1[0]->press(), "unhandled run-time error 53");

    int number = 0;
    setUnhandledErrorHandler([&](int n, const QString&) { number = n; });
    form.Command1[0]->press();
    setUnhandledErrorHandler({});
    EXPECT_EQ(number, 53);
}
