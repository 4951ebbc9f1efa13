// The oscillator signals of Chart Scan 1: the zone and crossing texts, and each measure's rows
// from a security's own bars only.
#include "scans/signals.h"

#include "scanstest.h"

#include <vector>

using scans::SignalWants;

namespace {

SignalWants wants(bool ob, bool cutOb, bool os, bool cutOs)
{
    return SignalWants{ob, cutOb, os, cutOs};
}

// Bars 0 .. closes.size(): bar 0 a start bar, then one bar per close; every bar spans 10 to
// 110, so a stochastic %K is the close less 10.
std::vector<painter::ChartBar> bars(const std::vector<double>& closes, bool wideRange = false)
{
    std::vector<painter::ChartBar> v(1);
    v[0].Close = float(closes.front());
    v[0].High = wideRange ? 110 : v[0].Close;
    v[0].Low = wideRange ? 10 : v[0].Close;
    for (const double c : closes) {
        painter::ChartBar b;
        b.Close = float(c);
        b.High = wideRange ? 110 : float(c);
        b.Low = wideRange ? 10 : float(c);
        v.push_back(b);
    }
    return v;
}

std::vector<double> endingWith(double before, double last, int count = 20)
{
    std::vector<double> closes(std::size_t(count - 2), 60.0);
    closes.push_back(before);
    closes.push_back(last);
    return closes;
}

} // namespace

TEST(ScanSignals, ZonesAndCrossingsKeptOnlyWhenTheirBoxCounts)
{
    struct Case
    {
        int t, p;
        SignalWants w;
        const char* text;
    };
    const int U = 47;
    const int D = 96;
    const Case cases[] = {
        {47, 48, wants(true, false, false, false), "Cut OB UP"},
        {47, 48, wants(false, true, false, false), "Cut OB UP"},
        {47, 48, wants(false, false, true, true), ""},
        {40, 45, wants(true, false, false, false), "OB"},
        {40, 45, wants(false, true, false, false), ""},
        {96, 95, wants(false, false, true, false), "Cut OS DN"},
        {100, 96, wants(false, false, true, false), "OS"},
        {60, 47, wants(false, true, false, false), "Cut OB DN"},
        {60, 47, wants(true, false, false, false), ""},
        {60, 96, wants(false, false, false, true), "Cut OS UP"},
        {60, 70, wants(true, true, true, true), ""},
        // From one zone straight into the other: the zone reached.
        {100, 40, wants(false, false, false, true), "Cut OS DN"},
        {40, 100, wants(true, false, false, false), "Cut OB UP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scans::classifySignal(c.t, c.p, U, D, c.w), QString::fromLatin1(c.text))
            << c.t << " " << c.p;
    }
}

TEST(ScanSignals, StochasticLevelsOnThePanelRows)
{
    struct Case
    {
        double before, last;
        SignalWants w;
        const char* text;
    };
    const Case cases[] = {
        {84, 85, wants(true, false, false, false), "Cut OB UP"}, // %K 74 then 75
        {84, 85, wants(false, true, false, false), "Cut OB UP"},
        {90, 80, wants(false, true, false, false), "Cut OB DN"}, // 80 then 70
        {90, 80, wants(true, false, false, false), ""},
        {90, 30, wants(false, false, false, true), "Cut OS DN"}, // 80 then 20
        {35, 35, wants(false, false, true, false), "OS"},        // 25 is in the lower zone
        {36, 36, wants(false, false, true, false), ""},          // 26 is not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scans::stochasticSignal(bars(endingWith(c.before, c.last), true), 14, c.w),
                  QString::fromLatin1(c.text))
            << c.before << " " << c.last;
    }
}

TEST(ScanSignals, StochasticTakesHighsAndLowsAsTheBarsHoldThem)
{
    // Twenty bars between a high of 10 and a low of 0, closing at 5, then 7.4 and 7.5.
    const auto series = [](float high, float low) {
        std::vector<painter::ChartBar> v(21);
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i].High = high;
            v[i].Low = low;
            v[i].Close = i == 19 ? 7.4f : i == 20 ? 7.5f : 5.0f;
        }
        return v;
    };
    struct Case
    {
        const char* what;
        float high, low;
        bool closesOnly;
        const char* text;
    };
    const Case cases[] = {
        // %K 74 then 75 over the range 0 to 10: the low of 0 is the lowest.
        {"a low of 0", 10, 0, false, "Cut OB UP"},
        // Without highs and lows on file the closes stand for them: %K 100 then 100.
        {"closes only", 0, 0, true, "OB"},
    };
    const SignalWants w = wants(true, true, false, false);
    for (const Case& c : cases) {
        EXPECT_EQ(scans::stochasticSignal(series(c.high, c.low), 14, w, c.closesOnly),
                  QString::fromLatin1(c.text))
            << c.what;
    }
}

TEST(ScanSignals, NoBoxTickedOrNoPeriodGivesNoText)
{
    const auto b = bars(endingWith(84, 85), true);
    EXPECT_EQ(scans::stochasticSignal(b, 14, SignalWants{}), "");
    EXPECT_EQ(scans::stochasticSignal(b, 0, wants(true, true, true, true)), "");
    EXPECT_EQ(scans::williamsSignal(b, 0, wants(true, true, true, true)), "");
    EXPECT_EQ(scans::swingSignal(b, 0, scans::SwingMeasure::Momentum, wants(true, true, true, true)), "");
}

TEST(ScanSignals, ShortHistoriesGiveNoTextRatherThanRowsFromElsewhere)
{
    const SignalWants all = wants(true, true, true, true);
    // Stochastic 14 needs bars 15 and 16 after the start bar.
    EXPECT_EQ(scans::stochasticSignal(bars(endingWith(84, 85, 15), true), 14, all), "");
    EXPECT_EQ(scans::stochasticSignal(bars(endingWith(84, 85, 16), true), 14, all), "Cut OB UP");
    // Williams %R needs four bars with a value: three for the first mean and one more.
    EXPECT_EQ(scans::williamsSignal(bars(scanstest::rising(7, 1.0, 0.1)), 5, all), "");
    EXPECT_EQ(scans::williamsSignal(bars(scanstest::rising(8, 1.0, 0.1)), 5, all), "OB");
    // RSI 14 needs averages at both of the last two bars.
    EXPECT_EQ(scans::rsiSignal(bars(scanstest::rising(15, 1.0, 0.01)), 14, all), "");
    EXPECT_EQ(scans::rsiSignal(bars(scanstest::rising(16, 1.0, 0.01)), 14, all), "OS");
}

TEST(ScanSignals, WilliamsReadsClosesAtTheTopAndBottomOfTheirRange)
{
    const SignalWants all = wants(true, true, true, true);
    EXPECT_EQ(scans::williamsSignal(bars(scanstest::rising(30, 1.0, 0.1)), 10, all), "OB");
    EXPECT_EQ(scans::williamsSignal(bars(scanstest::rising(30, 5.0, -0.1)), 10, all), "OS");
}

TEST(ScanSignals, FlatPricesGiveNoRateOfChangeOrMomentum)
{
    const SignalWants all = wants(true, true, true, true);
    const auto flat = bars(std::vector<double>(60, 2.5));
    EXPECT_EQ(scans::swingSignal(flat, 10, scans::SwingMeasure::RateOfChange, all), "");
    EXPECT_EQ(scans::swingSignal(flat, 10, scans::SwingMeasure::Momentum, all), "");
}

TEST(ScanSignals, SwingMeasuresMarkTheirLargestMove)
{
    const SignalWants all = wants(true, true, true, true);
    // Steady closes, then a jump at the last bar: the largest value of the series.
    std::vector<double> closes(60, 2.0);
    closes.back() = 3.0;
    EXPECT_EQ(scans::swingSignal(bars(closes), 10, scans::SwingMeasure::RateOfChange, all), "Cut OB UP");
    EXPECT_EQ(scans::swingSignal(bars(closes), 10, scans::SwingMeasure::Momentum, all), "Cut OB UP");
}

TEST(ScanSignals, RsiOfASecurityThatOnlyRoseReadsOversold)
{
    // No fall counts as an average fall of 1, so a low-priced share that only rose is low.
    EXPECT_EQ(scans::rsiSignal(bars(scanstest::rising(40, 1.0, 0.01)), 0, wants(false, false, true, false)),
              "OS");
    // Rises of several units a day are large against that 1: the RSI reads high.
    EXPECT_EQ(scans::rsiSignal(bars(scanstest::rising(40, 100.0, 5.0)), 14, wants(true, false, false, false)),
              "OB");
}
