// What an adjustment does to a security's price history: choosing the record that carries the
// adjustment, multiplying that record and every earlier one by the factor, taking the latest
// adjustment out again, and correcting one day's prices.
//
// A record with a non-zero AdjFactor marks the date of an adjustment: its prices and those of
// every earlier record carry that factor. Records whose Close is 0 (days without a price) are
// never rescaled, by an adjustment or by its removal, and volumes are never changed, so an
// adjustment followed by its removal gives the history back, within the rounding of the prices
// to four decimals.
//
// The functions on records work in memory; the file jobs read the whole price file, change it
// and replace it in one step, so a failure (a read-only file, a full disk) leaves the file as
// it was and raises the platform's error. A price that an adjustment or its removal would take
// beyond single precision raises the overflow error (6) in the same way: nothing is written.
#pragma once

#include "data/records.h"

#include <QString>

#include <optional>
#include <vector>

namespace adjust {

using data::PriceRecord;

// The record for a typed adjustment date and the records listed around it to choose from.
struct DateChoice
{
    qint32 record = 0;    // the last record dated on or before the date, from 1
    qint32 listFirst = 0; // record - 20, at least 1
    qint32 listLast = 0;  // record + 20, at most the count
    bool exact = false;   // the record is dated on the date itself
};

// Searches from record 2 upwards for the first record dated later than `dateYmd` ("yyyymmdd",
// compared as text); the record before it is chosen, or the last record when none is later.
// Record 1 is never compared, so no value when the choice would be record 1: a date before the
// second record's, or a file of fewer than two records.
std::optional<DateChoice> chooseAdjustmentRecord(const std::vector<PriceRecord>& records,
                                                 const QString& dateYmd);

// The last trading day before the ex-date `exDateYmd`: searching from the last record back,
// the first record dated on or before the date stops the search; the record before it is taken
// when it is dated on the date itself, else that record. No value when no record is on or
// before the date, or when the record found is the first.
std::optional<qint32> recordBeforeExDate(const std::vector<PriceRecord>& records,
                                         const QString& exDateYmd);

// Multiplies Open, High, Low and Close of record `recNo` and of every earlier record whose
// Close is not 0 by `factor`: each product formed in double precision, rounded to four
// decimals (halves to even) and kept as a float. Record `recNo` gets AdjFactor = `factor` and
// AdjDesc = `description` even when its Close is 0. Requires 1 <= recNo <= the count. A
// product beyond single precision raises 6 and leaves the records part changed.
void scaleHistory(std::vector<PriceRecord>& records, qint32 recNo, double factor,
                  const QString& description);

// The same on the price file at `path`, replaced in one step.
void applyAdjustment(const QString& path, qint32 recNo, double factor, const QString& description);

// What the removal of the latest adjustment found.
struct Removal
{
    int adjustments = 0; // records from the second on that carry a factor, before the removal
    qint32 record = 0;   // the latest of them, whose adjustment was taken out (0: none)
};

// Takes out the adjustment of the latest record (from the second on) that carries a factor f:
// that record's and every earlier record's prices with a Close other than 0 are multiplied by
// 1 + (1 - f) / f, worked out in float steps, each product kept as a float and rounded to four
// decimals; the record's AdjFactor becomes 0 and its AdjDesc blank. Nothing changes when no
// record from the second on carries a factor. A product beyond single precision raises 6 and
// leaves the records part changed.
Removal removeLatestAdjustment(std::vector<PriceRecord>& records);

// The same on the price file at `path`; the file is replaced only when an adjustment was found.
Removal removeLatestAdjustment(const QString& path);

// One trading day's corrected values: a value of 0 leaves the stored one.
struct Correction
{
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    qint32 volume = 0;
};

// Replaces the values of the record dated `dateYmd`, searched from the last record back (the
// search stops at the first record dated before it); a file of fewer than two records is left
// alone. True when the record was found (and written back).
bool correctDay(std::vector<PriceRecord>& records, const QString& dateYmd,
                const Correction& correction);

// The same on the price file at `path`; replaced only when the day was found.
bool correctDay(const QString& path, const QString& dateYmd, const Correction& correction);

} // namespace adjust
