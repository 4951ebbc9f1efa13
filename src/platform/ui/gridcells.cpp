#include "platform/ui/gridcells.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform::gridcells {

bool parseNumber(const QString& text, double& value)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!number.match(text).hasMatch()) {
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
    if (format.isEmpty() || !match.hasMatch()) {
        return std::nullopt;
    }
    const QString whole = match.captured(1);
    const QString decimals = match.captured(2);
    const int minInt = int(whole.count(QLatin1Char('0')));
    const bool thousands = whole.contains(QLatin1Char(','));
    const int minDec = int(decimals.count(QLatin1Char('0')));
    const int maxDec = int(decimals.size());

    // Halves away from zero, as spreadsheets round for display.
    const double factor = std::pow(10.0, maxDec);
    const double rounded = std::round(std::fabs(value) * factor) / factor;
    QString digits = QString::number(rounded, 'f', maxDec);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = maxDec > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (decPart.size() > minDec && decPart.endsWith(QLatin1Char('0'))) {
        decPart.chop(1);
    }
    if (intPart == QLatin1String("0") && minInt == 0) {
        intPart.clear();
    }
    while (intPart.size() < minInt) {
        intPart.prepend(QLatin1Char('0'));
    }
    if (thousands) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) {
            intPart.insert(i, QLatin1Char(','));
        }
    }
    QString out = intPart;
    if (!decPart.isEmpty()) {
        out += QLatin1Char('.') + decPart;
    }
    if (out.isEmpty()) {
        out = QStringLiteral("0");
    }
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
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

std::vector<std::optional<TextSpan>> layRowTexts(const std::vector<RowText>& cells,
                                                 const std::vector<int>& widths)
{
    const int n = int(std::min(cells.size(), widths.size()));
    std::vector<std::optional<TextSpan>> spans(cells.size());
    std::vector<int> pos(size_t(n) + 1, 0); // left edge of each column from the row's start
    for (int c = 0; c < n; ++c) {
        pos[size_t(c) + 1] = pos[size_t(c)] + std::max(widths[size_t(c)], 0);
    }
    int freeFrom = 0; // the first column no text further left has taken
    for (int c = 0; c < n; ++c) {
        const RowText& cell = cells[size_t(c)];
        if (cell.empty) {
            continue;
        }
        const int own = pos[size_t(c) + 1] - pos[size_t(c)];
        const int need = cell.pixels;
        if (!cell.spills || need <= own) {
            freeFrom = c + 1;
            continue;
        }
        int lo = c;
        if (cell.align != RowText::Left) {
            while (lo - 1 >= freeFrom && cells[size_t(lo - 1)].empty) {
                --lo;
            }
        }
        int hi = c;
        if (cell.align != RowText::Right) {
            while (hi + 1 < n && cells[size_t(hi + 1)].empty) {
                ++hi;
            }
        }
        const int roomLeft = pos[size_t(lo)];
        const int roomRight = pos[size_t(hi) + 1];
        if (roomRight - roomLeft < need) {
            freeFrom = c + 1;
            continue;
        }
        int left = cell.align == RowText::Left    ? pos[size_t(c)]
                   : cell.align == RowText::Right ? pos[size_t(c) + 1] - need
                                                  : pos[size_t(c)] + (own - need) / 2;
        left = std::clamp(left, roomLeft, roomRight - need);
        TextSpan span{lo, hi, left};
        // Only the columns the text reaches into: a column not shown at its edge does not count.
        while (span.first < c && pos[size_t(span.first) + 1] <= left) {
            ++span.first;
        }
        while (span.last > c && pos[size_t(span.last)] >= left + need) {
            --span.last;
        }
        spans[size_t(c)] = span;
        freeFrom = span.last + 1;
    }
    return spans;
}

QString columnLetters(int col)
{
    QString out;
    for (int n = col; n > 0; n = (n - 1) / 26) {
        out.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return out;
}

} // namespace platform::gridcells
