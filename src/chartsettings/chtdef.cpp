/*
 * Lays out and runs the chart defaults dialog. The Grid table of 24 oscillator rows and the
 * Averages table drive the layout, the loading and the saving, so their box numbers must stay
 * unique. Form_Load rereads the settings with ReadOscDefaults and fills every box from oscParams
 * and chartDefaults. Each row's Reach decides whether a box updates its variable while the user
 * types, when focus leaves it, or only at SAVE. SAVE takes every box and switch label back, writes
 * with writeChartDefaults, updates the chart selection window's average boxes when opened from
 * there, and then closes through Command2_Click.
 */
#include "chartsettings/chtdef.h"

#include "chartsel/chtsel.h"
#include "chartsettings/chartredraw.h"
#include "chartsettings/scales.h"
#include "frame/chartsettings.h"
#include "frame/colours.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "oscillators/oscsettings.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <array>

namespace chartsettings {

using namespace platform;

namespace {

using Period = qint16 frame::OscParams::*;
using P = frame::OscParams;

// When a box's number reaches its variable besides SAVE.
enum class Reach { Save, Leave, Change };

// One oscillator row: its caption, the numbers naming its daily and weekly TextBoxes ("Text<n>",
// also the periodBoxes keys), member pointers to the OscParams fields they fill, and when each box
// updates its field.
struct GridRow
{
    const char* label;
    int dailyBox;
    int weeklyBox;
    Period daily;
    Period weekly;
    Reach dailyReach;
    Reach weeklyReach;
};

// Gives both boxes the same Reach; the Williams row is written out in full because its daily box
// updates on leaving and its weekly box on change.
constexpr GridRow row(const char* label, int d, int w, Period dv, Period wv, Reach reach)
{
    return {label, d, w, dv, wv, reach, reach};
}

// Left column, then right column, each top to bottom.
const std::array<GridRow, 24> Grid = {{
    row("Average True Range", 49, 50, &P::AtrD, &P::AtrW, Reach::Change),
    row("Coppock", 46, 45, &P::CopD, &P::CopW, Reach::Change),
    row("Directional Move DX", 39, 40, &P::DMA, &P::DMW, Reach::Save),
    row("Directional Move ADX", 37, 38, &P::DMXA, &P::DMXW, Reach::Save),
    row("Elder Ray  period", 36, 35, &P::ERA, &P::ERW, Reach::Leave),
    row("FX periods", 3, 15, &P::FXF, &P::FXFW, Reach::Leave),
    row("FX average", 4, 16, &P::FXX, &P::FXXW, Reach::Leave),
    row("Dorvin Holy Grail", 47, 48, &P::HolyD, &P::HolyW, Reach::Change),
    row("MACD EMA 1", 26, 25, &P::Md1, &P::Md1W, Reach::Leave),
    row("MACD EMA 2", 30, 29, &P::Md2, &P::Md2W, Reach::Leave),
    row("MACD EMA 3 signal", 32, 31, &P::Md3, &P::Md3W, Reach::Leave),
    row("Momentum  period", 41, 42, &P::MMA, &P::MMW, Reach::Save),
    row("RSI periods", 7, 19, &P::RsiP, &P::RsiPW, Reach::Leave),
    row("ROC periods", 5, 17, &P::RocP, &P::RocPW, Reach::Leave),
    row("ROC average", 6, 18, &P::RocA, &P::RocAW, Reach::Leave),
    row("Stochastic K", 1, 13, &P::StochK, &P::StochKW, Reach::Leave),
    row("Stochastic D", 2, 14, &P::StochD, &P::StochDW, Reach::Leave),
    {"Williams %R period", 33, 34, &P::WmsA, &P::WmsW, Reach::Leave, Reach::Change},
    row("RMO periods", 8, 20, &P::RmoP, &P::RmoPW, Reach::Leave),
    row("RMO average", 9, 21, &P::RmoA, &P::RmoAW, Reach::Leave),
    row("RMX periods", 10, 22, &P::RmxP, &P::RmxPW, Reach::Leave),
    row("RMX average", 11, 23, &P::RmxA, &P::RmxAW, Reach::Leave),
    row("Volatility", 51, 52, &P::VtyD, &P::VtyW, Reach::Change),
    row("Bollinger Band Ave", 53, 54, &P::BBA, &P::BBW, Reach::Save),
}};

// The average boxes: daily 27, 28; weekly 43, 44.
struct AverageBox
{
    // Box number, used as the periodBoxes key and in the "Text<n>" name.
    int number;
    // The ChartDefaults field the box loads from and saves to.
    qint16 frame::ChartDefaults::*variable;
};
// These boxes get no change or focus handlers, so their fields change only at SAVE.
const std::array<AverageBox, 4> Averages = {{{27, &frame::ChartDefaults::Av1D},
                                             {28, &frame::ChartDefaults::Av2D},
                                             {43, &frame::ChartDefaults::Av1W},
                                             {44, &frame::ChartDefaults::Av2W}}};

// SAVE compares the switch labels' text with these exact strings, so Form_Load and switchLabel
// must set the labels only to these values.
const QString Automatic = QStringLiteral("Automatic");
const QString NameFile = QStringLiteral("Name File");
const QString Logarithmic = QStringLiteral("Logarithmic");
const QString Arithmetic = QStringLiteral("Arithmetic");
const QString FullHeight = QStringLiteral("Full Height");
const QString LimitHeight = QStringLiteral("Limit Height");
const QString Off = QStringLiteral("OFF");
const QString On = QStringLiteral("ON");
const QString SimpleMoving = QStringLiteral("Simple Moving");
const QString Exponential = QStringLiteral("Exponential");

// A box's number into its variable; a number that does not fit leaves the variable.
void take(const QString& text, qint16& variable)
{
    // Example: "14.5" stores 14 (halves to even), while "70000" does not fit 16 bits and leaves
    // the variable as it was.
    if (const std::optional<qint16> value = leadingInt16(text)) {
        variable = *value;
    }
}

// The pairs of words the switch labels toggle between.
struct SwitchWords
{
    // The word the label shows first, or after any text it does not recognise.
    QString first;
    QString other;
};

} // namespace

// Positions and sizes are given in the form's units, the same units as move().
void ChtDef::build()
{
    setCaption(QString());
    move(0, 0, 8550, 8460);
    setFixedBorder(true);
    QWidget* w = widget();

    auto label = [w](const QString& name, const QString& text, int left, int top, int width) {
        Label* l = new Label(w, name);
        l->setText(text);
        l->place(left, top, width, 255);
        return l;
    };
    label(QStringLiteral("Label1"), QStringLiteral("OSCILLATOR DEFAULTS"), 3000, 60, 2600);
    for (int column = 0; column < 2; ++column) {
        const int x = column == 0 ? 120 : 4320;
        label(QStringLiteral("LabelDaily%1").arg(column), QStringLiteral("Daily"), x + 2160, 330, 700);
        label(QStringLiteral("LabelWeekly%1").arg(column), QStringLiteral("Wkly/Mthly"), x + 2880,
              330, 1100);
    }
    for (std::size_t i = 0; i < Grid.size(); ++i) {
        const GridRow& r = Grid[i];
        // Rows 0 to 11 fill the left column and rows 12 to 23 the right one. Example: i = 12 goes
        // to the right column at y = 600, level with the first row.
        const int column = i < 12 ? 0 : 1;
        const int x = column == 0 ? 120 : 4320;
        const int y = 600 + int(i % 12) * 285;
        label(QStringLiteral("LabelRow%1").arg(i), QString::fromLatin1(r.label), x, y + 15, 2100);
        for (int k = 0; k < 2; ++k) {
            const int number = k == 0 ? r.dailyBox : r.weeklyBox;
            TextBox* text = new TextBox(w, QStringLiteral("Text%1").arg(number));
            // The daily box sits 2160 to the right of the row start and the weekly box 720
            // further, under the Daily and Wkly/Mthly headers placed above.
            text->place(x + 2160 + k * 720, y, 660, 270);
            // box(n) looks the box up with at(), so a number missing from this map throws instead
            // of returning null.
            periodBoxes[number] = text;
            const Period variable = k == 0 ? r.daily : r.weekly;
            const Reach reach = k == 0 ? r.dailyReach : r.weeklyReach;
            // Change rows write their field on every edit, Leave rows write it when focus leaves,
            // and Save rows get no handler and wait for SAVE.
            if (reach == Reach::Change) {
                // oscParams() is looked up on each call, so the handler always writes into the
                // current parameter set.
                text->onChange = [text, variable] { take(text->text(), frame::oscParams().*variable); };
            } else if (reach == Reach::Leave) {
                text->onLostFocus = [text, variable] {
                    take(text->text(), frame::oscParams().*variable);
                };
            }
        }
    }

    // Below the grid: the compare file across the window (a Linux path runs longer than the
    // Windows edition's drive-letter paths, which one column held), then the display options
    // on the left and the settings box option on the right.
    label(QStringLiteral("Label12"), QStringLiteral("RMO/RMX compare (path and file)"), 120, 4080,
          3900);
    Text12 = new TextBox(w, QStringLiteral("Text12"));
    Text12->place(120, 4350, 8190, 285);
    Check2 = new CheckBox(w, QStringLiteral("Check2"));
    Check2->setText(QStringLiteral("FX reversed in R/F Oscillator"));
    Check4 = new CheckBox(w, QStringLiteral("Check4"));
    Check4->setText(QStringLiteral("Show averages in R/F oscillator"));
    Check3 = new CheckBox(w, QStringLiteral("Check3"));
    Check3->setText(QStringLiteral("Fill In Directional Movement Osc."));
    Check5 = new CheckBox(w, QStringLiteral("Check5"));
    Check5->setText(QStringLiteral("Show Classic Chart with MACD"));
    int y = 4710;
    // The four display options are stacked 270 apart from y = 4710 down.
    for (CheckBox* check : {Check2.data(), Check4.data(), Check3.data(), Check5.data()}) {
        check->place(120, y, 3900, 255);
        y += 270;
    }
    Check1 = new CheckBox(w, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("Always show oscillator settings box "));
    Check1->place(4320, 4710, 3900, 255);

    // The averages, lower left.
    label(QStringLiteral("Label23"), QStringLiteral("AVERAGES"), 120, 5805, 1400);
    Label* note = label(QStringLiteral("Label24"),
                        QStringLiteral("(10 period moving average only on if Av1 or Av2 on)"), 120,
                        6060, 4100);
    note->setWordWrap(true);
    note->setUnitsHeight(480);
    label(QStringLiteral("LabelAvDaily"), QStringLiteral("Daily"), 1440, 6540, 700);
    label(QStringLiteral("LabelAvWeekly"), QStringLiteral("Wkly/Mthly"), 2160, 6540, 1100);
    // Each switch label is bordered and toggles through the switchLabel member on click; the
    // lambda shares that name, so the member is reached through this->.
    auto switchLabel = [this, w](const QString& name, int left, int top, int width) {
        Label* l = new Label(w, name);
        l->place(left, top, width, 285);
        l->setBorderStyle(1);
        l->onClick = [this, l] { this->switchLabel(*l); };
        return l;
    };
    const char* averageNames[] = {"Average 1", "Average 2"};
    for (int i = 0; i < 2; ++i) {
        const int top = 6810 + i * 315;
        label(QStringLiteral("LabelAv%1").arg(i + 1), QString::fromLatin1(averageNames[i]), 120, top,
              1300);
        for (int k = 0; k < 2; ++k) {
            // Rows give daily boxes 27 and 28 and weekly boxes 43 and 44, matching the Averages
            // table.
            const int number = k == 0 ? 27 + i : 43 + i;
            TextBox* text = new TextBox(w, QStringLiteral("Text%1").arg(number));
            text->place(1440 + k * 720, top - 15, 660, 285);
            periodBoxes[number] = text;
        }
    }
    Label26 = switchLabel(QStringLiteral("Label26"), 2940, 6795, 900);
    Label27 = switchLabel(QStringLiteral("Label27"), 2940, 7110, 900);
    // Placeholder text only; Form_Load replaces it from AvOne and AvTwo.
    Label26->setText(Off);
    Label27->setText(Off);
    label(QStringLiteral("LabelCalc"), QStringLiteral("Calculation"), 120, 7440, 1300);
    Label31 = switchLabel(QStringLiteral("Label31"), 1440, 7425, 1500);

    // The chart scaling, lower right.
    label(QStringLiteral("Label25"), QStringLiteral("CHART SCALING"), 4320, 5730, 2000);
    Label* barLabel =
        label(QStringLiteral("Label16"), QStringLiteral("Bar Charts and   Candlestick Charts"),
              4320, 5985, 2700);
    barLabel->setWordWrap(true);
    barLabel->setUnitsHeight(480);
    Label20 = switchLabel(QStringLiteral("Label20"), 7080, 6075, 1300);
    label(QStringLiteral("Label17"), QStringLiteral("Line Charts"), 4320, 6510, 2700);
    Label21 = switchLabel(QStringLiteral("Label21"), 7080, 6495, 1300);
    label(QStringLiteral("Label18"), QStringLiteral("Volumes"), 4320, 6825, 2700);
    Label22 = switchLabel(QStringLiteral("Label22"), 7080, 6810, 1300);
    label(QStringLiteral("Label19"), QStringLiteral("Volumes Height"), 4320, 7140, 2700);
    Label13 = switchLabel(QStringLiteral("Label13"), 7080, 7125, 1300);
    Text24 = new TextBox(w, QStringLiteral("Text24"));
    Text24->place(4320, 7590, 1500, 300);
    Text24->setText(Automatic);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Change Scales"));
    Command3->place(5940, 7560, 1500, 360);

    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("SAVE"));
    Command1->place(120, 7860, 1100, 375);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(1320, 7860, 1100, 375);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Text24->onClick = [this] { Text24_Click(); };
    // Enter (key 13) toggles the method like a click, and the key is zeroed before the toggle.
    Text24->onKeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            Text24_Click();
        }
    };
    // The check runs only while the form is loaded and visible, so focus leaving during hide or
    // unload raises no message.
    Text12->onLostFocus = [this] {
        if (isLoaded() && visible()) {
            CheckDefaultCompareFile();
        }
    };
}

void ChtDef::Form_Load()
{
    frame::CentreForm(*this);
    // The settings are read again on every opening, so changes that were never saved are dropped.
    oscillators::ReadOscDefaults();
    frame::OscParams& p = frame::oscParams();
    const frame::ChartDefaults& c = frame::chartDefaults();
    for (const GridRow& r : Grid) {
        qint16 daily = p.*r.daily;
        qint16 weekly = p.*r.weekly;
        // A Bollinger period outside 1 to 100 is shown as 21. The field itself keeps its value
        // until SAVE takes the box back, because that row has no live handler.
        if (r.daily == &P::BBA && (daily < 1 || daily > 100)) {
            daily = 21;
        }
        if (r.weekly == &P::BBW && (weekly < 1 || weekly > 100)) {
            weekly = 21;
        }
        // Filling a box runs its change handler, which sets the variable to the same value.
        box(r.dailyBox)->setText(QString::number(daily));
        // Assumes every Grid row's box numbers were registered in build, or box() throws.
        box(r.weeklyBox)->setText(QString::number(weekly));
    }
    for (const AverageBox& a : Averages) {
        box(a.number)->setText(QString::number(c.*a.variable));
    }
    // AvOne and AvTwo are read straight from oscParams, which switchLabel may already have changed
    // while the dialog was open.
    Label26->setText(p.AvOne ? On : Off);
    Label27->setText(p.AvTwo ? On : Off);
    Label31->setText(p.AvCalc ? Exponential : SimpleMoving);
    Text12->setText(Trim(p.CompFile));
    Label20->setText(p.BCCalTp ? Logarithmic : Arithmetic);
    Label21->setText(p.LCalTp ? Logarithmic : Arithmetic);
    Label22->setText(p.VCalTp ? Logarithmic : Arithmetic);
    Label13->setText(p.CutVols ? LimitHeight : FullHeight);
    Check1->setValue(p.ShowOsc ? 1 : 0);
    // Check2 and Check5 are inverted: checked means FXRev false and NoClassicMACD false, matching
    // the reverse tests at SAVE.
    Check2->setValue(p.FXRev ? 0 : 1);
    Check3->setValue(p.FillIn ? 1 : 0);
    Check4->setValue(p.RFAve ? 1 : 0);
    Check5->setValue(p.NoClassicMACD ? 0 : 1);
    Text24->setText(p.ScMethod ? Automatic : NameFile);
    // Change Scales is usable only when the scaling method is Name File.
    Command3->setEnabled(!p.ScMethod);
}

void ChtDef::switchLabel(Label& label)
{
    // Assigned in every branch below before it is used.
    SwitchWords words;
    if (&label == Label13) {
        words = {FullHeight, LimitHeight};
    } else if (&label == Label26 || &label == Label27) {
        words = {Off, On};
    } else if (&label == Label31) {
        words = {SimpleMoving, Exponential};
    } else {
        // The remaining switch labels are the three scaling labels, Label20 to Label22.
        words = {Logarithmic, Arithmetic};
    }
    // Text equal to the first word flips to the other word; any other text, including the other
    // word, flips back to the first. Example: Label13 showing "Limit Height" becomes "Full
    // Height".
    label.setText(Trim(label.text()) == words.first ? words.other : words.first);
    label.refresh();
    // Only the two average switches write their field at once; the other labels wait for SAVE.
    if (&label == Label26) {
        frame::oscParams().AvOne = label.text() == On;
    } else if (&label == Label27) {
        frame::oscParams().AvTwo = label.text() == On;
    }
}

void ChtDef::Text24_Click()
{
    frame::OscParams& p = frame::oscParams();
    // Any text other than Automatic counts as Name File, so one click always leads to a known
    // state.
    if (Text24->text() != Automatic) {
        Text24->setText(Automatic);
        p.ScMethod = true;
        Command3->setEnabled(false);
    } else {
        Text24->setText(NameFile);
        p.ScMethod = false;
        Command3->setEnabled(true);
    }
}

bool ChtDef::CheckDefaultCompareFile()
{
    // Blank text fails as well, so an empty compare file is never stored.
    const QString file = Trim(Text12->text());
    if (!file.isEmpty() && frame::FileExists(file)) {
        frame::oscParams().CompFile = file;
        return true;
    }
    msgBox(QStringLiteral("RMO/RMX compare file not found.\r\nEnter path and file details\r\n"
                          "Example   c:\\revizid\\data\\ALODB.WDT"),
           MsgButtons::OK, QStringLiteral("RMO/RMX Compare File"));
    // Focus goes back to the box so the user can correct the path at once.
    Text12->setFocus();
    return false;
}

void ChtDef::Command1_Click()
{
    // The compare file is checked before anything is set or written, so a refused SAVE leaves
    // the settings file as it was rather than half written.
    if (!CheckDefaultCompareFile()) {
        return;
    }
    frame::OscParams& p = frame::oscParams();
    frame::ChartDefaults& c = frame::chartDefaults();
    // Every grid box is taken again, including the live ones. A box holding a number that does not
    // fit keeps the field's current value.
    for (const GridRow& r : Grid) {
        take(box(r.dailyBox)->text(), p.*r.daily);
        take(box(r.weeklyBox)->text(), p.*r.weekly);
    }
    // These tests are exact and untrimmed, relying on the labels holding only the constant words.
    p.BCCalTp = Label20->text() == Logarithmic;
    p.LCalTp = Label21->text() == Logarithmic;
    p.VCalTp = Label22->text() == Logarithmic;
    p.CutVols = Label13->text() == LimitHeight;
    p.ShowOsc = Check1->value() == 1;
    p.FXRev = Check2->value() != 1;
    p.FillIn = Check3->value() == 1;
    p.RFAve = Check4->value() == 1;
    p.NoClassicMACD = Check5->value() != 1;
    for (const AverageBox& a : Averages) {
        take(box(a.number)->text(), c.*a.variable);
    }
    p.AvOne = Label26->text() == On;
    p.AvTwo = Label27->text() == On;
    p.AvCalc = Label31->text() == Exponential;
    // Trimmed here, unlike the labels, because Text24 is a text box the user can reach.
    p.ScMethod = Trim(Text24->text()) == Automatic;
    // The returned list names the settings that could not be written; it is reported after the
    // selection window is updated.
    const QStringList failed = frame::writeChartDefaults();

    if (painter::chartModes().ActionCode == FromSelection) {
        chartsel::ChtSel& selection = chartsel::ChtSel::instance();
        // Both average boxes must still exist, because they are guarded pointers that can be null.
        if (selection.isLoaded() && selection.OAve1 && selection.OAve2) {
            const QString period = painter::chartSelection().Period;
            // Periods "W" and "M" use the weekly averages; any other period uses the daily ones.
            const bool weekly = period == QLatin1String("W") || period == QLatin1String("M");
            selection.OAve1->setText(QString::number(weekly ? c.Av1W : c.Av1D));
            selection.OAve2->setText(QString::number(weekly ? c.Av2W : c.Av2D));
            const auto& colours = frame::colourTable().Colours;
            // An average that is on shows in colour 20 or 21 of the colour table; one that is off
            // shows in colour 0.
            selection.OAve1->setForeColor(colours[p.AvOne ? 20 : 0]);
            selection.OAve1->setValue(p.AvOne ? 1 : 0);
            selection.OAve2->setForeColor(colours[p.AvTwo ? 21 : 0]);
            selection.OAve2->setValue(p.AvTwo ? 1 : 0);
        }
    }
    if (!failed.isEmpty()) {
        QString list;
        for (const QString& key : failed) {
            // Example: failing keys "Av1D" and "Av2D" give the message "Av1D; Av2D; ".
            list += Trim(key) + QStringLiteral("; ");
        }
        msgBox(list, MsgButtons::OK, QStringLiteral("Chart Defaults"));
    }
    // Closing through Command2_Click runs the same redraw and ActionCode reset as the Close
    // button.
    Command2_Click();
}

void ChtDef::Command2_Click()
{
    // The dialog is hidden and pending events run before any chart redraw starts.
    hide();
    doEvents();
    qint16& action = painter::chartModes().ActionCode;
    if (action == FromChartWindow) {
        redrawChartOnShow();
    }
    // ActionCode is cleared on every close, so the next opener must set it again.
    action = 0;
    unload();
}

void ChtDef::Command3_Click()
{
    // Does nothing when opened from the frame or when the method is Automatic, even though the
    // button state should already prevent the second case.
    if (painter::chartModes().ActionCode == FromFrame || Trim(Text24->text()) == Automatic) {
        return;
    }
    // The dialog is disabled while Scales is shown modally and enabled again after it returns.
    setEnabled(false);
    Scales::instance().showModal();
    setEnabled(true);
}

} // namespace chartsettings
