/*
 * Changes a price history. The functions on records do the work in memory. The path overloads read
 * every record, call them, and rewrite the file only when something changed. scaleHistory and
 * removeLatestAdjustment share one rounding path, price, so both round to four decimals the same
 * way. Dates are compared as numbers, except in chooseAdjustmentRecord, which compares them as
 * text.
 */
#include "adjust/pricehistory.h"

#include "platform/values.h"

namespace adjust {

namespace {

// A date text as the number the comparisons use.
double dateNumber(const QString& ymd)
{
    return platform::Val(ymd);
}

// A price rounded to four decimals, held as a float: a price beyond single precision raises
// the overflow error, before anything is written.
float price(double value)
{
    // Example: 1.23456 * 0.8 = 0.987648, rounded to 0.9876.
    return platform::CSng(platform::Round(value, 4));
}

float scaled(float value, double factor)
{
    return price(double(value) * factor);
}

} // namespace

std::optional<DateChoice> chooseAdjustmentRecord(const std::vector<PriceRecord>& records,
                                                 const QString& dateYmd)
{
    const qint32 count = qint32(records.size());
    qint32 found = count;
    // Example: dates 0101, 0105, 0110 and a date of 0107: record 3 is later, so record 2 is
    // chosen, listed from 1 to 3, not exact. A date before 0105 stops at n = 2, giving record 1
    // and no value.
    for (qint32 n = 2; n <= count; ++n) {
        if (records[std::size_t(n - 1)].TradeDate.toString() > dateYmd) {
            found = n - 1;
            break;
        }
    }
    if (found < 2) {
        return std::nullopt;
    }
    DateChoice choice;
    choice.record = found;
    choice.listFirst = std::max(1, found - 20);
    choice.listLast = std::min(count, found + 20);
    choice.exact = records[std::size_t(found - 1)].TradeDate == dateYmd;
    return choice;
}

std::optional<qint32> recordBeforeExDate(const std::vector<PriceRecord>& records,
                                         const QString& exDateYmd)
{
    const double exDate = dateNumber(exDateYmd);
    for (qint32 n = qint32(records.size()); n >= 1; --n) {
        const double date = records[std::size_t(n - 1)].TradeDate.value();
        if (date <= exDate) {
            // Example: same dates, ex-date 0110 gives record 2; ex-date 0108 stops at 0105, which
            // is record 2 as well.
            const qint32 record = date == exDate ? n - 1 : n;
            if (record < 2) {
                return std::nullopt;
            }
            return record;
        }
    }
    return std::nullopt;
}

void scaleHistory(std::vector<PriceRecord>& records, qint32 recNo, double factor,
                  const QString& description)
{
    // No range check here; applyAdjustment checks recNo before calling.
    PriceRecord& adjusted = records[std::size_t(recNo - 1)];
    adjusted.AdjFactor = float(factor);
    adjusted.AdjDesc = description;
    for (qint32 n = recNo; n >= 1; --n) {
        PriceRecord& r = records[std::size_t(n - 1)];
        // Days without a price stay at 0, while the adjusted record still got its factor above.
        if (r.Close == 0) {
            continue;
        }
        r.Open = scaled(r.Open, factor);
        r.High = scaled(r.High, factor);
        r.Low = scaled(r.Low, factor);
        r.Close = scaled(r.Close, factor);
    }
}

void applyAdjustment(const QString& path, qint32 recNo, double factor, const QString& description)
{
    std::vector<PriceRecord> records =
        data::PriceFile::open(path, platform::RecordFile::Existing).readAll();
    if (recNo < 1 || recNo > qint32(records.size())) {
        platform::raiseError(63);
    }
    // An overflow raises inside scaleHistory, before rewriteRecords, so the file is untouched.
    scaleHistory(records, recNo, factor, description);
    data::rewriteRecords(path, records);
}

Removal removeLatestAdjustment(std::vector<PriceRecord>& records)
{
    Removal removal;
    for (qint32 n = 2; n <= qint32(records.size()); ++n) {
        // Every marked record is counted, and the last one is the one taken out.
        if (records[std::size_t(n - 1)].AdjFactor != 0) {
            ++removal.adjustments;
            removal.record = n;
        }
    }
    if (removal.adjustments == 0) {
        return removal;
    }
    PriceRecord& adjusted = records[std::size_t(removal.record - 1)];
    const float f = adjusted.AdjFactor;
    // The reciprocal as the removal has always formed it, one float step at a time.
    const float step = (1.0f - f) / f;
    const float r = 1.0f + step;
    adjusted.AdjFactor = 0;
    adjusted.AdjDesc = {};
    for (qint32 n = removal.record; n >= 1; --n) {
        PriceRecord& p = records[std::size_t(n - 1)];
        if (p.Close == 0) {
            continue;
        }
        for (float* value : {&p.Open, &p.High, &p.Low, &p.Close}) {
            // Unlike scaleHistory, the product is formed in float before it is rounded.
            const float product = *value * r;
            *value = price(double(product));
        }
    }
    return removal;
}

Removal removeLatestAdjustment(const QString& path)
{
    std::vector<PriceRecord> records =
        data::PriceFile::open(path, platform::RecordFile::Existing).readAll();
    const Removal removal = removeLatestAdjustment(records);
    if (removal.adjustments > 0) {
        data::rewriteRecords(path, records);
    }
    return removal;
}

bool correctDay(std::vector<PriceRecord>& records, const QString& dateYmd,
                const Correction& correction)
{
    if (records.size() < 2) {
        return false;
    }
    const double date = dateNumber(dateYmd);
    // Searches back from the last record and stops at the first one dated earlier.
    for (std::size_t i = records.size(); i-- > 0;) {
        PriceRecord& r = records[i];
        const double recordDate = r.TradeDate.value();
        if (recordDate < date) {
            return false;
        }
        if (recordDate != date) {
            continue;
        }
        const auto replace = [](auto& stored, auto value) {
            // A value of 0 keeps the stored one. The generic lambda serves both the float prices
            // and the qint32 volume.
            if (value != 0 && value != stored) {
                stored = value;
            }
        };
        replace(r.Open, correction.open);
        replace(r.High, correction.high);
        replace(r.Low, correction.low);
        replace(r.Close, correction.close);
        replace(r.Volume, correction.volume);
        return true;
    }
    return false;
}

bool correctDay(const QString& path, const QString& dateYmd, const Correction& correction)
{
    std::vector<PriceRecord> records =
        data::PriceFile::open(path, platform::RecordFile::Existing).readAll();
    if (!correctDay(records, dateYmd, correction)) {
        return false;
    }
    data::rewriteRecords(path, records);
    return true;
}

} // namespace adjust
