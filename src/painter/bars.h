// The bar series a chart is drawn from, and the painter's working state that the series, the
// price scale and the positions fill.
//
// A chart covers a run of a security's price records: the first-record choice picks where it
// starts (and, under a date limit, where it ends), and MakeWeeklyMonthly turns those records
// into daily bars, weekly bars (one bar per calendar week, Monday to Sunday) or monthly bars,
// with the price extremes the automatic scale starts from and the volume statistics of the
// volume zone. Volumes are summed in 64 bits and a bar's volume is held at 2,147,483,647 at
// most; extremes start from the first value seen, so no price or volume is too large for them.
// Price files are only ever opened when they exist: viewing a chart never creates one.
#pragma once

#include "data/pricedays.h"
#include "data/records.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace painter {

// One bar of the loaded series.
struct ChartBar
{
    data::StoredDate BarDate; // "yyyymmdd", as the price record holds it
    float Open = 0;
    float High = 0;      // highest high (highest close for record types 1 to 3)
    float Low = 0;       // lowest non-zero low (lowest non-zero close for record types 1 to 3)
    float Close = 0;     // close of the period's last record
    qint32 Volume = 0;   // the day's; a week's sum; a month's sum of each day's volume \ 100
    qint32 AdjRecNo = 0; // price-file record number of a day with an adjustment factor, else 0
};

// The painter's working state: what one chart leaves behind for the overlays, the oscillator
// painters, the mouse tools and chart printing. Everything keeps its value until the next chart.
// Tests reset it with `painterState() = {}`.
struct PainterState
{
    // The bar series.
    std::vector<ChartBar> Bars; // indexes 0 .. PriceRecCount - FirstRec; 0 .. LastIdx filled
    qint32 FirstRec = 0;        // first price record loaded (1-based)
    qint32 PriceRecCount = 0;   // last price record loaded
    qint32 LastIdx = 0;         // index of the last filled bar
    qint32 PriceRecTotal = 0;   // every record of the file, whatever the date limit
    qint32 LoadRecNo = 0;       // the record last read, named by the painter's messages
    float PriceHigh = 0;        // extremes of the loaded series; SetPriceScale rounds them
    float PriceLow = 0;
    bool HasVolume = false; // the series carries volumes worth drawing
    qint32 BarVolMin = 0;   // smallest non-zero, largest and average non-zero volume
    qint32 BarVolMax = 0;
    qint32 BarVolAvg = 0;

    // Pane edges of the price picture, in its drawing units (y grows downwards). PaneTop is
    // the y of the scale's top price and PaneBottom that of its base; an upside-down chart
    // holds them exchanged.
    qint16 PaneLeft = 0;
    qint16 PaneRight = 0;
    qint16 PaneTop = 0;
    qint16 PaneBottom = 0;
    qint16 PaneFloor = 0; // baseline of the volume histogram and the date axis
    qint16 VolumeTop = 0; // top of the volume zone
    qint16 FirstBarX = 0;

    // The price scale. After an arithmetic set-up ScaleTop holds the price per drawing unit.
    float ScaleBase = 0;
    float ScaleTop = 0;
    float GridStep = 0;
    qint16 GridCount = 0;
    float YScale = 0;    // drawing units per unit of ln(price), logarithmic scale
    float YScaleLog = 0; // ln(ScaleBase), logarithmic scale
    // The point-and-figure scale: price units per box, proposed by the painter or typed into
    // the box value question.
    float BoxValue = 0;

    // The volume zone.
    QString VolUnits; // the volume axis' units label, or empty
    qint32 VolLow = 0;
    qint32 VolHigh = 0;
    qint32 VolAverage = 0;
    float VolLogBase = 0;  // ln(VolLow)
    float VolLogScale = 0; // drawing units per unit of ln(volume), logarithmic volume scale
    float VolPerUnit = 0;  // volume per drawing unit, arithmetic volume scale

    // The ten-bar close average: the average y, how many values were taken, and the values
    // (slot k - 1 holds slot k).
    qint16 CloseAvgY = 0;
    qint32 CloseAvgCount = 0;
    std::array<qint16, 10> CloseAvgWindow{};
};

PainterState& painterState();

// What the loading needs of the chart selection and the current security.
struct BarRequest
{
    QString ChartType;      // "B" bar, "C" candle, "L" line, "P" point and figure
    QString Period;         // "A" daily, "W" weekly, "M" monthly
    qint16 RecordType = 4;  // of the name record: 1 close and volume, 2 close only,
                            // 3 advance/decline, 4 and 5 open, high, low, close and volume
    qint16 BarSpacing = 2;  // x units between bars; not 0
    qint16 BarRoom = 0;     // x units available for bars
    bool VolumesOn = true;  // volumes are shown
    bool FinDateOn = false; // the chart ends at LimitDateYmd
    QString LimitDateYmd;   // "yyyymmdd"
};

// The title of the painter's messages and the start of the one for a price file with no data
// (followed by the price file's name, trimmed code + ".WDT").
inline constexpr QLatin1String ChartDisplayTitle("Chart Display");
inline constexpr QLatin1String NoDataMessage("No Data for ");

// Opens the price file of `code` in `folder` for reading only, when it exists. No value for
// a missing file or a code that cannot name a file in the folder; nothing is ever created.
// Raises data::TooManyRecords (its description names the file) for a file of more than
// 32,767 records, and the platform's errors for a file that cannot be opened.
std::optional<data::PriceFile> openPriceFile(const QString& folder, const QString& code);

// The first-record choice. Requires PriceRecCount (the file's record count, 1 or more) and a
// BarSpacing that is not 0. Sets FirstRec (1 or more); under a date limit lowers
// PriceRecCount to the first record dated on or after LimitDateYmd, when there is one.
// A point-and-figure chart takes the last 25,000 records; other charts as many as BarRoom
// holds at BarSpacing, counted in daily records (a week counts WeekFactor days when it lies in
// 4 to 5.25, else 4.75; a month 20).
void ChooseFirstRecord(const data::PriceFile& file, const BarRequest& request,
                       PainterState& state = painterState());
// The same over the records of a file already read.
void ChooseFirstRecord(const data::PriceDays& records, const BarRequest& request,
                       PainterState& state = painterState());

// Builds the bar series from records FirstRec .. PriceRecCount of `file` (FirstRec >= 1).
// Sets Bars, LastIdx, PriceRecTotal, LoadRecNo, PriceHigh, PriceLow, HasVolume, BarVolMin,
// BarVolMax and BarVolAvg. A Period other than "A", "W" and "M" (after trimming) stops at
// once, the series unfinished. A weekly chart raises 13 (LoadRecNo naming the record) for a
// TradeDate that is not a date; the platform's errors pass through likewise.
void MakeWeeklyMonthly(const data::PriceFile& file, const BarRequest& request,
                       PainterState& state = painterState());
// The same from the records of a file already read.
void MakeWeeklyMonthly(const data::PriceDays& records, const BarRequest& request,
                       PainterState& state = painterState());

enum class LoadOutcome {
    Loaded, // the series is built
    NoData, // the price file is missing or empty: NoDataMessage + the file name
};

// Reads the price file of `code` in `folder` in one go, counts its records into PriceRecCount,
// makes the first-record choice and builds the series. Raises as openPriceFile and
// MakeWeeklyMonthly do.
LoadOutcome LoadBars(const QString& folder, const QString& code, const BarRequest& request,
                     PainterState& state = painterState());

} // namespace painter
