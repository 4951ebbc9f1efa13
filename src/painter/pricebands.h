// The price bands drawn over the chart, as prices: Bollinger bands (an average of the closes
// plus and minus two standard deviations) and percentage bands (a ten-bar average of the
// closes raised and lowered by the security's own percentages). Everything is worked in single
// precision over the closes of the plotted bars (bar i of the plot is Bars entry i - 1).
#pragma once

#include "painter/bars.h"

#include <QString>

#include <vector>

namespace painter {

// The band values of one plotted bar (1 upwards), from the first full window on.
struct BandPoint
{
    qint32 bar = 0;
    float upper = 0;
    float lower = 0;
};

// The Bollinger period of a chart of `period` ("A" daily, anything else weekly or monthly):
// BBA or BBW; a setting outside 1 to 100 becomes 21, in the setting itself.
qint16 BollingerPeriod(const QString& period, qint16& BBA, qint16& BBW);

// The Bollinger bands of the closes of bars[0 .. count - 1] over windows of `n` closes: the
// mean plus and minus twice the population standard deviation. A close of 0 enters as 0.
std::vector<BandPoint> BollingerBandPoints(const std::vector<ChartBar>& bars, qint32 count,
                                           qint16 n);

// The percentage a band of the percentage bands uses: the stored one when it lies in 1 to
// 100, else 5.
qint16 BandPercent(qint16 stored);

// The percentage bands over windows of ten closes: upper (above / 100 + 1) times the mean,
// lower (100 - below) times the mean / 100. A close of 0 after the first bar takes the close
// of the bar before it, in `bars` itself, so what is drawn later sees the filled close.
inline constexpr qint16 PercentBandPeriod = 10;
std::vector<BandPoint> PercentBandPoints(std::vector<ChartBar>& bars, qint32 count,
                                         qint16 above, qint16 below);

} // namespace painter
