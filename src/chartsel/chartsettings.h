// The readers and writers of the chart and oscillator settings in meru.ini ([Charts] and
// [OscDef]) that the chart selection window and the chart settings dialogs use. The key names
// are frame/chartkeys.h's; the oscillator parameters and the moving averages are read by
// oscillators::ReadOscDefaults, the other start-up keys by the start-up loader.
//
// Readers never raise and never show a message: a missing key or a text that is no number
// gives the key's default. Writers store numbers as their decimal text without a leading blank
// and flags as "True" or "False", and report the keys that could not be written.
#pragma once

#include <QString>
#include <QStringList>

namespace chartsel {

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

} // namespace chartsel
