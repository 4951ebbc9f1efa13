/*
 * Converts between numbers and text and supplies string helpers with 1-based positions.
 * Number-to-text output first turns a value into a Digits record (significant decimal digits plus
 * the position of the point) through one of the digitsOf overloads. plainText then renders it for
 * Str, NumText and CStr, which differ only in their Lead, or formatDigits lays it over a Format
 * pattern. Text-to-number input goes through two scanners that collect ASCII into a NumberBuffer
 * and hand it to std::from_chars: Val is lenient and never fails, while strictNumber rejects
 * anything outside its grammar and backs IsNumeric, the C* conversions (which call raiseError) and
 * the try* variants (which return an empty optional instead). The only state kept between calls is
 * the per-thread element vector that formatDigits reuses.
 */
#include "platform/values.h"

#include "platform/codepage.h"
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

// Every range failure in this file, whether a Currency operation or CSng or CDbl, ends here with
// error code 6.
void overflow()
{
    raiseError(6);
}

// Zero divided by zero shares code 6 with overflow, and any other division by zero gives code 11,
// the same code that IntDiv and Mod raise directly.
void divisionByZero(bool zeroByZero)
{
    raiseError(zeroByZero ? 6 : 11);
}

} // namespace detail

namespace {

// ---------------------------------------------------------------------------------------------
// Decimal digits of a number

// A magnitude as significant decimal digits: value = 0.d1d2d3... x 10^point, so `point` is the
// number of digits before the decimal point (0 or less for a value below 1). Zero has no digits.
struct Digits
{
    // The callers ask for at most 15 significant digits from a double, and a long long has at most
    // 20 digits; roundAt may add one leading digit. 40 places cover all of these.
    char d[40];
    // The count of digits in use. Trailing zeros may still be among them until trimTrailingZeros
    // removes them.
    int n = 0;
    // For example, 123.45 is stored as "12345" with point 3, and 0.00123 is stored as "123" with
    // point -2.
    int point = 0;

    // A record with no digits also counts as zero. formatDigits relies on this after rounding.
    bool isZero() const
    {
        for (int i = 0; i < n; ++i) {
            if (d[i] != '0') {
                return false;
            }
        }
        return true;
    }
};

// |x| correctly rounded to `precision` significant digits (trailing zeros kept).
Digits digitsOf(double x, int precision)
{
    Digits out;
    // The sign is dropped here because every caller passes it separately. Zero and non-finite
    // values both come back with no digits, so callers must deal with infinities and NaN before
    // calling.
    x = std::fabs(x);
    if (x == 0 || !std::isfinite(x)) {
        return out;
    }
    char buf[64];
    // In scientific form, precision-1 places after the point give exactly `precision` significant
    // digits, correctly rounded. For example, 1234.5678 with precision 7 becomes "1.234568e+03".
    const auto res =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision - 1);
    const char* p = buf;
    const char* end = res.ptr;
    while (p < end && *p != 'e') {
        if (*p != '.') {
            out.d[out.n++] = *p;
        }
        ++p;
    }
    int exp = 0;
    // std::from_chars does not accept a leading '+', so it is skipped here, while a '-' is parsed.
    // "1.234568e+03" therefore gives exponent 3, digits "1234568" and point 4.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp);
    out.point = exp + 1;
    return out;
}

// Exact digits of a whole number's magnitude.
Digits digitsOf(long long v)
{
    Digits out;
    // Negating in unsigned arithmetic keeps the most negative long long from overflowing:
    // -9223372036854775808 gives the magnitude 9223372036854775808.
    unsigned long long m =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    if (m == 0) {
        return out;
    }
    auto res = std::to_chars(out.d, out.d + sizeof out.d, m);
    out.n = static_cast<int>(res.ptr - out.d);
    // All digits of a whole number lie before the point.
    out.point = out.n;
    return out;
}

// Exact digits of a currency amount's magnitude.
Digits digitsOf(Currency c)
{
    // The raw amount counts ten-thousandths. 12.5 is stored as 125000, which gives digits "125000"
    // and point 6. Shifting the point by 4 gives 2, and dropping the trailing zeros leaves "125",
    // which is 12.5. A zero amount ends with no digits.
    const long long raw = c.tenThousandths();
    Digits out = digitsOf(raw);
    out.point -= 4;
    while (out.n > 0 && out.d[out.n - 1] == '0') {
        --out.n;
    }
    return out;
}

// Only the digit count shrinks; the point stays, so the value is unchanged.
void trimTrailingZeros(Digits& g)
{
    while (g.n > 0 && g.d[g.n - 1] == '0') {
        --g.n;
    }
}

// A small text builder on the stack.
struct Out
{
    // Characters past the 400th are dropped by put. The longest plain text fits, because doubles
    // switch to the exponent form beyond 15 whole digits and whole numbers have at most 20 digits.
    char buf[400];
    int n = 0;

    void put(char c)
    {
        if (n < static_cast<int>(sizeof buf)) {
            buf[n++] = c;
        }
    }
    void put(const char* s)
    {
        while (*s) {
            put(*s++);
        }
    }
    // Every character put here is ASCII, so Latin-1 decoding keeps it as it is.
    QString text() const { return QString::fromLatin1(buf, n); }
};

enum class Lead {
    Blank,   // Str: " " before a value >= 0
    None,    // NumText
    NoneZero // CStr: no blank, "0" before the point
};

// The runtime's plain decimal text of the digits. `maxWhole` is the number of significant digits
// of the type: more digits before the point than that, or a value below 0.0001, takes the
// exponent form.
QString plainText(bool negative, Digits g, int maxWhole, Lead lead, bool allowExponent = true)
{
    Out o;
    // Trimming first matters: 0.5 at 15 digits arrives as "500000000000000" and must print as "5",
    // not as a run of zeros.
    trimTrailingZeros(g);
    // Zero prints without a sign even when the value was negative, so -0.0 gives "0", or " 0" for
    // Str.
    if (g.n == 0) {
        if (lead == Lead::Blank) {
            o.put(' ');
        }
        o.put('0');
        return o.text();
    }
    if (negative) {
        o.put('-');
    } else if (lead == Lead::Blank) {
        o.put(' ');
    }
    // The exponent in d.ddd form. With maxWhole 15, 1E15 has point 16 and exp 15 and prints as
    // "1E+15". 0.00001 has exp -5 and prints as "1E-05", while 0.0001 has exp -4 and stays
    // ".0001".
    const int exp = g.point - 1;
    if (allowExponent && (exp >= maxWhole || exp < -4)) {
        o.put(g.d[0]);
        if (g.n > 1) {
            o.put('.');
            for (int i = 1; i < g.n; ++i) {
                o.put(g.d[i]);
            }
        }
        o.put('E');
        o.put(exp < 0 ? '-' : '+');
        char e[8];
        const int ae = exp < 0 ? -exp : exp;
        auto res = std::to_chars(e, e + sizeof e, ae);
        // The exponent always takes at least two digits.
        if (ae < 10) {
            o.put('0');
        }
        for (char* q = e; q < res.ptr; ++q) {
            o.put(*q);
        }
        return o.text();
    }
    // When there are fewer digits than whole places, zeros fill the rest: "12" with point 4 prints
    // "1200".
    if (g.point > 0) {
        for (int i = 0; i < g.point; ++i) {
            o.put(i < g.n ? g.d[i] : '0');
        }
        if (g.n > g.point) {
            o.put('.');
            for (int i = g.point; i < g.n; ++i) {
                o.put(g.d[i]);
            }
        }
    } else {
        // Below 1, Str and NumText give ".05" while CStr gives "0.05". The loop writes -point
        // zeros first, so "5" with point -1 becomes ".05".
        if (lead == Lead::NoneZero) {
            o.put('0');
        }
        o.put('.');
        for (int i = g.point; i < 0; ++i) {
            o.put('0');
        }
        for (int i = 0; i < g.n; ++i) {
            o.put(g.d[i]);
        }
    }
    return o.text();
}

QString nonFinite(double x, Lead lead)
{
    // NaN prints as "-1.#IND" whatever its sign bit, and the Blank lead adds its space only to the
    // text that has no minus, which gives " 1.#INF".
    QString t = std::isnan(x) ? QStringLiteral("-1.#IND")
                              : (x < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF"));
    if (lead == Lead::Blank && !t.startsWith('-')) {
        t.prepend(' ');
    }
    return t;
}

QString realText(double x, int precision, Lead lead)
{
    if (!std::isfinite(x)) {
        return nonFinite(x, lead);
    }
    // The precision also serves as maxWhole, so a double takes the exponent form from 16 whole
    // digits on and a float from 8 on.
    return plainText(x < 0, digitsOf(x, precision), precision, lead);
}

QString wholeText(long long v, Lead lead)
{
    // 64 lies beyond the 20 digits any long long can have, so whole numbers never take the
    // exponent form.
    return plainText(v < 0, digitsOf(v), 64, lead);
}

QString currencyText(Currency c, Lead lead)
{
    // The exponent form is turned off, so a currency amount always prints its digits in full.
    return plainText(c.tenThousandths() < 0, digitsOf(c), 64, lead, false);
}

// ---------------------------------------------------------------------------------------------
// Number patterns

enum class Part { Zero, Hash, Point, Comma, Percent, Literal };

struct Element
{
    // Filled for every element, but only a Literal's character is ever written out.
    Part part;
    QChar ch; // for Literal
};

// The pattern as placeholders and literal characters ("\x" and "..." become literals).
void parsePattern(const QString& pattern, std::vector<Element>& out)
{
    // The vector is reused between calls, so it has to be cleared first.
    out.clear();
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        switch (c.unicode()) {
        case '0':
            out.push_back({Part::Zero, c});
            break;
        case '#':
            out.push_back({Part::Hash, c});
            break;
        case '.':
            out.push_back({Part::Point, c});
            break;
        case ',':
            out.push_back({Part::Comma, c});
            break;
        case '%':
            out.push_back({Part::Percent, c});
            break;
        case '\\':
            // A backslash at the very end of the pattern has nothing to quote and is dropped.
            if (i + 1 < pattern.size()) {
                out.push_back({Part::Literal, pattern.at(++i)});
            }
            break;
        case '"':
            // The quote marks themselves are not kept. A quote that is never closed makes the rest
            // of the pattern literal.
            for (++i; i < pattern.size() && pattern.at(i) != '"'; ++i) {
                out.push_back({Part::Literal, pattern.at(i)});
            }
            break;
        default:
            out.push_back({Part::Literal, c});
            break;
        }
    }
}

// Rounds the digits half away from zero so that `decimals` places follow the point.
void roundAt(Digits& g, int decimals)
{
    // The digits to keep. For example, "12345" with point 2 (12.345) and 2 decimals keeps 4
    // digits; d[4] is '5', so the result is "1235", which is 12.35. This rounds the magnitude
    // only, because the sign lives elsewhere.
    const int keep = g.point + decimals;
    if (keep >= g.n) {
        return;
    }
    // A value wholly below the last kept place becomes zero. For example, 0.004 to 1 decimal has
    // keep -1 and so no digits.
    if (keep < 0) {
        g.n = 0;
        return;
    }
    const bool up = g.d[keep] >= '5';
    g.n = keep;
    if (!up) {
        return;
    }
    // Example: "995" with point 1 (9.95) to 1 decimal keeps "99" and rounds up. Both nines become
    // zeros, which lands in the branch below and gives "100" with point 2, which is 10.0. When
    // keep is 0, as for 0.06 to 1 decimal, that same branch makes "1" with point 0, which is 0.1.
    int i = keep - 1;
    while (i >= 0 && g.d[i] == '9') {
        g.d[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++g.d[i];
    } else {
        // All nines (or no digit kept): the carry makes a new leading 1.
        std::memmove(g.d + 1, g.d, static_cast<std::size_t>(g.n));
        g.d[0] = '1';
        ++g.n;
        ++g.point;
    }
}

QString formatDigits(bool negative, Digits g, const QString& pattern)
{
    // The vector stays per thread, so concurrent calls never share it.
    thread_local std::vector<Element> elems;
    parsePattern(pattern, elems);

    int wholePlaces = 0;
    int forcedWhole = 0;
    int decimals = 0;
    int forcedDecimals = 0;
    bool grouping = false;
    bool anyZero = false;
    bool percent = false;
    bool afterPoint = false;
    bool zeroSeen = false;
    // First pass. wholePlaces counts the placeholders before the point, and forcedWhole counts
    // them from the first '0' on, so "#0#.##" gives 3 and 2. decimals counts the placeholders
    // after the point, and forcedDecimals is the place of the last '0' among them, so ".0#0#"
    // gives 4 and 3.
    for (const Element& e : elems) {
        switch (e.part) {
        case Part::Zero:
        case Part::Hash:
            if (e.part == Part::Zero) {
                anyZero = true;
            }
            if (afterPoint) {
                ++decimals;
                if (e.part == Part::Zero) {
                    forcedDecimals = decimals;
                }
            } else {
                ++wholePlaces;
                zeroSeen = zeroSeen || e.part == Part::Zero;
                if (zeroSeen) {
                    ++forcedWhole;
                }
            }
            break;
        case Part::Point:
            afterPoint = true;
            break;
        // A comma anywhere before the point turns on grouping for all whole digits. A comma after
        // the point is only a literal.
        case Part::Comma:
            if (!afterPoint) {
                grouping = true;
            }
            break;
        case Part::Percent:
            percent = true;
            break;
        case Part::Literal:
            break;
        }
    }

    // Moving the point two places multiplies by 100. Zero is left alone because its point carries
    // no meaning.
    if (percent && g.n > 0) {
        g.point += 2;
    }
    roundAt(g, decimals);
    // After rounding, a pattern made only of '#' prints nothing for zero: Format(0, "#") gives "".
    if (g.isZero()) {
        g.n = 0;
        if (!anyZero) {
            return QString();
        }
    }

    // Whole-number digits, padded to the places the pattern forces.
    std::string whole;
    // When the point is 0 or less there are no whole digits. The forced places then pad with
    // zeros, so 0.5 with "0.00" gets the whole part "0".
    for (int i = 0; i < g.point; ++i) {
        whole.push_back(i < g.n ? g.d[i] : '0');
    }
    if (static_cast<int>(whole.size()) < forcedWhole) {
        whole.insert(0, static_cast<std::size_t>(forcedWhole) - whole.size(), '0');
    }
    std::string fraction;
    // A negative k stands for the zeros just after the point: 0.05 is "5" with point -1, which
    // gives "05".
    for (int i = 0; i < decimals; ++i) {
        const int k = g.point + i;
        fraction.push_back(k >= 0 && k < g.n ? g.d[k] : '0');
    }
    // Optional places drop their trailing zeros, so 1.5 with "0.###" prints "1.5".
    while (static_cast<int>(fraction.size()) > forcedDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    // Commas go every three digits from the right, so "1234567" becomes "1,234,567". The grouped
    // text is written in one piece at the first whole placeholder.
    if (grouping) {
        std::string grouped;
        const int len = static_cast<int>(whole.size());
        for (int i = 0; i < len; ++i) {
            if (i > 0 && (len - i) % 3 == 0) {
                grouped.push_back(',');
            }
            grouped.push_back(whole[static_cast<std::size_t>(i)]);
        }
        whole = grouped;
    }

    QString out;
    out.reserve(pattern.size() + static_cast<qsizetype>(whole.size()) + 2);
    // The minus sign comes before everything, including any leading literals of the pattern.
    if (negative) {
        out += QLatin1Char('-');
    }
    const int len = static_cast<int>(whole.size());
    int wholeIndex = 0;
    int fractionIndex = 0;
    afterPoint = false;
    for (const Element& e : elems) {
        switch (e.part) {
        case Part::Zero:
        case Part::Hash:
            if (afterPoint) {
                // Places past the trimmed fraction write nothing.
                if (fractionIndex < static_cast<int>(fraction.size())) {
                    out += QLatin1Char(fraction[static_cast<std::size_t>(fractionIndex)]);
                }
                ++fractionIndex;
            } else if (grouping) {
                if (wholeIndex == 0) {
                    out += QLatin1String(whole.data(), len);
                }
                ++wholeIndex;
            } else {
                // The first whole placeholder also takes the digits the pattern has no places for.
                // Each placeholder then writes the digit at its distance from the right, and it
                // writes nothing when the number is too short. For example, 12345 with "#0" writes
                // "123", then '4', then '5'.
                if (wholeIndex == 0 && len > wholePlaces) {
                    out += QLatin1String(whole.data(), len - wholePlaces);
                }
                const int fromRight = wholePlaces - wholeIndex;
                if (fromRight <= len) {
                    out += QLatin1Char(whole[static_cast<std::size_t>(len - fromRight)]);
                }
                ++wholeIndex;
            }
            break;
        case Part::Point:
            if (afterPoint) {
                out += QLatin1Char('.');
                break;
            }
            // A pattern with no whole placeholders would otherwise lose the whole digits, so they
            // go just before the point: 12.5 with ".0" gives "12.5". A second point is written as
            // a literal.
            if (wholePlaces == 0) {
                out += QLatin1String(whole.data(), len);
            }
            out += QLatin1Char('.');
            afterPoint = true;
            break;
        case Part::Comma:
            if (afterPoint) {
                out += QLatin1Char(',');
            }
            break;
        case Part::Percent:
            out += QLatin1Char('%');
            break;
        case Part::Literal:
            out += e.ch;
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading numbers

bool isValBlank(QChar c)
{
    const char16_t u = c.unicode();
    // Val skips these three characters anywhere, even between digits. strictNumber trims only
    // spaces.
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
        // The first 96 characters stay on the stack. On the first overflow they are copied to
        // heap_, and from then on every character is appended there, because heap_ is no longer
        // empty and begin and end follow it.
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
    // from_chars reports result_out_of_range both above and below the double range, and it then
    // leaves v at 0. The magnitude decides between them: "1e400" has magnitude 401 and becomes
    // infinity, while "1e-400" has magnitude -399 and becomes 0.
    const auto res = std::from_chars(buf.begin(), buf.end(), v);
    if (res.ec == std::errc::result_out_of_range) {
        v = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    // Returning here keeps "-0" from becoming negative zero.
    if (v == 0) {
        return 0.0;
    }
    return negative ? -v : v;
}

long long saturatingExponent(long long e, int digit)
{
    // The exponent stops growing past 10^8, so a long run of exponent digits cannot overflow the
    // long long. Every digit still reaches the buffer.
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
        // Once the value reaches 2^56, further digits are ignored, which keeps v * 16 inside 64
        // bits.
        if (v < (1ULL << 56)) {
            v = v * 16 + static_cast<unsigned>(digit);
        }
    }
    // Results that fit 16 bits are read as signed 16-bit values, and those that fit 32 bits as
    // signed 32-bit values. So "&HFFFF" and "&HFFFFFFFF" both give -1, "&H8000" gives -32768 and
    // "&H10000" gives 65536.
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
    // Only spaces are trimmed, at both ends. Tabs and other blanks make the text fail.
    while (p < end && *p == QLatin1Char(' ')) {
        ++p;
    }
    while (end > p && end[-1] == QLatin1Char(' ')) {
        --end;
    }
    NumberBuffer buf;
    bool negative = false;
    // One sign at most. It is kept out of the buffer because from_chars does not accept a leading
    // '+', and convert applies it instead.
    if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        negative = *p == QLatin1Char('-');
        ++p;
    }
    int digits = 0;
    long long magnitude = 0;
    bool significant = false;
    // The magnitude is the place of the leading significant digit: "123.4" gives 3, and "0.005"
    // gives -2 from the two zeros after the point.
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
    // Digits on either side of the point count, so ".5" and "5." are numbers while "." and "" are
    // not.
    if (digits == 0) {
        return std::nullopt;
    }
    if (p < end) {
        const char16_t u = p->unicode();
        // D is accepted as an exponent marker and written as 'e' for from_chars. Any other
        // character left over, such as in "1,000" or "1 2", rejects the text.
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
        // The exponent needs at least one digit and must end the text, so "1e" and "1e5x" both
        // fail.
        if (expDigits == 0 || p != end) {
            return std::nullopt;
        }
        magnitude += expNegative ? -e : e;
    }
    return convert(buf, negative, magnitude);
}

double numberOrMismatch(const QString& text)
{
    // An infinity from an over-long number passes through; each caller decides what to do with it.
    const std::optional<double> v = strictNumber(text);
    if (!v) {
        raiseError(13);
    }
    return *v;
}

// Whole-number rounding into a range without raising.
template <class T> std::optional<T> roundedInto(double x)
{
    // Rounding half to even comes before the range test, so tryCInt(32767.5) rounds to 32768 and
    // fails. The negated form also rejects NaN.
    const double r = detail::roundHalfEven(x);
    if (!(r >= static_cast<double>(std::numeric_limits<typename T::ValueType>::min()) &&
          r <= static_cast<double>(std::numeric_limits<typename T::ValueType>::max()))) {
        return std::nullopt;
    }
    return T(r);
}

std::optional<float> toFloat(double x)
{
    // A double beyond the float range becomes infinity in the cast, as does an infinite input, and
    // both are refused. NaN passes through.
    const float f = static_cast<float>(x);
    if (std::isinf(f)) {
        return std::nullopt;
    }
    return f;
}

std::optional<std::int64_t> currencyRaw(double x)
{
    // Scaling first makes the half-even rounding fall on the fourth decimal. NaN fails the range
    // test below.
    const double r = detail::roundHalfEven(x * 10000.0);
    // 2^63 is the first double beyond the range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(r);
}

// ---------------------------------------------------------------------------------------------
// Strings

char16_t upper1252(char16_t u)
{
    // ASCII letters, the range 0xE0 to 0xFE without 0xF7, and the four code points of the switch
    // change case. Every other character comes back unchanged.
    if (u < 0x80) {
        return (u >= 'a' && u <= 'z') ? static_cast<char16_t>(u - 32) : u;
    }
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) {
        return static_cast<char16_t>(u - 32);
    }
    switch (u) {
    case 0xFF:
        return 0x178;
    case 0x161:
        return 0x160;
    case 0x153:
        return 0x152;
    case 0x17E:
        return 0x17D;
    default:
        return u;
    }
}

char16_t lower1252(char16_t u)
{
    // The mirror of upper1252: 0xC0 to 0xDE without 0xD7 move up by 32, and the switch maps back
    // the same four pairs.
    if (u < 0x80) {
        return (u >= 'A' && u <= 'Z') ? static_cast<char16_t>(u + 32) : u;
    }
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) {
        return static_cast<char16_t>(u + 32);
    }
    switch (u) {
    case 0x178:
        return 0xFF;
    case 0x160:
        return 0x161;
    case 0x152:
        return 0x153;
    case 0x17D:
        return 0x17E;
    default:
        return u;
    }
}

template <class Map> QString mapChars(const QString& s, Map map)
{
    // The mapping is per UTF-16 unit, so the length never changes. InStr, InStrRev and Replace
    // rely on this when they use indexes from the upper-cased copies on the original text.
    QString out = s;
    QChar* p = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        p[i] = QChar(map(p[i].unicode()));
    }
    return out;
}

void checkNotNegative(qsizetype n)
{
    // Raises error code 5, shared by the string functions for bad counts and positions.
    if (n < 0) {
        raiseError(5);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Currency

std::int64_t Currency::fromWhole(long long whole)
{
    // A whole amount in ten-thousandths, checked for 64-bit overflow: 5 becomes 50000.
    std::int64_t raw;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(whole), std::int64_t{10000}, &raw)) {
        detail::overflow();
    }
    return raw;
}

Currency Currency::operator-() const
{
    // The most negative raw amount has no positive counterpart.
    if (raw_ == std::numeric_limits<std::int64_t>::min()) {
        detail::overflow();
    }
    return fromTenThousandths(-raw_);
}

namespace {

// The product of two raw amounts taken back to ten-thousandths, halves to even.
template <class Wide> Wide rescaledProduct(Wide product)
{
    // Two raw amounts multiply to eight decimal places, and dividing by 10000 truncates toward
    // zero. The doubled remainder then decides the rounding: 25000 (0.0005 times 0.5) gives q 2
    // with an exact half and stays 2, while 35000 gives q 3, which is odd, and becomes 4, and
    // -35000 becomes -4.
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
    // __int128 is a GCC and Clang extension. The rescaled product can still exceed 64 bits, which
    // is checked below.
    const __int128 q = rescaledProduct(static_cast<__int128>(a.raw_) * b.raw_);
    if (q < std::numeric_limits<std::int64_t>::min() ||
        q > std::numeric_limits<std::int64_t>::max()) {
        detail::overflow();
    }
    return Currency::fromTenThousandths(static_cast<std::int64_t>(q));
}

// ---------------------------------------------------------------------------------------------
// Numbers to text

QString Str(float x)
{
    // Str puts a space before values of 0 or more: Str(0.5) gives " .5", NumText gives ".5" and
    // CStr gives "0.5". A float is rounded to 7 digits, so 0.1f prints ".1" rather than its binary
    // expansion.
    return realText(x, 7, Lead::Blank);
}
QString Str(double x)
{
    return realText(x, 15, Lead::Blank);
}
QString Str(long long x)
{
    return wholeText(x, Lead::Blank);
}
QString Str(Int16 x)
{
    return wholeText(x.value(), Lead::Blank);
}
QString Str(Int32 x)
{
    return wholeText(x.value(), Lead::Blank);
}
QString Str(Currency x)
{
    return currencyText(x, Lead::Blank);
}

QString NumText(float x)
{
    return realText(x, 7, Lead::None);
}
QString NumText(double x)
{
    return realText(x, 15, Lead::None);
}
QString NumText(long long x)
{
    return wholeText(x, Lead::None);
}
QString NumText(Int16 x)
{
    return wholeText(x.value(), Lead::None);
}
QString NumText(Int32 x)
{
    return wholeText(x.value(), Lead::None);
}
QString NumText(Currency x)
{
    return currencyText(x, Lead::None);
}

QString CStr(float x)
{
    return realText(x, 7, Lead::NoneZero);
}
QString CStr(double x)
{
    return realText(x, 15, Lead::NoneZero);
}
QString CStr(long long x)
{
    return wholeText(x, Lead::NoneZero);
}
QString CStr(Int16 x)
{
    return wholeText(x.value(), Lead::NoneZero);
}
QString CStr(Int32 x)
{
    return wholeText(x.value(), Lead::NoneZero);
}
QString CStr(Currency x)
{
    return currencyText(x, Lead::NoneZero);
}

QString Format(double value, const QString& pattern)
{
    // An empty pattern falls back to CStr, and date patterns go to formatDate. Infinities and NaN
    // ignore the pattern.
    if (pattern.isEmpty()) {
        return CStr(value);
    }
    if (isDatePattern(pattern)) {
        return formatDate(value, pattern);
    }
    if (!std::isfinite(value)) {
        return nonFinite(value, Lead::None);
    }
    return formatDigits(value < 0, digitsOf(value, 15), pattern);
}

QString Format(float value, const QString& pattern)
{
    if (pattern.isEmpty()) {
        return CStr(value);
    }
    if (isDatePattern(pattern)) {
        return formatDate(value, pattern);
    }
    if (!std::isfinite(value)) {
        return nonFinite(value, Lead::None);
    }
    // Seven digits, as in Str(float), so that a float's binary tail does not reach the pattern.
    return formatDigits(value < 0, digitsOf(static_cast<double>(value), 7), pattern);
}

QString Format(long long value, const QString& pattern)
{
    if (pattern.isEmpty()) {
        return CStr(value);
    }
    if (isDatePattern(pattern)) {
        return formatDate(static_cast<double>(value), pattern);
    }
    return formatDigits(value < 0, digitsOf(value), pattern);
}

QString Format(Int16 value, const QString& pattern)
{
    return Format(static_cast<long long>(value.value()), pattern);
}

QString Format(Int32 value, const QString& pattern)
{
    return Format(static_cast<long long>(value.value()), pattern);
}

QString Format(Currency value, const QString& pattern)
{
    if (pattern.isEmpty()) {
        return CStr(value);
    }
    if (isDatePattern(pattern)) {
        return formatDate(value.toDouble(), pattern);
    }
    return formatDigits(value.tenThousandths() < 0, digitsOf(value), pattern);
}

QString Format(const QString& text, const QString& pattern)
{
    // Text that strictNumber accepts formats as a number, so " 1.50 " with an empty pattern gives
    // "1.5". Text that is neither a number nor a date under a date pattern comes back unchanged.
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

// ---------------------------------------------------------------------------------------------
// Text to numbers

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
    // "&H" reads hexadecimal, and blanks may stand between '&' and 'H'. A '&' without an H gives
    // 0.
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
    // Unlike strictNumber, Val allows blanks after the sign.
    if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        negative = *p == QLatin1Char('-');
        ++p;
        skip();
    }
    int digits = 0;
    long long magnitude = 0;
    bool significant = false;
    bool point = false;
    // Blanks inside the digits are skipped, so "1 2 3" reads as 123. A second point stops the
    // scan, so "1.2.3" reads as 1.2. Any other character ends the number, and text with no digits
    // gives 0.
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
                        // 'e' is written only once an exponent digit has appeared, so "12e" and
                        // "1e-" still read as 12 and 1. Anything after the exponent digits is
                        // ignored.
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
    // A number beyond the double range still counts, because strictNumber returns infinity for it.
    return strictNumber(text).has_value();
}

Int16 CInt(const QString& text)
{
    // Text outside strictNumber's grammar raises error code 13 before any conversion.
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
        // Error code 6 when the value has no float.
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
    // Text such as "1e999" parses to infinity and raises error code 6 here instead of being
    // returned.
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
    // "True" and "False" in any case come first, then any number, nonzero meaning true. Anything
    // else raises error code 13.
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
    // Unlike CDbl, an over-range text gives an empty result rather than an error.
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
    // The whole text must match, with no trimming, so " True" goes on to strictNumber and fails
    // there.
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
    // Negative places raise error code 5. With 0 places the value is rounded half to even: 2.5
    // gives 2.
    if (decimals < 0) {
        raiseError(5);
    }
    if (decimals == 0 || !std::isfinite(x)) {
        return detail::roundHalfEven(x);
    }
    // Halves are judged on the scaled double: Round(0.125, 2) scales to exactly 12.5, rounds to 12
    // and gives 0.12. A scale that overflows returns x as it is.
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (!std::isfinite(scaled)) {
        return x;
    }
    return detail::roundHalfEven(scaled) / scale;
}

float Round(float x, int decimals)
{
    // Rounds in double and narrows the result once.
    return static_cast<float>(Round(static_cast<double>(x), decimals));
}

Int32 IntDiv(double a, double b)
{
    const Int32 x = CLng(a);
    const Int32 y = CLng(b);
    if (y == 0) {
        raiseError(11);
    }
    // Both operands become Int32 before the zero check. The quotient is taken in long long and
    // truncates toward zero, so 7 and 2 give 3 and -7 and 2 give -3.
    return Int32(static_cast<long long>(x.value()) / y.value());
}

Int32 Mod(double a, double b)
{
    const Int32 x = CLng(a);
    const Int32 y = CLng(b);
    if (y == 0) {
        raiseError(11);
    }
    // The remainder takes the sign of the dividend: -7 Mod 2 gives -1.
    return Int32(static_cast<long long>(x.value()) % y.value());
}

// ---------------------------------------------------------------------------------------------
// Strings

QString Left(const QString& s, qsizetype n)
{
    checkNotNegative(n);
    // A count past the end yields the whole string.
    return s.left(n);
}

QString Right(const QString& s, qsizetype n)
{
    checkNotNegative(n);
    return s.right(n);
}

QString Mid(const QString& s, qsizetype start)
{
    // Positions start at 1, and a start past the end gives an empty string rather than an error.
    if (start < 1) {
        raiseError(5);
    }
    return start > s.size() ? QString() : s.mid(start - 1);
}

QString Mid(const QString& s, qsizetype start, qsizetype length)
{
    if (start < 1) {
        raiseError(5);
    }
    checkNotNegative(length);
    return start > s.size() ? QString() : s.mid(start - 1, length);
}

int InStr(const QString& s, const QString& find)
{
    return InStr(1, s, find);
}

int InStr(qsizetype start, const QString& s, const QString& find, bool caseless)
{
    if (start < 1) {
        raiseError(5);
    }
    // The start counts from 1. An empty find returns the start itself when the start lies inside
    // s.
    if (s.isEmpty() || start > s.size()) {
        return 0;
    }
    if (find.isEmpty()) {
        return static_cast<int>(start);
    }
    const qsizetype at =
        caseless ? UCase(s).indexOf(UCase(find), start - 1) : s.indexOf(find, start - 1);
    // indexOf gives -1 for no match, which becomes the 0 that callers read as not found.
    return static_cast<int>(at + 1);
}

int InStrRev(const QString& s, const QString& find, qsizetype start, bool caseless)
{
    // -1 means the end of s. 0 and other negatives raise error code 5.
    if (start == 0 || start < -1) {
        raiseError(5);
    }
    if (s.isEmpty()) {
        return 0;
    }
    if (start == -1) {
        start = s.size();
    }
    if (start > s.size()) {
        return 0;
    }
    if (find.isEmpty()) {
        return static_cast<int>(start);
    }
    // The match must end at or before `start`.
    const qsizetype from = start - find.size();
    // The latest index a match may begin at. For "abcabc", "bc" and start 5, from is 3, so the
    // match at index 4 (which ends at position 6) is skipped and 2 is returned.
    if (from < 0) {
        return 0;
    }
    const qsizetype at =
        caseless ? UCase(s).lastIndexOf(UCase(find), from) : s.lastIndexOf(find, from);
    return static_cast<int>(at + 1);
}

QString Trim(const QString& s)
{
    // Only spaces are removed, not tabs or line feeds.
    return LTrim(RTrim(s));
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) {
        --n;
    }
    return s.left(n);
}

QString UCase(const QString& s)
{
    return mapChars(s, upper1252);
}

QString LCase(const QString& s)
{
    return mapChars(s, lower1252);
}

QString Space(qsizetype n)
{
    checkNotNegative(n);
    return QString(n, QLatin1Char(' '));
}

QString StringOf(qsizetype n, QChar c)
{
    checkNotNegative(n);
    return QString(n, c);
}

QString StringOf(qsizetype n, const QString& s)
{
    // Only the first character of s is repeated, and an empty s raises error code 5.
    if (s.isEmpty()) {
        raiseError(5);
    }
    return StringOf(n, s.at(0));
}

QString StringOf(qsizetype n, int code)
{
    // Going through Chr limits the code to 0 to 255.
    return StringOf(n, Chr(code).at(0));
}

QString Chr(int code)
{
    if (code < 0 || code > 255) {
        raiseError(5);
    }
    // The code is one byte of the single-byte code page that codepage.h maps.
    return QString(fromCp1252Byte(static_cast<unsigned char>(code)));
}

int Asc(const QString& s)
{
    if (s.isEmpty()) {
        raiseError(5);
    }
    return static_cast<unsigned char>(toCp1252Byte(s.at(0)));
}

QString Replace(const QString& s, const QString& find, const QString& replacement, bool caseless)
{
    // Empty text or an empty find returns s unchanged.
    if (find.isEmpty() || s.isEmpty()) {
        return s;
    }
    if (!caseless) {
        QString out = s;
        return out.replace(find, replacement);
    }
    // The caseless path matches on upper-cased copies but copies spans of the original, so the
    // unmatched text keeps its case. Matches never overlap, because the search resumes after each
    // one.
    const QString hay = UCase(s);
    const QString needle = UCase(find);
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = hay.indexOf(needle, from);
        if (at < 0) {
            break;
        }
        out += QStringView(s).mid(from, at - from);
        out += replacement;
        from = at + find.size();
    }
    out += QStringView(s).mid(from);
    return out;
}

QStringList Split(const QString& s, const QString& delimiter)
{
    // An empty string gives an empty list, not a list holding one empty string. An empty delimiter
    // gives the whole string. Otherwise empty parts are kept, so "a,,b" gives "a", "" and "b".
    if (s.isEmpty()) {
        return {};
    }
    if (delimiter.isEmpty()) {
        return {s};
    }
    return s.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace platform
