// The date axis at the edges of the year.
#include "chartfixture.h"

using namespace chartfixture;

namespace {

class DateAxis : public ChartTest
{
protected:
    // Weekdays from `from` to `to`, priced as the fixture's first days.
    static std::vector<data::PriceRecord> weekdays(QDate from, QDate to)
    {
        std::vector<data::PriceRecord> days;
        const std::vector<data::PriceRecord> prices = fixtureDays(4);
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            // Qt numbers the days from Monday 1 to Sunday 7, so only Monday to Friday get a bar.
            if (d.dayOfWeek() <= 5) {
                // The four fixture prices repeat in turn by the count so far, so the fifth weekday
                // reuses the first price.
                data::PriceRecord r = prices[days.size() % 4];
                // The date is stored as text, e.g. 2 January 2008 becomes 20080102.
                r.TradeDate = d.toString(QStringLiteral("yyyyMMdd"));
                days.push_back(r);
            }
        }
        return days;
    }
};

TEST_F(DateAxis, FirstBarInJanuaryGetsItsLetterOnly)
{
    writePrices(weekdays(QDate(2008, 1, 2), QDate(2008, 2, 29)));
    draw();
    const QStringList lines = listLines();
    // 2 January 2008 is the first bar, at x 5, and it gets only its month letter.
    EXPECT_TRUE(lines.contains("T,8.25,5,382,J,1027"));
    EXPECT_TRUE(withCode(lines, u'D').isEmpty());
    EXPECT_TRUE(withPrefix(lines, "L,5,").isEmpty());                  // no tick at the first bar
    EXPECT_EQ(withPrefix(lines, "T,8.25,").filter(",382,").size(), 2); // J and F
}

TEST_F(DateAxis, YearWithoutItsJanuaryGetsATickAndALetter)
{
    std::vector<data::PriceRecord> days = weekdays(QDate(2007, 11, 1), QDate(2007, 12, 31));
    const std::vector<data::PriceRecord> february = weekdays(QDate(2008, 2, 1), QDate(2008, 2, 29));
    days.insert(days.end(), february.begin(), february.end());
    writePrices(days);
    draw();
    const QStringList lines = listLines();
    // February's first bar follows 43 earlier bars; with bars 3 apart starting at x 5, it sits at
    // 134.
    const int x = 5 + 3 * 43; // 22 weekdays of November, 21 of December
    EXPECT_TRUE(lines.contains(QStringLiteral("L,%1,380,%1,385,1027").arg(x)));
    EXPECT_TRUE(lines.contains(QStringLiteral("T,8.25,%1,382,F,1027").arg(x)));
    EXPECT_TRUE(withCode(lines, u'D').isEmpty());
    // The new year shows only as the month letter, with no year text.
    EXPECT_TRUE(withPrefix(lines, "T,8.25,").filter(",2008,").isEmpty());
}

TEST_F(DateAxis, SecondSuperimposedChartHasNoDateAxis)
{
    writePrices(fixtureDays());
    // Caller code 2 marks a chart drawn over an existing one, which appends to its display list.
    frame::frameState().CallerCode = 2;
    draw();
    const QStringList lines = listLines();
    // No line reaches y 385, so no month ticks are drawn.
    EXPECT_TRUE(withPrefix(lines, "L,").filter(",385,").isEmpty());
    EXPECT_TRUE(withCode(lines, u'D').isEmpty());
}

} // namespace
