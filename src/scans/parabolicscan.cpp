/*
 * Runs the parabolic break scan. runParabolicScan reads the chosen scan source and filters each
 * name record by type, industry class, category, warrant code and last close. It copies up to the
 * last 102 highs and lows and asks parabolicBreak whether the parabolic stop-and-reverse has just
 * turned. parabolicBreak first finds a starting trend from successive new extremes, then walks the
 * stop bar by bar, reversing when price crosses it, and records the trend of each of the last
 * three bars. A break in a wanted direction is collected and reported through the optional
 * progress hooks.
 */
#include "scans/parabolicscan.h"

#include "platform/values.h"

#include <array>

namespace scans {

using platform::Trim;

namespace {

// None stands both for no trend found yet and for a slot that no bar posted to.
enum class Trend { None, Up, Down };

} // namespace

std::optional<BreakDirection> parabolicBreak(const std::vector<float>& highs,
                                             const std::vector<float>& lows)
{
    const int N = int(highs.size());
    // Fewer than two bars, or highs and lows of different lengths, give no break.
    if (N < 2 || int(lows.size()) != N) {
        return std::nullopt;
    }
    // The bars are numbered from 1, so H(1) is highs[0].
    const auto H = [&](int k) { return highs[std::size_t(k - 1)]; };
    const auto L = [&](int k) { return lows[std::size_t(k - 1)]; };

    // The starting trend: four new extremes one way in the window.
    const int s = N > 100 ? N - 100 : 1;
    // The first bar's high above 0 and low below 100000 set both extremes at once.
    float highExtreme = 0;
    float lowExtreme = 100000;
    int upCount = 0;
    int downCount = 0;
    int highBar = 0;
    int lowBar = 0;
    Trend last = Trend::None;
    Trend trend = Trend::None;
    // The search ends at the first bar where a count passes 3. When a bar makes both a new high
    // and a new low, last ends as Down because the low is checked second. For example, highs 10,
    // 11, 12, 13 with lows 9, 9.5, 10, 11 give Down at bar 1, then up counts 2, 3 and 4, so the
    // trend is Up at bar 4.
    for (int k = s; k <= N && trend == Trend::None; ++k) {
        if (H(k) > highExtreme) {
            highExtreme = H(k);
            ++upCount;
            last = Trend::Up;
            highBar = k;
        }
        if (L(k) < lowExtreme) {
            lowExtreme = L(k);
            ++downCount;
            last = Trend::Down;
            lowBar = k;
        }
        if (last == Trend::Up) {
            if (upCount > 1) {
                downCount = 0;
            }
            if (upCount > 3) {
                trend = Trend::Up;
            }
        } else if (last == Trend::Down) {
            if (downCount > 1) {
                upCount = 0;
            }
            if (downCount > 3) {
                trend = Trend::Down;
            }
        }
    }
    // A window that never makes four one-way extremes has no trend and no break.
    if (trend == Trend::None) {
        return std::nullopt;
    }
    // An up trend starts its stop at the low of the bar with the lowest low, and a down trend at
    // the high of the bar with the highest high. The walk starts on the bar after that one, so
    // bars up to the trend's confirmation are walked again.
    float stop = trend == Trend::Up ? L(lowBar) : H(highBar);
    const int startBar = trend == Trend::Up ? lowBar : highBar;
    // Both extremes restart at the stop.
    highExtreme = lowExtreme = stop;
    float af = 0;
    float previousStop = stop;
    std::array<Trend, 3> posted{Trend::None, Trend::None, Trend::None}; // bars N - 2 .. N

    // A reversal moves the stop to the extreme of the trend just ended and sets af back to 0; the
    // next bar that does not reverse raises it to 0.02.
    const auto reverseToDown = [&] {
        trend = Trend::Down;
        stop = highExtreme;
        lowExtreme = highExtreme;
        af = 0;
    };
    const auto reverseToUp = [&] {
        trend = Trend::Up;
        stop = lowExtreme;
        highExtreme = lowExtreme;
        af = 0;
    };
    // af grows by 0.02 on each bar that does not reverse, but only while it is below this cap.
    const float afCap = 0.18f;
    for (int k = startBar + 1; k <= N; ++k) {
        bool posts = true;
        if (trend == Trend::Up) {
            // A high below the stop reverses the trend at once, and that bar still posts, as Down.
            if (H(k) < stop) {
                reverseToDown();
            } else {
                if (H(k) > highExtreme) {
                    highExtreme = H(k);
                }
                if (af < afCap) {
                    af = float(double(af) + 0.02);
                }
                // The stop moves af of the way toward the bar's high: a stop of 10, a high of 12
                // and af 0.02 give 10.04.
                stop = float(double(stop) + double(af) * (double(H(k)) - stop));
                // A stop pushed above the bar's high reverses the trend, and that bar does not
                // post.
                if (stop > H(k)) {
                    reverseToDown();
                    posts = false;
                } else if (stop > L(k)) {
                    const float m = std::min(L(k), L(k - 1));
                    stop = float(double(stop) + double(af) * (double(m) - stop));
                    if (stop < previousStop) {
                        reverseToDown();
                        posts = false;
                    }
                }
            }
        } else {
            // The down trend mirrors the up trend: lows against the stop, the lowest low and the
            // higher of two highs.
            if (L(k) > stop) {
                reverseToUp();
            } else {
                if (L(k) < lowExtreme) {
                    lowExtreme = L(k);
                }
                if (af < afCap) {
                    af = float(double(af) + 0.02);
                }
                stop = float(double(stop) + double(af) * (double(L(k)) - stop));
                if (stop < L(k)) {
                    reverseToUp();
                    posts = false;
                } else if (stop < H(k)) {
                    const float m = std::max(H(k), H(k - 1));
                    stop = float(double(stop) + double(af) * (double(m) - stop));
                    if (stop > previousStop) {
                        reverseToUp();
                        posts = false;
                    }
                }
            }
        }
        // Only the last three bars post, into slots for bars N - 2, N - 1 and N; with N = 50, bar
        // 48 fills posted[0]. A bar that reversed within its step, or whose stop is not above 0,
        // leaves its slot None.
        if (posts && k > N - 3 && stop > 0) {
            posted[std::size_t(k - (N - 2))] = trend;
        }
        previousStop = stop;
    }
    // If any of the last three bars did not post, there is no break.
    for (const Trend t : posted) {
        if (t == Trend::None) {
            return std::nullopt;
        }
    }
    // Three bars with the same trend mean no turn.
    if (posted[0] == posted[1] && posted[1] == posted[2]) {
        return std::nullopt;
    }
    // Otherwise the last bar's trend gives the direction. Down, Down, Up gives Up, and Up, Down,
    // Down gives Down, so a turn anywhere in the three bars counts.
    return posted[2] == Trend::Up ? BreakDirection::Up : BreakDirection::Down;
}

QString ParabolicMatch::listRow() const
{
    const QChar tab(QLatin1Char('\t'));
    // The code is used as stored, without trimming, followed by the price and UP or DOWN.
    return code + tab + priceText + tab +
           (direction == BreakDirection::Up ? QStringLiteral("UP") : QStringLiteral("DOWN"));
}

std::optional<std::vector<ParabolicMatch>>
runParabolicScan(const QString& dataFolder, const ParabolicCriteria& criteria,
                 const MatchProgress<ParabolicMatch>& progress)
{
    // Mode NONE gives no value before the source is even read.
    if (criteria.BreakMode == QLatin1String("NONE")) {
        return std::nullopt;
    }
    const std::optional<std::vector<ScanSecurity>> source =
        readScanSource(dataFolder, criteria.source);
    if (!source || source->empty()) {
        return std::nullopt;
    }
    if (progress.start) {
        progress.start(int(source->size()));
    }
    // BOTH sets both wants.
    const bool wantUp = criteria.BreakMode == QLatin1String("UP") ||
                        criteria.BreakMode == QLatin1String("BOTH");
    const bool wantDown = criteria.BreakMode == QLatin1String("DOWN") ||
                          criteria.BreakMode == QLatin1String("BOTH");
    // The category text is converted once with Val and compared as a double with each record's
    // category.
    const double category = platform::Val(criteria.CategoryText);
    std::vector<ParabolicMatch> matches;
    std::vector<float> highs;
    std::vector<float> lows;
    for (const ScanSecurity& security : *source) {
        const data::NameRecord& name = security.name;
        if (name.RecordType != 4) {
            continue;
        }
        if (criteria.ClassOnly && !classMatches(criteria.ClassCode, name.IndustryClass)) {
            continue;
        }
        if (criteria.UseCategory && category != double(name.Category)) {
            continue;
        }
        if (criteria.SkipWarrants && isWarrantCode(name.Code)) {
            continue;
        }
        if (progress.at) {
            progress.at(security.recNo, name.Code);
        }
        const std::optional<data::PriceDays> prices = readScanPrices(dataFolder, name.Code);
        // A security needs at least two records, which is parabolicBreak's minimum.
        if (!prices || prices->count() < 2) {
            continue;
        }
        const qint32 n = prices->count();
        const float last = prices->day(n).Close;
        if (criteria.UsePriceRange && (last < criteria.MinPrice || last > criteria.MaxPrice)) {
            continue;
        }
        // The test looks back at most 101 records, and one before for the first walked bar.
        const qint32 from = std::max(1, n - 101);
        // With n = 300 this copies days 199 to 300, which is 102 bars. parabolicBreak's starting
        // window then begins at bar 2 of the copy (N - 100), and bar 1 is left for the L(k - 1)
        // lookup.
        highs.clear();
        lows.clear();
        for (qint32 k = from; k <= n; ++k) {
            const data::PriceDay day = prices->day(k);
            highs.push_back(day.High);
            lows.push_back(day.Low);
        }
        const std::optional<BreakDirection> direction = parabolicBreak(highs, lows);
        if (!direction || (*direction == BreakDirection::Up && !wantUp) ||
            (*direction == BreakDirection::Down && !wantDown)) {
            continue;
        }
        ParabolicMatch match;
        match.code = name.Code;
        // The last close goes through Str and is then formatted to two decimals.
        match.priceText = platform::Format(platform::Str(last), QStringLiteral("####.00"));
        match.direction = *direction;
        // A scan from a chart list takes the security's nameRecNo; any other scan takes its recNo.
        match.nameRecNo = criteria.source.ScanFromList ? security.nameRecNo : security.recNo;
        matches.push_back(match);
        if (progress.match) {
            progress.match(matches.back());
        }
    }
    // An empty vector here means the scan ran and found nothing, which differs from no value.
    return matches;
}

} // namespace scans
