/*
 * Tests for writeSampleData, which fills a folder with Names.dat, two chart list files and one
 * .WDT price file per security. The fixture writes the full default sample once per test in SetUp,
 * and tests that need other options write into their own QTemporaryDir. Each test reads the files
 * back with readAllRecords and checks one thing: repeatable bytes, whole records, name fields,
 * weekday dates, price rules by record type, chart list links, or refused options. The helpers
 * turn thrown errors into numbers and check floats against price steps.
 */
#include "data/records.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "support/testutil.h"
#include "tools/sampledata.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Returns the number of a platform::RuntimeError thrown by step, or 0 if step returns normally.
// Any other exception type passes through and fails the test.
int errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Every file of a folder by name, with its bytes.
std::map<QString, QByteArray> folderBytes(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        files[name] = testutil::readBytes(folder + "/" + name);
    }
    return files;
}

// Names.dat order matters here, because chart list entries refer to names by 1-based position in
// this vector.
std::vector<NameRecord> namesIn(const QString& folder)
{
    return readAllRecords<NameRecord>(folder + "/Names.dat");
}

// The file name uses the trimmed code, so a padded code "ACM   " reads "ACM.WDT".
std::vector<PriceRecord> pricesOf(const QString& folder, const NameRecord& name)
{
    return readAllRecords<PriceRecord>(folder + "/" + name.Code.trimmed() + ".WDT");
}

// Splits yyyymmdd text without checking it, so "20240628" becomes DateSerial(2024, 6, 28). The
// round-trip check in the date test catches text that is not a real date.
double dateOf(const QString& text)
{
    return platform::DateSerial(text.left(4).toInt(), text.mid(4, 2).toInt(),
                                text.mid(6, 2).toInt());
}

bool inSteps(float value, double step)
{
    const double units = double(value) / step;
    return float(std::round(units) * step) == value;
}

class SampleData : public ::testing::Test
{
protected:
    // If the temporary folder cannot be made, the assertion stops the test before anything is
    // written.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        writeSampleData(folder);
    }

    QTemporaryDir dir;
    QString folder;
};

TEST_F(SampleData, TwoRunsGiveTheSameBytes)
{
    // Comparing the name-to-bytes maps of two separate runs catches any output that varies between
    // runs.
    QTemporaryDir other;
    writeSampleData(other.path());
    const auto first = folderBytes(folder);
    EXPECT_EQ(first, folderBytes(other.path()));
    // Names.dat, two chart lists and a price file per security.
    EXPECT_EQ(first.size(), std::size_t(3 + sampleSecurityCodes().size()));
}

TEST_F(SampleData, ChosenCodesKeepTheirSeriesAndTheSampleOrder)
{
    QTemporaryDir other;
    SampleOptions options;
    // The lowercase and padded codes must still match, and the output follows sample order (ACM
    // before XSM), not the order given.
    options.codes = {"xsm", " ACM "};
    writeSampleData(other.path(), options);

    const auto names = namesIn(other.path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].Code.trimmed(), "ACM");
    EXPECT_EQ(names[1].Code.trimmed(), "XSM");
    const auto all = folderBytes(folder);
    const auto some = folderBytes(other.path());
    // The five files are Names.dat, both chart lists and the two price files. The price bytes
    // equal the full run's, so a series does not depend on which other securities are written.
    EXPECT_EQ(some.size(), 5u);
    EXPECT_EQ(some.at("ACM.WDT"), all.at("ACM.WDT"));
    EXPECT_EQ(some.at("XSM.WDT"), all.at("XSM.WDT"));
    EXPECT_EQ(readAllRecords<ChartListRecord>(other.path() + "/SubListA.Dat").size(), 1u);
    const auto market = readAllRecords<ChartListRecord>(other.path() + "/SubListB.Dat");
    ASSERT_EQ(market.size(), 1u);
    // XSM is the second name in the reduced Names.dat, so the market list points at record 2.
    EXPECT_EQ(market[0].NameRecNo, 2);
}

TEST_F(SampleData, EveryFileHoldsWholeRecords)
{
    for (const auto& [name, bytes] : folderBytes(folder)) {
        // The record size is chosen from the file name. An unknown file gets 0 and fails the next
        // assertion.
        const int size = name.endsWith(".WDT")        ? PriceRecord::Size
                         : name.startsWith("SubList") ? ChartListRecord::Size
                         : name == "Names.dat"        ? NameRecord::Size
                                                      : 0;
        ASSERT_NE(size, 0) << name.toStdString();
        EXPECT_GT(bytes.size(), 0) << name.toStdString();
        EXPECT_EQ(bytes.size() % size, 0) << name.toStdString();
    }
}

TEST_F(SampleData, NameRecordsDescribeEveryRecordType)
{
    const auto names = namesIn(folder);
    ASSERT_EQ(int(names.size()), sampleSecurityCodes().size());
    std::set<int> types;
    std::set<QString> codes;
    for (const NameRecord& n : names) {
        SCOPED_TRACE(n.Code.toStdString());
        EXPECT_EQ(n.Mark, 0);
        EXPECT_FALSE(n.Name.trimmed().isEmpty());
        // This is an exact float comparison, so the stored value must be exactly 0.05f.
        EXPECT_EQ(n.Reserved, 0.05f);
        EXPECT_EQ(n.BandAbove, 0);
        EXPECT_EQ(n.BandBelow, 0);
        EXPECT_EQ(n.Band3, 0);
        EXPECT_EQ(n.Band4, 0);
        EXPECT_GE(n.Category, 0);
        EXPECT_LE(n.Category, 99);
        EXPECT_EQ(n.Id.trimmed().size(), 1);
        EXPECT_EQ(n.IndustryClass, "000");
        EXPECT_EQ(n.GicsCode, "0000");
        EXPECT_TRUE(codes.insert(n.Code.trimmed()).second);
        types.insert(n.RecordType);
    }
    // Every record type from 1 to 5 appears at least once and no others do. Together with the
    // unique-code check, this covers each kind of series.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5}));
    // The code is stored padded to six characters.
    EXPECT_EQ(names[0].Code, "ACM   ");
    EXPECT_EQ(names[0].Name.trimmed(), "ACME MINING LTD");
}

// The cases end on a weekday, on a Sunday (the series ends on the Friday before), and on a Monday
// that is itself the last trade date.
TEST(SampleDataDates, WeekdaysAscendingUpToTheEndDate)
{
    struct Case
    {
        int years;
        double end;
        const char* last;
    };
    const Case cases[] = {
        {5, SampleOptions::defaultSampleEndDate(), "20240628"},
        {1, platform::DateSerial(2024, 6, 30), "20240628"}, // a Sunday ends on the Friday
        {2, platform::DateSerial(2021, 3, 1), "20210301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        QTemporaryDir dir;
        SampleOptions options;
        options.years = c.years;
        options.endDate = c.end;
        writeSampleData(dir.path(), options);
        // The first date must fall strictly after the point years*12 months before the end date.
        const double floor = platform::DateAdd("m", -12.0 * c.years, c.end);
        for (const NameRecord& n : namesIn(dir.path())) {
            const auto prices = pricesOf(dir.path(), n);
            ASSERT_FALSE(prices.empty());
            EXPECT_EQ(prices.back().TradeDate, c.last);
            EXPECT_GT(dateOf(prices.front().TradeDate), floor);
            // About 261 weekdays a year.
            EXPECT_NEAR(double(prices.size()), 261.0 * c.years, 2.0 * c.years);
            double previous = 0;
            for (const PriceRecord& p : prices) {
                const double d = dateOf(p.TradeDate);
                // Formatting the parsed date back must reproduce the stored text exactly.
                ASSERT_EQ(platform::formatDate(d, "yyyymmdd"), p.TradeDate);
                const int weekday = platform::Weekday(d);
                ASSERT_TRUE(weekday >= 2 && weekday <= 6) << p.TradeDate.toString().toStdString();
                // Because previous starts at 0, this check rejects repeated dates and dates out of
                // order.
                ASSERT_GT(d, previous) << p.TradeDate.toString().toStdString();
                previous = d;
            }
        }
    }
}

TEST_F(SampleData, PricesFollowTheirRecordType)
{
    for (const NameRecord& n : namesIn(folder)) {
        SCOPED_TRACE(n.Code.toStdString());
        const auto prices = pricesOf(folder, n);
        float total = 0;
        for (const PriceRecord& p : prices) {
            SCOPED_TRACE(p.TradeDate.toString().toStdString());
            EXPECT_EQ(p.AdjFactor, 0.0f);
            EXPECT_TRUE(p.AdjDesc.trimmed().isEmpty());
            // For type 3, High is the day's rises and Low is its falls, both whole numbers, and
            // Close is the running total. For example, 5 and 3 followed by 2 and 4 gives closes 2
            // and then 0.
            if (n.RecordType == 3) {
                // Rises, falls and their running total; no open.
                EXPECT_EQ(p.Open, 0.0f);
                EXPECT_GE(p.High, 0.0f);
                EXPECT_GE(p.Low, 0.0f);
                EXPECT_TRUE(inSteps(p.High, 1) && inSteps(p.Low, 1));
                total += p.High - p.Low;
                ASSERT_EQ(p.Close, total);
                EXPECT_GT(p.Volume, 0);
                continue;
            }
            EXPECT_GT(p.Low, 0.0f);
            ASSERT_LE(p.Low, p.Open);
            ASSERT_LE(p.Low, p.Close);
            ASSERT_GE(p.High, p.Open);
            ASSERT_GE(p.High, p.Close);
            // Type 5 prices are whole units, and every other type is in cents.
            const double step = n.RecordType == 5 ? 1.0 : 0.01;
            for (float v : {p.Open, p.High, p.Low, p.Close}) {
                ASSERT_TRUE(inSteps(v, step)) << v;
            }
            // A type 2 bar is flat, with Open, High and Low all equal to Close, and it has no
            // volume.
            if (n.RecordType == 2) {
                EXPECT_EQ(p.Volume, 0);
                EXPECT_TRUE(p.Open == p.Close && p.High == p.Close && p.Low == p.Close);
            } else {
                EXPECT_GT(p.Volume, 0);
            }
        }
        // Types 3 and 2 are left out of the check for more than ten distinct closes.
        if (n.RecordType != 3 && n.RecordType != 2) {
            // A walk, not a flat line.
            std::set<float> closes;
            for (const PriceRecord& p : prices) {
                closes.insert(p.Close);
            }
            EXPECT_GT(closes.size(), 10u);
        }
    }
}

TEST_F(SampleData, ChartListsPointAtTheirNameRecords)
{
    const auto names = namesIn(folder);
    std::set<QString> listed;
    for (const char letter : {SampleShareListLetter, SampleMarketListLetter}) {
        const auto list =
            readAllRecords<ChartListRecord>(folder + "/" + chartListFileName(QChar(letter)));
        ASSERT_FALSE(list.empty()) << letter;
        int previous = 0;
        for (const ChartListRecord& entry : list) {
            ASSERT_GE(entry.NameRecNo, 1);
            ASSERT_LE(entry.NameRecNo, int(names.size()));
            const NameRecord& n = names[std::size_t(entry.NameRecNo - 1)];
            // The codes are compared with their padding, so each entry must hold the stored code
            // exactly.
            EXPECT_EQ(entry.Code, n.Code);
            // A name goes to the share list exactly when its Id is "S", and to the market list
            // otherwise.
            EXPECT_EQ(n.Id == "S", letter == SampleShareListLetter) << entry.Code.toStdString();
            EXPECT_GT(entry.NameRecNo, previous);
            previous = entry.NameRecNo;
            listed.insert(entry.Code.trimmed());
        }
    }
    // Every name appears in at least one of the two lists.
    EXPECT_EQ(int(listed.size()), int(names.size()));
}

TEST(SampleDataErrors, RefusedOptionsWriteNothing)
{
    struct Case
    {
        int years;
        QStringList codes;
    };
    // These cases cover years of 0 and 101, a code list that includes BQM, and an empty code. Each
    // must fail with error 5 and leave the folder empty, so the options are checked before any
    // file is written.
    const Case cases[] = {{0, {}}, {101, {}}, {5, {"ACM", "BQM"}}, {5, {""}}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        SampleOptions options;
        options.years = c.years;
        options.codes = c.codes;
        EXPECT_EQ(errorOf([&] { writeSampleData(dir.path(), options); }), 5)
            << c.years << " " << c.codes.join(",").toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    QTemporaryDir dir;
    // Writing into a folder that does not exist fails with error 76.
    EXPECT_EQ(errorOf([&] { writeSampleData(dir.path() + "/missing"); }), 76);
}

} // namespace
