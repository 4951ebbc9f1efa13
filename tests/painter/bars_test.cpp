/*
 * Tests how the painter turns a security's price file into chart bars. MakeWeeklyMonthly builds
 * daily, weekly or monthly ChartBar series in the program-wide painterState, ChooseFirstRecord
 * picks the record where charting starts, and LoadBars opens a code's file in a folder and runs
 * both. The Bars fixture writes "BQM.WDT" into a temporary folder with the record writers, then
 * loadAll runs MakeWeeklyMonthly over every record. Because painterState and chartDefaults are
 * shared globals, each test starts and ends with them cleared, and cases within one test clear
 * painterState themselves.
 */
#include "painter/bars.h"

#include "data/records.h"
#include "frame/globals.h"
#include "platform/errors.h"
#include "platform/recordfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace painter;

namespace {

// One trading day as a test writes it; adjFactor defaults to 0, so only rows that give it carry an
// adjustment.
struct Day
{
    const char* date;
    float open, high, low, close;
    qint32 volume;
    float adjFactor = 0;
};

// Copies a Day into a price record field by field, the date read as Latin-1 text.
data::PriceRecord record(const Day& d)
{
    data::PriceRecord r;
    r.TradeDate = QString::fromLatin1(d.date);
    r.Open = d.open;
    r.High = d.high;
    r.Low = d.low;
    r.Close = d.close;
    r.Volume = d.volume;
    r.AdjFactor = d.adjFactor;
    return r;
}

class Bars : public ::testing::Test
{
protected:
    // folder gets a trailing slash so file names append directly; WeekFactor is 4.75, the value
    // the FirstRecordChoice cases fall back to when theirs is out of range.
    void SetUp() override
    {
        folder = tmp.path() + "/";
        painterState() = {};
        frame::chartDefaults() = {};
        frame::chartDefaults().WeekFactor = 4.75f;
    }
    // Clears the globals again so no later test sees this test's bars or defaults.
    void TearDown() override
    {
        painterState() = {};
        frame::chartDefaults() = {};
    }

    // Writes the price file of "BQM" through the record writers.
    void writeDays(const std::vector<Day>& days)
    {
        std::vector<data::PriceRecord> records;
        for (const Day& d : days) {
            records.push_back(record(d));
        }
        data::rewriteRecords(folder + "BQM.WDT", records);
    }

    // Loads every record of the file (no first-record choice) for `period`.
    PainterState& loadAll(const QString& period, qint16 recordType = 4, bool volumesOn = true)
    {
        // Existing opens only a file that is already there, so writeDays must run first.
        data::PriceFile file =
            data::PriceFile::open(folder + "BQM.WDT", platform::RecordFile::Existing);
        PainterState& s = painterState();
        // Starting at record 1 with the file's full count loads every record and bypasses
        // ChooseFirstRecord.
        s.FirstRec = 1;
        s.PriceRecCount = file.count();
        BarRequest request;
        request.Period = period;
        request.RecordType = recordType;
        request.VolumesOn = volumesOn;
        // Results go into the global state and the returned reference aliases it, so a later
        // loadAll overwrites whatever an earlier reference shows.
        MakeWeeklyMonthly(file, request, s);
        return s;
    }

    // The temporary folder and its files are removed with the fixture.
    QTemporaryDir tmp;
    QString folder;
};

// Monday 1 July 2024 to Friday 12 July 2024, two full weeks.
const std::vector<Day> twoWeeks = {
    {"20240701", 10.0f, 10.5f, 9.8f, 10.2f, 100},  {"20240702", 10.2f, 10.9f, 10.1f, 10.8f, 200},
    {"20240703", 10.8f, 11.0f, 10.4f, 10.5f, 300}, {"20240704", 10.5f, 10.6f, 9.5f, 9.9f, 400},
    {"20240705", 9.9f, 10.0f, 9.6f, 9.7f, 500},    {"20240708", 9.7f, 9.9f, 9.0f, 9.1f, 600},
    {"20240709", 9.1f, 9.5f, 9.05f, 9.4f, 700},    {"20240710", 9.4f, 9.8f, 9.3f, 9.8f, 800},
    {"20240711", 9.8f, 12.0f, 9.7f, 11.5f, 900},   {"20240712", 11.5f, 11.6f, 11.0f, 11.2f, 1000},
};

} // namespace

// Period "A" gives one bar per record, so ten days end at LastIdx 9; the average 550 is 5500 / 10,
// the high 12.0 is 11 July's and the low 9.0 is 8 July's.
TEST_F(Bars, DailyBarsCopyTheirRecords)
{
    writeDays(twoWeeks);
    const PainterState& s = loadAll("A");
    ASSERT_EQ(s.LastIdx, 9);
    for (int i = 0; i < 10; ++i) {
        const ChartBar& b = s.Bars[i];
        EXPECT_EQ(b.BarDate, QString::fromLatin1(twoWeeks[i].date));
        EXPECT_EQ(b.Open, twoWeeks[i].open);
        EXPECT_EQ(b.High, twoWeeks[i].high);
        EXPECT_EQ(b.Low, twoWeeks[i].low);
        EXPECT_EQ(b.Close, twoWeeks[i].close);
        EXPECT_EQ(b.Volume, twoWeeks[i].volume);
    }
    EXPECT_EQ(s.PriceHigh, 12.0f);
    EXPECT_EQ(s.PriceLow, 9.0f);
    EXPECT_TRUE(s.HasVolume);
    EXPECT_EQ(s.BarVolMin, 100);
    EXPECT_EQ(s.BarVolMax, 1000);
    EXPECT_EQ(s.BarVolAvg, 550);
    EXPECT_EQ(s.PriceRecTotal, 10);
    EXPECT_EQ(s.LoadRecNo, 10);
}

// Each row lacks a different price, checking how a bar is filled when fields are zero.
TEST_F(Bars, DailyRulesForMissingPrices)
{
    writeDays({
        {"20240701", 10, 11, 9, 10, 100, 0},
        {"20240702", 0, 0, 0, 12, 100, 0},       // no high: a flat bar at the close
        {"20240703", 0, 0, 0, 0, 100, 0},        // no close: continues the day before
        {"20240704", 12, 13, 0, 12.5f, 0, 1.5f}, // no low; carries an adjustment
    });
    const PainterState& s = loadAll("A");
    const ChartBar& flat = s.Bars[1];
    EXPECT_EQ(flat.Open, 12);
    EXPECT_EQ(flat.High, 12);
    EXPECT_EQ(flat.Low, 12);
    const ChartBar& filled = s.Bars[2];
    // The filled bar keeps its own date but takes 12, the close before, as open and close, and its
    // volume is 0 though the record holds 100.
    EXPECT_EQ(filled.BarDate, "20240703");
    EXPECT_EQ(filled.Open, 12);
    EXPECT_EQ(filled.Close, 12);
    EXPECT_EQ(filled.Volume, 0);
    // The fourth record carries the 1.5 adjustment, so its bar records record number 4 (counting
    // from 1).
    EXPECT_EQ(s.Bars[3].AdjRecNo, 4);
    EXPECT_EQ(s.Bars[3].Low, 0);
    // The zero low of 4 July does not pull PriceLow under 9.
    EXPECT_EQ(s.PriceHigh, 13);
    EXPECT_EQ(s.PriceLow, 9);
    // Equal volumes: the zone spans 1 to three times that volume.
    EXPECT_EQ(s.BarVolMin, 1);
    EXPECT_EQ(s.BarVolMax, 300);
    EXPECT_EQ(s.BarVolAvg, 300);
}

// The first week runs 1 to 5 July: open 10.0 from Monday, high 11.0 from Wednesday, low 9.5 from
// Thursday, close 9.7 from Friday, and volume 100 + 200 + 300 + 400 + 500 = 1500; the bar takes
// its week's last date.
TEST_F(Bars, WeeklyBarIsOneCalendarWeek)
{
    writeDays(twoWeeks);
    const PainterState& s = loadAll("W");
    ASSERT_EQ(s.LastIdx, 1);
    const ChartBar& first = s.Bars[0];
    EXPECT_EQ(first.BarDate, "20240705");
    EXPECT_EQ(first.Open, 10.0f);
    EXPECT_EQ(first.High, 11.0f);
    EXPECT_EQ(first.Low, 9.5f);
    EXPECT_EQ(first.Close, 9.7f);
    EXPECT_EQ(first.Volume, 1500);
    const ChartBar& second = s.Bars[1];
    EXPECT_EQ(second.BarDate, "20240712");
    EXPECT_EQ(second.Open, 9.7f);
    EXPECT_EQ(second.High, 12.0f);
    EXPECT_EQ(second.Low, 9.0f);
    EXPECT_EQ(second.Close, 11.2f);
    EXPECT_EQ(second.Volume, 4000);
    EXPECT_EQ(s.Bars.size(), 10u); // the series keeps its daily size
}

TEST_F(Bars, WeeksAreSplitByTheCalendarOnly)
{
    struct Case
    {
        const char* what;
        std::vector<Day> days;
        std::vector<const char*> barDates;
        std::vector<float> opens;
    };
    const std::vector<Case> cases = {
        {"a week of one Monday stands alone",
         {{"20240705", 1, 2, 1, 2, 10},
          {"20240708", 3, 3, 3, 3, 10},
          {"20240715", 4, 4, 4, 4, 10},
          {"20240716", 5, 5, 5, 5, 10}},
         {"20240705", "20240708", "20240716"},
         {1, 3, 4}},
        {"a gap with rising weekdays never joins two weeks",
         {{"20240701", 1, 1, 1, 1, 10}, {"20240717", 2, 2, 2, 2, 10}},
         {"20240701", "20240717"},
         {1, 2}},
        {"a week across a month end is one bar",
         {{"20240129", 1, 1, 1, 1, 10},
          {"20240131", 2, 2, 2, 2, 10},
          {"20240201", 3, 3, 3, 3, 10},
          {"20240202", 4, 4, 4, 4, 10}},
         {"20240202"},
         {1}},
        {"a Sunday ends its week and does not restart the open",
         {{"20240701", 0, 5, 5, 5, 10},
          {"20240702", 6, 6, 6, 6, 10},
          {"20240707", 7, 7, 7, 7, 10},
          {"20240708", 8, 8, 8, 8, 10}},
         {"20240707", "20240708"},
         {6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture clears state only per test, so each case clears it to keep the last case's
        // bars out.
        painterState() = {};
        writeDays(c.days);
        const PainterState& s = loadAll("W");
        ASSERT_EQ(s.LastIdx + 1, int(c.barDates.size()));
        for (std::size_t i = 0; i < c.barDates.size(); ++i) {
            EXPECT_EQ(s.Bars[i].BarDate, QString::fromLatin1(c.barDates[i]));
            EXPECT_EQ(s.Bars[i].Open, c.opens[i]);
        }
    }
}

// Monthly volumes are divided by 100 per day before summing: June 150 / 100 + 299 / 100 = 1 + 2 =
// 3, July 1000 / 100 + 99 / 100 = 10 + 0 = 10, August 250 / 100 = 2.
TEST_F(Bars, MonthlyVolumesAreHundreds)
{
    writeDays({
        {"20240628", 1, 2, 1, 2, 150},
        {"20240628", 2, 3, 2, 3, 299},
        {"20240701", 3, 4, 3, 4, 1000},
        {"20240731", 4, 6, 2, 5, 99},
        {"20240801", 5, 5, 5, 5, 250},
    });
    const PainterState& s = loadAll("M");
    ASSERT_EQ(s.LastIdx, 2);
    EXPECT_EQ(s.Bars[0].BarDate, "20240628");
    EXPECT_EQ(s.Bars[0].Volume, 3); // 1 + 2: each day divided first
    EXPECT_EQ(s.Bars[1].BarDate, "20240731");
    EXPECT_EQ(s.Bars[1].Open, 3);
    EXPECT_EQ(s.Bars[1].High, 6);
    EXPECT_EQ(s.Bars[1].Low, 2);
    EXPECT_EQ(s.Bars[1].Close, 5);
    EXPECT_EQ(s.Bars[1].Volume, 10);
    EXPECT_EQ(s.Bars[2].Volume, 2);
}

TEST_F(Bars, PeriodsWithoutALastPrice)
{
    // Advance/decline series: flat bars at the last total, dated with the next period's first
    // day; the last bar with its own last day.
    writeDays({
        {"20240628", 0, 0, 0, -50, 0},
        {"20240701", 0, 0, 0, 120, 0},
        {"20240731", 0, 0, 0, 80, 0},
        {"20240801", 0, 0, 0, 95, 0},
    });
    // Record type 3 is passed; its negative totals stay as they are, so PriceLow is -50, and with
    // every volume 0 HasVolume is false.
    const PainterState& ad = loadAll("M", 3);
    ASSERT_EQ(ad.LastIdx, 2);
    EXPECT_EQ(ad.Bars[0].BarDate, "20240701");
    EXPECT_EQ(ad.Bars[0].High, -50);
    EXPECT_EQ(ad.Bars[0].Low, -50);
    EXPECT_EQ(ad.Bars[1].BarDate, "20240801");
    EXPECT_EQ(ad.Bars[1].Close, 80);
    EXPECT_EQ(ad.Bars[2].BarDate, "20240801");
    EXPECT_EQ(ad.Bars[2].Close, 95);
    EXPECT_EQ(ad.PriceHigh, 95);
    EXPECT_EQ(ad.PriceLow, -50);
    EXPECT_FALSE(ad.HasVolume);

    // A week whose last day has no close: dated with the next week's first day, closing at the
    // last close there was.
    painterState() = {};
    writeDays({
        {"20240701", 10, 11, 9, 10.5f, 10},
        {"20240705", 0, 0, 0, 0, 10},
        {"20240708", 12, 12, 12, 12, 10},
    });
    const PainterState& weekly = loadAll("W");
    ASSERT_EQ(weekly.LastIdx, 1);
    EXPECT_EQ(weekly.Bars[0].BarDate, "20240708");
    // 5 July closes at 0, so the week closes at 10.5 from 1 July, and its high and low come only
    // from 1 July.
    EXPECT_EQ(weekly.Bars[0].Close, 10.5f);
    EXPECT_EQ(weekly.Bars[0].Open, 10);
    EXPECT_EQ(weekly.Bars[0].High, 11);
    EXPECT_EQ(weekly.Bars[0].Low, 9);
}

TEST_F(Bars, VolumeStatistics)
{
    writeDays({
        {"20240701", 1, 1, 1, 1, 0},
        {"20240702", 1, 1, 1, 1, 0},
    });
    // Two days of zero volume give no volume zone.
    EXPECT_FALSE(loadAll("A").HasVolume);
    writeDays(twoWeeks);
    // With volumes off the file's volumes are ignored: no volume and a maximum of 0.
    const PainterState& off = loadAll("W", 4, false);
    EXPECT_FALSE(off.HasVolume);
    EXPECT_EQ(off.BarVolMax, 0);
    const PainterState& weekly = loadAll("W");
    // Weekly sums 1500 and 4000 average 2750.
    EXPECT_EQ(weekly.BarVolMin, 1500);
    EXPECT_EQ(weekly.BarVolMax, 4000);
    EXPECT_EQ(weekly.BarVolAvg, 2750);
}

TEST_F(Bars, LargeVolumesAndPricesAreKept)
{
    // Five days near 450 million: the week's sum passes the 32-bit range and is held at its top.
    std::vector<Day> days;
    for (const char* date : {"20240701", "20240702", "20240703", "20240704", "20240705"}) {
        days.push_back({date, 150000, 160000, 140000, 155000, 450000000});
    }
    // 5 × 450,000,000 = 2,250,000,000 exceeds 2,147,483,647, so the first week is held at the top;
    // the one-day second week is kept whole.
    days.push_back({"20240708", 150000, 150500, 149500, 150000, 450000000});
    writeDays(days);
    const PainterState& s = loadAll("W");
    EXPECT_EQ(s.Bars[0].Volume, std::numeric_limits<qint32>::max());
    EXPECT_EQ(s.Bars[1].Volume, 450000000);
    // Prices beyond 100,000: the extremes are the series' own.
    EXPECT_EQ(s.PriceLow, 140000);
    EXPECT_EQ(s.PriceHigh, 160000);
}

TEST_F(Bars, WeeklyDateThatIsNoDateNamesItsRecord)
{
    // "20240231" names no calendar day; the weekly split throws error 13 and LoadRecNo stays at 2,
    // the record that failed.
    writeDays({{"20240701", 1, 1, 1, 1, 1}, {"20240231", 1, 1, 1, 1, 1}});
    try {
        loadAll("W");
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(painterState().LoadRecNo, 2);
}

TEST_F(Bars, UnknownPeriodLeavesTheSeriesEmpty)
{
    writeDays(twoWeeks);
    // Period "Q" builds no bars, yet LastIdx still follows the record count.
    const PainterState& s = loadAll("Q");
    EXPECT_EQ(s.LastIdx, 9);
    EXPECT_TRUE(s.Bars[0].BarDate.isEmpty());
}

TEST_F(Bars, FirstRecordChoice)
{
    writeDays(twoWeeks); // the file is read only under a date limit
    data::PriceFile file =
        data::PriceFile::open(folder + "BQM.WDT", platform::RecordFile::Existing);
    struct Case
    {
        const char* chartType;
        const char* period;
        float weekFactor;
        qint16 barRoom;
        qint16 spacing;
        qint32 count;
        qint32 firstRec;
    };
    // The daily and weekly cases fit the bar room divided by spacing: 400 / 2 = 200 bars, so "B"
    // daily gives 1000 - 200 = 800, factor 5 gives 5000 - 1000 = 4000, factor 4 gives 5000 - 800 =
    // 4200, and 6 falls back to 4.75 for 5000 - 950 = 4050.
    const Case cases[] = {
        {"P", "A", 4.75f, 400, 2, 30000, 5000},
        {"p", "A", 4.75f, 400, 2, 20000, 1},
        {"B", "A", 4.75f, 400, 2, 1000, 800},
        {"B", "w", 5.0f, 400, 2, 5000, 4000},
        {"B", "W", 4.0f, 400, 2, 5000, 4200},
        {"B", "W", 6.0f, 400, 2, 5000, 4050}, // outside 4 to 5.25: 4.75
        {"C", "M", 4.75f, 400, 2, 5000, 1000},
        {"L", "M", 4.75f, 2100, 1, 30000, 1}, // 42,000 days wanted: no overflow
        {"B", "A", 4.75f, 400, 3, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chartType) + c.period + " " + std::to_string(c.count));
        frame::chartDefaults().WeekFactor = c.weekFactor;
        PainterState s;
        s.PriceRecCount = c.count;
        BarRequest request;
        request.ChartType = c.chartType;
        request.Period = c.period;
        request.BarRoom = c.barRoom;
        request.BarSpacing = c.spacing;
        ChooseFirstRecord(file, request, s);
        EXPECT_EQ(s.FirstRec, c.firstRec);
        // Without a date limit the record count is left as it was.
        EXPECT_EQ(s.PriceRecCount, c.count);
    }
}

TEST_F(Bars, DateLimitEndsTheChart)
{
    writeDays(twoWeeks);
    data::PriceFile file =
        data::PriceFile::open(folder + "BQM.WDT", platform::RecordFile::Existing);
    struct Case
    {
        const char* limit;
        qint32 count;
        qint32 firstRec;
    };
    // The limit cuts the count to the records up to that date, and 6 room at spacing 2 leaves 3
    // bars: 6 - 3 = 3 and 10 - 3 = 7, while 3 - 3 gives no record and becomes 1.
    const Case cases[] = {
        {"20240703", 3, 1},  // a trading day
        {"20240706", 6, 3},  // a Saturday: the Monday after
        {"20241231", 10, 7}, // after the last record: the whole file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        PainterState s;
        s.PriceRecCount = 10;
        BarRequest request;
        request.ChartType = "B";
        request.Period = "A";
        request.BarRoom = 6;
        request.BarSpacing = 2;
        // The file is only read for the date search when FinDateOn is set.
        request.FinDateOn = true;
        request.LimitDateYmd = c.limit;
        ChooseFirstRecord(file, request, s);
        EXPECT_EQ(s.PriceRecCount, c.count);
        EXPECT_EQ(s.FirstRec, c.firstRec);
    }
}

TEST_F(Bars, LoadBarsFromTheDataFolder)
{
    writeDays(twoWeeks);
    BarRequest request;
    request.ChartType = "B";
    request.Period = "A";
    request.BarRoom = 8;
    request.BarSpacing = 2;
    // The padded code still finds BQM.WDT; room 8 at spacing 2 is 4 bars, so charting starts at
    // record 10 - 4 = 6, 8 July, giving five bars, LastIdx 4.
    ASSERT_EQ(LoadBars(folder, "BQM   ", request), LoadOutcome::Loaded);
    const PainterState& s = painterState();
    EXPECT_EQ(s.FirstRec, 6);
    EXPECT_EQ(s.LastIdx, 4);
    EXPECT_EQ(s.Bars[0].BarDate, "20240708");
}

TEST_F(Bars, MissingOrEmptyPriceFilesHaveNoData)
{
    BarRequest request;
    request.ChartType = "B";
    request.Period = "A";
    request.BarRoom = 100;
    // Missing: nothing is created, whatever the code.
    for (const char* code : {"NEW", "../NEW", ".", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(openPriceFile(folder, code).has_value());
        EXPECT_EQ(LoadBars(folder, code, request), LoadOutcome::NoData);
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Checks that "../NEW" did not create a file beside the data folder.
    EXPECT_FALSE(QFile::exists(tmp.path() + "/NEW.WDT"));
    // Empty.
    data::emptyFile(folder + "EMPTY.WDT");
    EXPECT_EQ(LoadBars(folder, "EMPTY", request), LoadOutcome::NoData);
}

TEST_F(Bars, RecordCountsOfTheFile)
{
    writeDays(twoWeeks);
    // A part record at the end counts in the total when it is more than half a record.
    QFile f(folder + "BQM.WDT");
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(30, ' '));
    f.close();
    // The 30 extra bytes make the total 11, yet the count used for loading stays 10, so LastIdx is
    // 9.
    EXPECT_EQ(loadAll("A").PriceRecTotal, 11);
    EXPECT_EQ(painterState().LastIdx, 9);

    // A file too long for the program is refused before anything is read, naming the file.
    platform::RecordFile big = platform::RecordFile::open(
        folder + "BIG.WDT", data::PriceRecord::Size, platform::RecordFile::CreateIfMissing);
    // Writing record MaxRecords + 1 stretches the file past the limit LoadBars accepts.
    big.put(data::MaxRecords + 1, record({"20240701", 1, 1, 1, 1, 1}).encode());
    big.close();
    BarRequest request;
    request.ChartType = "B";
    request.Period = "A";
    request.BarRoom = 100;
    try {
        LoadBars(folder, "BIG", request);
        FAIL() << "no error";
    } catch (const data::TooManyRecords& e) {
        // The refusal's description names the file so the user knows which one is too long.
        EXPECT_TRUE(e.description().contains("BIG.WDT"));
    }
}
