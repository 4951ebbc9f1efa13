/*
 * Tests four small dialogs: CentreForm placement, the TaskBox cancel button, the RecSav "Saved"
 * notice that closes on its timer, and the YesToAll question that records which button ended it.
 * ScreenOverride pins the screen size for the whole test. SetUp clears the dialog log, the
 * scripted answers, the cancel flag and the YesToAll answer. TearDown unloads whichever of the
 * three singleton forms is still loaded, runs the deferred deletes, restores the default pointer
 * and checks that every scripted callback was used. The YesToAll tests queue a callback with
 * script().window before showModal, so the button is pressed while the modal is up.
 */
#include "frame/helpers.h"
#include "frame/recsav.h"
#include "frame/taskbox.h"
#include "frame/yestoall.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

using namespace frame;
using platform::dialogLog;
using platform::script;

namespace {

// A fixed screen of 800 x 600 pixels: 12000 x 9000 twips.
class ScreenOverride
{
public:
    // Keeps both whether the variable was set and its old bytes, so the destructor can tell an
    // unset variable from one set to an empty value.
    ScreenOverride() : had_(qEnvironmentVariableIsSet("LUMO_SCREEN")), old_(qgetenv("LUMO_SCREEN"))
    {
        // 800 x 600 pixels at 15 twips per pixel is the 12000 x 9000 twip screen from which every
        // expected position in these tests is worked out.
        qputenv("LUMO_SCREEN", "800x600");
    }
    ~ScreenOverride()
    {
        // Puts back what was there before the test, or removes the variable if there was none, so
        // the override does not leak into later tests.
        if (had_) {
            qputenv("LUMO_SCREEN", old_);
        } else {
            qunsetenv("LUMO_SCREEN");
        }
    }
    // Copying is refused because each copy's destructor would restore the variable again.
    ScreenOverride(const ScreenOverride&) = delete;
    ScreenOverride& operator=(const ScreenOverride&) = delete;

private:
    bool had_;
    QByteArray old_;
};

void flushDeletes()
{
    // Unloading a form only posts its window's deletion. Sending the DeferredDelete events here
    // destroys it without an event loop, which is what lets a QPointer to the window become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SmallDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogLog().clear();
        script().clear();
        // TaskCancel and YesToAllAnswer hand back references to program-wide values, so one test's
        // press would otherwise carry into the next.
        TaskCancel() = false;
        YesToAllAnswer() = AnswerYes;
    }
    void TearDown() override
    {
        // The three forms are singletons that outlive a test. Unloading any left loaded makes the
        // next test start from a fresh load.
        for (platform::Form* form : {static_cast<platform::Form*>(&TaskBox::instance()),
                                     static_cast<platform::Form*>(&RecSav::instance()),
                                     static_cast<platform::Form*>(&YesToAll::instance())}) {
            if (form->isLoaded()) {
                form->unload();
            }
        }
        flushDeletes();
        platform::setScreenMousePointer(platform::PointerDefault);
        // Each queued scripted callback must have been consumed by a dialog the test actually
        // showed.
        EXPECT_TRUE(script().empty());
    }

    // A member is built before SetUp and destroyed after TearDown, so the pinned screen covers the
    // fixture's own steps as well as the test body.
    ScreenOverride screen_;
};

// A plain dialog to centre.
class Dialog : public platform::Form
{
public:
    Dialog() : Form(QStringLiteral("Dialog"), Kind::TopLevel) {}
};

} // namespace

TEST_F(SmallDialogs, CentreFormPlacesTheWindowAboveTheMiddleAndResetsThePointer)
{
    struct Case
    {
        int width;
        int height;
        int left;
        int top;
    };
    // Left uses the full width with no 97% factor: (12000 - 4800) / 2 = 3600, and (12000 - 3000) /
    // 2 = 4500. A width of 12000 fills the screen and gives 0.
    const Case cases[] = {
        {4800, 3600, 3600, 2565}, // (9000 * 0.97 - 3600) / 2
        {12000, 900, 0, 3915},
        {3000, 9000, 4500, -135}, // taller than 97% of the screen: above the top edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Dialog dialog;
        dialog.show();
        // Starting at 0, 0 means any other left or top can only have come from CentreForm.
        dialog.move(0, 0, c.width, c.height);
        // The hourglass is set first, so the check below proves that CentreForm itself puts back
        // the default pointer.
        platform::setScreenMousePointer(platform::PointerHourglass);
        CentreForm(dialog);
        EXPECT_EQ(dialog.left(), c.left);
        EXPECT_EQ(dialog.top(), c.top);
        // The size checks show that CentreForm only moves the window and never resizes it.
        EXPECT_EQ(dialog.width(), c.width);
        EXPECT_EQ(dialog.height(), c.height);
        EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    }
}

TEST_F(SmallDialogs, TaskBoxCancelOnlySetsTheFlag)
{
    TaskBox& box = TaskBox::instance();
    box.show();
    EXPECT_EQ(box.caption(), "Task Box");
    EXPECT_EQ(box.Label2->text(), "Checking:");
    EXPECT_TRUE(box.Label3->text().isEmpty());
    // A job that does not show the button runs without one.
    EXPECT_FALSE(box.Command1->visible());

    // Made visible by hand, as a job that offers cancelling would do before pressing could reach
    // it.
    box.Command1->setVisible(true);
    box.Command1->press();
    EXPECT_TRUE(TaskCancel());
    box.Command1->press(); // twice: still set, nothing else happens
    EXPECT_TRUE(TaskCancel());
    // Cancel leaves the box loaded and shown, and opens no other box; only the flag records the
    // press.
    EXPECT_TRUE(box.isLoaded());
    EXPECT_TRUE(box.visible());
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(SmallDialogs, RecSavCentresItselfAndClosesOnItsFirstTick)
{
    RecSav& notice = RecSav::instance();
    // Hourglass first, so showing the notice is what resets the pointer.
    platform::setScreenMousePointer(platform::PointerHourglass);
    notice.show();
    EXPECT_EQ(notice.Label1->text(), "Saved");
    // Centred across the 12000-twip width; only left is checked here.
    EXPECT_EQ(notice.left(), (12000 - notice.width()) / 2);
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    ASSERT_TRUE(notice.Timer1);
    // 500 ms is the half second after which the notice closes.
    EXPECT_EQ(notice.Timer1->interval(), 500);
    EXPECT_TRUE(notice.Timer1->isArmed());

    // Shown again before the half second is up: the same window and the same count.
    QPointer<QWidget> window = notice.window();
    QPointer<platform::Timer> timer = notice.Timer1;
    // A second show while the notice is still loaded reuses the same window and the same timer
    // object.
    notice.show();
    EXPECT_EQ(notice.window(), window.data());
    EXPECT_EQ(notice.Timer1, timer);

    // Simulates the timer firing once. The first tick unloads the notice, but the window only goes
    // away after flushDeletes.
    notice.Timer1->tick();
    EXPECT_FALSE(notice.isLoaded());
    flushDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(SmallDialogs, YesToAllAnswersTheButtonPressed)
{
    // Captions in button index order. The stored answer equals the index of the button pressed, so
    // Yes is 0 and Cancel is 3.
    const char* captions[] = {"Yes", "Yes to All", "No", "Cancel"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(captions[i]);
        YesToAll& question = YesToAll::instance();
        // Loaded first so the labels exist before their text is set and before the modal shows.
        question.load();
        question.Label1->setText(QStringLiteral("Remove BQM from the name file?"));
        question.Label2->setText(QStringLiteral("BQM"));
        script().window<YesToAll>([&](YesToAll& w) {
            EXPECT_EQ(w.Command1[i]->text(), captions[i]);
            EXPECT_EQ(w.Label1->text(), "Remove BQM from the name file?");
            w.Command1[i]->press();
        });
        question.showModal();
        // Whichever button ends the modal, the form is unloaded afterwards.
        EXPECT_FALSE(question.isLoaded());
        EXPECT_EQ(YesToAllAnswer(), i);
    }
}

TEST_F(SmallDialogs, ClosingYesToAllByItsCloseBoxAnswersCancel)
{
    // A non-cancel answer is left over from before, so reading AnswerCancel afterwards proves that
    // closing the window wrote it.
    YesToAllAnswer() = AnswerYesToAll; // the answer to the question before
    script().window<YesToAll>([](YesToAll& w) { w.window()->close(); });
    YesToAll::instance().showModal();
    EXPECT_FALSE(YesToAll::instance().isLoaded());
    EXPECT_EQ(YesToAllAnswer(), AnswerCancel);
}
