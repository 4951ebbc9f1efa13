/*
 * Drives the dialog layer from a script of answers instead of a person: each msgBox or inputBox
 * takes the next scripted answer, and every dialog shown is appended to dialogLog() with its kind,
 * title, text, buttons and answer. The fixture empties both the log and the script before each
 * test so nothing carries over between tests. A dialog with no scripted answer, or whose text
 * lacks the scripted words, is reported as a non-fatal test failure.
 */
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "support/textfit.h"

#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogLog().clear();
        script().clear();
    }
};

} // namespace

TEST_F(Dialogs, ScriptedAnswersAreGivenAndLogged)
{
    // The second argument is words the dialog's text must contain: "SAVE" for the box, "folder"
    // for the input prompt.
    script().answer(MsgAnswer::Yes, "SAVE");
    script().answerInput("C:\\DATA", "folder");

    EXPECT_EQ(msgBox("File has changed. SAVE Changes?", MsgButtons::YesNo), MsgAnswer::Yes);
    EXPECT_EQ(inputBox("Enter the folder", "Windows Folder"), "C:\\DATA");

    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog()[0].title, "MERU CHARTING 8"); // no title: the program's own
    EXPECT_EQ(dialogLog()[0].text, "File has changed. SAVE Changes?");
    EXPECT_EQ(dialogLog()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogLog()[0].answer, "Yes");
    EXPECT_EQ(dialogLog()[1].kind, "inputbox");
    EXPECT_EQ(dialogLog()[1].title, "Windows Folder");
    // Each answer is used up when its dialog is shown, so both answers leave the script empty.
    EXPECT_TRUE(script().empty());
}

TEST_F(Dialogs, TextIsKeptExactly)
{
    script().answer(MsgAnswer::OK);
    msgBox(" Data must be numeric ", MsgButtons::OK, " Data Input ");
    EXPECT_EQ(dialogLog().back().text, " Data must be numeric ");
    EXPECT_EQ(dialogLog().back().title, " Data Input ");
}

TEST_F(Dialogs, AnUnexpectedBoxFailsTheTestAndGetsTheCancelAnswer)
{
    MsgAnswer answer = MsgAnswer::Yes;
    // An unscripted box fails the test without stopping it and answers Cancel.
    EXPECT_NONFATAL_FAILURE(answer = msgBox("Surprise", MsgButtons::OKCancel),
                            "unscripted msgbox: Surprise");
    EXPECT_EQ(answer, MsgAnswer::Cancel);

    script().answer(MsgAnswer::OK, "expected words");
    EXPECT_NONFATAL_FAILURE(msgBox("other words"), "unexpected msgbox");
}

TEST(Runtime, BeepsAreCounted)
{
    resetBeepCount();
    beep();
    beep();
    EXPECT_EQ(beepCount(), 2);
}

TEST_F(Dialogs, AMessageBoxIsAsWideAsItsTitleAndItsTextNeed)
{
    struct Case
    {
        const char* title;
        const char* text;
        MsgButtons buttons;
    };
    const Case cases[] = {
        {"Incorrect Date Format ", "Use dd/mm/yy", MsgButtons::OK},
        {"Data Entry", "x", MsgButtons::OK},
        {"", "Exit?", MsgButtons::YesNo}, // the program's own title
        {"Chart List A", "List has changed. SAVE Changes?", MsgButtons::YesNoCancel},
        {"Text Data", "A particular date has not been entered", MsgButtons::OK},
    };
    // The box is shown and events are processed so that it is laid out before cutTexts looks for
    // text that does not fit; an empty list means the title and text show in full.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto box =
            messageBox(QString::fromLatin1(c.text), c.buttons, QString::fromLatin1(c.title));
        box->show();
        doEvents();
        EXPECT_EQ(testsupport::cutTexts(box.get()), QStringList());
        box->hide();
    }
}
