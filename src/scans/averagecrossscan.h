// The run of Chart Scan 5: the securities of the name file whose two chart-default simple
// moving averages of the last daily closes lie within 0.5 % of each other.
#pragma once

#include "scans/scanframe.h"
#include "scans/scanprogress.h"

#include <QString>

#include <optional>
#include <vector>

namespace scans {

struct AverageCrossCriteria
{
    bool UsePriceRange = false;
    float MinPrice = 0;
    float MaxPrice = 0;
    bool ClassOnly = false;
    QString ClassCode;
    bool UseCodeLength = false;
    qint32 CodeLength = 0;
    qint32 Av1D = 0;
    qint32 Av2D = 0;
};

// Both periods above 0 and different.
bool averagesSet(const AverageCrossCriteria& criteria);

// The percentage between the two simple averages of the last `longer` and `shorter` of
// `closes` (oldest first; at least `longer` of them), each summed in single precision: (larger
// - smaller) / smaller x 100, to four decimals. No value when an average is 0, or when a sum
// goes beyond single precision.
std::optional<double> averageGap(const std::vector<float>& closes, int longer, int shorter);

struct AverageCrossMatch
{
    QString code; // as stored
    QString percentText; // "####0.0"
    qint32 nameRecNo = 0;
    QString industryClass;
    QString name;

    QString listRow() const;
    QString textLine() const;
};

// The run over Names.dat; requires averagesSet. Raises as readScanSource.
std::vector<AverageCrossMatch>
runAverageCrossScan(const QString& dataFolder, const AverageCrossCriteria& criteria,
                    const MatchProgress<AverageCrossMatch>& progress = {});

} // namespace scans
