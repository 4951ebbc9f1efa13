/*
 * Tests the lean reading of price files. readAllPriceDays and PriceDays read only the date, the
 * prices, the volume and the adjustment factor of each record into a PriceDay. StoredDate holds a
 * date's stored text and gives its numeric value. Each check compares the lean result with the
 * full PriceRecord reading of the same bytes, down to the float bits, so the two readings must
 * stay in step.
 */
#include "data/pricedays.h"
#include "data/records.h"
#include "platform/values.h"

#include <QTemporaryDir>

#include <bit>
#include <cstdint>
#include <cstring>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace data;

using testutil::errorOf;
using testutil::writeBytes;

namespace {

// Little-endian bytes of a 32-bit value.
QByteArray le32(std::uint32_t v)
{
    // Byte i holds bits 8i to 8i+7, the least significant byte first.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) {
        b[i] = char((v >> (8 * i)) & 0xFF);
    }
    return b;
}

// A record of the given date bytes and raw number bits, with text fields that the lean path
// never reads.
QByteArray recordBytes(const QByteArray& date, std::uint32_t open, std::uint32_t high,
                       std::uint32_t low, std::uint32_t close, std::uint32_t volume,
                       std::uint32_t adjFactor)
{
    // The date must be eight bytes. The six numbers take 24 bytes, and the texts fill the rest: 14
    // bytes of description, 1 flag and 3 spare.
    QByteArray b = date;
    b += le32(open) + le32(high) + le32(low) + le32(close) + le32(volume) + le32(adjFactor);
    b += "2:1 SPLIT \x80\x9D  "; // AdjDesc with bytes beyond Latin-1
    b += "I";
    b += "\x01\x02\x03";
    return b;
}

std::uint32_t bits(float f)
{
    // Comparing bit patterns lets NaN and negative zero each equal themselves, which float ==
    // would not.
    return std::bit_cast<std::uint32_t>(f);
}

// Both readings of one record agree on every field the lean one holds, bit for bit.
void expectSameDay(const PriceDay& day, const PriceRecord& full, int n)
{
    EXPECT_EQ(day.TradeDate.toString(), full.TradeDate) << "record " << n;
    EXPECT_EQ(bits(day.Open), bits(full.Open)) << "record " << n;
    EXPECT_EQ(bits(day.High), bits(full.High)) << "record " << n;
    EXPECT_EQ(bits(day.Low), bits(full.Low)) << "record " << n;
    EXPECT_EQ(bits(day.Close), bits(full.Close)) << "record " << n;
    EXPECT_EQ(day.Volume, full.Volume) << "record " << n;
    EXPECT_EQ(bits(day.AdjFactor), bits(full.AdjFactor)) << "record " << n;
}

} // namespace

TEST(PriceDays, ReadTheSameNumbersAndDatesAsTheFullRecords)
{
    // Ordinary prices, the raw bits a file may hold (NaN, infinity, -0, a denormal), negative
    // volumes and dates that are not eight digits.
    const QByteArray file =
        recordBytes("20240315", bits(1.5f), bits(2), bits(1.25f), bits(1.75f), 123456789,
                    bits(0.5f)) +
        recordBytes("2024 316", 0x7FC00001, 0x7F800000, 0x80000000, 0x00000001, 0xFFFFFFFF,
                    0) +
        recordBytes(QByteArray("\0\0\0\0\0\0\0\0", 8), 0, 0, 0, 0, 0, 0) +
        recordBytes("\x80" "2024031", bits(-3), bits(1e30f), bits(-1e-30f), bits(7), 0x80000000,
                    bits(1)) +
        recordBytes("        ", bits(9.99f), bits(10), bits(9), bits(9.5f), 1, 0);
    QTemporaryDir dir;
    const QString path = dir.path() + "/ZQX.WDT";
    writeBytes(path, file);

    const std::vector<PriceRecord> full = readAllRecords<PriceRecord>(path);
    const std::vector<PriceDay> lean = readAllPriceDays(path);
    ASSERT_EQ(full.size(), 5u);
    ASSERT_EQ(lean.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        expectSameDay(lean[i], full[i], int(i) + 1);
        // The lean date's value must match platform::Val applied to the full record's date text,
        // also for dates that are not digits.
        EXPECT_EQ(lean[i].TradeDate.value(), platform::Val(full[i].TradeDate)) << i;
        EXPECT_EQ(lean[i].TradeDate, full[i].TradeDate) << i;
    }
    EXPECT_EQ(testutil::readBytes(path), file); // reading changes nothing
}

TEST(PriceDays, ARecordPastTheEndReadsAsZeroBytes)
{
    const QByteArray whole = recordBytes("20240102", bits(1), bits(2), bits(0.5f), bits(1.5f),
                                         1000, 0);
    // A part record after the whole one: its date and open only.
    const QByteArray part = recordBytes("20240103", bits(4), 0, 0, 0, 0, 0).left(12);
    QTemporaryDir dir;
    const QString path = dir.path() + "/ZQX.WDT";
    writeBytes(path, whole + part);

    // count() covers whole records only, while byteCount() includes the 12 extra bytes.
    const PriceDays days(PriceFile::open(path, platform::RecordFile::Existing));
    EXPECT_EQ(days.count(), 1);
    EXPECT_EQ(days.byteCount(), PriceRecord::Size + 12);
    EXPECT_EQ(days.all().size(), 1u);

    // day(2) reads the part record: the bytes present give its date and open, and the missing ones
    // read as zero.
    const PriceDay second = days.day(2);
    EXPECT_EQ(second.TradeDate, "20240103");
    EXPECT_EQ(second.Open, 4.0f);
    EXPECT_EQ(second.High, 0.0f);
    EXPECT_EQ(second.Volume, 0);
    // day(3) lies wholly past the end and reads as an eight-NUL date whose value is 0.
    const PriceDay beyond = days.day(3);
    EXPECT_EQ(beyond.TradeDate.toString(), QString(8, QChar(0)));
    EXPECT_EQ(beyond.TradeDate.value(), 0.0);
    EXPECT_EQ(beyond.Close, 0.0f);
    // Day numbers start at 1; day(0) raises error 63.
    EXPECT_EQ(errorOf([&] { days.day(0); }), 63);

    // A missing file gives an empty list, not an error.
    EXPECT_TRUE(readAllPriceDays(dir.path() + "/MISSING.WDT").empty());
}

TEST(StoredDate, NumbersTextsAndComparisons)
{
    struct Case
    {
        const char* text;
        qint32 ymd;
    };
    // ymd() is -1 unless the text is exactly eight digits, while value() follows platform::Val
    // whatever the text.
    const Case cases[] = {
        {"20240315", 20240315}, {"19991231", 19991231}, {"2024 315", -1}, {" 2024031", -1},
        {"2024031x", -1},       {"        ", -1},       {"", -1},         {"202403", -1},
        {"-2024031", -1},       {"1e5     ", -1},
    };
    for (const Case& c : cases) {
        const StoredDate date{QString::fromLatin1(c.text)};
        EXPECT_EQ(date.ymd(), c.ymd) << c.text;
        EXPECT_EQ(date.value(), platform::Val(QString::fromLatin1(c.text))) << c.text;
        EXPECT_EQ(date.toString(), QString::fromLatin1(c.text));
        EXPECT_EQ(date, c.text);
        EXPECT_EQ(date, QString::fromLatin1(c.text));
        EXPECT_EQ(date.isEmpty(), c.text[0] == '\0');
    }
    EXPECT_TRUE(StoredDate().isEmpty());
    EXPECT_EQ(StoredDate().toString(), QString());
    // Comparison takes the whole text, so a seven-character prefix is not equal.
    EXPECT_FALSE(StoredDate("20240315") == "2024031");
    EXPECT_FALSE(StoredDate("2024031") == StoredDate("20240315"));
    // Bytes beyond ASCII come back through the code page.
    const StoredDate euro = StoredDate::fromBytes("\x80" "1234567");
    EXPECT_EQ(euro.toString(), QStringLiteral("€1234567"));
    EXPECT_EQ(StoredDate(QStringLiteral("€1234567")), euro);
}
