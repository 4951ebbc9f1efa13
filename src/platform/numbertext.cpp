// Numbers to text: the runtime's plain decimal texts (Str, NumText, CStr) and the number
// patterns of Format.
#include "platform/values.h"

#include "platform/dates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

// ---------------------------------------------------------------------------------------------
// Decimal digits of a number

// A magnitude as significant decimal digits: value = 0.d1d2d3... x 10^point, so `point` is the
// number of digits before the decimal point (0 or less for a value below 1). Zero has no digits.
struct Digits
{
    char d[40];
    int n = 0;
    int point = 0;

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
    // Zero and non-finite values give no digits, so callers deal with NaN and infinity before this
    // point. `precision` must be at least 1.
    Digits out;
    x = std::fabs(x);
    if (x == 0 || !std::isfinite(x)) {
        return out;
    }
    char buf[64];
    // Scientific form with precision-1 decimals gives exactly `precision` significant digits. For
    // example, 1234.5 at 15 gives "1.23450000000000e+03": the digits are "123450000000000" and the
    // point is 3+1 = 4.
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
    // from_chars takes a leading '-' but not a '+', so a '+' after the 'e' is skipped.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp);
    out.point = exp + 1;
    return out;
}

// Exact digits of a whole number's magnitude.
Digits digitsOf(long long v)
{
    Digits out;
    // Negating in unsigned arithmetic also covers the lowest long long, whose magnitude
    // 9223372036854775808 has no signed form.
    unsigned long long m =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    if (m == 0) {
        return out;
    }
    auto res = std::to_chars(out.d, out.d + sizeof out.d, m);
    out.n = static_cast<int>(res.ptr - out.d);
    out.point = out.n;
    return out;
}

// Exact digits of a currency amount's magnitude.
Digits digitsOf(Currency c)
{
    const long long raw = c.tenThousandths();
    // The raw count is in units of 1/10000. For example, 12.5 is held as raw 125000, giving digits
    // "125000" at point 6; shifting the point by 4 puts it at 2, and trimming the zeros leaves
    // "125", which reads as 12.5.
    Digits out = digitsOf(raw);
    out.point -= 4;
    while (out.n > 0 && out.d[out.n - 1] == '0') {
        --out.n;
    }
    return out;
}

void trimTrailingZeros(Digits& g)
{
    while (g.n > 0 && g.d[g.n - 1] == '0') {
        --g.n;
    }
}

// A small text builder on the stack.
struct Out
{
    char buf[400];
    int n = 0;

    void put(char c)
    {
        // Characters past the 400th are dropped without notice.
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
    trimTrailingZeros(g);
    // Zero (no digits left after the trim) is " 0" for Str and "0" otherwise, and never takes a
    // sign.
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
    // `exp` is the scientific exponent. With a float's 7 places, 12345678 rounds to "1234568" at
    // point 8; since exp 7 >= 7, it prints "1.234568E+07". For 0.00001, exp -5 is below -4, so it
    // prints "1E-05", while 0.0001 stays ".0001".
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
        // The exponent is always at least two digits wide: E+05, not E+5.
        if (ae < 10) {
            o.put('0');
        }
        for (char* q = e; q < res.ptr; ++q) {
            o.put(*q);
        }
        return o.text();
    }
    // Whole digits run past the significant ones with zeros, so digits "12" at point 4 give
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
        // Only CStr writes "0.5"; Str writes " .5" and NumText ".5".
        if (lead == Lead::NoneZero) {
            o.put('0');
        }
        o.put('.');
        // One zero goes after the point for each place the point lies left of the first digit:
        // point -2 with digits "1234" gives ".001234".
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
    // The texts are fixed. Only Lead::Blank adds a leading blank, and only to a text without a
    // minus.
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
    // The precision is also the limit of whole digits before the exponent form is used.
    return plainText(x < 0, digitsOf(x, precision), precision, lead);
}

QString wholeText(long long v, Lead lead)
{
    // 64 is more digits than a long long has (at most 19), so a whole number never takes the
    // exponent form. currencyText turns the exponent off outright.
    return plainText(v < 0, digitsOf(v), 64, lead);
}

QString currencyText(Currency c, Lead lead)
{
    return plainText(c.tenThousandths() < 0, digitsOf(c), 64, lead, false);
}

// ---------------------------------------------------------------------------------------------
// Number patterns

enum class Part { Zero, Hash, Point, Comma, Percent, Literal };

struct Element
{
    Part part;
    QChar ch; // for Literal
};

// The pattern as placeholders and literal characters ("\x" and "..." become literals).
void parsePattern(const QString& pattern, std::vector<Element>& out)
{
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
            // The character after a backslash becomes a literal; a backslash at the very end is
            // dropped.
            if (i + 1 < pattern.size()) {
                out.push_back({Part::Literal, pattern.at(++i)});
            }
            break;
        case '"':
            // The loop's last ++i steps over the closing quote. An unclosed quote makes the rest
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
    // `keep` is the count of digits left after rounding. For 2.345 with 2 decimals: point 1 and
    // keep 3, so d[3] is '5', which rounds up to 2.35.
    const int keep = g.point + decimals;
    if (keep >= g.n) {
        return;
    }
    // The value is below half of the last place kept, for example 0.0004 at 2 decimals (point -3,
    // keep -1), so it rounds to zero.
    if (keep < 0) {
        g.n = 0;
        return;
    }
    const bool up = g.d[keep] >= '5';
    g.n = keep;
    if (!up) {
        return;
    }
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
    // The element list is reused by later calls on the same thread, so its storage is allocated
    // again only when a pattern is longer.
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
    // The first pass measures the pattern. For "#,##0.0#" it finds 3 whole places, 1 forced whole
    // place, 2 decimals, 1 forced decimal, and grouping on.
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
                    // The forced decimals run up to the last '0' after the point, so "0.#0" forces
                    // 2.
                    forcedDecimals = decimals;
                }
            } else {
                ++wholePlaces;
                // Every whole place from the first '0' onward is forced, so "0##" forces 3 places.
                zeroSeen = zeroSeen || e.part == Part::Zero;
                if (zeroSeen) {
                    ++forcedWhole;
                }
            }
            break;
        case Part::Point:
            afterPoint = true;
            break;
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

    // A '%' anywhere multiplies by 100 by moving the point two places; zero has no digits and is
    // left as it is.
    if (percent && g.n > 0) {
        g.point += 2;
    }
    roundAt(g, decimals);
    if (g.isZero()) {
        g.n = 0;
        // A value that rounds to zero gives an empty text, literals included, unless the pattern
        // has a '0' placeholder.
        if (!anyZero) {
            return QString();
        }
    }

    // Whole-number digits, padded to the places the pattern forces.
    std::string whole;
    for (int i = 0; i < g.point; ++i) {
        whole.push_back(i < g.n ? g.d[i] : '0');
    }
    if (static_cast<int>(whole.size()) < forcedWhole) {
        whole.insert(0, static_cast<std::size_t>(forcedWhole) - whole.size(), '0');
    }
    std::string fraction;
    for (int i = 0; i < decimals; ++i) {
        const int k = g.point + i;
        // A negative k is a zero between the point and the first significant digit.
        fraction.push_back(k >= 0 && k < g.n ? g.d[k] : '0');
    }
    // Trailing zeros are dropped down to the forced count: 1.5 with "0.0#" gives fraction "50",
    // which is trimmed to "5".
    while (static_cast<int>(fraction.size()) > forcedDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (grouping) {
        std::string grouped;
        const int len = static_cast<int>(whole.size());
        for (int i = 0; i < len; ++i) {
            // A comma goes before each digit that has a multiple of three digits to its right:
            // "1234567" becomes "1,234,567".
            if (i > 0 && (len - i) % 3 == 0) {
                grouped.push_back(',');
            }
            grouped.push_back(whole[static_cast<std::size_t>(i)]);
        }
        whole = grouped;
    }

    QString out;
    out.reserve(pattern.size() + static_cast<qsizetype>(whole.size()) + 2);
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
                // Digits beyond the pattern's whole places all go before the first placeholder.
                // After that, each placeholder takes its own place, counted from the right, and
                // writes nothing where the number has no digit. For 12345 with "#0": "123", then
                // '4', then '5'. For 12 with "0-0": "1-2".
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
            // A second point is written as a plain '.'.
            if (afterPoint) {
                out += QLatin1Char('.');
                break;
            }
            // A pattern with no whole placeholders writes the whole digits at the point: 12.5 with
            // ".00" gives "12.50".
            if (wholePlaces == 0) {
                out += QLatin1String(whole.data(), len);
            }
            out += QLatin1Char('.');
            afterPoint = true;
            break;
        case Part::Comma:
            // Before the point a comma only turns grouping on; after it the comma is written as a
            // literal.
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

} // namespace

// ---------------------------------------------------------------------------------------------
// Numbers to text

QString Str(float x)
{
    // Each family works the same way for every type. Float texts keep 7 significant digits and
    // double texts 15; whole numbers and currency keep exact digits. Str puts a blank before a
    // value that is not negative.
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

// NumText writes no blank and no "0" before the point.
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

// CStr writes no blank, but writes "0" before the point of a value below 1.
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
    // An empty pattern gives the CStr text.
    if (pattern.isEmpty()) {
        return CStr(value);
    }
    // isDatePattern decides which patterns formatDate takes; formatDate gets the value as a plain
    // number.
    if (isDatePattern(pattern)) {
        return formatDate(value, pattern);
    }
    if (!std::isfinite(value)) {
        return nonFinite(value, Lead::None);
    }
    // The pattern is applied to the value's 15 significant digits, rounded again to the pattern's
    // decimals in roundAt.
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
    // The float is widened, but its digits are rounded at 7 places, so the widening adds no digits
    // beyond a float's own.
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
    // Whole numbers are always finite and reach the pattern with exact digits.
    return formatDigits(value < 0, digitsOf(value), pattern);
}

QString Format(Int16 value, const QString& pattern)
{
    // Int16 and Int32 widen to long long and take the same path.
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
    // The sign comes from the raw count, because the digits hold only the magnitude.
    return formatDigits(value.tenThousandths() < 0, digitsOf(value), pattern);
}

} // namespace platform
