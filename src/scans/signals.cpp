#include "scans/signals.h"

#include "platform/values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace scans {

namespace {

// A panel row: the nearest whole number, halves to even. A value beyond 32 bits, or none at all
// (the RSI of infinite gains and losses alike), raises the overflow error.
int whole(double x)
{
    return platform::CLng(x);
}

// Rows grow downwards on a panel whose bottom edge is row 141.
constexpr int PanelBottom = 141;

} // namespace

QString classifySignal(int t, int p, int U, int D, const SignalWants& wants)
{
    if (t <= U) {
        if (p > U) {
            return wants.WantCutOB || wants.WantOB ? QStringLiteral("Cut OB UP") : QString();
        }
        return wants.WantOB ? QStringLiteral("OB") : QString();
    }
    if (t >= D) {
        if (p < D) {
            return wants.WantCutOS || wants.WantOS ? QStringLiteral("Cut OS DN") : QString();
        }
        return wants.WantOS ? QStringLiteral("OS") : QString();
    }
    if (p <= U) {
        return wants.WantCutOB ? QStringLiteral("Cut OB DN") : QString();
    }
    if (p >= D) {
        return wants.WantCutOS ? QStringLiteral("Cut OS UP") : QString();
    }
    return {};
}

QString stochasticSignal(std::span<const painter::ChartBar> bars, int K, const SignalWants& wants,
                         bool closesOnly)
{
    const int L = int(bars.size()) - 1;
    // Both compared bars need a full window of the security's own bars after bar 0.
    if (!wants.any() || K < 1 || L < K + 2) {
        return {};
    }
    // %K of bar j over bars j - K to j. Unlike the chart's panel, which skips prices of 0, the
    // scan takes every high and low as it stands: a low of 0 is the lowest.
    const auto percentK = [&](int j) {
        float hh = 0;
        float ll = 100000;
        for (int k = j - K; k <= j; ++k) {
            const painter::ChartBar& bar = bars[std::size_t(k)];
            hh = std::max(hh, closesOnly ? bar.Close : bar.High);
            ll = std::min(ll, closesOnly ? bar.Close : bar.Low);
        }
        const float range = hh - ll;
        const float distance = bars[std::size_t(j)].Close - ll;
        return platform::CLng(range != 0 ? distance / range * 100.0f : distance * 100.0f);
    };
    // A panel from row 2: the value 0 at row bottom - 20, the value 100 at top + 20.
    const int base = PanelBottom - 20;
    const float s = 100.0f / 99.0f;
    const auto row = [&](int bar) { return whole(base - double(qint32(percentK(bar))) / s); };
    const int U = whole(base - 75.0 / s);
    const int D = whole(base - 25.0 / s);
    return classifySignal(row(L), row(L - 1), U, D, wants);
}

QString williamsSignal(std::span<const painter::ChartBar> bars, int N, const SignalWants& wants)
{
    const int L = int(bars.size()) - 1;
    if (!wants.any() || N < 1 || L <= N) {
        return {};
    }
    // A panel from row 3: %R 0 at top + 10, pane units per point 1.18.
    constexpr int top = 3 + 10;
    const float unit = 1.18f;
    std::optional<int> t;
    std::optional<int> p;
    std::array<int, 3> rows{};
    int valued = 0;
    for (int j = N; j <= L; ++j) {
        p = t;
        float hh = -10000.0f;
        float ll = 10000.0f;
        for (int k = j - N + 1; k <= j; ++k) {
            const float c = bars[std::size_t(k)].Close;
            if (c != 0) {
                hh = std::max(hh, c);
                ll = std::min(ll, c);
            }
        }
        const float range = hh - ll;
        if (hh == 0 || range == 0) {
            continue;
        }
        const float r = (hh - bars[std::size_t(j)].Close) / range * 100.0f;
        const double y = double(top) + double(r) * double(unit);
        if (!std::isfinite(y)) {
            return {};
        }
        rows[std::size_t(valued % 3)] = whole(y);
        ++valued;
        if (valued >= 3) {
            t = whole((double(rows[0]) + rows[1] + rows[2]) / 3.0);
        }
    }
    if (!t || !p) {
        return {};
    }
    const int U = whole(top + 0.1 * 118);
    const int D = whole(top + 0.9 * 118);
    return classifySignal(*t, *p, U, D, wants);
}

QString swingSignal(std::span<const painter::ChartBar> bars, int P, SwingMeasure measure,
                    const SignalWants& wants)
{
    const int L = int(bars.size()) - 1;
    if (!wants.any() || P < 1 || L <= P) {
        return {};
    }
    std::vector<float> v(std::size_t(L) + 1, 0.0f);
    for (int j = P + 1; j <= L; ++j) {
        const float now = bars[std::size_t(j)].Close;
        const float then = bars[std::size_t(j - P)].Close;
        if (now != 0 && then != 0) {
            v[std::size_t(j)] = measure == SwingMeasure::RateOfChange ? (now - then) / now * 100.0f
                                                                      : (now - then) * 100.0f;
        } else {
            v[std::size_t(j)] = v[std::size_t(j - 1)];
        }
    }
    float hi = -100.0f;
    float lo = 10000.0f;
    for (int j = P; j <= L; ++j) {
        hi = std::max(hi, v[std::size_t(j)]);
        lo = std::min(lo, v[std::size_t(j)]);
    }
    if (-hi > lo) {
        hi = -lo;
    } else {
        lo = -hi;
    }
    const float s = (hi - lo) / 118.0f;
    if (s == 0 || !std::isfinite(s) || 0.8 * hi > 32766 || 0.8 * lo < -32766) {
        return {};
    }
    // A panel from row 3: the range's bottom at bottom - 10.
    constexpr int base = PanelBottom - 10;
    const auto row = [&](double value) { return whole(base - (value - lo) / s); };
    const int U = row(whole(0.8 * hi));
    const int D = row(whole(0.8 * lo));
    return classifySignal(row(v[std::size_t(L)]), row(v[std::size_t(L - 1)]), U, D, wants);
}

QString rsiSignal(std::span<const painter::ChartBar> bars, int P, const SignalWants& wants)
{
    if (P == 0) {
        P = 21;
    }
    const int L = int(bars.size()) - 1;
    // Bars P + 1 on carry averages of the security's own changes; both compared bars need them.
    if (!wants.any() || P < 2 || L < P + 2) {
        return {};
    }
    constexpr int base = PanelBottom - 10;
    const float unit = 1.19f;
    const auto row = [&](int j) {
        float gains = 0;
        float losses = 0;
        bool rose = false;
        bool fell = false;
        for (int back = P; back >= 2; --back) {
            const float earlier = bars[std::size_t(j - back)].Close;
            const float later = bars[std::size_t(j - back + 1)].Close;
            if (earlier == 0) {
                continue;
            }
            if (later > earlier) {
                gains += later - earlier;
                rose = true;
            } else if (later < earlier) {
                losses += earlier - later;
                fell = true;
            }
        }
        const float averageGain = rose ? gains / float(P) : 0.0f;
        float averageLoss = fell ? losses / float(P) : 0.0f;
        // As the chart has always done: no fall counts as an average fall of 1.
        if (averageLoss == 0) {
            averageLoss = 1;
        }
        const float rs = averageGain / averageLoss;
        const float value = 100.0f - 100.0f / (1.0f + rs);
        return whole(base - double(value) * double(unit));
    };
    return classifySignal(row(L), row(L - 1), 48, 95, wants);
}

} // namespace scans
