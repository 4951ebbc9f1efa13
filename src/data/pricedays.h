// Price records as charts, scans and updates read them: the date, prices and volume decoded
// straight from a record's bytes, with no text built. Walking thousands of price files costs
// little more than reading them; the text fields (AdjDesc, UpdateFlag, Spare) stay in the file
// and are read through PriceRecord when someone asks for them. Files are only read here, so
// they stay byte for byte as they are.
#pragma once

#include "data/records.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <bit>
#include <vector>

namespace data {

// The fields of one price record that every reader of prices uses.
struct PriceDay
{
    StoredDate TradeDate;
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Close = 0;
    qint32 Volume = 0;
    float AdjFactor = 0;

    PriceDay() = default;
    // `bytes` holds PriceRecord::Size bytes. Inline, and built in place: readers decode
    // thousands in a row.
    explicit PriceDay(const char* bytes)
        : TradeDate(StoredDate::fromBytes(bytes)), Open(floatAt(bytes + 8)),
          High(floatAt(bytes + 12)), Low(floatAt(bytes + 16)), Close(floatAt(bytes + 20)),
          Volume(qFromLittleEndian<qint32>(bytes + 24)), AdjFactor(floatAt(bytes + 28))
    {
    }
    static PriceDay decode(const char* bytes) { return PriceDay(bytes); }

private:
    static float floatAt(const char* bytes)
    {
        return std::bit_cast<float>(qFromLittleEndian<quint32>(bytes));
    }
};

// The records of a price file read in one go and decoded as they are asked for.
class PriceDays
{
public:
    PriceDays() = default;
    // Every byte of `file` as it stands.
    explicit PriceDays(const PriceFile& file) : bytes_(file.readAllBytes()) {}
    explicit PriceDays(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // The length of the file read, a part record at its end included.
    qint64 byteCount() const { return bytes_.size(); }
    // Whole records.
    qint32 count() const { return qint32(bytes_.size() / PriceRecord::Size); }
    // Record n (1 or more); a record past the end, or the part of one, reads as zero bytes, as
    // from the file. n < 1 raises 63.
    PriceDay day(qint32 n) const
    {
        const qsizetype at = qsizetype(n - 1) * PriceRecord::Size;
        if (n >= 1 && at + PriceRecord::Size <= bytes_.size()) {
            return PriceDay(bytes_.constData() + at);
        }
        return dayPastTheEnd(n);
    }
    // Every whole record in file order.
    std::vector<PriceDay> all() const;

private:
    PriceDay dayPastTheEnd(qint32 n) const;

    QByteArray bytes_;
};

// Every whole record of the file at `path`, in file order; a missing file reads as empty.
// Raises as readAllRecords does.
std::vector<PriceDay> readAllPriceDays(const QString& path);

} // namespace data
