/*
 * Works out the figures the chart window's mouse tools show, each from its arguments and the
 * painter's bars and pane without changing either: the status-bar texts for the bar under the
 * crosshair, the x positions of Fibonacci time lines counted in bars or calendar days, nine
 * Fibonacci price levels from a low and a high, and the bar count between two x positions.
 */
#include "chartwin/toolfigures.h"

#include "frame/helpers.h"
#include "platform/values.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>

namespace chartwin {

GridReadout gridReadoutOf(qint32 n, qint16 recordType, const painter::PainterState& s)
{
    GridReadout r;
    if (s.Bars.empty()) {
        return r;
    }
    n = std::clamp<qint32>(n, 0, std::min<qint32>(s.LastIdx, qint32(s.Bars.size()) - 1));
    const painter::ChartBar& bar = s.Bars[std::size_t(n)];
    const QString date = platform::Trim(bar.BarDate.toString());
    if (date.isEmpty() || recordType < 1 || recordType > 5) {
        return r;
    }
    // Types 3 and 5 show whole numbers; the others show two or three decimals.
    const QString format =
        recordType == 3 || recordType == 5 ? QStringLiteral("###0") : QStringLiteral("###.00#");
    auto num = [&](float v) { return platform::Format(platform::Str(v), format); };
    QString volume = platform::Trim(platform::Str(bar.Volume));
    // A zero volume shows as a bare "0" with no units; otherwise a trimmed VolUnits longer than
    // two characters is appended without its first character, e.g. "abc" adds "bc".
    if (bar.Volume == 0) {
        volume = QStringLiteral("0");
    } else if (platform::Trim(s.VolUnits).size() > 2) {
        volume += platform::Trim(s.VolUnits).mid(1);
    }
    const QString shownDate = frame::YmdToShortSlashDate(date);
    // Every layout fills six panels, padding with empty texts so leftover panels are cleared:
    // types 1 and 2 show close and volume, type 3 shows High, Low and Close as rise, fall and
    // total, and 4 and 5 show all four prices and volume.
    switch (recordType) {
    case 1:
    case 2:
        r.panels = {shownDate, "Close  " + num(bar.Close), "Vol  " + volume, "", "", ""};
        break;
    case 3:
        r.panels = {shownDate,
                    "Rise  " + num(bar.High),
                    "Fall  " + num(bar.Low),
                    "Total  " + num(bar.Close),
                    "Vol  " + volume,
                    ""};
        break;
    default:
        r.panels = {shownDate,
                    "Open  " + num(bar.Open),
                    "High  " + num(bar.High),
                    "Low  " + num(bar.Low),
                    "Close  " + num(bar.Close),
                    "Vol  " + volume};
        break;
    }
    return r;
}

std::vector<FibTimeLine> fibTimeLineList(double x, qint32 n, bool forward, bool calendarDays,
                                         bool pointAndFigure, qint16 spacing,
                                         const painter::PainterState& s)
{
    // The offsets ascend, so once one line falls outside the pane every later one would too; that
    // is why each loop stops at its first miss.
    static const std::array<int, 12> offsets = {8,   13,  21,  34,  55,  89,
                                                144, 233, 377, 610, 987, 1597};
    std::vector<FibTimeLine> lines;
    const double top = s.PaneLeft;
    const double right = s.PaneRight;
    if (!calendarDays) {
        for (const int f : offsets) {
            // With spacing 4, x 100 and PaneLeft 20, offset 8 gives 32 + 100 + 16 = 148 forward
            // and 100 - 32 = 68 backward.
            const double lx = forward ? platform::CInt(double(f) * spacing + x + (top - spacing))
                                      : platform::CInt(x - double(f) * spacing);
            if (lx > right || lx < top) {
                break;
            }
            lines.push_back({lx, f});
        }
        return lines;
    }
    if (pointAndFigure || s.Bars.empty()) {
        return lines;
    }
    const qint32 last = std::min<qint32>(s.LastIdx, qint32(s.Bars.size()) - 1);
    const qint32 clicked = std::clamp<qint32>(n, 0, last);
    const QDate date =
        QDate::fromString(platform::Trim(s.Bars[std::size_t(clicked)].BarDate.toString()),
                          QStringLiteral("yyyyMMdd"));
    if (!date.isValid()) {
        return lines;
    }
    for (const int f : offsets) {
        qint32 bar = -1;
        if (forward) {
            // The target date as a real date, so no century is ever guessed.
            const qint32 target = date.addDays(f).toString(QStringLiteral("yyyyMMdd")).toInt();
            // If even the last bar is before the target, no later offset can land on a bar.
            if (s.Bars[std::size_t(last)].BarDate.ymd() < target) {
                break;
            }
            // Takes the first bar on or after the target, so a target date with no bar of its own
            // lands on the next bar.
            for (qint32 i = clicked; i <= last; ++i) {
                if (s.Bars[std::size_t(i)].BarDate.ymd() >= target) {
                    bar = i;
                    break;
                }
            }
        } else {
            // Backward: the last bar on or before the date F days earlier.
            const qint32 target = date.addDays(-f).toString(QStringLiteral("yyyyMMdd")).toInt();
            for (qint32 i = clicked; i >= 0; --i) {
                const qint32 ymd = s.Bars[std::size_t(i)].BarDate.ymd();
                if (ymd >= 0 && ymd <= target) {
                    bar = i;
                    break;
                }
            }
        }
        if (bar < 0) {
            break;
        }
        // Bar i sits at i * spacing + (PaneLeft - spacing), putting bar 1 on the left edge; with
        // spacing 4 and PaneLeft 20, bar 10 is at 56.
        const double lx = double(bar) * spacing + (top - spacing);
        if (lx > right || lx < top) {
            break;
        }
        lines.push_back({lx, f});
    }
    return lines;
}

std::vector<FibTarget> fibTargetList(float low, float high, bool upward)
{
    static const std::array<double, 9> percents = {23.6,  38.2,  50,    61.8, 100,
                                                   161.8, 261.8, 423.6, 685.4};
    // Prices in fixed point with four decimals, as currency arithmetic keeps them.
    const platform::Currency pLow = platform::Currency(double(low));
    const platform::Currency pHigh = platform::Currency(double(high));
    // Upward from low 10 to high 20, 61.8 gives 16.18 and 161.8 gives 26.18, past the high;
    // downward, 61.8 gives 13.82.
    const double range = (pHigh - pLow).toDouble();
    std::vector<FibTarget> targets;
    for (const double pc : percents) {
        const double price =
            upward ? pLow.toDouble() + range * pc / 100 : pHigh.toDouble() - range * pc / 100;
        targets.push_back(
            {platform::Currency(price).toDouble(), platform::Trim(platform::Str(pc))});
    }
    return targets;
}

qint32 dayCount(double firstX, double x, qint16 spacing, const QString& period, double left)
{
    if (spacing == 0) {
        return 0;
    }
    // Each x becomes a bar number from the left edge; with left 20 and spacing 4, firstX 60 and x
    // 100 give 10 and 20, so 10 bars, 50 weekly, 210 monthly.
    const qint32 count =
        std::abs(platform::CLng((firstX - left) / spacing) - platform::CLng((x - left) / spacing));
    if (period == QLatin1String("W")) {
        return count * 5;
    }
    if (period == QLatin1String("M")) {
        return count * 21;
    }
    return count;
}

} // namespace chartwin
