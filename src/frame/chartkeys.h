// The names of the chart and oscillator settings in meru.ini, one copy for every reader and
// writer, so the settings dialogs store under the names start-up reads.
//
// Sections [Charts] (chart display defaults and moving averages), [Chart Fonts], [ChtPage],
// [ChartForms] and [OscDef] (oscillator parameters). Names compare without case in the file;
// these are the spellings the program writes.
#pragma once

#include "frame/globals.h"

#include <QLatin1String>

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

} // namespace frame
