// Values and their texts: the number and string conversions the program's procedures are
// written against.
//
// Numbers become text with "." as the point whatever the locale; 32-bit floats keep 7
// significant digits, doubles 15. Text becomes a number by the leading-number rule of `Val`,
// or strictly (`IsNumeric`, `CInt`, `CDbl`, ...), which raise error 13 on a text that is not a
// number. Whole-number conversions round halves to the even neighbour and raise error 6 when the
// result does not fit. `Int16` and `Int32` are whole numbers whose every arithmetic result is
// checked. String positions are 1-based. Every error is a RuntimeError with the original number.
#pragma once

#include <QString>
#include <QStringList>

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace platform {

// ---------------------------------------------------------------------------------------------
// Checked whole numbers

namespace detail {
[[noreturn]] void overflow();
[[noreturn]] void divisionByZero(bool zeroByZero);

// Nearest whole number, halves to even; NaN stays NaN, and the sign of a zero result is the
// sign of x. Inline, since every conversion to a whole number or to Currency rounds, and the
// oscillators do it for every bar.
inline double roundHalfEven(double x)
{
    // From 2^52 on every double is whole. Below it, adding 2^52 leaves no fraction, so the
    // addition rounds to the nearest whole number, ties to even (the default rounding mode),
    // and taking 2^52 away again is exact.
    constexpr double allWhole = 4503599627370496.0;
    const double size = std::fabs(x);
    if (!(size < allWhole)) {
        return x;
    }
    return std::copysign((size + allWhole) - allWhole, x);
}

// x rounded to the nearest whole number, ties to even, into `whole`; false for NaN and for a
// value beyond 64 bits. One conversion instruction where the processor has it (it rounds as
// the default rounding mode does).
inline bool roundToInt64(double x, std::int64_t& whole)
{
#if defined(__x86_64__)
    // Out of range and NaN give the lowest value, which only -2^63 gives otherwise.
    whole = _mm_cvtsd_si64(_mm_set_sd(x));
    return whole != std::numeric_limits<std::int64_t>::min() || x == -9223372036854775808.0;
#else
    const double r = roundHalfEven(x);
    // 2^63 is the first double beyond the range; NaN fails both tests.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        return false;
    }
    whole = static_cast<std::int64_t>(r);
    return true;
#endif
}
} // namespace detail

// A 16-bit or 32-bit whole number as the original's Integer and Long: assignment from a real
// rounds halves to even, and a value or arithmetic result outside the type's range raises
// error 6. Arithmetic with a plain C++ integer is done in this type (an integer literal counts
// as a value of it); with a float or double it is done in that floating type, unchecked. "/" is
// the real division (a double, or a float with a float operand): use IntDiv for whole-number
// division. Comparisons and reads go through the implicit conversion to the underlying integer.
template <class T> class CheckedInt
{
    static_assert(std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>);

public:
    using ValueType = T;

    constexpr CheckedInt() = default;

    template <class U>
    requires std::is_arithmetic_v<U> &&(!std::is_same_v<U, bool>)CheckedInt(U v) : v_(from(v)) {}

    template <class U> CheckedInt(CheckedInt<U> other) : v_(from(other.value())) {}

    constexpr operator T() const { return v_; }
    constexpr T value() const { return v_; }

    CheckedInt operator-() const { return CheckedInt(-static_cast<std::int64_t>(v_)); }
    CheckedInt operator+() const { return *this; }

    template <class U> CheckedInt& operator+=(U other) { return *this = *this + other; }
    template <class U> CheckedInt& operator-=(U other) { return *this = *this - other; }
    template <class U> CheckedInt& operator*=(U other) { return *this = *this * other; }
    template <class U> CheckedInt& operator/=(U other) { return *this = *this / other; }
    CheckedInt& operator++() { return *this += 1; }
    CheckedInt& operator--() { return *this -= 1; }
    CheckedInt operator++(int)
    {
        CheckedInt old = *this;
        ++*this;
        return old;
    }
    CheckedInt operator--(int)
    {
        CheckedInt old = *this;
        --*this;
        return old;
    }

private:
    template <class U> static T from(U v)
    {
        if constexpr (std::is_integral_v<U>) {
            if (!std::in_range<T>(v)) {
                detail::overflow();
            }
            return static_cast<T>(v);
        } else {
            std::int64_t r;
            if (!detail::roundToInt64(static_cast<double>(v), r) || !std::in_range<T>(r)) {
                detail::overflow();
            }
            return static_cast<T>(r);
        }
    }

    T v_ = 0;
};

using Int16 = CheckedInt<std::int16_t>;
using Int32 = CheckedInt<std::int32_t>;

namespace detail {

template <class X> struct IsChecked : std::false_type
{
};
template <class T> struct IsChecked<CheckedInt<T>> : std::true_type
{
};

template <class X>
concept CheckedOperand = IsChecked<X>::value ||
    (std::is_arithmetic_v<X> && !std::is_same_v<X, bool>);

template <class A, class B>
concept CheckedPair = CheckedOperand<A> && CheckedOperand<B> &&
    (IsChecked<A>::value || IsChecked<B>::value);

template <class X> constexpr auto plain(X x)
{
    if constexpr (IsChecked<X>::value) {
        return x.value();
    } else {
        return x;
    }
}

// The floating type of a mixed operation: double wins over float.
template <class A, class B>
using RealOf =
    std::conditional_t<std::is_same_v<A, double> || std::is_same_v<B, double> ||
                           std::is_same_v<A, long double> || std::is_same_v<B, long double>,
                       double, float>;

template <class A, class B>
constexpr bool hasReal = std::is_floating_point_v<A> || std::is_floating_point_v<B>;

template <class A, class B>
using WholeOf =
    std::conditional_t<std::is_same_v<A, Int32> || std::is_same_v<B, Int32>, Int32, Int16>;

template <class R, class A, class B, class Op> auto checkedOp(A a, B b, Op op)
{
    if constexpr (hasReal<A, B>) {
        using F = RealOf<A, B>;
        return op(static_cast<F>(plain(a)), static_cast<F>(plain(b)));
    } else {
        const __int128 r = op(static_cast<__int128>(plain(a)), static_cast<__int128>(plain(b)));
        if (r < std::numeric_limits<std::int64_t>::min() ||
            r > std::numeric_limits<std::int64_t>::max()) {
            overflow();
        }
        return R(static_cast<std::int64_t>(r));
    }
}

} // namespace detail

template <class A, class B>
requires detail::CheckedPair<A, B>
auto operator+(A a, B b)
{
    return detail::checkedOp<detail::WholeOf<A, B>>(a, b, [](auto x, auto y) { return x + y; });
}

template <class A, class B>
requires detail::CheckedPair<A, B>
auto operator-(A a, B b)
{
    return detail::checkedOp<detail::WholeOf<A, B>>(a, b, [](auto x, auto y) { return x - y; });
}

template <class A, class B>
requires detail::CheckedPair<A, B>
auto operator*(A a, B b)
{
    return detail::checkedOp<detail::WholeOf<A, B>>(a, b, [](auto x, auto y) { return x * y; });
}

// Real division. A zero divisor raises 11 (0 / 0 raises 6).
template <class A, class B>
requires detail::CheckedPair<A, B>
auto operator/(A a, B b)
{
    using F = std::conditional_t<detail::hasReal<A, B>, detail::RealOf<A, B>, double>;
    const F divisor = static_cast<F>(detail::plain(b));
    if (divisor == 0) {
        detail::divisionByZero(static_cast<F>(detail::plain(a)) == 0);
    }
    return static_cast<F>(detail::plain(a)) / divisor;
}

// ---------------------------------------------------------------------------------------------
// Currency

// A money amount: a signed 64-bit count of ten-thousandths. Conversions into it round halves to
// even at the fourth decimal; results out of range raise 6.
class Currency
{
public:
    constexpr Currency() = default;
    // The value rounded to four decimals, halves to even; out of range (or NaN) raises 6.
    explicit Currency(double value) : raw_(rawOf(value)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) explicit Currency(T whole)
        : raw_(fromWhole(static_cast<long long>(whole)))
    {
    }

    static constexpr Currency fromTenThousandths(std::int64_t raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    constexpr std::int64_t tenThousandths() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / 10000.0; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

    Currency operator-() const;
    friend Currency operator+(Currency a, Currency b)
    {
        std::int64_t r;
        if (__builtin_add_overflow(a.raw_, b.raw_, &r)) {
            detail::overflow();
        }
        return fromTenThousandths(r);
    }
    friend Currency operator-(Currency a, Currency b)
    {
        std::int64_t r;
        if (__builtin_sub_overflow(a.raw_, b.raw_, &r)) {
            detail::overflow();
        }
        return fromTenThousandths(r);
    }
    // The product rounded to four decimals, halves to even.
    friend Currency operator*(Currency a, Currency b);
    // Real division; a zero divisor raises 11 (0 / 0 raises 6).
    friend double operator/(Currency a, Currency b)
    {
        if (b.raw_ == 0) {
            detail::divisionByZero(a.raw_ == 0);
        }
        return static_cast<double>(a.raw_) / static_cast<double>(b.raw_);
    }

private:
    static std::int64_t fromWhole(long long whole);
    static std::int64_t rawOf(double value)
    {
        std::int64_t raw;
        if (!detail::roundToInt64(value * 10000.0, raw)) {
            detail::overflow();
        }
        return raw;
    }

    std::int64_t raw_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Numbers to text

// The runtime's plain decimal text: one blank before a value >= 0, "-" before a negative one, no
// "0" before the point (" .5"), no trailing zeros, no point for whole numbers. Floats keep 7
// significant digits, doubles 15; the exponent form (" 1.5E+07", " 1E-05") is used when more
// digits than that stand before the point or the value is below 0.0001 in size. Whole numbers
// are written plainly; a Currency shows up to four decimals and never an exponent.
QString Str(float x);
QString Str(double x);
QString Str(long long x);
QString Str(Int16 x);
QString Str(Int32 x);
QString Str(Currency x);
template <std::integral T>
requires(!std::same_as<T, bool>) QString Str(T x)
{
    return Str(static_cast<long long>(x));
}

// Str without the leading blank (settings values, list files, display-list fields).
QString NumText(float x);
QString NumText(double x);
QString NumText(long long x);
QString NumText(Int16 x);
QString NumText(Int32 x);
QString NumText(Currency x);
template <std::integral T>
requires(!std::same_as<T, bool>) QString NumText(T x)
{
    return NumText(static_cast<long long>(x));
}

// The text that CStr gives: NumText with a "0" before the point of a value between -1 and 1
// ("0.5", "-0.25"); status-bar read-outs and the plain currency form ("0.5", "1.25", "2").
QString CStr(float x);
QString CStr(double x);
QString CStr(long long x);
QString CStr(Int16 x);
QString CStr(Int32 x);
QString CStr(Currency x);
template <std::integral T>
requires(!std::same_as<T, bool>) QString CStr(T x)
{
    return CStr(static_cast<long long>(x));
}

// A value written by a pattern.
//
// Number patterns: "0" a digit always written; "#" a digit written only when significant (no
// "0" before the point unless the pattern has one there); after the point, "#" places beyond
// the last "0" are written only when not zero; "," among the whole-number places groups
// thousands; "%" multiplies by 100 and is written; a pattern with no "0" whose value rounds to 0
// gives ""; other characters, "\x" and "quoted" texts are written as they stand; "-" goes in
// front of a negative value. The value is taken to 7 (float) or 15 (double) significant digits
// first, then rounded half away from zero at the last place written. An empty pattern gives
// CStr.
//
// Date patterns (any pattern with one of the letters d, m, y, h, n, s, in any case): the
// value is a date (see dates.h) written by d, dd, ddd, dddd, m, mm, mmm, mmmm, y (day of the
// year), yy, yyyy, h, hh, n, nn, s, ss, "AM/PM" (12-hour clock); m or mm after an hour or before
// seconds is the minute. Month and day names are English. "Medium Date" is "dd-mmm-yy".
QString Format(double value, const QString& pattern);
QString Format(float value, const QString& pattern);
QString Format(long long value, const QString& pattern);
QString Format(Int16 value, const QString& pattern);
QString Format(Int32 value, const QString& pattern);
QString Format(Currency value, const QString& pattern);
template <std::integral T>
requires(!std::same_as<T, bool>) QString Format(T value, const QString& pattern)
{
    return Format(static_cast<long long>(value), pattern);
}
// A text that IsNumeric accepts is formatted as that number (as a double); with a date pattern a
// text that is a date (ParseDate) is formatted as that date; any other text comes back as it is.
QString Format(const QString& text, const QString& pattern);
inline QString Format(const char* text, const QString& pattern)
{
    return Format(QString::fromUtf8(text), pattern);
}

// ---------------------------------------------------------------------------------------------
// Text to numbers

// The number at the start of a text. Blanks, tabs and line feeds are skipped wherever they stand
// ("1 2.5" gives 12.5); then an optional sign, digits with at most one ".", and an optional
// exponent (E or D, optional sign, digits); or "&H" and hexadecimal digits (a value up to FFFF
// read as a 16-bit, up to FFFFFFFF as a 32-bit signed one). Reading stops at the first character
// that cannot continue the number; no number gives 0. Never raises: a value beyond the double
// range gives an infinity, which every checked conversion then refuses with error 6.
double Val(const QString& text);

// True when the whole text, blanks around it allowed, is a sign, digits with at most one point
// (at least one digit) and an optional exponent (E or D, optional sign, digits). "" is false.
bool IsNumeric(const QString& text);

// Whole numbers, halves to even: out of range (or NaN) raises 6; a text that IsNumeric refuses
// raises 13, else it converts as its number.
inline Int16 CInt(double x)
{
    return Int16(x);
}
Int16 CInt(const QString& text);
inline Int32 CLng(double x)
{
    return Int32(x);
}
Int32 CLng(const QString& text);
// To a float: a finite value beyond the float range raises 6 (so does an infinity).
float CSng(double x);
float CSng(const QString& text);
double CDbl(double x);
double CDbl(const QString& text);
Currency CCur(double x);
Currency CCur(const QString& text);
// "True" or "False" in any case, or a number (0 is false); anything else raises 13.
bool CBool(double x);
bool CBool(const QString& text);

// The same conversions giving no value where the raising ones raise (settings readers leave
// their variable as it was then).
std::optional<Int16> tryCInt(double x);
std::optional<Int16> tryCInt(const QString& text);
std::optional<Int32> tryCLng(double x);
std::optional<Int32> tryCLng(const QString& text);
std::optional<float> tryCSng(double x);
std::optional<float> tryCSng(const QString& text);
std::optional<double> tryCDbl(const QString& text);
std::optional<Currency> tryCCur(double x);
std::optional<Currency> tryCCur(const QString& text);
std::optional<bool> tryCBool(const QString& text);

// Rounding: Int down, Fix toward zero, Round to n decimals (n >= 0, else 5) halves to even.
inline double Int(double x)
{
    return std::floor(x);
}
inline float Int(float x)
{
    return std::floor(x);
}
inline double Fix(double x)
{
    return std::trunc(x);
}
inline float Fix(float x)
{
    return std::trunc(x);
}
double Round(double x, int decimals = 0);
float Round(float x, int decimals = 0);

// a \ b and a Mod b: both operands first rounded halves to even to 32-bit (out of range raises
// 6), then the division truncates toward zero; the remainder takes the sign of a. b = 0 raises
// 11.
Int32 IntDiv(double a, double b);
Int32 Mod(double a, double b);

// ---------------------------------------------------------------------------------------------
// Strings (1-based positions; ordinal comparisons unless caseless)

// The first n characters (all when n >= Len); n < 0 raises 5.
QString Left(const QString& s, qsizetype n);
// The last n characters (all when n >= Len); n < 0 raises 5.
QString Right(const QString& s, qsizetype n);
// From position start, length characters (the rest when omitted or too long); start past the end
// gives "". start < 1 or length < 0 raises 5.
QString Mid(const QString& s, qsizetype start);
QString Mid(const QString& s, qsizetype start, qsizetype length);
// Position of the first find at or after start, 0 when none; "" in s gives 0, an empty find
// gives start (0 when start is past the end). start < 1 raises 5.
int InStr(const QString& s, const QString& find);
int InStr(qsizetype start, const QString& s, const QString& find, bool caseless = false);
// Position of the last find that ends at or before start (-1: the end), 0 when none. start = 0
// or below -1 raises 5.
int InStrRev(const QString& s, const QString& find, qsizetype start = -1, bool caseless = false);
inline int Len(const QString& s)
{
    return static_cast<int>(s.size());
}
// Blanks (U+0020) only: tabs and NULs stay.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
// Case of the Windows-1252 letters only; other characters are unchanged.
QString UCase(const QString& s);
QString LCase(const QString& s);
// n blanks; n < 0 raises 5.
QString Space(qsizetype n);
// n copies of a character: the first of a text ("" raises 5) or a Windows-1252 code (0-255, else
// 5); n < 0 raises 5.
QString StringOf(qsizetype n, const QString& s);
QString StringOf(qsizetype n, QChar c);
QString StringOf(qsizetype n, int code);
// The character of a Windows-1252 code; outside 0-255 raises 5.
QString Chr(int code);
// The Windows-1252 code of the first character ("?" for one the code page lacks); "" raises 5.
int Asc(const QString& s);
// Every find replaced, left to right, without rescanning; an empty find changes nothing.
QString Replace(const QString& s, const QString& find, const QString& replacement,
                bool caseless = false);
// The pieces between delimiters: "" gives no pieces, an empty delimiter the whole text.
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "));

} // namespace platform
