// The chart selection window's chart controls: type, period, bands, oscillator, averages,
// spacing, volumes and finish date, and what each choice changes in the others.
#include "chartsel/chtsel.h"

#include "chartsel/chtselshared.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace chartsel {

using namespace platform;
using namespace chtselshared;

// ---- the chart controls -----------------------------------------------------------------------

void ChtSel::Combo1_Click()
{
    // The three flags keep the type list's choice for the next opening. Index 1 sets CandleChosen,
    // 2 sets LineChosen and 3 sets PFChosen, so bar (index 0) leaves all three false.
    const int index = Combo1->listIndex();
    CandleChosen = index == 1;
    LineChosen = index == 2;
    PFChosen = index == 3;
    // Point & Figure (index 3) disables the oscillator, bands and average controls. Any other type
    // enables them again.
    const bool enable = index != 3;
    // Point & Figure forces the Daily period, switches the oscillator off in the selection and
    // puts the finish date back to LATEST.
    if (index == 3) {
        Label4->setText(QStringLiteral("Point Reversal"));
        Combo4->setListIndex(0);
        sel().OscOn = false;
        resetFinishDate();
    } else {
        Label4->setText(QStringLiteral("Chart Spacing"));
        // Candlestick needs a spacing of at least 3, so "2" becomes "3". The arrows and the
        // spacing box's focus loss keep the same floor.
        if (index == 1 && Val(Text3->text()) < 3) {
            Text3->setText(QStringLiteral("3"));
        }
    }
    for (QWidget* control : {static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo3),
                             static_cast<QWidget*>(OAve1), static_cast<QWidget*>(OAve2)}) {
        control->setEnabled(enable);
    }
}

void ChtSel::Combo4_Click()
{
    // Under Point & Figure the averages stay disabled and keep their periods.
    if (Combo1->text() == PointAndFigure) {
        return;
    }
    OAve1->setEnabled(true);
    OAve2->setEnabled(true);
    const frame::ChartDefaults& c = frame::chartDefaults();
    // Only Daily (index 0) takes the daily default periods; Weekly and Monthly both take the
    // weekly ones. Each caption shows its period number.
    const bool daily = Combo4->listIndex() == 0;
    sel().Av1Period = daily ? c.Av1D : c.Av1W;
    sel().Av2Period = daily ? c.Av2D : c.Av2W;
    OAve1->setText(Str(sel().Av1Period));
    OAve2->setText(Str(sel().Av2Period));
}

void ChtSel::Combo3_Click()
{
    // The bands dialog opens only for Percentage Bands (index 1), only if its hook is set, and
    // never while Loading. So restoring the choice in code opens nothing.
    if (Combo3->listIndex() == 1 && !Loading && bandsDialogHook()) {
        bandsDialogHook()();
    }
}

void ChtSel::Combo2_Click()
{
    const int index = Combo2->listIndex();
    // "(None)" at index 0, or no choice at -1, turns the oscillator off. The last OscCode is left
    // as it was.
    if (index <= 0) {
        sel().OscOn = false;
        return;
    }
    sel().OscOn = true;
    sel().OscCode = oscillatorCode(index);
    // For the two stochastics the oscillator pane mode follows the choice: it is on for the slow
    // one and off for the fast one. Other oscillators leave the mode alone.
    if (index == FastStochastic || index == SlowStochastic) {
        painter::chartModes().OscPaneOn = index == SlowStochastic;
    }
}

void ChtSel::OAve1_Click()
{
    // A value of 1 means ticked. The average flag follows it, and the caption is drawn in colour
    // 20 when ticked or foreground 0 when not.
    const bool on = OAve1->value() == 1;
    frame::oscParams().AvOne = on;
    OAve1->setForeColor(on ? colour(20) : 0);
}

void ChtSel::OAve2_Click()
{
    const bool on = OAve2->value() == 1;
    frame::oscParams().AvTwo = on;
    OAve2->setForeColor(on ? colour(21) : 0);
}

void ChtSel::Form_KeyPress(int& keyAscii)
{
    // Key preview is on, so the window sees Enter before the focused control. Setting keyAscii to
    // 0 swallows it.
    if (keyAscii != 13) {
        return;
    }
    // Enter on an average box ticks or clears it.
    for (CheckBox* box : {OAve1.data(), OAve2.data()}) {
        if (box && box->hasFocus()) {
            keyAscii = 0;
            box->setValue(box->value() == 1 ? 0 : 1);
            return;
        }
    }
}

void ChtSel::UpDown2_UpClick()
{
    // An empty box counts as 1 before the step. The arrows cycle through 1 to 10: 10 goes to 11,
    // which is over 10, so it becomes 1. A typed 15 also goes to 1. For candlestick, the result is
    // then raised to 3 with a beep.
    if (Text3->text().isEmpty()) {
        Text3->setText(QStringLiteral("1"));
    }
    const double value = Val(Text3->text()) + 1;
    Text3->setText(value > 10 ? QStringLiteral("1") : CStr(value));
    if (Combo1->text() == Candlestick && Val(Text3->text()) < 3) {
        beep();
        Text3->setText(QStringLiteral("3"));
    }
    Text3->setFocus();
}

void ChtSel::UpDown2_DownClick()
{
    if (Text3->text().isEmpty()) {
        Text3->setText(QStringLiteral("1"));
    }
    // Stepping down from 1 reaches 0, which wraps to "10". An empty box is first set to 1, so it
    // also ends at 10.
    const double value = Val(Text3->text()) - 1;
    Text3->setText(value <= 0 ? QStringLiteral("10") : CStr(value));
    if (Combo1->text() == Candlestick && Val(Text3->text()) < 3) {
        beep();
        Text3->setText(QStringLiteral("3"));
    }
    Text3->setFocus();
}

void ChtSel::Text3_LostFocus()
{
    // A value below 1 becomes 2, not 1. A value over 20 becomes 20. Typed values from 11 to 20 are
    // kept, even though the arrows only cycle to 10.
    const double value = Val(Text3->text());
    if (value < 1) {
        Text3->setText(QStringLiteral("2"));
    } else if (value > 20) {
        Text3->setText(QStringLiteral("20"));
    }
    if (Combo1->text() == Candlestick && Val(Text3->text()) < 3) {
        beep();
        Text3->setText(QStringLiteral("3"));
    }
}

void ChtSel::Text7_Click()
{
    // Any text other than "ON" (after trimming) counts as off, so a click turns it on. The volumes
    // choice is kept in runState().UpsideDown.
    if (Trim(Text7->text()) != QLatin1String("ON")) {
        Text7->setText(QStringLiteral("ON"));
        frame::runState().UpsideDown = true;
    } else {
        Text7->setText(QStringLiteral("OFF"));
        frame::runState().UpsideDown = false;
    }
}

void ChtSel::Text6_Click()
{
    // Point & Figure keeps the finish date at LATEST.
    if (Combo1->text() == PointAndFigure) {
        resetFinishDate();
        return;
    }
    // A click on LATEST opens the finish-date dialog. A click on a date puts LATEST back.
    if (UCase(Trim(Text6->text())) == Latest) {
        // Without the finish-date dialog no date can be chosen, so no limit is put in force.
        if (finishDateHook()) {
            frame::runState().FinDateOn = true;
            finishDateHook()();
        }
    } else {
        resetFinishDate();
    }
}

void ChtSel::Text6_DblClick()
{
    // A double click always goes back to LATEST.
    resetFinishDate();
}

} // namespace chartsel
