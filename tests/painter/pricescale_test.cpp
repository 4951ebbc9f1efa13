#include "painter/pricescale.h"

#include "frame/globals.h"
#include "platform/errors.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace painter;

using testutil::errorOf;

namespace {

class PriceScale : public ::testing::Test
{
protected:
    void SetUp() override { frame::oscParams() = {}; }
    void TearDown() override { frame::oscParams() = {}; }
};

} // namespace

TEST_F(PriceScale, AutomaticScaleRoundsTheExtremesOutwards)
{
    frame::oscParams().ScMethod = true;
    struct Case
    {
        float high, low;
        float top, base, step;
        qint16 count;
    };
    const Case cases[] = {
        {97.5f, 95.5f, 97.6f, 95.4f, 0.2f, 11},    // just under 100, narrow: no factor
        {243, 212, 250, 210, 5, 8},                // above 100: whole tens
        {10, 9.95f, 10.9f, 9.3f, 0.1f, 16},        // a range below 0.15 is widened first
        {0.03f, 0.02f, 0.038f, 0.015f, 0.005f, 4}, // cents: three decimals, base on 0.005
        {0.5f, 0.002f, 0.51f, 0.001f, 0.05f, 10},  // a base cut to 0 becomes 0.001
        {0.5f, 0, 0.51f, 0.005f, 0.05f, 10},       // a base of 0 becomes 0.005
        {1200, -250, 1300, -300, 160, 10},         // an advance/decline series below 0
        {2500, 2000, 2600, 1900, 70, 10},          // a base above 600: whole hundreds
        {-20, -80, -20, -90, 10, 7},               // wholly below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.high << " " << c.low);
        PainterState s;
        s.PriceHigh = c.high;
        s.PriceLow = c.low;
        EXPECT_TRUE(SetPriceScale(0, 0, s));
        EXPECT_FLOAT_EQ(s.ScaleTop, c.top);
        EXPECT_FLOAT_EQ(s.ScaleBase, c.base);
        EXPECT_EQ(s.PriceHigh, s.ScaleTop);
        EXPECT_EQ(s.PriceLow, s.ScaleBase);
        EXPECT_FLOAT_EQ(s.GridStep, c.step);
        EXPECT_EQ(s.GridCount, c.count);
    }
}

TEST_F(PriceScale, GridStepByRange)
{
    // The security's own scale from 10 up by the range.
    struct Case
    {
        float range, step;
        qint16 count;
    };
    const Case cases[] = {
        {0.05f, 0.005f, 10}, {0.11f, 0.02f, 5}, {0.5f, 0.02f, 25},   {1, 0.05f, 20},
        {2, 0.1f, 20},       {3, 0.2f, 15},     {4, 0.3f, 13},       {5, 0.4f, 12},
        {10, 0.5f, 20},      {20, 1, 20},       {50, 5, 10},         {80, 10, 8},
        {100, 15, 6},        {150, 15, 10},     {1234.56f, 120, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        PainterState s;
        s.PriceHigh = 1; // untouched by the security's own scale
        s.PriceLow = 1;
        EXPECT_TRUE(SetPriceScale(10, 10 + c.range, s));
        EXPECT_EQ(s.ScaleBase, 10);
        EXPECT_EQ(s.ScaleTop, 10 + c.range);
        EXPECT_FLOAT_EQ(s.GridStep, c.step);
        EXPECT_EQ(s.GridCount, c.count);
        EXPECT_EQ(s.PriceHigh, 1);
    }
}

TEST_F(PriceScale, ManualScaleThatDoesNotRiseIsNoScale)
{
    for (auto [base, top] :
         {std::pair{0.0f, 20.0f}, {10.0f, 0.0f}, {20.0f, 20.0f}, {30.0f, 20.0f}}) {
        SCOPED_TRACE(testing::Message() << base << " " << top);
        PainterState s;
        s.GridStep = 7;
        s.GridCount = 3;
        EXPECT_FALSE(SetPriceScale(base, top, s));
        EXPECT_EQ(s.ScaleBase, 0);
        EXPECT_EQ(s.ScaleTop, 0);
        EXPECT_EQ(s.GridStep, 7);
        EXPECT_EQ(SetUpPriceScale(false, false, s).outcome, ScaleSetUp::NoScale);
    }
}

TEST_F(PriceScale, ArithmeticSetUpHoldsThePricePerUnit)
{
    PainterState s;
    s.ScaleBase = 10;
    s.ScaleTop = 20;
    s.PaneTop = 10;
    s.PaneBottom = 110;
    const PriceScaleSetUp r = SetUpPriceScale(false, false, s);
    EXPECT_EQ(r.outcome, ScaleSetUp::Ready);
    EXPECT_EQ(r.range, 10);
    EXPECT_FLOAT_EQ(s.ScaleTop, 0.1f);
    // Upside down: the price per unit turns negative.
    s.ScaleTop = 20;
    s.PaneTop = 110;
    s.PaneBottom = 10;
    SetUpPriceScale(false, false, s);
    EXPECT_FLOAT_EQ(s.ScaleTop, -0.1f);
}

TEST_F(PriceScale, LogarithmicSetUp)
{
    PainterState s;
    s.ScaleBase = 1;
    s.ScaleTop = 100;
    s.PaneTop = 0;
    s.PaneBottom = 200;
    EXPECT_EQ(SetUpPriceScale(true, false, s).outcome, ScaleSetUp::Ready);
    EXPECT_EQ(s.YScaleLog, 0);
    EXPECT_FLOAT_EQ(s.YScale, float(-200 / std::log(100.0)));
    EXPECT_EQ(s.ScaleTop, 100); // a logarithmic scale keeps its top price
}

TEST_F(PriceScale, LogarithmicRefusal)
{
    EXPECT_EQ(QString(NegativeValuesMessage),
              "You cannot display a Logarithmic chart when there are NEGATIVE values. Display "
              "the chart as an Arithmetic chart.");
    EXPECT_EQ(QString(NegativeValuesTitle), "Negative Values");
    for (bool line : {false, true}) {
        PainterState s;
        s.ScaleBase = -300;
        s.ScaleTop = 1300;
        s.PaneBottom = 100;
        EXPECT_EQ(SetUpPriceScale(true, line, s).outcome, ScaleSetUp::Refused);
        // The same scale drawn arithmetic is fine.
        EXPECT_EQ(SetUpPriceScale(false, line, s).outcome, ScaleSetUp::Ready);
    }
    // A top not above 0 over a base above it: a line chart is refused, a bar chart fails.
    PainterState s;
    s.ScaleBase = 5;
    s.ScaleTop = -1;
    s.PaneBottom = 100;
    EXPECT_EQ(SetUpPriceScale(true, true, s).outcome, ScaleSetUp::Refused);
    EXPECT_EQ(errorOf([&] { SetUpPriceScale(true, false, s); }), 5);
}
