/*
 * Tests the PrintMeru dialog through the fixture's dialog script. Each test queues a handler that
 * works the window as a user would, then shows the dialog modally and checks what it left in the
 * shared page layout and the cancel flag. Print and the title-bar close box both end the dialog
 * keeping the copies typed. Close sets the cancel flag and leaves the stored copies as they were.
 * The window is unloaded after every showing, so each showing starts from fresh controls.
 */
#include "print/printmeru.h"

#include "frame/globals.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"
#include "print/printsettings.h"

#include "print/printtest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace print;
using frame::pageLayout;
using platform::script;
using printtest::PrintTest;

namespace {

class PrintMeruTest : public PrintTest
{
protected:
    // Shows the dialog as a printing window does, with `work` done in it by the user.
    void showDialog(std::function<void(PrintMeru&)> work)
    {
        // The handler is queued before showModal, which blocks until the dialog ends. The
        // fixture's destructor expects the script to be empty, so a handler that never runs fails
        // the test.
        script().window<PrintMeru>(work, QStringLiteral("PrintMeru"));
        PrintMeru::instance().showModal();
        // Every way of ending the dialog must unload the window;
        // TheWindowIsBuiltAfreshAtEveryShowing depends on the next showing starting over.
        EXPECT_FALSE(PrintMeru::instance().isLoaded());
    }
};

// Sets the box's text directly rather than through key events, so the initial selection of "1"
// plays no part.
void typeCopies(PrintMeru& w, const QString& text)
{
    w.Text1->setText(text);
}

} // namespace

// With the fixture's zeroed layout, PrintRange is 0, so the Selected Only option is disabled and
// pressing Print keeps range 0 and one copy.
TEST_F(PrintMeruTest, OpensOnPrintAllWithSelectedOnlyGreyedAndPrintsOneCopy)
{
    showDialog([](PrintMeru& w) {
        EXPECT_EQ(w.caption(), "Print");
        EXPECT_EQ(w.Option1[0]->text(), "Print All");
        EXPECT_EQ(w.Option1[1]->text(), "Print Selected Only");
        EXPECT_EQ(w.Label1->text(), "Copies");
        EXPECT_EQ(w.Command1->text(), "Print");
        EXPECT_EQ(w.Command2->text(), "Close");
        EXPECT_TRUE(w.Option1[0]->value());
        EXPECT_FALSE(w.Option1[1]->isEnabled());
        EXPECT_EQ(w.Text1->text(), "1");
        EXPECT_TRUE(w.Text1->hasFocus());
        EXPECT_EQ(w.Text1->selectedText(), "1"); // typing replaces the count
        w.Command1->press();
    });
    // PrintRange 0 stands for Print All and 1 for Print Selected Only, as the next test shows by
    // setting 1 beforehand.
    EXPECT_EQ(pageLayout().PrintRange, 0);
    EXPECT_EQ(pageLayout().PrintCopies, 1);
    EXPECT_FALSE(frame::TaskCancel());
}

// The range chosen is written back only when the dialog ends: clicking Print All turns 1 into 0,
// while pressing Print without touching the options keeps 1.
TEST_F(PrintMeruTest, ASelectionOpensOnSelectedOnlyAndTheUserMayChoosePrintAll)
{
    pageLayout().PrintRange = 1;
    showDialog([](PrintMeru& w) {
        EXPECT_TRUE(w.Option1[1]->isEnabled());
        EXPECT_TRUE(w.Option1[1]->value());
        w.Option1[0]->click();
        w.Command1->press();
    });
    EXPECT_EQ(pageLayout().PrintRange, 0);

    pageLayout().PrintRange = 1;
    showDialog([](PrintMeru& w) { w.Command1->press(); });
    EXPECT_EQ(pageLayout().PrintRange, 1);
}

TEST_F(PrintMeruTest, CopiesTakenFromTheBoxWhenTheDialogEnds)
{
    const struct
    {
        const char* entry;
        double copies;
    } cases[] = {{"2", 2}, {"3", 3}, {"2.5", 2.5}, {"0", 1}, {"-1", 1}, {"", 1}, {"x", 1}};
    for (const auto& c : cases) {
        pageLayout().PrintCopies = 7;
        showDialog([&](PrintMeru& w) {
            typeCopies(w, QString::fromLatin1(c.entry));
            w.Command1->press();
        });
        EXPECT_EQ(pageLayout().PrintCopies, c.copies) << c.entry;
        EXPECT_FALSE(frame::TaskCancel()) << c.entry;
    }
}

TEST_F(PrintMeruTest, EnterInTheCopiesBoxPrints)
{
    showDialog([](PrintMeru& w) {
        typeCopies(w, QStringLiteral("4"));
        // Print is the default button, so Return pressed in the copies box presses it while focus
        // stays in the box.
        EXPECT_TRUE(w.Command1->isDefault());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w.Text1, &enter);
    });
    EXPECT_EQ(pageLayout().PrintCopies, 4);
    EXPECT_FALSE(frame::TaskCancel());
}

TEST_F(PrintMeruTest, CloseCancelsAndKeepsTheCopiesOfBefore)
{
    pageLayout().PrintCopies = 3;
    showDialog([](PrintMeru& w) {
        typeCopies(w, QStringLiteral("5"));
        // The 5 typed is dropped because Close ends the dialog without the box being read.
        w.Command2->press();
    });
    EXPECT_TRUE(frame::TaskCancel());
    EXPECT_EQ(pageLayout().PrintCopies, 3);
}

TEST_F(PrintMeruTest, ACloseInOneShowingDoesNotCancelTheNext)
{
    showDialog([](PrintMeru& w) { w.Command2->press(); });
    // ASSERT rather than EXPECT, because the second showing only proves something if the first one
    // really left the flag set.
    ASSERT_TRUE(frame::TaskCancel());
    showDialog([](PrintMeru& w) {
        EXPECT_FALSE(frame::TaskCancel()); // cleared as the dialog opens
        typeCopies(w, QStringLiteral("2"));
        w.Command1->press();
    });
    EXPECT_FALSE(frame::TaskCancel());
    EXPECT_EQ(pageLayout().PrintCopies, 2);
}

TEST_F(PrintMeruTest, TheTitleBarCloseBoxCountsAsPrint)
{
    frame::TaskCancel() = true; // left over from an earlier job
    showDialog([](PrintMeru& w) {
        typeCopies(w, QStringLiteral("2"));
        // Closing through the window frame takes the Print path: the leftover flag is cleared and
        // the 2 typed is kept.
        w.window()->close();
    });
    EXPECT_FALSE(frame::TaskCancel());
    EXPECT_EQ(pageLayout().PrintCopies, 2);
}

TEST_F(PrintMeruTest, TheWindowIsBuiltAfreshAtEveryShowing)
{
    showDialog([](PrintMeru& w) {
        typeCopies(w, QStringLiteral("9"));
        w.Command2->press();
    });
    showDialog([](PrintMeru& w) {
        // The 9 typed in the closed showing is gone; the new window's box starts at "1".
        EXPECT_EQ(w.Text1->text(), "1");
        w.Command1->press();
    });
    EXPECT_EQ(pageLayout().PrintCopies, 1);
}
