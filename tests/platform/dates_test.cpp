/*
 * Checks the date runtime against fixed day numbers: day serials counted from 30 December 1899,
 * the parts read back out of a serial, stepping and differencing by interval letter, the range
 * guard, day-first text parsing, pattern formatting and a clock that tests can fix. Expected
 * failures are read through errorOf as runtime error numbers, 5 for an invalid call and 6 for
 * overflow, so each check names a number rather than an exception type. The clock test runs in a
 * fixture that restores the real clock, so a time fixed in it cannot leak into later tests.
 */
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs f and returns the number of the RuntimeError it throws, or 0 when it returns normally; any
// other exception is not caught and fails the test.
template <class F> int errorOf(F f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Time of day as a fraction of a day, the form a serial keeps after its whole part; at(14, 7, 9)
// is 50829 / 86400, about 0.5883, and at(12, 0) is exactly 0.5.
double at(int h, int m, int s = 0)
{
    return (h * 3600 + m * 60 + s) / 86400.0;
}

// Restores the real clock (and LUMO_NOW) after each clock test.
class Clock : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Passing nullopt, not a value, is what hands Now() back to the system clock; the test
        // body relies on the same call before it sets LUMO_NOW.
        setClockForTests(std::nullopt);
        qunsetenv("LUMO_NOW");
    }
};

} // namespace

TEST(DateSerial, CountsDaysFrom30December1899)
{
    struct Case
    {
        int y, m, d;
        double value;
    };
    // With day 0 on 30 December 1899, 1 January 1900 is 2. Parts carry over: 30 February 2008 is 1
    // March (39508) because February 2008 has 29 days, month 13 is January of the next year, day 0
    // is the previous month's last day and month 0 is the previous December. Years 0 to 29 read as
    // 2000 to 2029 and 30 to 99 as 1930 to 1999, so year 8 gives the same 39522 as 2008.
    const Case cases[] = {
        {1899, 12, 30, 0},
        {1899, 12, 31, 1},
        {1900, 1, 1, 2},
        {1899, 12, 29, -1},
        {2008, 3, 15, 39522},
        {2000, 2, 29, 36585},
        {100, 1, 1, -657434},
        {9999, 12, 31, 2958465},
        // Months and days past their ends carry over.
        {2008, 2, 30, 39508},
        {2008, 13, 1, 39814},
        {2008, 3, 0, 39507},
        {2008, 0, 1, 39417},
        // The year window for two-digit years.
        {8, 3, 15, 39522},
        {29, 1, 1, 47119},
        {30, 1, 1, 10959},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;
    }
    // Year 10000 is past the last day, 31 December 9999 (2958465), and day 0 of January 100
    // carries back before the first day (-657434); both are invalid calls, not overflows.
    EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), 5);
    EXPECT_EQ(errorOf([] { DateSerial(100, 1, 0); }), 5);
}

TEST(DateParts, YearMonthDayWeekdayAndTime)
{
    struct Case
    {
        double date;
        int y, m, d, weekday, h, mi, s;
    };
    // For a negative serial the whole part picks the day and the fraction's size the time, so
    // -1.25 is 29 December 1899 at 06:00. Weekday counts Sunday as 1: day 0 was a Saturday (7).
    // The last case, 23:59:59.6, rounds to midnight of Sunday 16 March.
    const Case cases[] = {
        {39522, 2008, 3, 15, 7, 0, 0, 0},
        {39522 + at(14, 7, 9), 2008, 3, 15, 7, 14, 7, 9},
        {0, 1899, 12, 30, 7, 0, 0, 0},
        {1, 1899, 12, 31, 1, 0, 0, 0},
        {-1.25, 1899, 12, 29, 6, 6, 0, 0},
        {36585.5, 2000, 2, 29, 3, 12, 0, 0},
        // Rounded to the second, into the next day when it must.
        {39522 + at(23, 59, 59) + 0.6 / 86400, 2008, 3, 16, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Year(c.date), c.y) << c.date;
        EXPECT_EQ(Month(c.date), c.m) << c.date;
        EXPECT_EQ(Day(c.date), c.d) << c.date;
        EXPECT_EQ(Weekday(c.date), c.weekday) << c.date;
        EXPECT_EQ(Hour(c.date), c.h) << c.date;
        EXPECT_EQ(Minute(c.date), c.mi) << c.date;
        EXPECT_EQ(Second(c.date), c.s) << c.date;
    }
}

TEST(DateAdd, DaysWeeksAndClampedMonths)
{
    struct Case
    {
        const char* interval;
        double n;
        double from;
        double to;
    };
    // Interval letters match in either case and "ww" steps weeks; 2.5 days moves 2 days. From
    // -1.25 the day moves and the 0.25 time stays, giving 0.25 and 1.25. A month step clamps to
    // the target month's last day: 31 January plus one month is 29 February in 2008 but 28
    // February in 2009, with the time (+0.5) carried unchanged.
    const Case cases[] = {
        {"d", 1, 39522, 39523},
        {"d", -39522, 39522, 0},
        {"D", 2.5, 39522, 39524},
        {"d", 1, 39522.25, 39523.25},
        {"d", 1, -1.25, 0.25},
        {"d", 2, -1.25, 1.25},
        {"ww", 2, 39522, 39536},
        {"m", 1, DateSerial(2008, 1, 31), DateSerial(2008, 2, 29)},
        {"m", 1, DateSerial(2009, 1, 31), DateSerial(2009, 2, 28)},
        {"M", -1, DateSerial(2008, 3, 31), DateSerial(2008, 2, 29)},
        {"m", 12, DateSerial(2008, 2, 29), DateSerial(2009, 2, 28)},
        {"m", -13, DateSerial(2008, 1, 15), DateSerial(2006, 12, 15)},
        {"m", 1, DateSerial(2008, 1, 31) + 0.5, DateSerial(2008, 2, 29) + 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateAdd(QString::fromLatin1(c.interval), c.n, c.from), c.to)
            << c.interval << " " << c.n << " " << c.from;
    }
    EXPECT_EQ(errorOf([] { DateAdd("q", 1, 39522); }), 5);
    EXPECT_EQ(errorOf([] { DateAdd("d", 1, 2958465); }), 5);
    EXPECT_EQ(errorOf([] { DateAdd("m", 1, DateSerial(9999, 12, 1)); }), 5);
}

TEST(DateDiff, CountsDayBoundaries)
{
    // DateDiff counts midnights crossed, not time elapsed: 0.2 days across midnight gives 1, 0.8
    // days within one day gives 0, and reversed order is negative.
    EXPECT_EQ(DateDiff("d", 39522.9, 39523.1), 1);
    EXPECT_EQ(DateDiff("d", 39522.1, 39522.9), 0);
    EXPECT_EQ(DateDiff("D", 39523, 39522), -1);
    EXPECT_EQ(DateDiff("d", DateSerial(2008, 1, 1), DateSerial(2009, 1, 1)), 366);
    EXPECT_EQ(errorOf([] { DateDiff("m", 0, 1); }), 5);
}

TEST(DateRange, ValuesOutsideTheCalendarOverflow)
{
    // Huge and non-finite date values (a date text such as "1E+10" read as a number) are
    // refused with the runtime's overflow before any part of them is taken.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 2958466 and -657435 are the first whole days past either end of the calendar.
    const double outside[] = {1e10, -1e10, 1e300, nan, inf, -inf, 2958466, -657435};
    for (const double d : outside) {
        EXPECT_EQ(errorOf([&] { Year(d); }), 6) << d;
        EXPECT_EQ(errorOf([&] { Month(d); }), 6) << d;
        EXPECT_EQ(errorOf([&] { Day(d); }), 6) << d;
        EXPECT_EQ(errorOf([&] { Weekday(d); }), 6) << d;
        EXPECT_EQ(errorOf([&] { Hour(d); }), 6) << d;
        EXPECT_EQ(errorOf([&] { DateAdd("d", 1, d); }), 6) << d;
        EXPECT_EQ(errorOf([&] { DateDiff("d", d, 39522); }), 6) << d;
        EXPECT_EQ(errorOf([&] { DateDiff("d", 39522, d); }), 6) << d;
        EXPECT_EQ(errorOf([&] { formatDate(d, "dd/mm/yy"); }), 6) << d;
        EXPECT_EQ(errorOf([&] { Format(d, "dd/mm/yy"); }), 6) << d;
    }
    // Text, float and 64-bit integer arguments take the same range check once turned into a day
    // number.
    EXPECT_EQ(errorOf([] { Format(QStringLiteral("1E+10"), "d/m/yy"); }), 6);
    EXPECT_EQ(errorOf([] { Format(float(1e10), "d/m/yy"); }), 6);
    EXPECT_EQ(errorOf([] { Format(9'000'000'000'000LL, "d/m/yy"); }), 6);
    // The calendar's first and last days, to the last second, still count.
    EXPECT_EQ(Year(-657434.99), 100);
    EXPECT_EQ(Year(2958465.5), 9999);
    // A step that leaves the calendar stays an invalid call, as does a day made of parts far
    // beyond it.
    EXPECT_EQ(errorOf([] { DateAdd("d", 1e6, 2958465); }), 5);
    // Month and day counts at the int limits are invalid calls (5), like other parts landing
    // outside the calendar, not the overflow (6) used for out-of-range serials.
    EXPECT_EQ(errorOf([] { DateSerial(2008, std::numeric_limits<int>::min(), 1); }), 5);
    EXPECT_EQ(errorOf([] { DateSerial(2008, std::numeric_limits<int>::max(), 1); }), 5);
    EXPECT_EQ(errorOf([] { DateSerial(2008, 1, std::numeric_limits<int>::min()); }), 5);
}

TEST(ParseDate, DayFirstForms)
{
    struct Case
    {
        const char* text;
        std::optional<double> value;
    };
    const double mar15 = DateSerial(2008, 3, 15);
    // The day always comes first; "/" or "-" separates the parts, and month names match without
    // case, either in full or as three letters, so "Ma" fails. Two-digit years use the 2029/1930
    // window, but a four-digit year is not windowed, so 0030 is refused. Dates are checked against
    // the Gregorian calendar: 29/2/1900 is refused, 29/2/00 accepted.
    const Case cases[] = {
        {"15/3/08", mar15},
        {"15/03/2008", mar15},
        {"15-3-08", mar15},
        {"15-03-2008", mar15},
        {"15-Mar-08", mar15},
        {"15 MAR 2008", mar15},
        {"15 march 2008", mar15},
        {"  15 March 2008 ", mar15},
        {"5 December 2007", DateSerial(2007, 12, 5)},
        {"5 dec 07", DateSerial(2007, 12, 5)},
        // The year window.
        {"1/1/29", DateSerial(2029, 1, 1)},
        {"31/12/29", DateSerial(2029, 12, 31)},
        {"1/1/30", DateSerial(1930, 1, 1)},
        {"31/12/99", DateSerial(1999, 12, 31)},
        {"1/1/00", DateSerial(2000, 1, 1)},
        {"1/1/0030", std::nullopt},
        // Checked against the calendar.
        {"29/2/2008", DateSerial(2008, 2, 29)},
        {"29/2/2007", std::nullopt},
        {"29/2/1900", std::nullopt},
        {"29/2/00", DateSerial(2000, 2, 29)},
        {"31/4/2008", std::nullopt},
        {"0/1/2008", std::nullopt},
        {"1/13/2008", std::nullopt},
        {"1/0/2008", std::nullopt},
        // Not dates.
        {"15/3", std::nullopt},
        {"15/Foo/2008", std::nullopt},
        {"15/Ma/2008", std::nullopt},
        {"15/3/2008x", std::nullopt},
        {"15.3.2008", std::nullopt},
        {"15/3/20081", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"20080315", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDate(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(ParseDate, Times)
{
    struct Case
    {
        const char* text;
        std::optional<double> value;
    };
    const double mar15 = DateSerial(2008, 3, 15);
    // A time follows the date after a space, or stands alone on day 0. With AM/PM, 12 AM is
    // midnight, 12 PM is noon and hours above 12 are refused; without it hours run 0 to 23.
    // Minutes and seconds stop at 59.
    const Case cases[] = {
        {"15/3/2008 14:30", mar15 + at(14, 30)},
        {"15/3/2008 2:30 PM", mar15 + at(14, 30)},
        {"15/3/2008 2:30pm", mar15 + at(14, 30)},
        {"15/3/2008 12:00 AM", mar15},
        {"15/3/2008 12:05 PM", mar15 + at(12, 5)},
        {"14:30:15", at(14, 30, 15)},
        {"0:00", 0.0},
        {"23:59:59", at(23, 59, 59)},
        {"24:00", std::nullopt},
        {"13:00 PM", std::nullopt},
        {"1:60", std::nullopt},
        {"1:30:60", std::nullopt},
        {"1:30 XM", std::nullopt},
        {"15/3/2008 14", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDate(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(ParseDate, IsDateAndCDate)
{
    // IsDate shares ParseDate's calendar check. CDate raises 13 for unparsable text and returns a
    // number unchanged unless it lies outside the calendar (6).
    EXPECT_TRUE(IsDate("27 MAR 2008"));
    EXPECT_FALSE(IsDate("31/2/2008"));
    EXPECT_EQ(CDate("27/3/08"), DateSerial(2008, 3, 27));
    EXPECT_EQ(errorOf([] { CDate("27/3"); }), 13);
    EXPECT_EQ(CDate(39522.5), 39522.5);
    EXPECT_EQ(errorOf([] { CDate(3e6); }), 6);
}

TEST(FormatDate, DatePatterns)
{
    const double mar5 = DateSerial(2008, 3, 5) + at(14, 7, 9);
    struct Case
    {
        double date;
        const char* pattern;
        const char* text;
    };
    // Pattern letters match in either case. "m" and "mm" mean minutes after an hour or before
    // seconds and months otherwise; "nn" is always minutes. "y" alone is the day of the year: 31 +
    // 29 + 5 = 65. AM/PM keeps its written case and switches to 12-hour form, so midnight shows as
    // 12:00 AM.
    const Case cases[] = {
        {DateSerial(2008, 3, 15), "ddMMMyy", "15Mar08"},
        {DateSerial(2026, 12, 10), "Medium Date", "10-Dec-26"},
        {DateSerial(2026, 12, 10), "medium date", "10-Dec-26"},
        {mar5, "d/m/yy", "5/3/08"},
        {mar5, "dd/mm/yyyy", "05/03/2008"},
        {mar5, "DD/MM/YYYY", "05/03/2008"},
        {mar5, "yyyymmdd", "20080305"},
        {mar5, "mmmm d, yyyy", "March 5, 2008"},
        {mar5, "ddd dddd", "Wed Wednesday"},
        {mar5, "y", "65"},
        {mar5, "h:mm:ss", "14:07:09"},
        {mar5, "hh:mm AM/PM", "02:07 PM"},
        {mar5, "h:mm am/pm", "2:07 pm"},
        {mar5, "mm:ss", "07:09"},
        {mar5, "hh:nn", "14:07"},
        {DateSerial(2008, 3, 5), "h:mm AM/PM", "12:00 AM"},
        {mar5, "\"Day\" d", "Day 5"},
        {DateSerial(1999, 1, 2), "yy-mm-dd", "99-01-02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.date, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.pattern;
    }
    // A date text is formatted as that date; a number text as that day number.
    EXPECT_EQ(Format("27/03/08", "dd/mm/yyyy"), "27/03/2008");
    EXPECT_EQ(Format("39522", "d/m/yy"), "15/3/08");
    EXPECT_EQ(Format("not a date", "d/m/yy"), "not a date");
}

TEST_F(Clock, FixedByTheTestSetterOrByTheEnvironment)
{
    const double fixed = DateSerial(2008, 3, 15) + at(14, 30, 5);
    // Date() and Time() are the whole and fractional parts of the fixed Now().
    setClockForTests(fixed);
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), DateSerial(2008, 3, 15));
    EXPECT_EQ(Time(), at(14, 30, 5));

    setClockForTests(std::nullopt);
    // With the setter cleared, LUMO_NOW supplies the time as an ISO date-time.
    qputenv("LUMO_NOW", "2026-12-10T09:15:00");
    EXPECT_EQ(Now(), DateSerial(2026, 12, 10) + at(9, 15));
    EXPECT_EQ(Format(Date(), "Medium Date"), "10-Dec-26");

    // The setter wins over the environment.
    setClockForTests(fixed);
    EXPECT_EQ(Now(), fixed);
}
