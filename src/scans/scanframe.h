// What the four chart scans share: the choice between the name file and a chart list, the
// industry-class filter, the securities a run walks, and the two result files every scan
// leaves (chart list Z and, for some scans, a text file of the matches).
//
// A run takes its securities as a copy made when it starts, so nothing done while it runs
// (a chart list saved, the name file rewritten) changes what it walks, and it owns every file
// it opens: no scan closes or touches a file another window holds.
#pragma once

#include "data/pricedays.h"
#include "data/records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace scans {

// The list choice: entry 0 the name file, 1 to 10 the chart lists A to H, J and K.
struct ScanSourceChoice
{
    bool ScanFromList = false;
    QString ScanListFile = QStringLiteral("Names.dat");
};

// The eleven entries the list choice shows: "Full List (Names.dat)", then the user's names
// of the ten chart lists (their defaults when none is stored).
QStringList scanListEntries();

// The source of entry `index`; an index outside 0 to 10 leaves `choice` as it was, except that
// ScanFromList is set (as the Windows edition's list click did).
void chooseScanSource(ScanSourceChoice& choice, int index);

// One security a run visits.
struct ScanSecurity
{
    qint32 recNo = 0;     // the record's number in the file walked (Names.dat or the list copy)
    qint32 nameRecNo = 0; // its number in Names.dat
    data::NameRecord name;
};

// The securities of the chosen source, in file order: the name file's records, or for a chart
// list the name records of its entries in list order (the list name file is rebuilt for it).
// No value when a chart list is chosen without a file name. Raises data::TooManyRecords for a
// name file or list of more records than list Z can number, and the file errors.
std::optional<std::vector<ScanSecurity>> readScanSource(const QString& dataFolder,
                                                        const ScanSourceChoice& choice);

// The class box's check when it loses the focus: empty (after trimming) stays as it is; a
// number becomes three digits at least ("7" gives "007"); anything else is refused (no value),
// and the window shows ClassIdMessage and empties the box.
std::optional<QString> checkedClassId(const QString& text);
inline constexpr QLatin1String ClassIdMessage("Industry Classification ID must be numeric   eg 010");

// The class filter: a class ending in "0" stands for its group of ten (three characters whose
// first two match), any other class for itself. Both are compared trimmed.
bool classMatches(const QString& filterClass, const QString& securityClass);

// A warrant: a code of six characters after trimming.
bool isWarrantCode(const QString& code);

// The price file of `code` read whole, or no value when there is none (missing, or a code that
// cannot name a file in the folder).
std::optional<data::PriceDays> readScanPrices(const QString& dataFolder, const QString& code);

// One row of a text file of matches: four fields at print columns 1, 15, 29 and 43, each field
// followed by blanks up to the next column (a longer field pushes the next one on).
QString scanTextLine(const QString& f1, const QString& f2, const QString& f3, const QString& f4);

// The results a run leaves: chart list Z and, when `textFileName` is not empty, its text file
// in the data folder. Each file is written whole beside the old one and renamed over it; the
// two are replaced together, so a failure keeps both old files. Raises the file errors, and
// platform::ReplaceFailed when a file could not be replaced (naming any file that could not be
// put back).
void writeScanResults(const QString& dataFolder, const std::vector<data::ChartListRecord>& listZ,
                      const QString& textFileName = QString(), const QStringList& textLines = {});

// The chart list Z entry of a match.
data::ChartListRecord listZEntry(qint32 nameRecNo, const QString& code);

// The text files of Chart Scans 2 and 5.
inline constexpr QLatin1String VolumeScanTextFile("ChtScan2.txt");
inline constexpr QLatin1String AverageScanTextFile("ChtScan6.txt");

// Greys the frame's menus for a run of Chart Scan 1: those of DisableMainMenus and Help.
void DisableMenusForScan();

} // namespace scans
