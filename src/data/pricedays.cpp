/*
 * Holds the out-of-line parts of PriceDays: the slow path of day for a record not wholly inside
 * the bytes read, the decoding of every whole record, and a whole-file read that treats a missing
 * file as empty.
 */
#include "data/pricedays.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <cstring>

namespace data {

PriceDay PriceDays::dayPastTheEnd(qint32 n) const
{
    if (n < 1) {
        platform::raiseError(63);
    }
    const qsizetype at = qsizetype(n - 1) * PriceRecord::Size;
    // Zero-filled first: a part record keeps its bytes and reads zeros after them, and a record
    // wholly past the end reads as all zeros.
    char record[PriceRecord::Size] = {};
    if (at < bytes_.size()) {
        std::memcpy(record, bytes_.constData() + at, std::size_t(bytes_.size() - at));
    }
    return PriceDay::decode(record);
}

std::vector<PriceDay> PriceDays::all() const
{
    const qint32 n = count();
    std::vector<PriceDay> days;
    days.reserve(std::size_t(n));
    for (qint32 i = 0; i < n; ++i) {
        days.emplace_back(bytes_.constData() + qsizetype(i) * PriceRecord::Size);
    }
    return days;
}

std::vector<PriceDay> readAllPriceDays(const QString& path)
{
    try {
        return PriceDays(PriceFile::open(path, platform::RecordFile::ReadOnly)).all();
    } catch (const platform::RuntimeError& e) {
        if (e.number() == 53) {
            return {};
        }
        throw;
    }
}

} // namespace data
