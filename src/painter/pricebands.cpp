/*
 * Computes the price bands over the closes of the plotted bars. A shared walker slides a window of
 * the last n closes along bars 1 to count and hands each full window to a band function, which
 * returns the upper and lower values. Bollinger bands run on a copy cut to count bars and use the
 * mean plus and minus twice the population standard deviation. Percentage bands run on the
 * caller's own bars, filling zero closes there, and scale the ten-close mean by percentages
 * checked through BandPercent.
 */
#include "painter/pricebands.h"

#include "platform/errors.h"

#include <cmath>

namespace painter {

namespace {

// Used whenever the stored Bollinger setting lies outside 1 to 100.
constexpr qint16 DefaultBollingerPeriod = 21;

ChartBar& barAt(std::vector<ChartBar>& bars, qint32 i)
{
    // An index outside bars raises error 9, so a count larger than the bars handed to walk ends in
    // that error.
    if (i < 0 || std::size_t(i) >= bars.size()) {
        platform::raiseError(9);
    }
    return bars[std::size_t(i)];
}

float meanOf(const std::vector<float>& window)
{
    float sum = 0;
    for (const float c : window) {
        sum += c;
    }
    return sum / float(window.size());
}

// Walks the plotted bars with a window of the last `n` closes; `band` turns a full window into
// the bar's band values.
template <class Band>
std::vector<BandPoint> walk(std::vector<ChartBar>& bars, qint32 count, qint16 n, bool fillZeros,
                            Band band)
{
    std::vector<BandPoint> points;
    // Without this guard n of 0 would pass an empty window to the band function, and meanOf would
    // divide by a size of 0.
    if (n <= 0) {
        return points;
    }
    std::vector<float> window;
    float previousClose = 0;
    for (qint32 i = 1; i <= count; ++i) {
        ChartBar& bar = barAt(bars, i - 1);
        // The first bar's zero close stays 0 because there is no earlier close to take.
        if (fillZeros && bar.Close == 0 && i > 1) {
            bar.Close = previousClose;
        }
        previousClose = bar.Close;
        window.push_back(bar.Close);
        if (qint32(window.size()) > n) {
            window.erase(window.begin());
        }
        // With n of 3 the first point is bar 3, built from the closes of bars 1 to 3.
        if (qint32(window.size()) == n) {
            BandPoint p = band(window);
            p.bar = i;
            points.push_back(p);
        }
    }
    return points;
}

} // namespace

qint16 BollingerPeriod(const QString& period, qint16& BBA, qint16& BBW)
{
    // Bound by reference, so a bad setting is replaced in the caller's own field.
    qint16& setting = period == u"A" ? BBA : BBW;
    if (setting < 1 || setting > 100) {
        setting = DefaultBollingerPeriod;
    }
    return setting;
}

std::vector<BandPoint> BollingerBandPoints(const std::vector<ChartBar>& bars, qint32 count,
                                           qint16 n)
{
    // The walker takes bars by non-const reference, so a copy of at most count bars leaves the
    // caller's bars untouched.
    std::vector<ChartBar> copy(bars.begin(),
                               bars.begin() + std::min<std::ptrdiff_t>(
                                                  std::ptrdiff_t(bars.size()), std::max(count, 0)));
    return walk(copy, count, n, false, [](const std::vector<float>& window) {
        const float mean = meanOf(window);
        float squares = 0;
        for (const float c : window) {
            const float d = mean - c;
            squares += d * d;
        }
        const float variance = squares / float(window.size());
        // For closes 1, 2 and 3 the mean is 2 and the variance 2/3, so the width is about 1.633
        // and the bands are 3.633 and 0.367.
        const float width = float(std::sqrt(double(variance)) * 2.0);
        return BandPoint{0, mean + width, mean - width};
    });
}

qint16 BandPercent(qint16 stored)
{
    // A stored 0 or 150 becomes 5, as does any negative value.
    return stored >= 1 && stored <= 100 ? stored : 5;
}

std::vector<BandPoint> PercentBandPoints(std::vector<ChartBar>& bars, qint32 count, qint16 above,
                                         qint16 below)
{
    const qint16 up = BandPercent(above);
    const qint16 down = BandPercent(below);
    return walk(bars, count, PercentBandPeriod, true, [up, down](const std::vector<float>& window) {
        const float mean = meanOf(window);
        // With up 5 and a mean of 20 the upper band is 21; with down 5 the lower band is 19.
        const float upper = float((double(up) / 100 + 1) * double(mean));
        const float lower = float(100 - down) * mean / 100.0f;
        return BandPoint{0, upper, lower};
    });
}

} // namespace painter
