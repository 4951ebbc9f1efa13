/*
 * Tests the price window's rows. priceCells shows a PriceRecord as column texts, and
 * priceRecordFromRow writes a row back, reading a changed cell from its text and taking each
 * untouched cell's value from the record the row was loaded with. priceRecordsFromRows leaves out
 * rows without data, and sortedByDate orders records by the numeric value of their dates.
 */
#include "data/pricerows.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

PriceRecord day(const char* date, float close = 1.5f)
{
    PriceRecord r;
    r.TradeDate = QString::fromLatin1(date);
    r.Open = 1.25f;
    r.High = 2;
    r.Low = 0.5f;
    r.Close = close;
    r.Volume = 1200;
    r.AdjDesc = QStringLiteral("BONUS 1:4     ");
    r.UpdateFlag = QStringLiteral("I");
    return r;
}

PriceRow loadedRow(const PriceRecord& record)
{
    const PriceCells cells = priceCells(record, 1);
    // A loaded row holds its cells, the record they came from, and the cells as first shown.
    return {cells, record, cells};
}

} // namespace

TEST(PriceRows, ARecordIsShownInTheStandardNumberForm)
{
    PriceRecord r = day("20240105");
    r.Low = -0.25f;
    r.AdjFactor = 0;
    const PriceCells c = priceCells(r, 7);
    // A positive number gets a leading blank where a sign would go, and a fraction drops its
    // leading zero, so -0.25 shows as "-.25". The date and the description show as stored.
    EXPECT_EQ(c[PriceColRec], " 7");
    EXPECT_EQ(c[PriceColDate], "20240105");
    EXPECT_EQ(c[PriceColOpen], " 1.25");
    EXPECT_EQ(c[PriceColHigh], " 2");
    EXPECT_EQ(c[PriceColLow], "-.25");
    EXPECT_EQ(c[PriceColClose], " 1.5");
    EXPECT_EQ(c[PriceColVolume], " 1200");
    EXPECT_EQ(c[PriceColAdjFactor], " 0");
    EXPECT_EQ(c[PriceColAdjDesc], "BONUS 1:4     ");
}

TEST(PriceRows, UntouchedValuesAreWrittenBackExactly)
{
    // Eight significant digits: the cell shows seven.
    PriceRecord record = day("20240105", 1.2345678f);
    record.AdjFactor = 0.8333333f;
    PriceRow row = loadedRow(record);
    // The cell keeps seven significant digits, so reading it back would lose the eighth. The
    // untouched cell is written from the loaded float instead, which gives identical bytes.
    EXPECT_EQ(row.cells[PriceColClose], " 1.234568");
    EXPECT_EQ(priceRecordFromRow(row).encode(), record.encode());

    // A changed cell is read from its text; the others keep the loaded values.
    row.cells[PriceColOpen] = QStringLiteral("1.3");
    const PriceRecord written = priceRecordFromRow(row);
    EXPECT_EQ(written.Open, 1.3f);
    EXPECT_EQ(written.Close, 1.2345678f);
    EXPECT_EQ(written.AdjFactor, 0.8333333f);
    EXPECT_EQ(written.UpdateFlag, "I");
}

TEST(PriceRows, CellsWithoutALoadedRecordAreReadFromTheirText)
{
    struct Case
    {
        const char* volume;
        qint32 expected;
    };
    // Without a loaded record the text is read as a number and halves round to even: 12.5 gives 12
    // and 13.5 gives 14. Reading stops at the first character that is not part of a number, so
    // "7x" gives 7 and "abc" gives 0.
    const Case cases[] = {{"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"7x", 7}};
    for (const Case& c : cases) {
        PriceRow row;
        row.cells[PriceColVolume] = QString::fromLatin1(c.volume);
        EXPECT_EQ(priceRecordFromRow(row).Volume, c.expected) << c.volume;
    }
    PriceRow row;
    row.cells[PriceColClose] = QStringLiteral("2");
    const QByteArray bytes = priceRecordFromRow(row).encode();
    EXPECT_EQ(bytes.left(8), QByteArray(8, ' ')); // an empty date is eight blanks
    // UpdateFlag and Spare, from offset 46, are blanks too.
    EXPECT_EQ(bytes.mid(46, 4), QByteArray(4, ' '));

    // A volume beyond the qint32 range throws platform::RuntimeError.
    row.cells[PriceColVolume] = QStringLiteral("3000000000");
    EXPECT_THROW(priceRecordFromRow(row), platform::RuntimeError);
}

TEST(PriceRows, RowsWithoutDataAreNotWritten)
{
    PriceRow empty;
    // A row number alone does not count as data, but a description alone does.
    empty.cells[PriceColRec] = QStringLiteral(" 1");
    EXPECT_TRUE(isEmptyPriceRow(empty.cells));
    EXPECT_TRUE(priceRecordsFromRows({empty}).empty());

    PriceRow descOnly;
    descOnly.cells[PriceColAdjDesc] = QStringLiteral("x");
    EXPECT_FALSE(isEmptyPriceRow(descOnly.cells));
    EXPECT_EQ(priceRecordsFromRows({empty, loadedRow(day("20240105")), descOnly}).size(), 2u);
}

TEST(PriceRows, SortingOrdersByTheDatesNumericValue)
{
    // The blank date sorts before every real date.
    std::vector<PriceRecord> records = {day("20240108", 3), day("20240103", 1), day(" ", 0),
                                        day("20240105", 2)};
    const auto sorted = sortedByDate(records);
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].TradeDate, " ");
    EXPECT_EQ(sorted[1].TradeDate, "20240103");
    EXPECT_EQ(sorted[2].TradeDate, "20240105");
    EXPECT_EQ(sorted[3].TradeDate, "20240108");
}
