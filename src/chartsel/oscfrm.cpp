/*
 * Runs the oscillator parameters dialog. A table of sixteen rows describes each oscillator code's
 * period boxes: which box shows it, the label, the member of the program-wide OscParams it is
 * bound to, the default for a zero value, and the OK range. Form_Load chooses the mode from the
 * chart type. Chart type "P" shows a single box for the box value; any other type shows the table
 * row of the opening code, filling the boxes through the daily or weekly members. OK then writes
 * back through the same members, so the dialog only reads and writes shared state. For RMX and RMO
 * it also checks the compare file, and finally it either reports a failure or draws through
 * drawOscillatorHook.
 */
#include "chartsel/oscfrm.h"

#include "chartsel/selection.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "oscillators/oscsettings.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QApplication>

#include <array>
#include <optional>

namespace chartsel {

using namespace platform;

namespace {

using Period = qint16 frame::OscParams::*;

// One number box of an oscillator: its label, its daily and weekly variables, the defaults a
// variable of 0 takes as the dialog opens (0: none) and the range OK accepts (checked only
// when `checked`).
struct PeriodBox
{
    const char* label = nullptr; // null: the row is hidden
    Period daily = nullptr;
    Period weekly = nullptr;
    qint16 dailyDefault = 0;
    qint16 weeklyDefault = 0;
    bool checked = false;
    qint16 low = 0;
    qint16 high = 0;
};

// Boxes are listed in the order Text1 to Text4. Entries a row leaves out are default PeriodBoxes
// with a null label, so those rows stay hidden.
struct OscillatorRow
{
    const char* code;
    const char* caption;
    std::array<PeriodBox, 4> boxes;
    // Rows 3 and 4 ask for the compare index price file instead of periods.
    bool compareFile = false;
};

using P = frame::OscParams;

// Gives the same default on daily and weekly charts, with the range checked on OK.
constexpr PeriodBox box(const char* label, Period daily, Period weekly, qint16 dflt, qint16 low,
                        qint16 high)
{
    return {label, daily, weekly, dflt, dflt, true, low, high};
}

// Such a box is never range checked on OK, so any 16-bit value it holds is kept as typed.
constexpr PeriodBox unchecked(const char* label, Period daily, Period weekly, qint16 dflt)
{
    return {label, daily, weekly, dflt, dflt, false, 0, 0};
}

// RMO is offered on daily charts only and has daily variables only. ATR has no default of
// its own elsewhere; it takes the 14 of the other single-period oscillators.
const std::array<OscillatorRow, 16> Rows = {{
    {"STO",
     "Stochastic",
     {box("Period K", &P::StochK, &P::StochKW, 10, 1, 200),
      box("Period D", &P::StochD, &P::StochDW, 5, 0, 200)}},
    {"FX",
     "FX",
     {box("Period F", &P::FXF, &P::FXFW, 50, 1, 200),
      box("Period X", &P::FXX, &P::FXXW, 25, 0, 200)}},
    {"RMX",
     "RMX",
     {PeriodBox{"Period RMX", &P::RmxP, &P::RmxPW, 100, 50, true, 1, 200},
      unchecked("RMX Ave", &P::RmxA, &P::RmxAW, 20)},
     true},
    {"RMO",
     "RMO",
     {box("Period RMO", &P::RmoP, &P::RmoP, 30, 1, 200),
      unchecked("RMO Ave", &P::RmoA, &P::RmoA, 10)},
     true},
    {"ROC",
     "ROC",
     {box("Period ROC", &P::RocP, &P::RocPW, 21, 1, 200),
      unchecked("ROC Ave", &P::RocA, &P::RocAW, 10)}},
    {"R/F",
     "ROC & FX",
     {box("Period F", &P::FXF, &P::FXFW, 50, 1, 200),
      box("Period X", &P::FXX, &P::FXXW, 25, 0, 200),
      box("Period ROC", &P::RocP, &P::RocPW, 21, 1, 200),
      unchecked("ROC Ave", &P::RocA, &P::RocAW, 0)}},
    {"RSI", "RSI", {box("RSI period", &P::RsiP, &P::RsiPW, 14, 1, 200)}},
    {"MACD",
     "MACD",
     {box("EMA 1", &P::Md1, &P::Md1W, 12, 1, 200), box("EMA 2", &P::Md2, &P::Md2W, 26, 1, 200),
      box("EMA 3 signal", &P::Md3, &P::Md3W, 9, 1, 200)}},
    {"WMS", "Williams %R", {box("Period", &P::WmsA, &P::WmsW, 7, 1, 200)}},
    {"DM",
     "Dir.Mvmt",
     {box("Period ", &P::DMA, &P::DMW, 14, 1, 200), box("AveDX", &P::DMXA, &P::DMXW, 14, 1, 200)}},
    {"MOM", "Momentum", {box("Period ", &P::MMA, &P::MMW, 14, 1, 200)}},
    {"ERY", "Elder Ray", {box("Period", &P::ERA, &P::ERW, 14, 1, 200)}},
    {"COP", "Coppock", {box("Period ", &P::CopD, &P::CopW, 14, 1, 200)}},
    {"DHG", "Dorvin Holy Grail", {box("Period ", &P::HolyD, &P::HolyW, 50, 1, 200)}},
    {"VTY", "Volatility", {box("Period ", &P::VtyD, &P::VtyW, 3, 1, 200)}},
    {"ATR", "Average True Range", {box("Period ", &P::AtrD, &P::AtrW, 14, 1, 200)}},
}};

// Linear search that returns the first row whose code equals `code` exactly, case included. An
// unknown or empty code gives null, and every caller treats null as a code without periods.
const OscillatorRow* rowOf(const QString& code)
{
    for (const OscillatorRow& row : Rows) {
        if (code == QLatin1String(row.code)) {
            return &row;
        }
    }
    return nullptr;
}

// Only the exact period "A" counts as daily; every other period value selects the weekly members.
bool dailyChart()
{
    return painter::chartSelection().Period == QLatin1String("A");
}

// Returns a reference into the program-wide OscParams, so writing to it changes that parameter for
// the whole program. RMO names the same member for daily and weekly, so both chart periods share
// one variable.
qint16& variableOf(const PeriodBox& b)
{
    return frame::oscParams().*(dailyChart() ? b.daily : b.weekly);
}

// These are the two codes whose rows set compareFile in the table.
bool isCompareOscillator(const QString& code)
{
    return code == QLatin1String("RMX") || code == QLatin1String("RMO");
}

// Selects the whole text of the focused control when it is a text box.
void selectFocused()
{
    // When the focus is on a button or any other non-text control, the cast yields null and
    // nothing happens.
    if (auto* box = qobject_cast<TextBox*>(QApplication::focusWidget())) {
        box->selectAll();
    }
}

const QString BoxValueTitle = QStringLiteral("Box Value");

} // namespace

void OscFrm::build()
{
    setCaption(QStringLiteral("Form1"));
    move(0, 0, 3165, 1845);
    // Its design place is the middle of the screen, where the oscillator mode leaves it; without
    // one a window system would put it in the corner, over the frame's menus.
    frame::CentreForm(*this);
    setFixedBorder(true);
    QWidget* w = widget();

    // Created in tab order: the four boxes, then the three buttons.
    const std::array<QPointer<Label>*, 4> labels = {&Label1, &Label2, &Label3, &Label4};
    // Pointers to the QPointer members let the loop store each new control straight into its
    // member. Rows are 315 apart, and each box sits 45 above its label's row offset: row 2 puts
    // its label at 405 and its box at 360.
    const std::array<QPointer<TextBox>*, 4> boxes = {&Text1, &Text2, &Text3, &Text4};
    for (int i = 0; i < 4; ++i) {
        Label* label = new Label(w, QStringLiteral("Label%1").arg(i + 1));
        label->place(315, 90 + 315 * i, 1050, 240);
        *labels[i] = label;
        TextBox* text = new TextBox(w, QStringLiteral("Text%1").arg(i + 1));
        text->place(1395, 45 + 315 * i, 780, 285);
        // Four characters fit periods up to 9999; setUpBoxValue raises Text1 to five characters
        // for values such as 0.125.
        text->setMaxLength(4);
        *boxes[i] = text;
    }
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(315, 1395, 800, 375);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(1260, 1395, 800, 375);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Auto "));
    Command3->place(2250, 1395, 800, 375);
    // Label1, Text1, Label4 and Text4 stay visible here, and setUpBoxValue or setUpOscillator then
    // decides every row's visibility.
    for (QWidget* hidden : {static_cast<QWidget*>(Command3), static_cast<QWidget*>(Label2),
                            static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text2),
                            static_cast<QWidget*>(Text3)}) {
        hidden->setVisible(false);
    }

    // Key 13 is Enter. Setting it to 0 keeps the box from taking the key, the focus moves on, and
    // the next box's text is selected so typing replaces it.
    auto enterMovesOn = [this](int& key) {
        if (key == 13) {
            key = 0;
            moveOn();
            selectFocused();
        }
    };
    Text1->onClick = [this] { Text1->selectAll(); };
    Text1->onKeyPress = enterMovesOn;
    Text2->onKeyPress = [this](int& key) { Text2_KeyPress(key); };
    Text3->onKeyPress = enterMovesOn;
    Text4->onKeyPress = [this](int& key) { Text4_KeyPress(key); };
    Text4->onLostFocus = [this] { Text4_LostFocus(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void OscFrm::Form_Load()
{
    // The flag is cleared on every opening, so a stale true cannot suppress the compare file check
    // in Text4_LostFocus.
    movingOnFromText4_ = false;
    // The code is copied once here, so OK uses the same code Form_Load used even if OscCode
    // changes while the dialog is open.
    code_ = painter::chartSelection().OscCode;
    boxValueMode_ = UCase(painter::chartSelection().ChartType) == QLatin1String("P");
    if (boxValueMode_) {
        setUpBoxValue();
    } else {
        setUpOscillator();
    }
    // Text1 is hidden when the code has no table row, and then no box takes the focus.
    if (Text1->visible()) {
        Text1->setFocus();
        Text1->selectAll();
    }
}

void OscFrm::setUpBoxValue()
{
    frame::CentreForm(*this);
    Text1->setMaxLength(5);
    setCaption(QStringLiteral("Point and Figure"));
    Command3->setVisible(true);
    Label1->setVisible(true);
    Text1->setVisible(true);
    Label1->setText(QStringLiteral("Box Value "));
    // Text1 starts with the current BoxValue, and only okBoxValue writes a new one.
    Text1->setText(Str(painter::painterState().BoxValue));
    for (QWidget* row : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text2),
                         static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text3),
                         static_cast<QWidget*>(Label4), static_cast<QWidget*>(Text4)}) {
        row->setVisible(false);
    }
}

void OscFrm::setUpOscillator()
{
    const std::array<Label*, 4> labels = {Label1, Label2, Label3, Label4};
    const std::array<TextBox*, 4> boxes = {Text1, Text2, Text3, Text4};
    const OscillatorRow* row = rowOf(code_);
    // A code without periods (none reaches here from the chart window's menus) shows no rows;
    // its OK only draws.
    setCaption(row ? QString::fromLatin1(row->caption) : code_);
    // A row is shown only when the code has a table row and that box has a label. In compare file
    // rows, boxes three and four are labelled but not filled from variables; the block after the
    // loop takes them over.
    for (int i = 0; i < 4; ++i) {
        const PeriodBox* b = row ? &row->boxes[i] : nullptr;
        const bool shown = b && b->label;
        labels[i]->setVisible(shown);
        boxes[i]->setVisible(shown);
        if (!shown) {
            continue;
        }
        labels[i]->setText(QString::fromLatin1(b->label));
        if (row->compareFile && i >= 2) {
            continue;
        }
        qint16& value = variableOf(*b);
        // A zero is replaced in the shared variable itself, before the user sees it, so the
        // default persists even after Close. For example, a daily STO with StochK 0 becomes 10.
        // R/F's "ROC Ave" default is 0, so it stays 0.
        if (value == 0) {
            value = dailyChart() ? b->dailyDefault : b->weeklyDefault;
        }
        boxes[i]->setText(Str(value));
    }
    // The compare layout reuses Label3 as the "Compare to:" caption, hides Text3 and Label4, and
    // widens Text4 to hold the file name, up to 100 characters.
    if (row && row->compareFile) {
        Label3->setText(QStringLiteral("Compare to:"));
        Label3->setVisible(true);
        Text3->setVisible(false);
        // CheckCompareFile runs at opening only when a non-blank compare file name is already
        // stored.
        if (!Trim(frame::oscParams().CompFile).isEmpty()) {
            oscillators::CheckCompareFile();
        }
        Label4->setVisible(false);
        Text4->setVisible(true);
        Text4->setUnitsLeft(20);
        Text4->setUnitsWidth(3100);
        Text4->setMaxLength(100);
        Text4->setText(frame::oscParams().CompFile);
    }
}

void OscFrm::moveOn()
{
    focusNext(1);
}

void OscFrm::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    moveOn();
    // In the STO and ROC rows, Text2 is the last box shown, so Enter there also presses OK. Other
    // rows move to the next box with its text selected.
    if (code_ == QLatin1String("STO") || code_ == QLatin1String("ROC")) {
        Command1->press();
    } else {
        selectFocused();
    }
}

void OscFrm::Text4_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    // The text is read before moveOn, and the flag is set around that focus change. The loss of
    // focus it causes then skips Text4_LostFocus's own check, so the file is checked once, below.
    const QString typed = Trim(Text4->text());
    // The Enter checks the compare file below; the box losing the focus need not check it too.
    movingOnFromText4_ = true;
    moveOn();
    movingOnFromText4_ = false;
    // Outside RMX and RMO, Text4 is an ordinary period box, such as the R/F "ROC Ave", and Enter
    // just moves on.
    if (!isCompareOscillator(code_)) {
        selectFocused();
        return;
    }
    frame::oscParams().CompFile = typed;
    oscillators::CheckCompareFile();
    // A non-empty CompCode after the check is taken as the file being found, and OK is pressed.
    // Otherwise the message's Cancel closes the dialog and its OK leaves it open for another name.
    if (!frame::runState().CompCode.isEmpty()) {
        Command1->press();
        return;
    }
    beep();
    if (msgBox(QStringLiteral("Compare file code must be entered"), MsgButtons::OKCancel, code_) ==
        MsgAnswer::Cancel) {
        unload();
    }
}

void OscFrm::Text4_LostFocus()
{
    // Text4 is tested because the QPointer is null once the box is gone. A blank box leaves the
    // stored CompFile unchanged.
    if (movingOnFromText4_ || !isCompareOscillator(code_) || !Text4) {
        return;
    }
    const QString typed = Trim(Text4->text());
    if (typed.isEmpty()) {
        return;
    }
    frame::oscParams().CompFile = typed;
    oscillators::CheckCompareFile();
}

void OscFrm::Command1_Click()
{
    if (boxValueMode_) {
        okBoxValue();
    } else {
        okOscillator();
    }
}

// There are three checks in turn; each failure shows a message, returns the focus to Text1 and
// keeps the dialog open. First, Val must read a positive number. Second, the text must be numeric
// and convert to a float. Third, the float must still be positive.
void OscFrm::okBoxValue()
{
    const QString text = Text1->text();
    // A box value of 0 or below would leave the painter with a scale of its own making.
    if (!(Val(text) > 0)) {
        msgBox(QStringLiteral("Box value must have a value. eg 0.20"), MsgButtons::OK,
               BoxValueTitle);
        Text1->setFocus();
        return;
    }
    // Text that Val reads as positive but that IsNumeric rejects, or that does not convert to a
    // float, fails here.
    const std::optional<float> value = IsNumeric(text) ? tryCSng(text) : std::nullopt;
    if (!value) {
        msgBox(QStringLiteral("Box value must be numeric eg 0.20"), MsgButtons::OK, BoxValueTitle);
        Text1->setFocus();
        return;
    }
    if (!(*value > 0)) { // too small for a single-precision number
        msgBox(QStringLiteral("Box value must have a value. eg 0.20"), MsgButtons::OK,
               BoxValueTitle);
        Text1->setFocus();
        return;
    }
    painter::painterState().BoxValue = *value;
    unload();
}

// Each labelled period box is parsed and written to its variable before its range is checked. A
// value out of range is therefore stored and only marks the OK as failed. For example, STO "Period
// K" 250 sets StochK to 250. A box whose text does not fit 16 bits leaves its variable unchanged.
void OscFrm::okOscillator()
{
    const OscillatorRow* row = rowOf(code_);
    const std::array<TextBox*, 4> boxes = {Text1, Text2, Text3, Text4};
    bool failed = false;
    if (row) {
        for (int i = 0; i < 4; ++i) {
            const PeriodBox& b = row->boxes[i];
            if (!b.label || (row->compareFile && i >= 2)) {
                continue;
            }
            // A number beyond 16 bits cannot be stored; it fails like a period out of range.
            const std::optional<qint16> value = tryCInt(Val(boxes[i]->text()));
            if (!value) {
                failed = true;
                continue;
            }
            variableOf(b) = *value;
            if (b.checked && (*value < b.low || *value > b.high)) {
                failed = true;
            }
        }
    }

    // A missing compare file stops OK before any range message or drawing, yet the periods above
    // are already stored. Cancel closes the dialog; OK leaves it open.
    if (row && row->compareFile) {
        oscillators::CheckCompareFile();
        if (!frame::FileExists(Trim(frame::oscParams().CompFile))) {
            const MsgAnswer answer = msgBox(
                Text4->text() +
                    QStringLiteral(" is not available. Use your code for the All Ordinaries Index"),
                MsgButtons::OKCancel, QStringLiteral("RMX Compare "));
            if (answer == MsgAnswer::Cancel) {
                unload();
            }
            return;
        }
    }

    // After a range failure the dialog closes without drawing, keeping the stored values.
    if (failed) {
        msgBox(QStringLiteral(" Periods must be between 1 - 200 "), MsgButtons::OK,
               QStringLiteral("Oscillator Values"));
        unload();
        return;
    }
    unload();
    // While the selection window waits for its own choice, the chart it shows next draws the
    // oscillator.
    if (selectionState().ChtSelShown) {
        return;
    }
    // An unassigned hook means nothing is drawn.
    if (drawOscillatorHook()) {
        drawOscillatorHook()(code_);
    }
}

void OscFrm::Command2_Click()
{
    // Only the pane choice is turned off; defaults that Form_Load filled into zero periods remain.
    painter::chartSelection().OscOn = false;
    unload();
}

void OscFrm::Command3_Click()
{
    // BoxValue is left as it was; only the automatic mode is switched on, and the hook, when
    // assigned, is told it is checked.
    painter::chartModes().PFAutoBox = true;
    if (pfAutoCheckHook()) {
        pfAutoCheckHook()(true);
    }
    unload();
}

void askBoxValue()
{
    // Form_Load tests the chart type in the same way, so the modal dialog always opens in its box
    // value mode here.
    if (UCase(painter::chartSelection().ChartType) != QLatin1String("P")) {
        return;
    }
    OscFrm::instance().showModal();
}

} // namespace chartsel
