// The run of Chart Scan 1: every security of the name file or a chart list that passes the
// name filters (category, industry class, warrants; advance/decline totals never) and gives a
// result for every chosen test: the range of the last close, a rise or fall of the last close
// of at least a percentage, and the oscillator signals of its last year of daily bars.
//
// The run keeps its own bars and counters: nothing of the chart on show, the chart selection
// or the current security changes.
#pragma once

#include "scans/scanframe.h"
#include "scans/signals.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace scans {

struct Scan1Criteria
{
    bool UsePriceRange = false;
    float MinPrice = 0;
    float MaxPrice = 0;
    bool UseRise = false;
    qint32 RisePercent = 0;
    bool UseFall = false;
    qint32 FallPercent = 0;
    bool UseCategory = false;
    qint32 ScanCategory = 0;
    bool ClassOnly = false;
    QString ClassCode;
    bool SkipWarrants = false;
    bool UseStochastic = false;
    bool UseWilliams = false;
    bool UseROC = false;
    bool UseMomentum = false;
    bool UseRSI = false;
    SignalWants wants;
    // The oscillator periods (the daily settings).
    qint16 StochK = 0;
    qint16 WmsA = 0;
    qint16 RocP = 0;
    qint16 RsiP = 0;
    ScanSourceChoice source;

    bool anyOscillator() const
    {
        return UseStochastic || UseWilliams || UseROC || UseMomentum || UseRSI;
    }
};

// One listed security: the ten cells of its grid row.
struct Scan1Row
{
    QString code;       // trimmed
    QString lastClose;  // "####.00", or " 0"
    QString percent;    // signed whole percentage, empty for none
    std::array<QString, 5> signalTexts; // stochastic, Williams %R, ROC, momentum, RSI
    QString fileRecNo;  // the record in the file walked, with a leading blank
    QString nameRecNo;  // from a chart list: the Names.dat record; "0" otherwise
    bool fall = false;  // listed for a fall: shown in dark red

    QStringList cells() const;
};

struct Scan1Progress
{
    std::function<void(int max)> start;                  // the securities to walk
    std::function<void(int at, const QString& code)> at; // a security past the name filters
    // A match, with the latest last-record date ("yyyymmdd") met so far.
    std::function<void(const Scan1Row& row, const QString& latestDate)> match;
};

struct Scan1Result
{
    std::vector<Scan1Row> rows;
    QString latestDate; // "yyyymmdd", empty when no security got that far
};

// The run. Raises data::TooManyRecords for a source of more records than list Z can number,
// and the errors of the source files; a price file that is missing or holds fewer than two
// records passes its security over, and so do prices that take the rise or fall percentage or
// an oscillator's row beyond its whole number.
Scan1Result runScan1(const QString& dataFolder, const Scan1Criteria& criteria,
                     const Scan1Progress& progress = {});

// The closing message of a run without a match.
QString noScan1ResultMessage(const Scan1Criteria& criteria);

// The text of a last close in the grid and the lists: "####.00" (no "0" before the point), or
// a blank and 0 for a close of 0.
QString closeText(float close);

} // namespace scans
