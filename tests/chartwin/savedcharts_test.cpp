// Save Chart as, saved charts shown again, and the main toolbar's automatic display.
#include "chartwin/chtsfixture.h"
#include "chartwin/savedcharts.h"
#include "chartwin/savemeru.h"
#include "frame/chartsettings.h"
#include "platform/ui/menus.h"
#include "support/testutil.h"

#include <QDir>

using namespace chtstest;
using chartwin::SaveMeru;

namespace {

// Index of the automatic display button on the main toolbar.
constexpr int AutoButton = 2;

class SavedCharts : public ChartWindow
{
protected:
    Chts& w = Chts::instance();

    // The save folder is made under the temporary tree and set as ChtSavePath before the chart is
    // shown, so the dialog offers saveFolder as its folder.
    void SetUp() override
    {
        ChartWindow::SetUp();
        saveFolder = tmp.path() + "/prog/chtsave/";
        QDir().mkpath(saveFolder);
        frame::folders().ChtSavePath = saveFolder;
        showAt(1);
    }
    // Saves under the typed name; `answers` queues the messages that follow the window.
    void saveAs(const QString& typed, const std::function<void()>& answers)
    {
        // Both the window script and the message answers must be queued before the menu command
        // runs, which is why answers() is called before the trigger.
        script().window<SaveMeru>([typed](SaveMeru& d) {
            d.Text1->setText(typed);
            d.Command1->press();
        });
        answers();
        w.menu("cmSaveAs")->trigger();
    }
    // The display list file is what every saved chart is compared with byte for byte.
    QByteArray displayList() const { return testutil::readBytes(folder + "TCht.Tmp"); }

    QString saveFolder;
};

TEST_F(SavedCharts, TheSavedChartIsTheDisplayListByteForByte)
{
    script().window<SaveMeru>([this](SaveMeru& d) {
        EXPECT_EQ(d.caption(), "Save Chart As ...");
        EXPECT_EQ(d.Text1->text(), "ACM.cht");
        EXPECT_EQ(d.folder(), saveFolder);
        // The name is typed with blanks around it and in mixed case; the file is found as acm.CHT,
        // so the blanks are dropped and the case is kept.
        d.Text1->setText("  acm.CHT  ");
        d.Command1->press();
    });
    script().answer(MsgAnswer::OK, " CHART SAVED ");
    w.menu("cmSaveAs")->trigger();
    EXPECT_EQ(testutil::readBytes(saveFolder + "acm.CHT"), displayList());
    EXPECT_FALSE(displayList().isEmpty());
}

TEST_F(SavedCharts, NamesThatCannotBeTakenSaveNothing)
{
    saveAs("acm.txt", [] { script().answer(MsgAnswer::OK, "File extension must be .cht"); });
    // A name that climbs out of the save folder is refused as invalid, and the last check shows
    // nothing was written one level up either.
    saveAs("../acm.cht", [] { script().answer(MsgAnswer::OK, "File name invalid"); });
    // Command2 closes the dialog without saving, and no message answer is queued for it.
    script().window<SaveMeru>([](SaveMeru& d) { d.Command2->press(); });
    w.menu("cmSaveAs")->trigger(); // Close: the chart is shown again, nothing asked
    EXPECT_EQ(QDir(saveFolder).entryList(QDir::Files), QStringList{});
    EXPECT_FALSE(QFile::exists(tmp.path() + "/prog/acm.cht"));
}

TEST_F(SavedCharts, OverwritingAsksAndCancelKeepsTheOldFile)
{
    testutil::writeBytes(saveFolder + "ACM.cht", "old");
    saveAs("ACM.cht", [] {
        // Cancel at the overwrite question is followed by the not-saved message and leaves the old
        // contents; OK at the same question replaces them with the display list.
        script().answer(MsgAnswer::Cancel, "ACM.cht already exists - Overwrite");
        script().answer(MsgAnswer::OK, " CHART NOT SAVED ");
    });
    EXPECT_EQ(testutil::readBytes(saveFolder + "ACM.cht"), "old");
    saveAs("ACM.cht", [] {
        script().answer(MsgAnswer::OK, "already exists");
        script().answer(MsgAnswer::OK, " CHART SAVED ");
    });
    EXPECT_EQ(testutil::readBytes(saveFolder + "ACM.cht"), displayList());
}

TEST_F(SavedCharts, ASavedChartIsDrawnAgainAndPrintedWhileOnShow)
{
    saveAs("ACM.cht", [] { script().answer(MsgAnswer::OK, " CHART SAVED "); });
    // Recording the picture's drawing calls lets the test count line entries; more than 20 shows
    // the saved chart was actually drawn.
    w.Picture1->setRecording(true);
    script().answerInput(saveFolder + "ACM.cht", "Display Saved Chart");
    w.menu("cmSSavedCht")->trigger();
    EXPECT_TRUE(painter::chartState().ShowingSaved);
    EXPECT_EQ(chartwin::savedChartFile(), saveFolder + "ACM.cht");
    int lines = 0;
    for (const QString& entry : w.Picture1->recordedLog()) {
        lines += entry.startsWith("line ") ? 1 : 0;
    }
    EXPECT_GT(lines, 20);
    w.Picture1->setRecording(false);
}

TEST_F(SavedCharts, ShowSavedChartRefusesOtherFiles)
{
    script().answerInput(saveFolder + "notes.txt", "Display Saved Chart");
    script().answer(MsgAnswer::OK, "File extension must be .cht");
    w.menu("cmSSavedCht")->trigger();
    EXPECT_EQ(dialogLog().back().title, "Saved Charts");

    // A file with the right extension but contents of an unknown form is refused with a different
    // message box title from the wrong-extension case.
    testutil::writeBytes(saveFolder + "bad.cht", "Q,1,2\r\n");
    script().answerInput(saveFolder + "bad.cht", "Display Saved Chart");
    script().answer(MsgAnswer::OK, "There is problem displaying this chart - format invalid.");
    w.menu("cmSSavedCht")->trigger();
    EXPECT_EQ(dialogLog().back().title, "Show Saved Chart");

    // An empty input answer acts as Cancel and needs no message answer.
    script().answerInput("", "Display Saved Chart"); // Cancel
    w.menu("cmSSavedCht")->trigger();
}

TEST_F(SavedCharts, AutomaticDisplayStepsOnItsTimerUntilStopped)
{
    // An answer of 45 seconds sets the timer to 45000 milliseconds and is stored in the settings
    // as 45; one tick moves the display to another chart, and a second click on AUTO stops it.
    script().answerInput("45", "Set interval between charts (0 - 60 seconds)");
    w.Toolbar1->click(AutoButton);
    EXPECT_TRUE(w.Tool.AutoDisplayOn);
    EXPECT_TRUE(w.Timer1->enabled());
    EXPECT_EQ(w.Timer1->interval(), 45000);
    EXPECT_EQ(frame::ReadIni(frame::ChartsSection, frame::ChartsKey::Auto), "45");
    EXPECT_EQ(w.Label1->text(), "AUTOMATIC SCROLL - TO STOP click AUTO");
    const QString before = shownCode();
    w.Timer1->tick();
    EXPECT_NE(shownCode(), before);

    w.Toolbar1->click(AutoButton);
    EXPECT_FALSE(w.Tool.AutoDisplayOn);
    EXPECT_FALSE(w.Timer1->enabled());
    EXPECT_FALSE(w.Toolbar1->buttonPressed(AutoButton));
}

TEST_F(SavedCharts, AnEmptyIntervalCancelsTheAutomaticDisplay)
{
    frame::runState().CurList = 1;
    // With CurList set to 1 the interval prompt is titled All charts; an empty answer leaves the
    // automatic display off and the timer stopped.
    script().answerInput("", "All charts");
    w.Toolbar1->click(AutoButton);
    EXPECT_FALSE(w.Tool.AutoDisplayOn);
    EXPECT_FALSE(w.Timer1->enabled());
}

TEST(SaveAnswers, WhatSaveChartAsMakesOfTheAnswer)
{
    using chartwin::SaveAnswer;
    // NOGOOD and a bare .cht name give Invalid, CANCEL gives Cancelled, a path with no file name
    // or a name ending .cht.txt gives BadExtension, and the extension is matched without regard to
    // case, so A.CHT is saved.
    EXPECT_EQ(chartwin::checkSaveAnswer("NOGOOD"), SaveAnswer::Invalid);
    EXPECT_EQ(chartwin::checkSaveAnswer("CANCEL"), SaveAnswer::Cancelled);
    EXPECT_EQ(chartwin::checkSaveAnswer("/x/chtsave/"), SaveAnswer::BadExtension);
    EXPECT_EQ(chartwin::checkSaveAnswer("/x/chtsave/a.cht.txt"), SaveAnswer::BadExtension);
    EXPECT_EQ(chartwin::checkSaveAnswer("/x/chtsave/A.CHT"), SaveAnswer::Save);
    EXPECT_EQ(chartwin::checkSaveAnswer("/x/chtsave/.cht"), SaveAnswer::Invalid);
}

} // namespace
