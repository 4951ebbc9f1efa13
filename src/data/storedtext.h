// Text fields held as a record stores them: the bytes themselves, in Windows-1252, inside the
// record. Decoding a record copies its bytes and builds no string, so reading every record of
// thousands of files allocates nothing per record; a caller that wants the text asks for it
// (toString(), or the conversion to QString) and a caller that wants the number of a date
// reads it straight from the bytes (value()).
#pragma once

#include <QString>

#include <array>
#include <cstring>
#include <string_view>

namespace data {

namespace storedtext {
// The bytes as text, through the code page.
QString toString(const char* bytes, int size);
// The first `width` characters of `text` in Windows-1252 at `out`; gives how many.
int fromString(const QString& text, char* out, int width);
// The number the text gives as Val reads it.
double value(const char* bytes, int size);
} // namespace storedtext

// The bytes of a field in a record, as they stand.
struct FieldBytes
{
    const char* bytes;
};

// A text of up to Width bytes. A field read from a record holds all Width bytes, blanks and
// NULs included; a text set by the program holds what was set (cut to Width characters) and
// is blank-padded to the width only when the record is written, as a QString field was.
template <int Width> class StoredText
{
    static_assert(Width >= 1 && Width <= 255);

public:
    static constexpr int width = Width;

    StoredText() : bytes_{} {}
    // The text's first Width characters in Windows-1252.
    StoredText(const QString& text)
        : bytes_{}, size_(static_cast<quint8>(storedtext::fromString(text, bytes_.data(), Width)))
    {
    }
    StoredText(QLatin1String text) : StoredText(QString(text)) {}
    // A literal, as a QString would take it.
    StoredText(const char* text) : StoredText(QString::fromUtf8(text)) {}

    // The Width bytes of a record's field.
    static StoredText fromBytes(const char* bytes) { return StoredText(FieldBytes{bytes}); }
    // The same, built in place: decoders build each field with it, so that the bytes are
    // copied once, with no zeros written first and no StoredText copied through memory.
    explicit StoredText(FieldBytes field) : size_(quint8(Width))
    {
        std::memcpy(bytes_.data(), field.bytes, Width);
    }
    // The field as a record stores it: the text, then blanks up to the width.
    void toBytes(char* out) const
    {
        std::memcpy(out, bytes_.data(), size_);
        std::memset(out + size_, ' ', std::size_t(Width - size_));
    }

    bool isEmpty() const { return size_ == 0; }
    int size() const { return size_; }
    const char* data() const { return bytes_.data(); }

    // The bytes without the blanks (byte 0x20) before and after the text: the text as Trim
    // leaves it, compared without building it.
    std::string_view trimmedBytes() const
    {
        int begin = 0;
        int end = size_;
        while (begin < end && bytes_[std::size_t(begin)] == ' ') {
            ++begin;
        }
        while (end > begin && bytes_[std::size_t(end - 1)] == ' ') {
            --end;
        }
        return std::string_view(bytes_.data() + begin, std::size_t(end - begin));
    }

    // The text, every byte included (blanks and NULs).
    QString toString() const { return storedtext::toString(bytes_.data(), size_); }
    operator QString() const { return toString(); }
    // The text without white space before and after, as QString::trimmed() gives it.
    QString trimmed() const { return toString().trimmed(); }

    // The number the text gives as Val reads it; read from the bytes without building the text
    // when they are all digits (a date's eight).
    double value() const
    {
        const qint32 n = digits();
        return n >= 0 ? double(n) : storedtext::value(bytes_.data(), size_);
    }
    // yyyymmdd as a whole number when the text is eight digits, else -1.
    qint32 ymd() const requires(Width == 8) { return size_ == Width ? digits() : -1; }

    friend bool operator==(const StoredText& a, const StoredText& b)
    {
        return a.size_ == b.size_ && std::memcmp(a.bytes_.data(), b.bytes_.data(), a.size_) == 0;
    }
    friend bool operator==(const StoredText& a, const QString& b) { return a.toString() == b; }
    // The bytes of `b` as they stand.
    friend bool operator==(const StoredText& a, const char* b)
    {
        const std::size_t n = std::strlen(b);
        return n == a.size_ && std::memcmp(a.bytes_.data(), b, n) == 0;
    }

private:
    // The text as a whole number when it is one to nine digits, else -1.
    qint32 digits() const
    {
        if (size_ == 0 || size_ > 9) {
            return -1;
        }
        qint32 n = 0;
        for (int i = 0; i < size_; ++i) {
            const char c = bytes_[std::size_t(i)];
            if (c < '0' || c > '9') {
                return -1;
            }
            n = n * 10 + (c - '0');
        }
        return n;
    }

    std::array<char, Width> bytes_; // bytes past the size are 0
    quint8 size_ = 0;
};

// A date as a price record stores it, normally the eight digits of "yyyymmdd".
using StoredDate = StoredText<8>;

} // namespace data
