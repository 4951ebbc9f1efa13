/*
 * Computes the on-balance volume totals and their extremes; obvScale turns those extremes and the
 * pane's edges into a band that ObvScale::y and obvLevelLabel read.
 */
#include "oscillators/obv.h"

#include "platform/values.h"

namespace oscillators {

using platform::Int32;

OnBalanceVolume onBalanceVolume(std::span<const painter::ChartBar> bars)
{
    OnBalanceVolume obv;
    if (bars.size() < 3) {
        return obv;
    }
    obv.total.assign(bars.size(), 0);
    Int32 total = ObvBase;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const float close = bars[i].Close;
        const float before = bars[i - 1].Close;
        // Equal closes keep the total but still feed the extremes; a zero close skips both, yet
        // its carried total is still stored below.
        if (close != 0 && before != 0) {
            if (close > before) {
                total += bars[i].Volume;
            } else if (close < before) {
                total -= bars[i].Volume;
            }
            if (total > obv.highest) {
                obv.highest = total;
            }
            if (total < obv.lowest) {
                obv.lowest = total;
            }
        }
        obv.total[i] = total;
    }
    return obv;
}

qint16 ObvScale::y(qint32 total) const
{
    // The lowest total sits on the band's bottom edge: bottom 1000, margin 100, lowest 90000 and
    // perUnit 50 put a total of 100000 at 900 - 200 = 700.
    return platform::CInt((float(bottom) - margin) - double(total - lowest) / perUnit).value();
}

ObvScale obvScale(const OnBalanceVolume& obv, qint32 oscTop, qint32 oscBottom)
{
    ObvScale scale;
    scale.top = oscTop;
    scale.bottom = oscBottom;
    scale.lowest = obv.lowest;
    // The margin is 10% of the height, so the band keeps 80%: top 0 and bottom 500 give margin 50,
    // band 400 and levelStep 4.
    scale.margin = float(double(oscBottom - oscTop) / 100 * 10);
    const float band = (float(oscBottom) - scale.margin) - (float(oscTop) + scale.margin);
    scale.levelStep = band / 100.0f;
    scale.height = platform::CInt(band).value();
    if (scale.height > 0 && obv.highest > obv.lowest) {
        scale.perUnit = double(qint64(obv.highest) - obv.lowest) / scale.height;
    }
    return scale;
}

QString obvLevelLabel(const OnBalanceVolume& obv, int k)
{
    const double total =
        double(obv.lowest) + double(qint64(obv.highest) - obv.lowest) * (100 - k) / 100;
    return platform::Format(platform::Str(total / 10 / 1000), QStringLiteral("##.#")) +
           QLatin1Char('k');
}

} // namespace oscillators
