// The data check of the price files: which securities it takes, the repair of zero prices, the
// test for a security that has stopped trading, and the run over a data folder that reports
// them and keeps them as the list of scan results.
//
// A repaired price file is replaced whole, in one step, as soon as its check ends, so a run
// that stops at any moment leaves every price file as it was or as repaired. The list of scan
// results is written once, at the end of the run.
#pragma once

#include "data/records.h"

#include <QString>

#include <functional>
#include <vector>

namespace maint {

// The check's options, set by its dialog. CheckDays 0 means the dialog was cancelled; the
// flags are -1 for true and 0 for false.
struct DataCheckOptions
{
    qint16 CheckDays = 0;     // 1 to 200: the shortest run of quiet days reported
    qint16 CheckStocks = 0;   // codes of 1 to 5 characters
    qint16 CheckWarrants = 0; // codes of 6 characters
};

// The one instance; tests reset it with `dataCheckOptions() = {}`.
DataCheckOptions& dataCheckOptions();

// The record types ticked in the "Record Types to Check" dialog. Nothing reads them: the check
// always takes record types 1, 2, 4 and 5.
struct RecordTypeChecks
{
    bool Type1 = false;
    bool Type2 = false;
    bool Type4 = false;
    bool Type5 = false;
};
RecordTypeChecks& recordTypeChecks();

// Whether the check takes the security of `record` under `options`: by the length of its
// trimmed code, and never an advance/decline series (record type 3).
bool isCheckedSecurity(const data::NameRecord& record, const DataCheckOptions& options);

// What the check found in one price file.
struct PriceFileCheck
{
    enum Outcome { Passed, NoPriceData, StoppedTrading };
    Outcome outcome = Passed;
    qint32 zeroVolumeRun = 0; // records without volume at the end of the file
    bool repaired = false;    // a zero open, high, low or close was filled in
};

// Repairs `records` in place and tells what the check reports: a zero open, high, low or close
// takes the close before it (the first record's close before any repair is taken from the
// first later record with a close, and a first record with a close keeps its zero fields); a
// file without any close is reported and left alone; a file whose last `checkDays` or more
// records have no volume and an unchanged close is reported as stopped.
PriceFileCheck checkPriceRecords(std::vector<data::PriceRecord>& records, int checkDays);

// Checks the price file at `path` (which exists) and replaces it when a record was repaired.
// An empty file passes. Raises maint::FileJobError.
PriceFileCheck checkPriceFile(const QString& path, int checkDays);

// The message lines of the check, `fileName` being the price file's name without folder.
QString noPriceDataLine(const QString& fileName);
QString stoppedTradingLine(const QString& fileName, qint32 zeroVolumeRun);
inline constexpr char EmptyNameFileLine[] = "Cannot check - No Records in Name File";
inline constexpr char RecordsCheckedLine[] = "RECORDS CHECKED";

// How a run shows its progress: each name record before it is looked at (number, count), the
// price file about to be checked (folder and name), and each report line.
struct DataCheckProgress
{
    std::function<void(qint32 recordNo, qint32 count)> onRecord;
    std::function<void(const QString& path)> onChecking;
    std::function<void(const QString& line)> onLine;
};

struct DataCheckResult
{
    bool emptyNameFile = false; // nothing was checked and the scan results list was left alone
    bool reported = false;
};

// Checks every security of the name file of `folder` that `options` take, in name-file order,
// and rewrites the list of scan results with the reported ones (their name record numbers and
// codes). A missing price file is passed over. Raises maint::FileJobError; the list of scan
// results is then left as it was, and repairs already made stay.
DataCheckResult runDataCheck(const QString& folder, const DataCheckOptions& options,
                             const DataCheckProgress& progress);

} // namespace maint
