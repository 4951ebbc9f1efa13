// The run of Chart Scan 2: the securities whose latest day meets every chosen criterion of
// A (the last close within a range), B (the last volume above the recent average by at least a
// percentage) and C (the last close up or down on the one before by at least a percentage).
#pragma once

#include "scans/scanframe.h"
#include "scans/scanprogress.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace scans {

struct VolumeCriteria
{
    bool UsePriceRange = false;
    float MinPrice = 0;
    float MaxPrice = 0;
    bool UseVolume = false;
    float VolumePercent = 0;
    qint32 DayCount = 0; // 1 or more when UseVolume
    bool UsePriceChange = false;
    float PricePercent = 0;
    bool ClassOnly = false;
    QString ClassCode;
    bool SkipWarrants = false;
    ScanSourceChoice source;
};

struct VolumeMatch
{
    QString code;       // as stored, six characters
    QString priceText;  // "####.00"
    QString volumeText; // the volume above the threshold with a leading blank, or one blank
    QString changeText; // " 12%", "-15%", or empty
    qint32 nameRecNo = 0;
    QString industryClass;
    QString name;

    // The list row: the four fields joined by tabs.
    QString listRow() const;
    // The line of ChtScan2.txt.
    QString textLine() const;
};

// The reference volume of criterion B over the volumes of records 1 to n (index 0 is record
// 1): the N + 1 days before the last added and divided by N, N = d when n >= d + 3, else 1;
// 0 when n < N + 3. Summed in 64 bits.
qint64 referenceVolume(const std::vector<qint32>& volumes, qint32 dayCount);

// The run; no value when a chart list is chosen without a file name or the source is empty
// (the results are then left as they were). Raises as readScanSource. A security whose change
// of criterion C does not fit 32 bits is passed over.
std::optional<std::vector<VolumeMatch>>
runVolumeScan(const QString& dataFolder, const VolumeCriteria& criteria,
              const MatchProgress<VolumeMatch>& progress = {});

} // namespace scans
