#include "data/pricedays.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <cstring>

namespace data {

StoredDate::StoredDate(const QString& text)
{
    const QByteArray bytes = platform::toCp1252(text.left(Width));
    size_ = quint8(bytes.size());
    std::memcpy(bytes_.data(), bytes.constData(), size_);
}

QString StoredDate::toString() const
{
    // Dates are plain ASCII, where the code page and Latin-1 agree.
    for (int i = 0; i < size_; ++i) {
        if (static_cast<unsigned char>(bytes_[i]) >= 0x80) {
            return platform::fromCp1252(bytes_.data(), size_);
        }
    }
    return QString::fromLatin1(bytes_.data(), size_);
}

double StoredDate::slowValue() const
{
    return platform::Val(toString());
}

bool operator==(const StoredDate& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    return n == a.size_ && std::memcmp(a.bytes_.data(), b, n) == 0;
}

PriceDay PriceDays::dayPastTheEnd(qint32 n) const
{
    if (n < 1) {
        platform::raiseError(63);
    }
    const qsizetype at = qsizetype(n - 1) * PriceRecord::Size;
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
