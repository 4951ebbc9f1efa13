// The run of Chart Scan 3: the securities whose parabolic stop-and-reverse has just turned up
// or down over their last daily records.
#pragma once

#include "scans/scanframe.h"
#include "scans/scanprogress.h"

#include <QString>

#include <optional>
#include <vector>

namespace scans {

enum class BreakDirection { Up, Down };

// The break of one security's records (high and low of each, oldest first; N >= 2): the
// direction when the trend posted by the last three records has just turned, else none. Every
// working value starts afresh; stored values are single precision, as the chart's stop is.
std::optional<BreakDirection> parabolicBreak(const std::vector<float>& highs,
                                             const std::vector<float>& lows);

struct ParabolicCriteria
{
    bool UsePriceRange = false;
    float MinPrice = 0;
    float MaxPrice = 0;
    bool UseCategory = false;
    QString CategoryText;
    bool ClassOnly = false;
    QString ClassCode;
    QString BreakMode = QStringLiteral("NONE"); // "UP", "DOWN" or "BOTH"
    bool SkipWarrants = false;
    ScanSourceChoice source;
};

struct ParabolicMatch
{
    QString code; // as stored
    QString priceText;
    BreakDirection direction = BreakDirection::Up;
    qint32 nameRecNo = 0;

    QString listRow() const;
};

// The run; no value when a chart list is chosen without a file name or the source is empty.
std::optional<std::vector<ParabolicMatch>>
runParabolicScan(const QString& dataFolder, const ParabolicCriteria& criteria,
                 const MatchProgress<ParabolicMatch>& progress = {});

} // namespace scans
