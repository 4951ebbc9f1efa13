/*
 * Tests the price-history routines in memory and on file: choosing the adjustment record for a
 * date together with the window of days listed around it, finding the last trading day before an
 * ex-date, scaling a history by a factor and taking the newest adjustment back out, and correcting
 * one day. The file tests write a twenty-day fixture with prices in five-cent steps to the
 * AdjustTest data folder. They apply adjustments by path and compare the bytes with what the
 * expected records encode. Four-decimal rounding, records without a close and a file that cannot
 * be rewritten are covered too.
 */
#include "adjust/pricehistory.h"

#include "adjustfixture.h"

using namespace adjust;
using namespace adjtest;

namespace {

TEST(AdjustmentDate, TheRecordChosenAndTheDaysListedAroundIt)
{
    const std::vector<PriceRecord> records = series(100);
    const auto dateOf = [&](int n) { return records[std::size_t(n - 1)].TradeDate.toString(); };
    struct Case
    {
        QString date;
        qint32 record, first, last;
        bool exact;
    };
    // The list runs twenty records either side of the chosen one, clipped to the file. Record 50
    // lists 30 to 70, record 100 lists 80 to 100, and record 2 lists 1 to 22. A date past the last
    // record takes the last record but is not exact.
    const Case cases[] = {
        {dateOf(50), 50, 30, 70, true},
        {dateOf(100), 100, 80, 100, true},
        {QStringLiteral("20301231"), 100, 80, 100, false},
        {dateOf(10), 10, 1, 30, true},
        {dateOf(2), 2, 1, 22, true},
    };
    for (const Case& c : cases) {
        const std::optional<DateChoice> choice = chooseAdjustmentRecord(records, c.date);
        ASSERT_TRUE(choice) << c.date.toStdString();
        EXPECT_EQ(choice->record, c.record) << c.date.toStdString();
        EXPECT_EQ(choice->listFirst, c.first) << c.date.toStdString();
        EXPECT_EQ(choice->listLast, c.last) << c.date.toStdString();
        EXPECT_EQ(choice->exact, c.exact) << c.date.toStdString();
    }

    // Record 50 is a Friday: the Saturday after it has no record of its own.
    const double friday = platform::DateSerial(dateOf(50).left(4).toInt(),
                                               dateOf(50).mid(4, 2).toInt(),
                                               dateOf(50).right(2).toInt());
    // With Sunday counted as 1, 6 is Friday; the assertion guards that series(100) puts a Friday
    // at record 50, so the following day has no record.
    ASSERT_EQ(platform::Weekday(friday), 6);
    const std::optional<DateChoice> saturday =
        chooseAdjustmentRecord(records, platform::Format(friday + 1, QStringLiteral("yyyymmdd")));
    ASSERT_TRUE(saturday);
    EXPECT_EQ(saturday->record, 50);
    EXPECT_FALSE(saturday->exact);

    // Before the second record, or with fewer than two records, nothing is chosen.
    EXPECT_FALSE(chooseAdjustmentRecord(records, dateOf(1)));
    // A date at or before the first record's date chooses nothing, as does a series of one record
    // or of none.
    EXPECT_FALSE(chooseAdjustmentRecord(records, QStringLiteral("20000101")));
    EXPECT_FALSE(chooseAdjustmentRecord(series(1), QStringLiteral("20301231")));
    EXPECT_FALSE(chooseAdjustmentRecord({}, QStringLiteral("20301231")));
}

TEST(AdjustmentDate, TheLastTradingDayBeforeAnExDate)
{
    const std::vector<PriceRecord> records = series(10);
    const auto dateOf = [&](int n) { return records[std::size_t(n - 1)].TradeDate.toString(); };
    // The ex-date's own record is excluded, so record 6's date gives 5; a date past the file gives
    // the last record, 10.
    EXPECT_EQ(recordBeforeExDate(records, dateOf(6)), 5);
    EXPECT_EQ(recordBeforeExDate(records, QStringLiteral("20301231")), 10);
    // Ex-date on a day without trading (a Saturday): the Friday before.
    EXPECT_EQ(recordBeforeExDate(records, QString::number(dateOf(5).toLongLong() + 1)), 5);
    // The first record never carries an adjustment.
    EXPECT_FALSE(recordBeforeExDate(records, dateOf(2)));
    // Ex-dates on or before the first record's date have no earlier day on file to return.
    EXPECT_FALSE(recordBeforeExDate(records, dateOf(1)));
    EXPECT_FALSE(recordBeforeExDate(records, QStringLiteral("20000101")));
}

class PriceHistoryFile : public AdjustTest
{
protected:
    // Twenty days whose prices are whole multiples of five cents, so that an adjustment by 0.8
    // and its removal land on exactly the same floats.
    static std::vector<PriceRecord> fixture()
    {
        std::vector<PriceRecord> records = series(20);
        for (std::size_t i = 0; i < records.size(); ++i) {
            PriceRecord& r = records[i];
            // Record i+1 closes at 1.00 + 0.05 i, so record 10 closes at 1.45, and 1.45 scaled by
            // 0.8 gives the 1.16 checked below; open, high and low sit fixed steps away.
            const double close = 1.0 + 0.05 * double(i);
            r.Open = float(close - 0.05);
            r.High = float(close + 0.1);
            r.Low = float(close - 0.1);
            r.Close = float(close);
        }
        // Record 3 keeps its other prices, but its zero close marks it as a day without a price.
        records[2].Open = records[2].High = records[2].Low = 0.75f;
        records[2].Close = 0; // a day without a price
        return records;
    }

    QString path() const { return dataFolder() + "QZB.WDT"; }
};

TEST_F(PriceHistoryFile, AnAdjustmentScalesTheDayAndEveryEarlierOneAndItsRemovalRestoresThem)
{
    const std::vector<PriceRecord> original = fixture();
    writePrices(dataFolder(), "QZB", original);

    applyAdjustment(path(), 10, 0.8f, QStringLiteral("bi1:4"));

    std::vector<PriceRecord> expected = original;
    // Records 1 to 10, the adjustment record and every one before it, are scaled. Each price is
    // the double product rounded to four decimals; records 11 to 20 are untouched.
    for (std::size_t i = 0; i < 10; ++i) {
        PriceRecord& r = expected[i];
        if (r.Close == 0) {
            continue; // neither scaled nor written
        }
        for (float* v : {&r.Open, &r.High, &r.Low, &r.Close}) {
            *v = float(platform::Round(double(*v) * double(0.8f), 4));
        }
    }
    // Only the adjustment record itself carries the factor and description.
    expected[9].AdjFactor = 0.8f;
    expected[9].AdjDesc = QStringLiteral("bi1:4");
    EXPECT_EQ(read(path()), bytesOf(expected));
    EXPECT_FLOAT_EQ(prices(dataFolder(), "QZB")[9].Close, 1.16f);
    EXPECT_EQ(prices(dataFolder(), "QZB")[9].Volume, 10000); // volumes never change

    // The removal reports how many adjustments were on file before it and the record it took back.
    const Removal removal = removeLatestAdjustment(path());
    EXPECT_EQ(removal.adjustments, 1);
    EXPECT_EQ(removal.record, 10);
    EXPECT_EQ(prices(dataFolder(), "QZB"), original);
}

TEST_F(PriceHistoryFile, RemovalsWalkBackFromTheNewestAndNeverTheFirstRecord)
{
    std::vector<PriceRecord> records = fixture();
    // A factor on record 1 would count as an adjustment if the scan reached it; the counts of 2, 1
    // and 0 below show it is skipped.
    records[0].AdjFactor = 0.5f; // never examined
    writePrices(dataFolder(), "QZB", records);
    applyAdjustment(path(), 10, 0.8f, QStringLiteral("bi1:4"));
    const std::vector<PriceRecord> once = prices(dataFolder(), "QZB");
    applyAdjustment(path(), 15, 0.5f, QStringLiteral("ss2:1"));

    // The highest-numbered adjusted record goes first, leaving the file byte for byte as it was
    // after the first application.
    Removal removal = removeLatestAdjustment(path());
    EXPECT_EQ(removal.adjustments, 2);
    EXPECT_EQ(removal.record, 15);
    EXPECT_EQ(read(path()), bytesOf(once));

    removal = removeLatestAdjustment(path());
    EXPECT_EQ(removal.adjustments, 1);
    EXPECT_EQ(removal.record, 10);
    EXPECT_EQ(read(path()), bytesOf(records));

    // With no adjustment left, the count is 0 and the file stays as it is.
    removal = removeLatestAdjustment(path());
    EXPECT_EQ(removal.adjustments, 0);
    EXPECT_EQ(read(path()), bytesOf(records));
}

TEST(PriceHistory, RoundingAndTheRecordsThatCarryNoPrice)
{
    std::vector<PriceRecord> records = series(5);
    // At factor 1 nothing scales, yet 1.23456 still comes out rounded to 1.2346, and the volume
    // stays 5.
    records[1] = price(records[1].TradeDate, 1.23456f, 1.23456f, 1.23456f, 1.23456f, 5);
    records[3].Close = 0; // the adjustment record itself without a price
    const PriceRecord unpriced = records[3];
    scaleHistory(records, 4, 1, QStringLiteral("ci10:100 @ 1.25"));
    EXPECT_FLOAT_EQ(records[1].Close, 1.2346f);
    EXPECT_EQ(records[1].Volume, 5);
    // Its factor and description are kept all the same; its prices stay.
    EXPECT_FLOAT_EQ(records[3].AdjFactor, 1);
    EXPECT_EQ(records[3].Open, unpriced.Open);
    // Bytes 32 onward of an encoded record hold the description, so the 15-character text is
    // stored as its first 14.
    EXPECT_EQ(records[3].encode().mid(32, 14), QByteArray("ci10:100 @ 1.2")); // cut to 14

    // 2.00 adjusted by 0.3333 and taken out again comes back within a few ten-thousandths.
    std::vector<PriceRecord> two = {price("20080303", 2, 2, 2, 2, 1), price("20080304", 2, 2, 2, 2, 1)};
    scaleHistory(two, 2, 0.3333f, QStringLiteral("x"));
    removeLatestAdjustment(two);
    EXPECT_NEAR(two[1].Close, 2.0, 0.0005);
    // Taking the adjustment out also clears the record's factor to 0 and its description to empty.
    EXPECT_FLOAT_EQ(two[1].AdjFactor, 0);
    EXPECT_EQ(two[1].AdjDesc, QString());
}

TEST(PriceHistory, ACorrectionReplacesTheGivenValuesOfOneDay)
{
    std::vector<PriceRecord> records = series(5);
    const std::vector<PriceRecord> before = records;
    // Only the fields set in the Correction are replaced; the open and every other day stay as
    // they were.
    Correction c;
    c.close = 1.23f;
    c.volume = 777;
    EXPECT_TRUE(correctDay(records, records[3].TradeDate, c));
    EXPECT_FLOAT_EQ(records[3].Close, 1.23f);
    EXPECT_EQ(records[3].Volume, 777);
    EXPECT_EQ(records[3].Open, before[3].Open);
    EXPECT_EQ(records[2], before[2]);

    records = before;
    // Dates with no record are refused and leave the records unchanged.
    EXPECT_FALSE(correctDay(records, QStringLiteral("20080301"), c));
    EXPECT_FALSE(correctDay(records, QStringLiteral("20080308"), c));
    EXPECT_EQ(records, before);
    std::vector<PriceRecord> one = series(1);
    // A one-record series is refused even for its own date.
    EXPECT_FALSE(correctDay(one, one[0].TradeDate, c));
}

TEST_F(PriceHistoryFile, AFileThatCannotBeRewrittenIsLeftAsItWas)
{
    writePrices(dataFolder(), "QZB", fixture());
    QFile::setPermissions(path(), QFile::ReadOwner);
    // A read-only file raises 75 for record 10 and 63 for record 21, past the twenty on file;
    // either way the bytes stay the same.
    EXPECT_EQ(testutil::errorOf([&] { applyAdjustment(path(), 10, 0.8f, "bi1:4"); }), 75);
    EXPECT_EQ(testutil::errorOf([&] { applyAdjustment(path(), 21, 0.8f, "bi1:4"); }), 63);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(read(path()), bytesOf(fixture()));
}

} // namespace
