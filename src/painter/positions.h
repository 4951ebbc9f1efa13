// Where prices and volumes stand on the price picture, the running ten-bar average of the
// close positions, and the units label of the volume axis.
//
// Prices map to y through the scale that SetUpPriceScale prepared, arithmetic or logarithmic;
// an upside-down chart (PaneTop below PaneBottom) turns over by itself. Volumes map into the
// zone between VolumeTop and PaneFloor, arithmetic or logarithmic by frame::oscParams().VCalTp.
// Every y is a 16-bit drawing position: a result outside that range raises 6, as a logarithm
// of a value not above 0 raises 5 and a division by 0 raises 11, for the painter's handler.
// The volume units come from the download program's files, which are only ever read.
#pragma once

#include "painter/bars.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>

namespace painter {

// ---------------------------------------------------------------------------------------------
// Arithmetic as the painter takes it

// ln x; x not above 0 raises 5.
double naturalLog(double x);
// a / b; b = 0 raises 11, and 0 / 0 raises 6.
double divide(double a, double b);
float divide(float a, float b);

// ---------------------------------------------------------------------------------------------
// Price positions

// The y of a price on a logarithmic scale: floor((L - YScaleLog) * YScale + PaneBottom) with
// L = ln p for p above 0; a price of 0 stands where 10 would, and a price p below 0 at
// L = ln 10 / ln(-p) (so -1 raises 11).
qint16 LogPriceY(float price, const PainterState& state = painterState());

// The y of a price on an arithmetic scale, ScaleTop being the price per drawing unit: the
// nearest whole number (halves to even) to PaneBottom - (p - ScaleBase) / ScaleTop.
qint16 ArithPriceY(float price, const PainterState& state = painterState());

// The y of a close on a logarithmic line chart, point after point: as LogPriceY, except that a
// close of -1 takes the unrounded position of the point before. One object per drawing.
class LogCloseY
{
public:
    qint16 operator()(float close, const PainterState& state = painterState());

private:
    double previous_ = 0;
};

// The y of a close on an arithmetic line chart: ArithPriceY.
inline qint16 ArithCloseY(float close, const PainterState& state = painterState())
{
    return ArithPriceY(close, state);
}

// The price at a y, the inverse of the two mappings: ScaleBase * e^((y - PaneBottom) / YScale)
// on a logarithmic scale, ScaleBase + ScaleTop * (PaneBottom - y) on an arithmetic one.
float PriceAtY(double y, bool logarithmic, const PainterState& state = painterState());

// ---------------------------------------------------------------------------------------------
// Volume positions

// Prepares the volume mapping, when `volumesOn` and HasVolume are both set; otherwise does
// nothing. Requires VolLow, VolHigh and VolAverage (SetVolumeUnits copies them), PaneFloor and
// VolumeTop. Sets VolLogBase; then, on a logarithmic volume scale, VolLogScale (VolLow on the
// floor, VolHigh at the top of the zone); on an arithmetic one, multiplies VolAverage by
// frame::chartDefaults().VHeight on a bar or candle chart (`barChart`) and by 3 on a line
// chart (at least 10, and at most 2,147,483,647) and sets VolPerUnit so that this average
// reaches just under the top of the zone.
void SetUpVolumeScale(bool barChart, bool volumesOn, PainterState& state = painterState());

// The y of a volume above 0. On the arithmetic scale a y above the picture (below 0) becomes
// PaneTop.
qint16 VolumeY(qint32 volume, const PainterState& state = painterState());

// ---------------------------------------------------------------------------------------------
// Ten-bar close average

// Empties the average at the start of a drawing: CloseAvgY and CloseAvgCount 0.
void StartCloseAverage(PainterState& state = painterState());

// Takes the y of the current bar's close. Simple average (frame::oscParams().AvCalc false):
// from the tenth value on, CloseAvgY is the mean of the last ten. Exponential: at the
// eleventh value CloseAvgY becomes the mean of the first ten, and from the twelfth on follows
// each value with weight 2/11. Between new averages CloseAvgY keeps its value.
void TenBarCloseAverage(qint16 yClose, PainterState& state = painterState());

// ---------------------------------------------------------------------------------------------
// Volume units

// One security in a main file of the download program, read only.
struct MainfileRecord
{
    static constexpr int Size = 61;

    QString Reserved1;    // 22
    QString Code;         // 6
    QString Reserved2;    // 26
    QString OtherDigits;  // 2, a scale number as text
    QString VolumeDigits; // 2, the volume scale number as text, -4 to 4
    QString Reserved3;    // 3

    static MainfileRecord decode(const char* bytes);
    QByteArray encode() const;
};

// Names of the download program's files in its folder (found without case).
inline constexpr QLatin1String MainfileAsxName("Mainfile.ASX");
inline constexpr QLatin1String MainfileOvsName("Mainfile.OVS");
inline constexpr QLatin1String MainfileSfeName("Mainfile.SFE");
inline constexpr QLatin1String WMMainSfeName("WMMain.SFE");
inline constexpr QLatin1String WMMainOptName("WMMain.OPT");
inline constexpr QLatin1String WMMainOvsName("WMMain.OVS");
inline constexpr QLatin1String WMDefName("WMDef.Lst");

// The units label of a volume scale number: -4 "'000000", -3 "'00000", -2 "'0000",
// -1 "'000", 0 "'00", 1 "'0", 2 "'00", 3 "x000", 4 "x0000"; empty for any other number.
QString volumeUnitsLabel(int scaleNumber);

// Hands the series' volume statistics to the volume zone and finds the volume axis' units
// label, when `volumesOn` and HasVolume are both set (otherwise nothing changes). Sets VolLow,
// VolHigh, VolAverage from BarVolMin, BarVolMax, BarVolAvg, and VolUnits: empty unless the
// download program's folder (frame::folders().DLSystemPath) is set and the security `code` is
// found as frame::downloadSettings().DataService says: service 1 in Mainfile.ASX, .OVS, .SFE
// in turn; service 3 by the current data folder's line in ChtPaths.lst (program folder): the
// first two data-type folders take WMDef.Lst lines 1 and 2, the futures, options and overseas
// folders WMMain.SFE (first two characters of the code), WMMain.OPT (first three) and
// WMMain.OVS (whole code). A missing file or record leaves the label empty; an unreadable main
// file or WMDef.Lst line raises the platform's error.
void SetVolumeUnits(const QString& code, bool volumesOn, PainterState& state = painterState());

} // namespace painter
