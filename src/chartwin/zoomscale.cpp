/*
 * Pure arithmetic behind the zoom window. It turns the dragged rectangle into a bar and price
 * range, maps prices to picture rows on a linear or logarithmic scale and places the bar columns.
 * It also chooses rounded grid prices and their labels, colours the bars and computes simple and
 * exponential moving averages. The window calls zoomRangeOf once, then on each draw zoomScaleOf,
 * zoomGridLines, zoomColumns, zoomBarColours and the averages; zoomRect is the one shared
 * rectangle they start from. Rows grow downward, so a higher price has a smaller y throughout.
 */
#include "chartwin/zoomscale.h"

#include "chartwin/trendlinestore.h"
#include "platform/values.h"

#include <algorithm>
#include <cmath>

namespace chartwin {

ZoomRect& zoomRect()
{
    static ZoomRect rect;
    return rect;
}

ZoomRange zoomRangeOf(const ZoomRect& r, const QString& chartType, qint16 spacing,
                      const painter::PainterState& s)
{
    ZoomRange z;
    if (spacing != 0) {
        // Bars are counted from the pane's left edge in whole spacings, rounded. Example: x1 1000,
        // PaneLeft 200 and spacing 40 give First 20. A spacing of 0 leaves First and Last at their
        // defaults before the clamps below.
        z.First = platform::CLng((r.x1 - s.PaneLeft) / double(spacing));
        z.Last = platform::CLng((r.x2 - s.PaneLeft) / double(spacing));
    }
    // A point-and-figure chart has no price scale here, so High and Low keep their defaults.
    if (platform::UCase(platform::Trim(chartType)) != u"P") {
        z.High = platform::CSng(trendPriceAt(r.y1, chartType, s));
        z.Low = platform::CSng(trendPriceAt(r.y2, chartType, s));
    }
    z.First = std::max<qint32>(z.First, 1);
    z.Last = std::min<qint32>(z.Last, s.LastIdx);
    return z;
}

std::optional<qint32> ZoomScale::y(double price) const
{
    if (logarithmic) {
        // Prices of 0 or below have no logarithm; they are placed as the Windows edition's
        // error path placed them, so the zoom never fails on them.
        const double ln = price > 0   ? std::log(price)
                          : price < 0 ? std::log(10.0) / std::log(-price)
                                      : std::log(10.0);
        // Logarithmic rows are floored; linear rows are rounded by CLng below.
        const double v = std::floor(double(Bottom) + (ln - double(LogLow)) * double(YScale));
        // A result beyond about ±2e9 would not fit a qint32, so no row is given.
        if (!std::isfinite(v) || std::abs(v) > 2e9) {
            return std::nullopt;
        }
        return qint32(v);
    }
    if (UnitsPerPixel == 0) {
        return std::nullopt;
    }
    // Example: Bottom 900, Low 10, UnitsPerPixel 0.0125 and price 15 give 900 − 5 / 0.0125 = 500.
    const double v = double(Bottom) - (price - double(Low)) / double(UnitsPerPixel);
    if (!std::isfinite(v) || std::abs(v) > 2e9) {
        return std::nullopt;
    }
    return platform::CLng(v);
}

ZoomScale zoomScaleOf(const ZoomRange& range, double height, bool logarithmic)
{
    ZoomScale z;
    z.logarithmic = logarithmic;
    // The price range fills the middle 80% of the height. Example: height 1000 gives Top 100 and
    // Bottom 900.
    z.Top = float(0.1 * height);
    z.Bottom = float(0.9 * height);
    z.Low = range.Low;
    z.High = range.High;
    if (logarithmic) {
        // A logarithmic scale needs Low and High above 0; otherwise valid is false and no factors
        // are set.
        if (range.Low < 0 || range.Low == 0 || range.High <= 0) {
            z.valid = range.Low >= 0 && range.Low != 0 && range.High > 0;
            if (!z.valid) {
                return z;
            }
        }
        z.LogLow = float(std::log(double(range.Low)));
        const double span = std::log(double(range.High)) - double(z.LogLow);
        // YScale is negative, since Top lies above Bottom. When High equals Low it is 0, and every
        // price sits on Bottom.
        z.YScale = span == 0 ? 0.0f : float((double(z.Top) - double(z.Bottom)) / span);
    } else {
        const qint32 rows = platform::CLng(double(z.Bottom) - double(z.Top));
        // Example: 800 rows over High 20 and Low 10 give 0.0125 per row. A zero span makes
        // UnitsPerPixel 0, and y() then places nothing.
        z.UnitsPerPixel = rows == 0 ? 0.0f : float((double(range.High) - range.Low) / rows);
    }
    return z;
}

ZoomBarLayout zoomBarLayout(qint32 bars)
{
    // There are four bands by bar count: up to 10, up to 20, up to 40, and more.
    if (bars <= 10) {
        return {8, 1};
    }
    if (bars <= 20) {
        return {6, 3};
    }
    if (bars <= 40) {
        return {4, 5};
    }
    return {3, 10};
}

ZoomColumns zoomColumns(double width, qint32 bars, double labelRoom)
{
    const qint32 across = platform::CLng(width);
    const qint32 room = qint32(std::ceil(labelRoom));
    ZoomColumns c;
    // bars + 2 leaves one spacing at the left for left and one free at the right.
    c.spacing = across / std::max<qint32>(bars + 2, 1);
    if (room > c.spacing) {
        // ZoomLeft, the labels' room, the bars and a spacing free at the right.
        c.spacing = std::max<qint32>((across - room) / std::max<qint32>(bars + 1, 1), 0);
    }
    c.left = c.spacing;
    // When the room leaves no spacing, left stays 0 and bars are drawn 2 units apart.
    if (c.spacing == 0) {
        c.spacing = 2;
    }
    // Example: width 9600, 30 bars, label room 668. 9600 / 32 = 300 is too small, so spacing is
    // (9600 − 668) / 31 = 288, left is 288 and the first bar stands at 956; the 30th bar stands at
    // 9308.
    c.firstBar = c.left + std::max(c.spacing, room);
    return c;
}

double zoomGridPrice(float low, float step, int k)
{
    double p = double(low) + double(k) * double(step);
    // A low of exactly 0.001 is left out of every line above the base.
    if (low == 0.001f && k > 0) {
        p = double(k) * double(step);
    }
    // Prices from 0.2 to 10 round to one decimal and those above 10 to whole units: 3.456 becomes
    // 3.5 and 123.4 becomes 123. Prices below 0.2 stay unrounded.
    if (p >= 0.2 && p <= 10) {
        p = platform::Val(
                platform::Format(platform::Str(float(p / 10)), QStringLiteral("####0.00"))) *
            10;
    } else if (p > 10) {
        p = platform::Val(
                platform::Format(platform::Str(float(p / 100)), QStringLiteral("####0.00"))) *
            100;
    }
    return p;
}

bool zoomGridLabelled(int k, int count)
{
    // Up to 12 lines are all labelled. With more, k 0 to 6 are labelled and then only even k, so 7
    // goes unlabelled and 8 is labelled.
    return count < 13 || k <= 6 || k % 2 == 0;
}

QString zoomGridLabel(double price, qint16 recordType, double range)
{
    if (price > 0 && price < 0.2) {
        return platform::Format(price, QStringLiteral(".00#"));
    }
    QString format = QStringLiteral("######");
    // Record type 4 shows two decimals, or three when the price range is 0.1 or less; other types
    // show whole numbers.
    if (recordType == 4) {
        format = range > 0.1 ? QStringLiteral("###.00") : QStringLiteral("###.00#");
    }
    return platform::Format(price, format);
}

std::vector<ZoomGridLine> zoomGridLines(const ZoomScale& scale, float low, float step, int count)
{
    std::vector<ZoomGridLine> lines;
    const qint32 bottomLine = platform::CLng(scale.Bottom);
    qint32 y = 0;
    for (int k = 0; k <= count; ++k) {
        const double p = zoomGridPrice(low, step, k);
        // A price that cannot be placed keeps the previous row.
        if (const std::optional<qint32> placed = scale.y(p)) {
            y = *placed;
        }
        // Prices rise with k, so the first line above Top ends the grid; lines still below Bottom
        // are skipped.
        if (y < scale.Top) {
            break;
        }
        if (y > bottomLine) {
            continue;
        }
        lines.push_back({k, p, y, zoomGridLabelled(k, count)});
    }
    return lines;
}

std::vector<int> zoomBarColours(const std::vector<ZoomBarYs>& bars, bool reversals,
                                bool outsideDays)
{
    // Entries are colour-table indices, and the first bar always keeps 18.
    std::vector<int> colours(bars.size(), 18);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ZoomBarYs& b = bars[i];
        int c = 18;
        // The rules run in order on screen ys, and a later match replaces an earlier one.
        if (reversals && i >= 1) {
            const ZoomBarYs& p = bars[i - 1];
            if (b.high < p.high && b.low > p.low && (b.close < p.high || b.close > p.low)) {
                c = 30;
            }
            if (b.high < p.high && b.close > p.close && b.close < p.low) {
                c = 29;
            }
            if (b.high > p.high && b.low < p.low) {
                const qint32 m1 = p.low - (p.low - p.high) / 2;
                const qint32 m2 = b.low - (b.low - b.high) / 2;
                if ((p.close > m1 && b.close < m2) || (p.close < m1 && b.close > m2)) {
                    c = 31;
                }
            }
            if ((b.low < p.high && b.open < b.close) || (b.high > p.low && b.open > b.close)) {
                c = 32;
            }
            if (i >= 2) {
                const ZoomBarYs& pp = bars[i - 2];
                if (p.high < pp.high && p.high < b.high) {
                    if (b.close > p.low) {
                        c = 33;
                    }
                } else if (p.low > pp.low && p.low > b.low && b.close < p.high) {
                    c = 33;
                }
            }
        }
        // Since a smaller y is higher, this picks a bar whose high is above and low below the
        // previous bar's and gives it colour 28. Any other bar gets 18, replacing any reversal
        // colour.
        if (outsideDays && i >= 1) {
            const ZoomBarYs& p = bars[i - 1];
            c = b.high < p.high && b.low > p.low ? 28 : 18;
        }
        colours[i] = c;
    }
    return colours;
}

namespace {

qint32 averageStart(qint32 period, qint32 firstBar)
{
    // Starts period bars before the first zoomed bar so the average already has values there, but
    // never before bar 1.
    return std::max<qint32>(firstBar - period, 1);
}

} // namespace

std::vector<AveragePoint> zoomSimpleAverage(const std::vector<painter::ChartBar>& bars,
                                            qint32 period, qint32 firstBar, qint32 lastBar)
{
    std::vector<AveragePoint> points;
    if (period <= 0) {
        return points;
    }
    // Bars beyond the end of the list are ignored.
    const qint32 last = std::min<qint32>(lastBar, qint32(bars.size()) - 1);
    std::vector<float> window;
    // Example: period 3 and firstBar 10 start at bar 7; the first point comes at bar 9, once three
    // closes are held.
    for (qint32 i = averageStart(period, firstBar); i <= last; ++i) {
        if (qint32(window.size()) < period) {
            window.push_back(bars[std::size_t(i)].Close);
            if (qint32(window.size()) < period) {
                continue;
            }
        } else {
            window.erase(window.begin());
            window.push_back(bars[std::size_t(i)].Close);
        }
        float sum = 0;
        for (const float v : window) {
            sum = float(sum + v);
        }
        points.push_back({i, float(sum / float(period))});
    }
    return points;
}

std::vector<AveragePoint> zoomExponentialAverage(const std::vector<painter::ChartBar>& bars,
                                                 qint32 period, qint32 firstBar, qint32 lastBar)
{
    std::vector<AveragePoint> points;
    if (period <= 0) {
        return points;
    }
    const qint32 last = std::min<qint32>(lastBar, qint32(bars.size()) - 1);
    // Example: period 3 gives k 0.5. The first point, at start + 2, is the plain mean of three
    // closes; each later one is half the close plus half the previous average.
    const float k = float(2.0f / float(period + 1));
    const qint32 start = averageStart(period, firstBar);
    float sum = 0;
    float average = 0;
    for (qint32 i = start; i <= last; ++i) {
        const float close = bars[std::size_t(i)].Close;
        if (i < start + period - 1) {
            sum = float(sum + close);
            continue;
        }
        if (i == start + period - 1) {
            sum = float(sum + close);
            average = float(sum / float(period));
        } else {
            average = float(float(k * close) + float((1.0f - k) * average));
        }
        points.push_back({i, average});
    }
    return points;
}

} // namespace chartwin
