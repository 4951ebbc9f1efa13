#include "platform/values.h"

#include "platform/dates.h"
#include "platform/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace detail {

void overflow()
{
    raiseError(6);
}

void divisionByZero(bool zeroByZero)
{
    raiseError(zeroByZero ? 6 : 11);
}

} // namespace detail

namespace {

// ---------------------------------------------------------------------------------------------
// Reading numbers

bool isValBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n';
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Collects the ASCII text of a number for from_chars; long texts move to the heap.
class NumberBuffer
{
public:
    void put(char c)
    {
        if (heap_.empty() && n_ < static_cast<int>(sizeof local_)) {
            local_[n_++] = c;
            return;
        }
        if (heap_.empty()) {
            heap_.assign(local_, static_cast<std::size_t>(n_));
        }
        heap_.push_back(c);
    }
    const char* begin() const { return heap_.empty() ? local_ : heap_.data(); }
    const char* end() const { return heap_.empty() ? local_ + n_ : heap_.data() + heap_.size(); }

private:
    char local_[96];
    int n_ = 0;
    std::string heap_;
};

// Converts the collected text. A value beyond the double range gives an infinity, one too small
// gives 0. `magnitude` estimates the decimal exponent to tell the two apart.
double convert(const NumberBuffer& buf, bool negative, long long magnitude)
{
    double v = 0;
    const auto res = std::from_chars(buf.begin(), buf.end(), v);
    if (res.ec == std::errc::result_out_of_range) {
        v = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    if (v == 0) {
        return 0.0;
    }
    return negative ? -v : v;
}

long long saturatingExponent(long long e, int digit)
{
    return e > 100000000 ? e : e * 10 + digit;
}

double hexValue(const QChar* p, const QChar* end)
{
    unsigned long long v = 0;
    for (; p < end; ++p) {
        const char16_t u = p->unicode();
        int digit;
        if (u >= '0' && u <= '9') {
            digit = u - '0';
        } else if (u >= 'a' && u <= 'f') {
            digit = u - 'a' + 10;
        } else if (u >= 'A' && u <= 'F') {
            digit = u - 'A' + 10;
        } else if (isValBlank(*p)) {
            continue;
        } else {
            break;
        }
        if (v < (1ULL << 56)) {
            v = v * 16 + static_cast<unsigned>(digit);
        }
    }
    if (v <= 0xFFFF) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    }
    if (v <= 0xFFFFFFFFULL) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    return static_cast<double>(v);
}

// The strict number of a whole text (IsNumeric's grammar). No value when the text is not one;
// an infinity when it is one beyond the double range.
std::optional<double> strictNumber(const QString& text)
{
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && *p == QLatin1Char(' ')) {
        ++p;
    }
    while (end > p && end[-1] == QLatin1Char(' ')) {
        --end;
    }
    NumberBuffer buf;
    bool negative = false;
    if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        negative = *p == QLatin1Char('-');
        ++p;
    }
    int digits = 0;
    long long magnitude = 0;
    bool significant = false;
    for (; p < end && isDigit(*p); ++p, ++digits) {
        significant = significant || *p != QLatin1Char('0');
        if (significant) {
            ++magnitude;
        }
        buf.put(static_cast<char>(p->unicode()));
    }
    if (p < end && *p == QLatin1Char('.')) {
        buf.put('.');
        for (++p; p < end && isDigit(*p); ++p, ++digits) {
            if (!significant && *p == QLatin1Char('0')) {
                --magnitude;
            }
            significant = significant || *p != QLatin1Char('0');
            buf.put(static_cast<char>(p->unicode()));
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (p < end) {
        const char16_t u = p->unicode();
        if (u != 'E' && u != 'e' && u != 'D' && u != 'd') {
            return std::nullopt;
        }
        ++p;
        buf.put('e');
        bool expNegative = false;
        if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
            expNegative = *p == QLatin1Char('-');
            buf.put(static_cast<char>(p->unicode()));
            ++p;
        }
        long long e = 0;
        int expDigits = 0;
        for (; p < end && isDigit(*p); ++p, ++expDigits) {
            e = saturatingExponent(e, p->unicode() - '0');
            buf.put(static_cast<char>(p->unicode()));
        }
        if (expDigits == 0 || p != end) {
            return std::nullopt;
        }
        magnitude += expNegative ? -e : e;
    }
    return convert(buf, negative, magnitude);
}

double numberOrMismatch(const QString& text)
{
    const std::optional<double> v = strictNumber(text);
    if (!v) {
        raiseError(13);
    }
    return *v;
}

// Whole-number rounding into a range without raising.
template <class T> std::optional<T> roundedInto(double x)
{
    const double r = detail::roundHalfEven(x);
    if (!(r >= static_cast<double>(std::numeric_limits<typename T::ValueType>::min()) &&
          r <= static_cast<double>(std::numeric_limits<typename T::ValueType>::max()))) {
        return std::nullopt;
    }
    return T(r);
}

std::optional<float> toFloat(double x)
{
    const float f = static_cast<float>(x);
    if (std::isinf(f)) {
        return std::nullopt;
    }
    return f;
}

std::optional<std::int64_t> currencyRaw(double x)
{
    const double r = detail::roundHalfEven(x * 10000.0);
    // 2^63 is the first double beyond the range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(r);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Currency

std::int64_t Currency::fromWhole(long long whole)
{
    std::int64_t raw;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(whole), std::int64_t{10000}, &raw)) {
        detail::overflow();
    }
    return raw;
}

Currency Currency::operator-() const
{
    if (raw_ == std::numeric_limits<std::int64_t>::min()) {
        detail::overflow();
    }
    return fromTenThousandths(-raw_);
}

namespace {

// The product of two raw amounts taken back to ten-thousandths, halves to even.
template <class Wide> Wide rescaledProduct(Wide product)
{
    Wide q = product / 10000;
    const Wide rem = product % 10000;
    const Wide twice = (rem < 0 ? -rem : rem) * 2;
    if (twice > 10000 || (twice == 10000 && (q % 2) != 0)) {
        q += product < 0 ? -1 : 1;
    }
    return q;
}

} // namespace

Currency operator*(Currency a, Currency b)
{
    // Most products fit 64 bits, where the division is cheap; the rest go through 128.
    std::int64_t narrow;
    if (!__builtin_mul_overflow(a.raw_, b.raw_, &narrow)) {
        return Currency::fromTenThousandths(rescaledProduct(narrow));
    }
    const __int128 q = rescaledProduct(static_cast<__int128>(a.raw_) * b.raw_);
    if (q < std::numeric_limits<std::int64_t>::min() ||
        q > std::numeric_limits<std::int64_t>::max()) {
        detail::overflow();
    }
    return Currency::fromTenThousandths(static_cast<std::int64_t>(q));
}

// ---------------------------------------------------------------------------------------------
// Text to numbers

// A text is formatted as the number it strictly is, which only the readers here can tell.
QString Format(const QString& text, const QString& pattern)
{
    if (const std::optional<double> v = strictNumber(text)) {
        return Format(*v, pattern);
    }
    if (!pattern.isEmpty() && isDatePattern(pattern)) {
        if (const std::optional<double> d = ParseDate(text)) {
            return formatDate(*d, pattern);
        }
    }
    return text;
}

double Val(const QString& text)
{
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    auto skip = [&] {
        while (p < end && isValBlank(*p)) {
            ++p;
        }
    };
    skip();
    if (p < end && *p == QLatin1Char('&')) {
        ++p;
        skip();
        if (p < end && (*p == QLatin1Char('H') || *p == QLatin1Char('h'))) {
            return hexValue(p + 1, end);
        }
        return 0.0;
    }

    NumberBuffer buf;
    bool negative = false;
    if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        negative = *p == QLatin1Char('-');
        ++p;
        skip();
    }
    int digits = 0;
    long long magnitude = 0;
    bool significant = false;
    bool point = false;
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            ++digits;
            if (*p != QLatin1Char('0')) {
                significant = true;
            }
            if (!point && significant) {
                ++magnitude;
            } else if (point && !significant) {
                --magnitude;
            }
            buf.put(static_cast<char>(p->unicode()));
        } else if (*p == QLatin1Char('.') && !point) {
            point = true;
            buf.put('.');
        } else if (!isValBlank(*p)) {
            break;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if (p < end) {
        const char16_t u = p->unicode();
        if (u == 'E' || u == 'e' || u == 'D' || u == 'd') {
            ++p;
            skip();
            bool expNegative = false;
            if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
                expNegative = *p == QLatin1Char('-');
                ++p;
            }
            long long e = 0;
            int expDigits = 0;
            for (; p < end; ++p) {
                if (isDigit(*p)) {
                    if (expDigits == 0) {
                        buf.put('e');
                        buf.put(expNegative ? '-' : '+');
                    }
                    ++expDigits;
                    e = saturatingExponent(e, p->unicode() - '0');
                    buf.put(static_cast<char>(p->unicode()));
                } else if (!isValBlank(*p)) {
                    break;
                }
            }
            magnitude += expNegative ? -e : e;
        }
    }
    return convert(buf, negative, magnitude);
}

bool IsNumeric(const QString& text)
{
    return strictNumber(text).has_value();
}

Int16 CInt(const QString& text)
{
    return Int16(numberOrMismatch(text));
}
Int32 CLng(const QString& text)
{
    return Int32(numberOrMismatch(text));
}

float CSng(double x)
{
    const std::optional<float> f = toFloat(x);
    if (!f) {
        detail::overflow();
    }
    return *f;
}
float CSng(const QString& text)
{
    return CSng(numberOrMismatch(text));
}

double CDbl(double x)
{
    return x;
}
double CDbl(const QString& text)
{
    const double v = numberOrMismatch(text);
    if (std::isinf(v)) {
        detail::overflow();
    }
    return v;
}

Currency CCur(double x)
{
    return Currency(x);
}
Currency CCur(const QString& text)
{
    return Currency(numberOrMismatch(text));
}

bool CBool(double x)
{
    return x != 0;
}
bool CBool(const QString& text)
{
    const std::optional<bool> b = tryCBool(text);
    if (!b) {
        raiseError(13);
    }
    return *b;
}

std::optional<Int16> tryCInt(double x)
{
    return roundedInto<Int16>(x);
}
std::optional<Int16> tryCInt(const QString& text)
{
    const std::optional<double> v = strictNumber(text);
    return v ? roundedInto<Int16>(*v) : std::nullopt;
}
std::optional<Int32> tryCLng(double x)
{
    return roundedInto<Int32>(x);
}
std::optional<Int32> tryCLng(const QString& text)
{
    const std::optional<double> v = strictNumber(text);
    return v ? roundedInto<Int32>(*v) : std::nullopt;
}
std::optional<float> tryCSng(double x)
{
    return toFloat(x);
}
std::optional<float> tryCSng(const QString& text)
{
    const std::optional<double> v = strictNumber(text);
    return v ? toFloat(*v) : std::nullopt;
}
std::optional<double> tryCDbl(const QString& text)
{
    const std::optional<double> v = strictNumber(text);
    if (!v || std::isinf(*v)) {
        return std::nullopt;
    }
    return v;
}
std::optional<Currency> tryCCur(double x)
{
    const std::optional<std::int64_t> raw = currencyRaw(x);
    return raw ? std::optional<Currency>(Currency::fromTenThousandths(*raw)) : std::nullopt;
}
std::optional<Currency> tryCCur(const QString& text)
{
    const std::optional<double> v = strictNumber(text);
    return v ? tryCCur(*v) : std::nullopt;
}
std::optional<bool> tryCBool(const QString& text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    const std::optional<double> v = strictNumber(text);
    return v ? std::optional<bool>(*v != 0) : std::nullopt;
}

double Round(double x, int decimals)
{
    if (decimals < 0) {
        raiseError(5);
    }
    if (decimals == 0 || !std::isfinite(x)) {
        return detail::roundHalfEven(x);
    }
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (!std::isfinite(scaled)) {
        return x;
    }
    return detail::roundHalfEven(scaled) / scale;
}

float Round(float x, int decimals)
{
    return static_cast<float>(Round(static_cast<double>(x), decimals));
}

Int32 IntDiv(double a, double b)
{
    const Int32 x = CLng(a);
    const Int32 y = CLng(b);
    if (y == 0) {
        raiseError(11);
    }
    return Int32(static_cast<long long>(x.value()) / y.value());
}

Int32 Mod(double a, double b)
{
    const Int32 x = CLng(a);
    const Int32 y = CLng(b);
    if (y == 0) {
        raiseError(11);
    }
    return Int32(static_cast<long long>(x.value()) % y.value());
}

} // namespace platform
