#include "maintfixture.h"

#include "maint/datacheck.h"
#include "maint/filejobs.h"

using namespace mainttest;
using data::PriceRecord;
using maint::PriceFileCheck;

namespace {

// A record of the check's tables: open, high, low, close, volume.
PriceRecord rec(float o, float h, float l, float c, qint32 v)
{
    PriceRecord r = day("20240102", 1, v);
    r.Open = o;
    r.High = h;
    r.Low = l;
    r.Close = c;
    return r;
}

// `quiet` records without volume at one close after `busy` traded ones.
std::vector<PriceRecord> quietTail(int busy, int quiet, int unchangedFrom)
{
    std::vector<PriceRecord> records;
    for (int i = 0; i < busy; ++i) {
        records.push_back(rec(2, 2, 2, 2, 100));
    }
    for (int i = 0; i < quiet; ++i) {
        // The close moves until `unchangedFrom` quiet days before the end.
        const float close = quiet - i > unchangedFrom ? 1.0f + 0.01f * float(i) : 5.0f;
        records.push_back(rec(close, close, close, close, 0));
    }
    return records;
}

} // namespace

TEST(DataCheckSelection, CodeLengthAndRecordTypeDecide)
{
    struct Case
    {
        const char* code;
        qint16 type;
        qint16 stocks;
        qint16 warrants;
        bool checked;
    };
    const Case cases[] = {
        {"ZQT", 4, -1, 0, true},     {"ZQTWBA", 4, -1, 0, false}, {"ZQT", 4, 0, -1, false},
        {"ZQTWBA", 4, 0, -1, true},  {"ZQT", 1, -1, -1, true},    {"ZQTWBA", 2, -1, -1, true},
        {"ZQT", 3, -1, -1, false},   {"ZQTWBA", 3, 0, -1, false}, {"ZQT", 5, 0, 0, false},
        {"ZQTWB ", 4, -1, 0, true},
    };
    for (const Case& c : cases) {
        maint::DataCheckOptions options{60, c.stocks, c.warrants};
        EXPECT_EQ(maint::isCheckedSecurity(security(c.code, c.type), options), c.checked)
            << c.code << " " << c.type << " " << c.stocks << c.warrants;
    }
}

TEST(DataCheckRepair, ZeroPricesTakeThePreviousClose)
{
    // The first two closes are 0: both records take the third record's close.
    std::vector<PriceRecord> records = {rec(0, 0, 0, 0, 10), rec(0, 3, 0, 0, 10),
                                        rec(2.4f, 2.6f, 2.3f, 2.5f, 10), rec(0, 0, 0, 0, 10)};
    PriceFileCheck check = maint::checkPriceRecords(records, 60);
    EXPECT_TRUE(check.repaired);
    EXPECT_EQ(check.outcome, PriceFileCheck::Passed);
    EXPECT_EQ(records[0].Open, 2.5f);
    EXPECT_EQ(records[0].Close, 2.5f);
    EXPECT_EQ(records[1].High, 3.0f);
    EXPECT_EQ(records[1].Low, 2.5f);
    EXPECT_EQ(records[3].Open, 2.5f);
    EXPECT_EQ(records[3].Close, 2.5f);

    // A close-only series: open, high and low stored as 0 take the previous close, except on the
    // first record, whose fill value is 0.
    records = {rec(0, 0, 0, 1.1f, 10), rec(0, 0, 0, 1.2f, 10)};
    check = maint::checkPriceRecords(records, 60);
    EXPECT_TRUE(check.repaired);
    EXPECT_EQ(records[0].Open, 0.0f);
    EXPECT_EQ(records[1].Open, 1.1f);
    EXPECT_EQ(records[1].Low, 1.1f);
    EXPECT_EQ(records[1].Close, 1.2f);

    // Nothing to fill on the first record alone is no repair.
    records = {rec(0, 0, 0, 1.1f, 10)};
    EXPECT_FALSE(maint::checkPriceRecords(records, 60).repaired);
}

TEST(DataCheckRepair, AFileWithoutAnyCloseIsReportedAndLeftAlone)
{
    for (const std::vector<PriceRecord>& original :
         {std::vector<PriceRecord>{rec(1, 1, 1, 0, 5)},
          std::vector<PriceRecord>{rec(1, 1, 1, 0, 5), rec(0, 0, 0, 0, 0)}}) {
        std::vector<PriceRecord> records = original;
        const PriceFileCheck check = maint::checkPriceRecords(records, 60);
        EXPECT_EQ(check.outcome, PriceFileCheck::NoPriceData);
        EXPECT_FALSE(check.repaired);
        EXPECT_EQ(bytesOf(records), bytesOf(original));
    }
}

TEST(DataCheckStopped, TheQuietRunsAtTheEndDecide)
{
    struct Case
    {
        int busy;
        int quiet;
        int unchanged; // quiet days at the end with one close
        int days;
        bool reported;
        int run;
    };
    const Case cases[] = {
        {5, 40, 36, 30, true, 40},  // the unchanged run is 35 (the first of them changed)
        {5, 40, 36, 36, false, 40}, // 35 unchanged days do not reach 36
        {0, 31, 31, 30, true, 31},  // every record quiet: the first never counts as unchanged
        {0, 30, 30, 30, false, 30},
        {5, 0, 0, 1, false, 0}, // the last record has volume
    };
    for (const Case& c : cases) {
        std::vector<PriceRecord> records = quietTail(c.busy, c.quiet, c.unchanged);
        const PriceFileCheck check = maint::checkPriceRecords(records, c.days);
        EXPECT_EQ(check.outcome == PriceFileCheck::StoppedTrading, c.reported)
            << c.busy << " " << c.quiet << " " << c.days;
        EXPECT_EQ(check.zeroVolumeRun, c.run) << c.busy << " " << c.quiet;
    }
    // A long quiet spell earlier in the file does not count once trading resumed.
    std::vector<PriceRecord> records = quietTail(0, 50, 50);
    records.push_back(rec(5, 5, 5, 5, 100));
    EXPECT_EQ(maint::checkPriceRecords(records, 10).outcome, PriceFileCheck::Passed);
}

class DataCheckRun : public MaintTest
{
protected:
    // Four securities: a repair, a stopped one, one without closes, an advance/decline series
    // with zero prices that is never checked; a warrant without a price file.
    void folder()
    {
        writeNames({security("ZQA"), security("ZQBWTA"), security("ZQC", 1), security("ZQX", 3),
                    security("ZQD")});
        writePrices("ZQA.WDT", {day("20240102", 1.5f, 10), day("20240103", 0, 10, 0, 0, 0),
                                day("20240104", 1.7f, 10)});
        writePrices("ZQC.WDT", {day("20240102", 0, 0, 1, 1, 1), day("20240103", 0, 0)});
        writePrices("ZQX.WDT", {day("20240102", 0, 0, 0, 0, 0), day("20240103", 0, 0, 0, 0, 0)});
        writePrices("ZQD.WDT", quietTail(2, 12, 12));
    }
    QStringList run(maint::DataCheckOptions options, bool* reported = nullptr)
    {
        QStringList lines;
        maint::DataCheckProgress progress;
        progress.onLine = [&](const QString& line) { lines.append(line); };
        progress.onChecking = [&](const QString& p) { checked.append(p); };
        const maint::DataCheckResult result = maint::runDataCheck(dataDir(), options, progress);
        if (reported) {
            *reported = result.reported;
        }
        return lines;
    }
    QString zList() const { return path("SubListZ.Dat"); }
    QStringList checked;
};

TEST_F(DataCheckRun, RepairsReportsAndListsTheReportedSecurities)
{
    folder();
    const QByteArray advanceDecline = bytes("ZQX.WDT");
    bool reported = false;
    const QStringList lines = run({10, -1, -1}, &reported);
    EXPECT_TRUE(reported);
    EXPECT_EQ(lines, QStringList({"ZQC.WDT has no price data values",
                                  "ZQD.WDT No volume and price movement for 12 days"}));
    EXPECT_EQ(checked, QStringList({dataDir() + "ZQA.WDT", dataDir() + "ZQBWTA.WDT",
                                    dataDir() + "ZQC.WDT", dataDir() + "ZQD.WDT"}));

    std::vector<PriceRecord> repaired = {day("20240102", 1.5f, 10), day("20240103", 0, 10, 0, 0, 0),
                                         day("20240104", 1.7f, 10)};
    repaired[1].Open = repaired[1].High = repaired[1].Low = repaired[1].Close = 1.5f;
    EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(repaired));
    EXPECT_EQ(bytes("ZQX.WDT"), advanceDecline);
    EXPECT_FALSE(exists("Temp.Tmp"));

    data::ChartListRecord c;
    c.NameRecNo = 3;
    c.Code = "ZQC";
    data::ChartListRecord d;
    d.NameRecNo = 5;
    d.Code = "ZQD";
    EXPECT_EQ(bytes(zList()), bytesOf(std::vector<data::ChartListRecord>{c, d}));
}

TEST_F(DataCheckRun, TheScanResultsListFollowsWhatWasReported)
{
    // An empty name file checks nothing and leaves the list of scan results alone.
    writeNames({});
    testutil::writeBytes(zList(), "kept");
    maint::DataCheckProgress none;
    EXPECT_TRUE(maint::runDataCheck(dataDir(), {60, -1, -1}, none).emptyNameFile);
    EXPECT_EQ(bytes(zList()), "kept");

    // A name file with nothing to report empties it.
    writeNames({security("ZQA")});
    writePrices("ZQA.WDT", series(3));
    bool reported = true;
    EXPECT_TRUE(run({60, -1, -1}, &reported).isEmpty());
    EXPECT_FALSE(reported);
    EXPECT_EQ(bytes(zList()), "");
}

TEST_F(DataCheckRun, AFileThatCannotBeRepairedStopsTheCheckAndNamesIt)
{
    folder();
    makeReadOnly(path("ZQA.WDT"));
    const QByteArray before = bytes("ZQA.WDT");
    testutil::writeBytes(zList(), "kept");
    try {
        run({10, -1, -1});
        ADD_FAILURE() << "no error";
    } catch (const maint::FileJobError& e) {
        EXPECT_EQ(e.path(), path("ZQA.WDT"));
        EXPECT_EQ(e.number(), 75);
    }
    EXPECT_EQ(bytes("ZQA.WDT"), before);
    EXPECT_EQ(bytes(zList()), "kept");
    EXPECT_FALSE(exists("Temp.Tmp"));
}

TEST_F(DataCheckRun, CodesThatCouldLeaveTheFolderAreNeverOpened)
{
    writeNames({security("../ZQ"), security("ZQ*")});
    // What "../ZQ" would name, beside the data folder.
    writePrices(dataDir() + "../ZQ.WDT", {day("20240102", 0, 0, 1, 1, 1)});
    EXPECT_TRUE(run({10, -1, -1}).isEmpty());
    EXPECT_TRUE(checked.size() == 2);
    EXPECT_EQ(prices(dataDir() + "../ZQ.WDT").front().Close, 0.0f);
}
