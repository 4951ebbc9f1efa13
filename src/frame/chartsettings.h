// The chart and oscillator settings in meru.ini: the names of their sections and keys, one copy
// for every reader and writer, so the settings dialogs store under the names start-up reads; and
// the readers and writers that the chart selection window and the chart settings dialogs use.
//
// Sections [Charts] (chart display defaults and moving averages), [Chart Fonts], [ChtPage],
// [ChartForms] and [OscDef] (oscillator parameters). Names compare without case in the file;
// these are the spellings the program writes. The oscillator parameters and the moving averages
// are read by oscillators::ReadOscDefaults, the printing keys by print::readPrintSettings, the
// other start-up keys by the start-up loader.
//
// Readers never raise and never show a message: a missing key or a text that is no number
// gives the key's default. Writers store numbers as their decimal text without a leading blank
// and flags as "True" or "False", and report the keys that could not be written.
#pragma once

#include "frame/globals.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <array>

namespace frame {

inline constexpr QLatin1String ChartsSection("Charts");
inline constexpr QLatin1String ChartFontsSection("Chart Fonts");
inline constexpr QLatin1String ChtPageSection("ChtPage");
// The same section as the text page window spells it.
inline constexpr QLatin1String CHTPageSection("CHTPage");
inline constexpr QLatin1String ChartFormsSection("ChartForms");
inline constexpr QLatin1String OscDefSection("OscDef");

// Keys of [Charts].
namespace ChartsKey {
// The chart selection window's choices.
inline constexpr QLatin1String Type("Type");
inline constexpr QLatin1String Period("Period");
inline constexpr QLatin1String Bands("Bands");
inline constexpr QLatin1String Spacing("Spacing");
inline constexpr QLatin1String AutoOsc("AutoOsc");
inline constexpr QLatin1String List("List");
// The moving averages and the price scale.
inline constexpr QLatin1String Av1D("Av1D");
inline constexpr QLatin1String Av2D("Av2D");
inline constexpr QLatin1String Av1W("Av1W");
inline constexpr QLatin1String Av2W("Av2W");
inline constexpr QLatin1String AvOne("AvOne");
inline constexpr QLatin1String AvTwo("AvTwo");
inline constexpr QLatin1String AvCalc("AvCalc");
inline constexpr QLatin1String ScMethod("ScMethod");
// The volume height.
inline constexpr QLatin1String VHeight("VHeight");
// The chart page set-up.
inline constexpr QLatin1String Cw("Cw");
inline constexpr QLatin1String Ch("Ch");
inline constexpr QLatin1String SW("SW");
inline constexpr QLatin1String SH("SH");
inline constexpr QLatin1String EFact("EFact");
// The spellings the chart page window writes SW, SH and EFact under (the same keys).
inline constexpr QLatin1String SWAsWritten("Sw");
inline constexpr QLatin1String SHAsWritten("Sh");
inline constexpr QLatin1String EFactAsWritten("Efact");
// The chart settings dialogs.
inline constexpr QLatin1String LineWidth("Line Width");
inline constexpr QLatin1String DBlank("DBlank");
inline constexpr QLatin1String VGSpace("VGSpace");
inline constexpr QLatin1String MidGrid("MidGrid");
inline constexpr QLatin1String WeekFactor("WeekFactor");
inline constexpr QLatin1String StopLoss("StopLoss");
inline constexpr QLatin1String SLPercent("SL Percent");
// The chart window's own.
inline constexpr QLatin1String Grid("Grid");
inline constexpr QLatin1String TB2("TB2");
inline constexpr QLatin1String Auto("Auto");
} // namespace ChartsKey

// Keys of [Chart Fonts].
namespace ChartFontsKey {
inline constexpr QLatin1String CFont("CFont");
inline constexpr QLatin1String CFontSize("CFontSize");
inline constexpr QLatin1String SFont("SFont");
inline constexpr QLatin1String SFontSize("SFontSize");
} // namespace ChartFontsKey

// Keys of [ChtPage].
namespace ChtPageKey {
inline constexpr QLatin1String PPTop("PPTop");
inline constexpr QLatin1String PPBot("PPBot");
inline constexpr QLatin1String PPLft("PPLft");
inline constexpr QLatin1String PPRht("PPRht");
inline constexpr QLatin1String Orient("Orient");
} // namespace ChtPageKey

// Keys of [ChartForms].
namespace ChartFormsKey {
inline constexpr QLatin1String Zoom("Zoom");
} // namespace ChartFormsKey

// Keys of [OscDef] other than the periods.
namespace OscDefKey {
inline constexpr QLatin1String CompFile("CompFile");
inline constexpr QLatin1String BCCalTp("BCCalTp");
inline constexpr QLatin1String LCalTp("LCalTp");
inline constexpr QLatin1String VCalTp("VCalTp");
inline constexpr QLatin1String CutVols("CutVols");
inline constexpr QLatin1String ShowOsc("ShowOsc");
inline constexpr QLatin1String FXRev("FXRev");
inline constexpr QLatin1String FillIn("FillIn");
inline constexpr QLatin1String RFAve("RFAve");
inline constexpr QLatin1String NoClassicMACD("NoClassicMACD");
inline constexpr QLatin1String MMASet("MMASet");
} // namespace OscDefKey

// One oscillator period of [OscDef]: the daily key and its weekly-and-monthly twin, each with
// the variable of the same name.
struct OscPeriodKey
{
    QLatin1String dailyKey;
    QLatin1String weeklyKey;
    qint16 OscParams::*daily;
    qint16 OscParams::*weekly;
};

// The 24 periods in the order they are read and written: all the daily keys first, then all
// the weekly ones, each in this order.
inline constexpr std::array<OscPeriodKey, 24> OscPeriodKeys = {{
    {QLatin1String("StochK"), QLatin1String("StochKW"), &OscParams::StochK, &OscParams::StochKW},
    {QLatin1String("StochD"), QLatin1String("StochDW"), &OscParams::StochD, &OscParams::StochDW},
    {QLatin1String("FXF"), QLatin1String("FXFW"), &OscParams::FXF, &OscParams::FXFW},
    {QLatin1String("FXX"), QLatin1String("FXXW"), &OscParams::FXX, &OscParams::FXXW},
    {QLatin1String("RocP"), QLatin1String("RocPW"), &OscParams::RocP, &OscParams::RocPW},
    {QLatin1String("RocA"), QLatin1String("RocAW"), &OscParams::RocA, &OscParams::RocAW},
    {QLatin1String("RsiP"), QLatin1String("RsiPW"), &OscParams::RsiP, &OscParams::RsiPW},
    {QLatin1String("RmoP"), QLatin1String("RmoPW"), &OscParams::RmoP, &OscParams::RmoPW},
    {QLatin1String("RmoA"), QLatin1String("RmoAW"), &OscParams::RmoA, &OscParams::RmoAW},
    {QLatin1String("RmxP"), QLatin1String("RmxPW"), &OscParams::RmxP, &OscParams::RmxPW},
    {QLatin1String("RmxA"), QLatin1String("RmxAW"), &OscParams::RmxA, &OscParams::RmxAW},
    {QLatin1String("Md1"), QLatin1String("Md1W"), &OscParams::Md1, &OscParams::Md1W},
    {QLatin1String("Md2"), QLatin1String("Md2W"), &OscParams::Md2, &OscParams::Md2W},
    {QLatin1String("Md3"), QLatin1String("Md3W"), &OscParams::Md3, &OscParams::Md3W},
    {QLatin1String("WmsA"), QLatin1String("WmsW"), &OscParams::WmsA, &OscParams::WmsW},
    {QLatin1String("ERA"), QLatin1String("ERW"), &OscParams::ERA, &OscParams::ERW},
    {QLatin1String("DMA"), QLatin1String("DMW"), &OscParams::DMA, &OscParams::DMW},
    {QLatin1String("DMXA"), QLatin1String("DMXW"), &OscParams::DMXA, &OscParams::DMXW},
    {QLatin1String("MMA"), QLatin1String("MMW"), &OscParams::MMA, &OscParams::MMW},
    {QLatin1String("CopD"), QLatin1String("CopW"), &OscParams::CopD, &OscParams::CopW},
    {QLatin1String("HolyD"), QLatin1String("HolyW"), &OscParams::HolyD, &OscParams::HolyW},
    {QLatin1String("VtyD"), QLatin1String("VtyW"), &OscParams::VtyD, &OscParams::VtyW},
    {QLatin1String("AtrD"), QLatin1String("AtrW"), &OscParams::AtrD, &OscParams::AtrW},
    {QLatin1String("BBA"), QLatin1String("BBW"), &OscParams::BBA, &OscParams::BBW},
}};

// ---------------------------------------------------------------------------------------------
// Readers.

// [Charts] Type as stored, "B" when missing.
QString readChartType();
// [Charts] Period as stored, "A" when missing.
QString readChartPeriod();
// [Charts] Bands as a number, rounded: 1 or 2, any other value 0.
qint16 readBandType();

// [Charts] Spacing as the selection window takes it when it opens: the stored text and its
// value rounded, when the value lies above 0 and at most 10; otherwise "2" and 2.
struct SpacingSetting
{
    QString text;
    qint16 spacing = 2;
};
SpacingSetting readSpacing();

// [Charts] VHeight as a number held to 1 to 3 (a missing key gives 1).
qint16 readVHeight();

// The chart display defaults as start-up reads them into frame::chartDefaults(): [Charts]
// DBlank, VGSpace (VGSpaceW set while it is 0), MidGrid, Grid, VHeight (readVHeight),
// WeekFactor (4.75 outside 4 to 5.25), StopLoss and SL Percent, and the chart and status fonts of
// [Chart Fonts] (Arial 8 and Arial 6 when missing or empty; never bold or italic). A number that
// does not fit leaves its variable as it was.
void readChartDisplaySettings();

// ---------------------------------------------------------------------------------------------
// Writers. Each returns the names of the keys that could not be written (empty: all stored).

// The chart selection as the selection window stores it.
struct SelectionKeys
{
    QString ChartType;
    QString Period;
    qint16 BarSpacing = 0;
    qint16 BandType = 0;
    bool OscOn = false; // an oscillator pane is chosen; stored as AutoOsc
    qint16 CurList = 0;
    bool AvOne = false;
    bool AvTwo = false;
};

enum class SelectionWrite {
    // A chart is shown: every key; List is CurList when 1 to 3, else 1.
    Show,
    // The window closes without a chart: Type and Period only when not blank, Spacing only
    // when 1 to 10, Bands only when 1 or 2, List only when 1 to 3; the others always.
    Close,
};

// Writes [Charts] Type, Period, Spacing, Bands, AutoOsc, List, AvOne and AvTwo.
QStringList writeSelectionKeys(const SelectionKeys& keys, SelectionWrite mode);

// Writes the chart defaults as the chart defaults dialog saves them, from the oscillator
// parameters and the chart defaults: the 48 periods of [OscDef] (daily keys, then weekly),
// CompFile, BCCalTp, LCalTp, VCalTp, CutVols, ShowOsc, FXRev, FillIn, RFAve, NoClassicMACD,
// then [Charts] Av1D, Av2D, Av1W, Av2W, AvOne, AvTwo, AvCalc, ScMethod.
QStringList writeChartDefaults();

// [OscDef] MMASet: the twelve texts of the multiple moving average dialog joined by ",".
QStringList writeMMASet(const QStringList& periodTexts);

// [Charts] Spacing as its decimal text.
QStringList writeSpacing(qint16 spacing);

// [Charts] VHeight as its decimal text.
QStringList writeVHeight(qint16 volumeHeight);

} // namespace frame
