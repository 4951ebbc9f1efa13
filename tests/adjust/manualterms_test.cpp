#include "adjust/manualterms.h"

#include <gtest/gtest.h>

using namespace adjust;
using platform::Currency;

namespace {

struct TermsCase
{
    AdjustKind kind;
    float newShares;
    float heldShares;
    double amount;
    float close;
    float factor; // 0: no usable factor
    const char* description;
};

TEST(ManualTerms, FactorsAndDescriptionsOfEveryKind)
{
    const TermsCase cases[] = {
        // One bonus share for every four held.
        {AdjustKind::Bonus, 1, 4, 0, 1, 0.8f, "bi1:4"},
        // Two thirds, kept to six decimals.
        {AdjustKind::Bonus, 1, 2, 0, 1, 0.666667f, "bi1:2"},
        // One new for every four held at 0.50 on a close of 1.00: the price after is 0.90.
        {AdjustKind::Cash, 1, 4, 0.5, 1.0f, 0.9f, "ci1:4 @ 0.5"},
        {AdjustKind::Cash, 10, 100, 1.25, 2.0f, 0.965909f, "ci10:100 @ 1.25"},
        // Two new for every one old.
        {AdjustKind::Split, 2, 1, 0, 1, 0.5f, "ss2:1"},
        {AdjustKind::Split, 1, 10, 0, 1, 10, "ss1:10"},
        {AdjustKind::Call, 0, 0, 0.25, 1.0f, 1.25f, "cl.25"},
        {AdjustKind::Dividend, 0, 0, 0.15, 1.5f, 0.9f, "dv.15"},
        {AdjustKind::Dividend, 0, 0, 1.5, 3.0f, 0.5f, "dv1.5"},
        // Terms that would multiply a history by nothing, a negative number or an infinity.
        {AdjustKind::Bonus, -4, 4, 0, 1, 0, "bi-4:4"},
        {AdjustKind::Bonus, -6, 4, 0, 1, 0, "bi-6:4"},
        {AdjustKind::Cash, 1, 4, 0.5, 0, 0, "ci1:4 @ 0.5"},
        {AdjustKind::Call, 0, 0, 0.25, 0, 0, "cl.25"},
        {AdjustKind::Dividend, 0, 0, 1.5, 1.5f, 0, "dv1.5"},
        {AdjustKind::Dividend, 0, 0, 2, 1.5f, 0, "dv2"},
        {AdjustKind::Dividend, 0, 0, 0.15, 0, 0, "dv.15"},
        // A factor that rounds to nothing at six decimals.
        {AdjustKind::Split, 5000000, 1, 0, 1, 0, "ss5000000:1"},
    };
    for (const TermsCase& c : cases) {
        ManualTerms terms;
        terms.newShares = c.newShares;
        terms.heldShares = c.heldShares;
        terms.amount = Currency(c.amount);
        terms.close = c.close;
        const std::optional<float> factor = manualFactor(c.kind, terms);
        const std::string what = c.description;
        if (c.factor == 0) {
            EXPECT_FALSE(factor) << what << " gave " << factor.value_or(0);
        } else {
            ASSERT_TRUE(factor) << what;
            EXPECT_FLOAT_EQ(*factor, c.factor) << what;
        }
        EXPECT_EQ(manualDescription(c.kind, terms), QLatin1String(c.description)) << what;
    }
}

TEST(ManualTerms, KindCodesTellTheDialogs)
{
    EXPECT_EQ(kindCode(AdjustKind::Bonus), "B");
    EXPECT_EQ(kindCode(AdjustKind::Cash), "C");
    EXPECT_EQ(kindCode(AdjustKind::Split), "SS");
    EXPECT_EQ(kindCode(AdjustKind::Call), "CC");
    EXPECT_EQ(kindCode(AdjustKind::Dividend), "D");
}

} // namespace
