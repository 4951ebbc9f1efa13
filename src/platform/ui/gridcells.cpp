#include "platform/ui/gridcells.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform::gridcells {

namespace {

// The shape of a number, by the rule below; texts with letters beyond ASCII go through it as
// it stands, whose blanks and digits are those of every script (and which the conversion then
// refuses).
bool matchesNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

bool converts(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

bool isBlankAscii(char16_t c)
{
    // Space plus tab, LF, VT, FF and CR, the run from '\t' to '\r'.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigitAscii(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool isNumber(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    // One code unit at or above 0x80 anywhere, such as a non-breaking space, sends the whole text
    // down the slow path.
    for (const char16_t* q = p; q != end; ++q) {
        if (*q >= 0x80) {
            return matchesNumber(text) && converts(text);
        }
    }
    while (p != end && isBlankAscii(*p)) {
        ++p;
    }
    if (p != end && (*p == u'+' || *p == u'-')) {
        ++p;
    }
    // Counts digits on both sides of the point, so "5." and ".5" each count one; empty text
    // reaches the checks below with zero and is refused.
    int digits = 0;
    while (p != end && isDigitAscii(*p)) {
        ++p;
        ++digits;
    }
    if (p != end && *p == u'.') {
        ++p;
        while (p != end && isDigitAscii(*p)) {
            ++p;
            ++digits;
        }
        // "5." and ".5" are numbers, "." is not.
        if (digits == 0) {
            return false;
        }
    } else if (digits == 0) {
        return false;
    }
    bool exponent = false;
    // An exponent needs a digit after its optional sign, so "1e" and "1e+" are refused rather than
    // read as "1".
    if (p != end && (*p == u'e' || *p == u'E')) {
        const char16_t* q = p + 1;
        if (q != end && (*q == u'+' || *q == u'-')) {
            ++q;
        }
        if (q == end || !isDigitAscii(*q)) {
            return false;
        }
        while (q != end && isDigitAscii(*q)) {
            ++q;
        }
        p = q;
        exponent = true;
    }
    while (p != end && isBlankAscii(*p)) {
        ++p;
    }
    // Anything left after the trailing blanks refuses the text, for example "12abc".
    if (p != end) {
        return false;
    }
    // Without an exponent a number of a few hundred digits is always in range: only the
    // exponent can take it beyond, or below, what a double holds.
    return (!exponent && digits <= 300) || converts(text);
}

bool parseNumber(const QString& text, double& value)
{
    if (!isNumber(text)) {
        return false;
    }
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

std::optional<QString> formatNumber(double value, const QString& format)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^([#0,]*)(?:\.([0#]*))?$)"));
    const auto match = pattern.match(format);
    // Checked apart because the pattern also matches an empty format.
    if (format.isEmpty() || !match.hasMatch()) {
        return std::nullopt;
    }
    const QString whole = match.captured(1);
    const QString decimals = match.captured(2);
    // "#,##0" gives minInt 1 with separators; "#.0#" gives minDec 1 and maxDec 2.
    const int minInt = int(whole.count(QLatin1Char('0')));
    const bool thousands = whole.contains(QLatin1Char(','));
    const int minDec = int(decimals.count(QLatin1Char('0')));
    const int maxDec = int(decimals.size());

    // Halves away from zero, as spreadsheets round for display.
    const double factor = std::pow(10.0, maxDec);
    // Rounds the magnitude and adds the sign at the end: 0.125 with two decimals gives 12.5,
    // rounded to 13, so 0.13.
    const double rounded = std::round(std::fabs(value) * factor) / factor;
    QString digits = QString::number(rounded, 'f', maxDec);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = maxDec > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Trailing zeros go down to minDec: "#.0#" shows 1.5 as "1.5" and 1 as "1.0".
    while (decPart.size() > minDec && decPart.endsWith(QLatin1Char('0'))) {
        decPart.chop(1);
    }
    // "#.00" shows 0.5 as ".50".
    if (intPart == QLatin1String("0") && minInt == 0) {
        intPart.clear();
    }
    while (intPart.size() < minInt) {
        intPart.prepend(QLatin1Char('0'));
    }
    if (thousands) {
        // Separators from the right: "1234567" becomes "1234,567", then "1,234,567".
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) {
            intPart.insert(i, QLatin1Char(','));
        }
    }
    QString out = intPart;
    if (!decPart.isEmpty()) {
        out += QLatin1Char('.') + decPart;
    }
    // "#" or "#.##" with zero would otherwise show nothing.
    if (out.isEmpty()) {
        out = QStringLiteral("0");
    }
    // Uses the rounded value, so -0.004 in "0.00" shows "0.00" and not "-0.00".
    const bool zero = rounded == 0;
    return (value < 0 && !zero ? QStringLiteral("-") : QString()) + out;
}

int compareKeys(const SortKey& a, const SortKey& b)
{
    if (a.kind != b.kind) {
        return a.kind == SortKey::Number ? -1 : 1;
    }
    if (a.kind == SortKey::Number) {
        return a.value < b.value ? -1 : (b.value < a.value ? 1 : 0);
    }
    return a.folded.compare(b.folded);
}

QStringList headingLines(const QString& text)
{
    QString t = text;
    // CR LF is replaced first so it makes one break, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QString columnLetters(int col)
{
    QString out;
    // Base 26 without a zero digit: 27 gives 'A' from 26 % 26 = 0, then n = 1 gives another 'A',
    // so "AA"; 0 or less gives an empty string.
    for (int n = col; n > 0; n = (n - 1) / 26) {
        out.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return out;
}

} // namespace platform::gridcells
