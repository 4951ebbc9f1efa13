/*
 * Tests the chart-selection window ChtSel by opening it with openChtSel, working its controls
 * inside the callback and checking the shared state those controls write: the painter's chart
 * selection, the frame run state, the oscillator parameters and the selection state. Every
 * callback ends by pressing Command2, which closes the window. The finish-date dialog is reached
 * through finishDateHook, which the tests set so they can count its calls. The fixture writes five
 * names before each test.
 */
#include "chartsel/chtsel.h"

#include "chartsel/selection.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"
#include "platform/ui/runtime.h"

#include "chartsel/chartseltest.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace chartsel;
using chartseltest::ChartSelTest;

namespace {

// Shorthand for the painter's chart selection, which holds OscOn, OscCode and Av1Period.
painter::ChartSelection& sel()
{
    return painter::chartSelection();
}

// Shorthand for the selection state the window shares with the tests: the finish-date flag and the
// class stepping flags and codes.
SelectionState& state()
{
    return selectionState();
}

class ChtSelControlsTest : public ChartSelTest
{
protected:
    // writeFiveNames runs before every test, so the window always opens on a name file.
    ChtSelControlsTest() { writeFiveNames(); }
};

} // namespace

TEST_F(ChtSelControlsTest, PointAndFigureTurnsOffWhatItCannotShow)
{
    // The two defaults differ so the averages box shows which one a period choice took: 14 is Av1D
    // and 10 is Av1W.
    frame::chartDefaults().Av1D = 14;
    frame::chartDefaults().Av1W = 10;
    int finishDates = 0;
    // The hook counts its calls and writes a date into Text6, so the test can see point-and-figure
    // put LATEST back.
    finishDateHook() = [&] {
        ++finishDates;
        ChtSel::instance().Text6->setText(QStringLiteral("29/9/95"));
    };
    openChtSel([&](ChtSel& w) {
        // Index 7 of Combo2 is MACD, which turns the oscillator on before the chart type changes.
        w.Combo2->setListIndex(7);
        EXPECT_TRUE(sel().OscOn);
        // Text6 shows LATEST at this point, so the click calls the hook once and sets FinDateOn.
        w.Text6->onClick();
        EXPECT_EQ(finishDates, 1);
        EXPECT_TRUE(frame::runState().FinDateOn);
        EXPECT_EQ(w.Text6->text(), "29/9/95");

        // Index 3 of Combo1 is point-and-figure. It relabels Label4 and forces the period to
        // Daily. It turns the oscillator off while Combo2 still shows MACD, disables Combo2,
        // Combo3 and OAve1, and resets the finish date.
        w.Combo1->setListIndex(3);
        EXPECT_EQ(w.Label4->text(), "Point Reversal");
        EXPECT_EQ(w.Combo4->text(), "Daily");
        EXPECT_FALSE(sel().OscOn);
        EXPECT_EQ(w.Combo2->text(), "MACD");
        EXPECT_FALSE(w.Combo2->isEnabled());
        EXPECT_FALSE(w.Combo3->isEnabled());
        EXPECT_FALSE(w.OAve1->isEnabled());
        EXPECT_FALSE(frame::runState().FinDateOn);
        EXPECT_EQ(w.Text6->text(), "LATEST");
        // The period no longer sets the averages, and the finish date stays the latest.
        w.Combo4->setListIndex(1);
        EXPECT_EQ(w.OAve1->text(), " 14");
        w.Text6->onClick();
        EXPECT_EQ(finishDates, 1);

        // Index 0 leaves point-and-figure: Combo2 is enabled again and Label4 reads Chart Spacing.
        w.Combo1->setListIndex(0);
        EXPECT_TRUE(w.Combo2->isEnabled());
        EXPECT_FALSE(sel().OscOn); // until an oscillator is chosen again
        EXPECT_EQ(w.Label4->text(), "Chart Spacing");
        // Once point-and-figure is gone, the period sets the averages again: after index 2, OAve1
        // shows 10 from Av1W and Av1Period follows it.
        w.Combo4->setListIndex(0);
        w.Combo4->setListIndex(2);
        EXPECT_EQ(w.OAve1->text(), " 10");
        EXPECT_EQ(sel().Av1Period, 10);
        w.Command2->press();
    });
}

TEST_F(ChtSelControlsTest, TheSpacingBoxKeepsItsRanges)
{
    openChtSel([](ChtSel& w) {
        // Arrows: box before, up (true) or down, box after.
        const struct
        {
            const char* before;
            bool up;
            const char* after;
        } arrows[] = {{"1", false, "10"}, {"10", true, "1"}, {"15", true, "1"},   {"", false, "10"},
                      {"5", true, "6"},   {"", true, "2"},   {"abc", false, "10"}};
        // Arrows wrap within 1 to 10, and an empty box or letters count as 1. So down from 1,
        // empty or abc gives 10, and up from empty gives 2. Up from 10, or from 15, which is above
        // the range, gives 1.
        for (const auto& a : arrows) {
            w.Text3->setText(QString::fromLatin1(a.before));
            a.up ? w.UpDown2->upClick() : w.UpDown2->downClick();
            EXPECT_EQ(w.Text3->text(), a.after) << a.before << (a.up ? " up" : " down");
            // Each arrow click leaves the focus in the box.
            EXPECT_TRUE(w.Text3->hasFocus());
        }
        // Leaving the box.
        const struct
        {
            const char* typed;
            const char* after;
        } typed[] = {{"25", "20"}, {"0", "2"}, {"-4", "2"}, {"x", "2"}, {"20", "20"}};
        // Leaving the box clamps its number to 2 to 20: 25 becomes 20, while 0, -4 and letters
        // become 2.
        for (const auto& t : typed) {
            type(w.Text3, QString::fromLatin1(t.typed));
            // Moving the focus to Command7 is what makes the box check its text.
            w.Command7->setFocus();
            EXPECT_EQ(w.Text3->text(), t.after) << t.typed;
        }

        // Candlesticks need three: quietly when chosen, with a beep afterwards.
        w.Text3->setText(QStringLiteral("1"));
        // The beep counter keeps counting through the test, so beeps are compared with this
        // starting count.
        int beeps = platform::beepCount();
        // Index 1 of Combo1 is candlesticks: the spacing 1 is raised to 3 without a beep.
        w.Combo1->setListIndex(1);
        EXPECT_EQ(w.Text3->text(), "3");
        EXPECT_EQ(platform::beepCount(), beeps);
        w.Text3->setText(QStringLiteral("10"));
        // Up from 10 wraps to 1, which candlesticks raise to 3, this time with one beep.
        w.UpDown2->upClick();
        EXPECT_EQ(w.Text3->text(), "3");
        EXPECT_EQ(platform::beepCount(), beeps + 1);
        // A typed 2 is raised to 3 when the box is left, with a second beep.
        type(w.Text3, QStringLiteral("2"));
        w.Command7->setFocus();
        EXPECT_EQ(w.Text3->text(), "3");
        EXPECT_EQ(platform::beepCount(), beeps + 2);
        w.Command2->press();
    });
}

TEST_F(ChtSelControlsTest, TheOscillatorListSetsThePane)
{
    openChtSel([](ChtSel& w) {
        // Index 0 is (None) and indices 1 to 19 are the codes below.
        ASSERT_EQ(w.Combo2->listCount(), 20);
        const struct
        {
            int index;
            const char* code;
            bool slow;
        } items[] = {
            {1, "ATR", false},  {2, "DM", false},    {3, "COP", false},  {4, "ERY", false},
            {5, "FX", false},   {6, "DHG", false},   {7, "MACD", false}, {8, "MOM", false},
            {9, "OBV", false},  {10, "PARA", false}, {11, "ROC", false}, {12, "R/F", false},
            {13, "RMO", false}, {14, "RMX", false},  {15, "RSI", false}, {17, "STO", true},
            {16, "STO", false}, {18, "VTY", false},  {19, "WMS", false}};
        for (const auto& item : items) {
            // OscPaneOn is set to the opposite of what the choice should leave, so the check
            // proves the choice wrote it. Index 17 leaves it on and index 16 leaves it off, and
            // both give code STO.
            painter::chartModes().OscPaneOn = !item.slow;
            w.Combo2->setListIndex(item.index);
            EXPECT_TRUE(sel().OscOn) << item.code;
            EXPECT_EQ(sel().OscCode, item.code);
            if (QLatin1String(item.code) == QLatin1String("STO")) {
                EXPECT_EQ(painter::chartModes().OscPaneOn, item.slow) << item.index;
            }
        }
        w.Combo2->setListIndex(0);
        EXPECT_FALSE(sel().OscOn);
        EXPECT_EQ(sel().OscCode, "WMS"); // "(None)" keeps the code
        w.Command2->press();
    });
}

TEST_F(ChtSelControlsTest, AveragesVolumesAndFinishDateActAtOnce)
{
    // This hook only counts calls and leaves Text6 as it is.
    int finishDates = 0;
    finishDateHook() = [&] { ++finishDates; };
    openChtSel([&](ChtSel& w) {
        // Ticking OAve1 sets AvOne and colours the box yellow; unticking clears both, back to
        // colour 0.
        w.OAve1->setValue(1);
        EXPECT_TRUE(frame::oscParams().AvOne);
        EXPECT_EQ(w.OAve1->foreColor(), frame::rgb(255, 255, 0));
        w.OAve1->setValue(0);
        EXPECT_FALSE(frame::oscParams().AvOne);
        EXPECT_EQ(w.OAve1->foreColor(), 0);
        // Enter on an average box ticks it.
        w.OAve2->setFocus();
        // Enter is sent as a key event carrying its carriage-return text.
        platform::typeKey(w.OAve2, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(w.OAve2->value(), 1);
        EXPECT_TRUE(frame::oscParams().AvTwo);
        EXPECT_EQ(w.OAve2->foreColor(), frame::rgb(0, 255, 0));

        const struct
        {
            const char* before;
            const char* after;
            bool volumes;
        } volumes[] = {{"OFF", "ON", true},
                       {"ON", "OFF", false},
                       {"", "ON", true},
                       {" ON ", "OFF", false},
                       {"x", "ON", true}};
        // Text7 toggles. A trimmed ON becomes OFF, and anything else, empty or letters included,
        // becomes ON. UpsideDown follows the new text, so " ON " gives OFF and false.
        for (const auto& v : volumes) {
            w.Text7->setText(QString::fromLatin1(v.before));
            w.Text7->onClick();
            EXPECT_EQ(w.Text7->text(), v.after) << v.before;
            EXPECT_EQ(frame::runState().UpsideDown, v.volumes) << v.before;
        }
        // Enter toggles like a click: the last row left ON, so this gives OFF.
        enter(w.Text7);
        EXPECT_EQ(w.Text7->text(), "OFF");

        // The finish date: "LATEST" opens the dialog; a date, or a double click, goes back.
        w.Text6->setText(QStringLiteral("latest "));
        w.Text6->onClick();
        EXPECT_EQ(finishDates, 1);
        EXPECT_TRUE(frame::runState().FinDateOn);
        w.Text6->setText(QStringLiteral("1/2/03"));
        // A click on a date resets the box to LATEST and clears both FinDateOn and FinDateSet.
        state().FinDateSet = true;
        w.Text6->onClick();
        EXPECT_EQ(w.Text6->text(), "LATEST");
        EXPECT_FALSE(frame::runState().FinDateOn);
        EXPECT_FALSE(state().FinDateSet);
        frame::runState().FinDateOn = true;
        // A double click clears FinDateOn without calling the hook, so the count stays 1.
        w.Text6->onDblClick();
        EXPECT_FALSE(frame::runState().FinDateOn);
        EXPECT_EQ(finishDates, 1);
        // Without a finish-date dialog no limit without a date is put in force.
        chartsel::finishDateHook() = nullptr;
        w.Text6->setText(QStringLiteral("LATEST"));
        w.Text6->onClick();
        EXPECT_FALSE(frame::runState().FinDateOn);
        w.Command2->press();
    });
}

TEST_F(ChtSelControlsTest, ClearingAClassBoxStopsItsSteppingAndFreesTheOther)
{
    openChtSel([](ChtSel& w) {
        // Entering code 011 in Text8 disables Check1. Unticking Check16 then clears the IC
        // stepping, its code and its box, and enables Check1 and Text9.
        type(w.Text8, QStringLiteral("011"));
        enter(w.Text8);
        EXPECT_FALSE(w.Check1->isEnabled());
        w.Check16->setValue(0);
        EXPECT_FALSE(state().ICStepOn);
        EXPECT_EQ(state().ICStepCode, "");
        EXPECT_EQ(w.Text8->text(), "");
        EXPECT_TRUE(w.Check1->isEnabled());
        EXPECT_TRUE(w.Text9->isEnabled());

        // The GICS box acts the other way round: 4010 turns GICSStepOn on and disables Check16.
        type(w.Text9, QStringLiteral("4010"));
        enter(w.Text9);
        EXPECT_TRUE(state().GICSStepOn);
        EXPECT_FALSE(w.Check16->isEnabled());
        // Enter on an emptied box turns the stepping off.
        type(w.Text9, QString());
        enter(w.Text9);
        EXPECT_FALSE(state().GICSStepOn);
        EXPECT_EQ(w.Check1->value(), 0);
        EXPECT_TRUE(w.Check16->isEnabled());
        w.Command2->press();
    });

    // Stepping in force is shown again when the window opens on the whole name file.
    state().GICSStepOn = true;
    state().GICSStepCode = QStringLiteral("4010");
    state().ICStepOn = true;
    state().ICStepCode = QStringLiteral("  ");
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.Check1->value(), 1);
        EXPECT_EQ(w.Text9->text(), "4010");
        EXPECT_EQ(w.Check16->value(), 0);
        EXPECT_FALSE(w.Check16->isEnabled());
        EXPECT_FALSE(state().ICStepOn);
        w.Command2->press();
    });
}
