// Merging the records of a downloaded file into the price files.
//
// Once per file the date is weighed against the data on file, from one reference security:
// a later date appends, the same date replaces, an earlier one inserts, and the user is asked
// before anything is replaced or inserted. Each line then becomes one record of its
// security's price file, at the place of its own date in that file (a date already on file is
// overwritten, never doubled), with the running total of an advance/decline series and the
// corrected volume of the previous day kept right.
//
// A price file is never left half written: a record added after the last one is one write
// (a write cut short leaves a partial tail that no reader counts), and every other change
// (a replaced or inserted record, a corrected volume, recomputed totals) replaces the whole
// file in one step. A file that already holds the most records a price file may is left as it
// was and reported.
#pragma once

#include "data/records.h"
#include "download/marketfile.h"
#include "download/newnames.h"
#include "download/updaterun.h"
#include "download/updateview.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace download {

enum class UpdateMode { Append, Insert, Replace, Rejected };

// Decides how the file's date meets the data on file, from its reference security (the line of
// XAO for the indices, of DJIEZ for the overseas market, else the first line whose security
// has records), asks before a replace or an insert (Cancel rejects the file) and sets the
// intraday flag of `run`. Only reads the price files.
UpdateMode DecideUpdateMode(const QStringList& lines, const QString& folder,
                            const MarketInfo& market, RunState& run);

// Writes one line as a record of its security's price file in `names`' folder; creates the
// price file and the name record of a security first seen. Returns the date of the file's
// last record afterwards (as a number), or no value when the file was full and nothing was
// written. File errors raise, leaving the price file as it was.
std::optional<double> WriteDailyRecord(const MarketLine& line, NameIndex& names,
                                       const MarketInfo& market, RunState& run,
                                       UpdateView& view);

// Where a record dated `date` goes among `records` (ascending dates): the number of the
// record with the same date, which it replaces (`replace` set), or the number it is inserted
// at (N + 1 appends).
qint32 FindRecordSlot(const std::vector<data::PriceRecord>& records, double date, bool& replace);

// The numeric value of a record date "yyyymmdd" (later dates give larger numbers).
double dateValue(const QString& date);

} // namespace download
