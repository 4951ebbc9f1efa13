/*
 * Computes the Holy Grail rows in three vectors reused in place: closes and their three-bar mean
 * first, then the detrended closes, their p-bar mean as the oscillator and its mean as the signal.
 * holyGrailScale then fits the nonzero oscillator range into a band inset 10% from each edge, and
 * holyGrailPlot walks the bars with that scale to turn values into segments.
 */
#include "oscillators/holygrail.h"

#include "oscillators/averages.h"

#include "platform/values.h"

namespace oscillators {

HolyGrail holyGrail(std::span<const painter::ChartBar> bars, qint16 p)
{
    HolyGrail grail;
    // Signed, so an empty span gives -1 rather than wrapping.
    if (p < 1 || qint64(bars.size()) - 1 <= p) {
        return grail;
    }
    grail.p = p;
    const std::size_t count = bars.size();
    auto& a = grail.detrended;
    auto& b = grail.oscillator;
    auto& c = grail.signal;
    a.assign(count, 0.0f);
    b.assign(count, 0.0f);
    c.assign(count, 0.0f);
    const auto period = std::size_t(p);

    for (std::size_t i = 1; i < count; ++i) {
        a[i] = bars[i].Close;
    }
    for (std::size_t i = 3; i < count; ++i) {
        b[i] = (a[i - 2] + a[i - 1] + a[i]) / 3.0f;
    }
    for (std::size_t i = 3; i < count; ++i) {
        // Detrending is a separate pass because each mean above reads the two earlier raw closes,
        // which must not change first.
        a[i] = a[i] - b[i];
    }
    // The oscillator averages the detrended closes only (rows 3 on), the signal the oscillator
    // only (rows p + 2 on).
    const Series line = simpleAverage(std::span<const float>(a).subspan(3), p);
    // line.values[j] is the mean ending at bar j + 3, first full at j = p - 1, that is bar p + 2.
    for (std::size_t i = period + 2; i < count; ++i) {
        b[i] = line.values[i - 3];
        if (b[i] != 0) {
            if (b[i] > grail.largest) {
                grail.largest = b[i];
            }
            if (b[i] < grail.smallest) {
                grail.smallest = b[i];
            }
        }
    }
    const Series signal = simpleAverage(std::span<const float>(b).subspan(period + 2), p);
    for (std::size_t i = 2 * period + 4; i < count; ++i) {
        // Rows shift back by p + 2; with p = 5 the oscillator starts at bar 7 and the signal is
        // written from bar 14.
        c[i] = signal.values[i - period - 2];
    }
    return grail;
}

std::optional<qint16> HolyGrailScale::y(float v) const
{
    const auto rounded = platform::tryCInt((float(oscBottom) - margin) - (v - smallest) / perUnit);
    if (!rounded) {
        return std::nullopt;
    }
    return rounded->value();
}

HolyGrailScale holyGrailScale(const HolyGrail& grail, qint32 oscTop, qint32 oscBottom)
{
    HolyGrailScale scale;
    scale.oscBottom = oscBottom;
    scale.smallest = grail.smallest;
    // With largest 0.8 and smallest -0.4 the range is 1.2; on a pane from 0 to 200 the margin is
    // 20, height 160, perUnit 0.0075 and zeroY 127.
    scale.range = grail.smallest < 0 ? grail.largest - grail.smallest : grail.largest;
    scale.margin = float(double(oscBottom - oscTop) / 100 * 10);
    const auto height =
        platform::tryCInt((float(oscBottom) - scale.margin) - (float(oscTop) + scale.margin));
    scale.height = height ? height->value() : qint16(0);
    if (scale.height > 0) {
        scale.perUnit = scale.range / float(scale.height);
    }
    if (scale.perUnit != 0) {
        scale.zeroY = scale.y(0).value_or(0);
    }
    return scale;
}

HolyGrailPlot holyGrailPlot(const HolyGrail& grail, const HolyGrailScale& scale, qint32 oscLeft,
                            qint32 barSpacing)
{
    HolyGrailPlot plot;
    plot.xPos = oscLeft;
    const qint32 p = grail.p;
    qint32 previousX = 0;
    qint32 previousLineY = 0;
    qint32 previousSignalY = 0;
    qint32 lineY = scale.zeroY;
    qint32 signalY = 0;
    for (std::size_t bar = 1; bar < grail.detrended.size(); ++bar) {
        const auto i = qint32(bar);
        // x advances before any skip, so bar i always lands at oscLeft + i x barSpacing.
        plot.xPos += barSpacing;
        if (i < p + 1) {
            continue;
        }
        if (grail.detrended[bar] != 0) {
            if (scale.perUnit == 0) {
                break;
            }
            if (const auto y = scale.y(grail.oscillator[bar])) {
                lineY = *y;
            }
            if (const auto y = scale.y(grail.signal[bar])) {
                signalY = *y;
            }
            HolyGrailStep step;
            if (i > p + 5 && previousX > oscLeft) {
                step.oscillator = Segment{previousX, previousLineY, plot.xPos, lineY};
            }
            if (i > 2 * p + 5 && previousX > oscLeft && previousSignalY != 0) {
                step.signal = Segment{previousX, previousSignalY, plot.xPos, signalY};
            }
            if (step.oscillator || step.signal) {
                plot.steps.push_back(step);
            }
            // previousX moves only at bars with a point, which is how a segment bridges a bar
            // whose detrended close is 0.
            previousX = plot.xPos;
        }
        previousLineY = lineY;
        previousSignalY = signalY;
    }
    return plot;
}

} // namespace oscillators
