// The run of Chart Scan 1 over small data folders: the name filters, the price tests, the
// oscillator tests and the rows it lists.
#include "scans/pricescanengine.h"

#include "scanstest.h"
#include "support/dayfiles.h"

using scans::Scan1Criteria;
using scans::Scan1Row;

namespace {

// Runs Chart Scan 1 over the test's data folder.
class Scan1Run : public scanstest::ScansTest
{
protected:
    // Returns the codes of the listed rows, in the order the run lists them.
    QStringList codes(const Scan1Criteria& c)
    {
        QStringList listed;
        for (const Scan1Row& row : scans::runScan1(dataDir(), c).rows) {
            listed << row.code;
        }
        return listed;
    }
    // Criteria with only the rise test on; every other field keeps its default.
    static Scan1Criteria rise(int percent)
    {
        Scan1Criteria c;
        c.UseRise = true;
        c.RisePercent = percent;
        return c;
    }
    static Scan1Criteria fall(int percent)
    {
        Scan1Criteria c;
        c.UseFall = true;
        c.FallPercent = percent;
        return c;
    }
};

} // namespace

TEST_F(Scan1Run, RiseAndFallAtLeastThePercentage)
{
    writeNames({security("QRA"), security("QRB"), security("QFA"), security("QFB"), security("QTW")});
    // (1.10 - 1.0) / 1.0 = 10 % meets rise(10); 1.09 is 9 % and does not.
    writePrices("QRA", {1.0, 1.0, 1.10});
    writePrices("QRB", {1.0, 1.0, 1.09});
    // Falls mirror rises: 0.90 is -10 % and is listed, 0.91 is -9 % and is not.
    writePrices("QFA", {1.0, 1.0, 0.90});
    writePrices("QFB", {1.0, 1.0, 0.91});
    writePrices("QTW", {1.0, 1.5}); // two records give no rise or fall
    EXPECT_EQ(codes(rise(10)), QStringList{"QRA"});
    EXPECT_EQ(codes(fall(10)), QStringList{"QFA"});
    Scan1Criteria both = rise(10);
    both.UseFall = true;
    both.FallPercent = 10;
    const scans::Scan1Result result = scans::runScan1(dataDir(), both);
    ASSERT_EQ(result.rows.size(), 2u);
    // The cells are the code, the close, the percent, five signal columns, the record number in
    // the walked file and a name record number, which is 0 when the names file itself is walked.
    EXPECT_EQ(result.rows[0].cells(),
              (QStringList{"QRA", "1.10", "10", "", "", "", "", "", " 1", "0"}));
    EXPECT_FALSE(result.rows[0].fall);
    // A fall's percent carries its sign, and its fall flag is set.
    EXPECT_EQ(result.rows[1].percent, "-10");
    EXPECT_TRUE(result.rows[1].fall);
    EXPECT_EQ(result.latestDate, "20240628");
}

TEST_F(Scan1Run, PriceRangeTakesBothEnds)
{
    writeNames({security("QPA"), security("QPB"), security("QPC"), security("QPD")});
    writePrices("QPA", {1.0, 1.0, 0.50});
    writePrices("QPB", {1.0, 1.0, 5.00});
    writePrices("QPC", {1.0, 1.0, 0.49});
    writePrices("QPD", {1.0, 1.0, 5.01});
    // fall(1) and then both tests off leaves only the range switched on.
    Scan1Criteria c = fall(1);
    c.UseFall = false;
    c.UseRise = false;
    c.UsePriceRange = true;
    c.MinPrice = 0.50f;
    c.MaxPrice = 5.00f;
    // A range alone lists nothing: some test must give a result.
    EXPECT_EQ(codes(c), QStringList{});
    c.UseFall = true;
    c.FallPercent = 1;
    c.UseRise = true;
    c.RisePercent = 1;
    // QPA at 0.50 and QPB at 5.00 sit on the ends and are listed; QPC at 0.49 and QPD at 5.01 lie
    // outside, though each moved more than 1 %.
    EXPECT_EQ(codes(c), (QStringList{"QPA", "QPB"}));
}

TEST_F(Scan1Run, NameFiltersPassSecuritiesOver)
{
    writeNames({security("QCA", 4, "120", 3), security("QCB", 4, "125", 3),
                security("QCC", 4, "12", 3), security("QADV", 3, "120", 3),
                security("QWARNT", 5, "121", 3), security("QCD", 1, "129", 4)});
    for (const char* code : {"QCA", "QCB", "QCC", "QADV", "QWARNT", "QCD"}) {
        writePrices(code, {1.0, 1.0, 1.2});
    }
    Scan1Criteria c = rise(10);
    // QADV is left out even with no filter set.
    EXPECT_EQ(codes(c), (QStringList{"QCA", "QCB", "QCC", "QWARNT", "QCD"}));
    c.ClassOnly = true;
    c.ClassCode = "120";
    EXPECT_EQ(codes(c), (QStringList{"QCA", "QCB", "QWARNT", "QCD"}));
    // SkipWarrants drops QWARNT.
    c.SkipWarrants = true;
    EXPECT_EQ(codes(c), (QStringList{"QCA", "QCB", "QCD"}));
    c.ClassCode = "125";
    EXPECT_EQ(codes(c), QStringList{"QCB"});
    c.ClassOnly = false;
    c.UseCategory = true;
    // Category 4 matches only QCD, the one security written with 4 as its last argument.
    c.ScanCategory = 4;
    EXPECT_EQ(codes(c), QStringList{"QCD"});
}

TEST_F(Scan1Run, AChartListGivesItsPositionAndTheNameRecord)
{
    writeNames({security("QLA"), security("QLB"), security("QLC")});
    for (const char* code : {"QLA", "QLB", "QLC"}) {
        writePrices(code, {1.0, 1.0, 1.2});
    }
    // List A keeps its own order, QLC before QLA; QZZ has no prices and gives no row.
    writeList('A', {{3, "QLC"}, {1, "QLA"}, {9, "QZZ"}});
    Scan1Criteria c = rise(10);
    c.source.ScanFromList = true;
    c.source.ScanListFile = "SubListA.dat";
    // A shared value the run must not overwrite.
    data::current().NameRecCount = 77;
    const scans::Scan1Result result = scans::runScan1(dataDir(), c);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].code, "QLC");
    // fileRecNo is the position in list A; nameRecNo is the number the list entry gives.
    EXPECT_EQ(result.rows[0].fileRecNo, " 1");
    EXPECT_EQ(result.rows[0].nameRecNo, "3");
    EXPECT_EQ(result.rows[1].fileRecNo, " 2");
    EXPECT_EQ(result.rows[1].nameRecNo, "1");
    // The shared counts stay as their owner left them.
    EXPECT_EQ(data::current().NameRecCount, 77);

    // A blank list file name scans nothing.
    c.source.ScanListFile = "  ";
    EXPECT_TRUE(scans::runScan1(dataDir(), c).rows.empty());
}

TEST_F(Scan1Run, OscillatorsLoadTheSecuritysOwnBarsAndLeaveTheChartAlone)
{
    // The first share has a long rising history; the second only three records, so none of
    // the first share's bars may give it a signal.
    writeNames({security("QOA"), security("QOB")});
    writePrices("QOA", scanstest::rising(300, 1.0, 0.01), 0.005);
    writePrices("QOB", {2.0, 2.0, 2.0});
    // Values the chart holds, which the run must leave as they are.
    painter::painterState().LastIdx = 42;
    painter::painterState().FirstRec = 7;
    Scan1Criteria c;
    c.UseWilliams = true;
    // Williams over 10 days, with only the overbought signal wanted.
    c.WmsA = 10;
    c.wants.WantOB = true;
    const scans::Scan1Result result = scans::runScan1(dataDir(), c);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].code, "QOA");
    // signalTexts[1] is the Williams column.
    EXPECT_EQ(result.rows[0].signalTexts[1], "OB");
    EXPECT_EQ(painter::painterState().LastIdx, 42);
    EXPECT_EQ(painter::painterState().FirstRec, 7);
    // With no signal box ticked, no oscillator lists anything.
    c.wants = {};
    EXPECT_TRUE(scans::runScan1(dataDir(), c).rows.empty());
}

TEST_F(Scan1Run, TheStochasticTakesALowOfZeroAsTheLowest)
{
    // A high of 10 and a low of 0 every day; the closes end 7.4 and 7.5: %K 74 then 75.
    writeNames({security("QZL")});
    // Twenty days from 2024-06-01, so a 14-day %K covers only days with high 10 and low 0.
    std::vector<data::PriceRecord> records(20);
    for (std::size_t i = 0; i < records.size(); ++i) {
        data::PriceRecord& r = records[i];
        r.TradeDate = QDate(2024, 6, 1).addDays(qint64(i)).toString(QStringLiteral("yyyyMMdd"));
        r.High = 10;
        r.Low = 0;
        // (7.4 - 0) / (10 - 0) = 74 % and 7.5 gives 75 %; a low of 0 must count as the lowest
        // rather than as no low.
        r.Close = r.Open = i == 18 ? 7.4f : i == 19 ? 7.5f : 5.0f;
        r.Volume = 1000;
    }
    // Written directly, so the records are exactly these.
    data::rewriteRecords(dataDir() + QStringLiteral("QZL.WDT"), records);
    Scan1Criteria c;
    c.UseStochastic = true;
    c.StochK = 14;
    c.wants.WantCutOB = true;
    const scans::Scan1Result result = scans::runScan1(dataDir(), c);
    ASSERT_EQ(result.rows.size(), 1u);
    // signalTexts[0] is the stochastic column, and WantCutOB is the only signal asked for.
    EXPECT_EQ(result.rows[0].signalTexts[0], "Cut OB UP");
}

TEST_F(Scan1Run, CodesThatCannotNameAFileAndMissingFilesArePassedOver)
{
    // "../QX" cannot name a file in the data folder; 150 zero bytes sit where that path would
    // lead, so reading it would show. QMS has no price file.
    writeNames({security("../QX"), security("QMS"), security("QOK")});
    writePrices("QOK", {1.0, 1.0, 1.2});
    testutil::writeBytes(root_.path() + "/QX.WDT", QByteArray(150, '\0'));
    EXPECT_EQ(codes(rise(10)), QStringList{"QOK"});
}

TEST_F(Scan1Run, TheClosingMessageNamesTheTestsChosen)
{
    Scan1Criteria c = rise(10);
    // The percent is written with a space for its sign, hence two spaces.
    EXPECT_EQ(scans::noScan1ResultMessage(c),
              "There were no rises of  10%\n or Buy/Sell Indications ");
    c.UseFall = true;
    c.FallPercent = 5;
    EXPECT_EQ(scans::noScan1ResultMessage(c),
              "There were no rises of  10% or falls of  5%\n or Buy/Sell Indications ");
    c.UseRise = false;
    EXPECT_EQ(scans::noScan1ResultMessage(c), "There were no falls of  5%\n or Buy/Sell Indications ");
    // With neither rise nor fall chosen, only the indications are named.
    EXPECT_EQ(scans::noScan1ResultMessage(Scan1Criteria{}), "There were no Buy/Sell Indications ");
}

TEST_F(Scan1Run, PricesAMeasureCannotHoldPassTheirSecurityOverAndTheRunGoesOn)
{
    // Prices at the ends of the single-precision range, as a downloaded day file may carry them,
    // take a percentage or a panel row beyond what it can hold. That security is passed over
    // and the next one, QOK, is still listed; nothing shows a number that wrapped round.
    using testsupport::DayPrices;
    const std::vector<DayPrices> up = {{"10"}, {"20"}, {"30"}, {"40"}, {"50"}, {"60"}, {"70"}};
    const std::vector<DayPrices> down = {{"70"}, {"60"}, {"50"}, {"40"}, {"30"}, {"20"}, {"10"}};
    const std::vector<DayPrices> flat(5, DayPrices{"1"});
    // Five flat days at 1, followed by the given last days.
    const auto then = [&flat](std::initializer_list<DayPrices> last) {
        std::vector<DayPrices> days = flat;
        days.insert(days.end(), last);
        return days;
    };
    Scan1Criteria rsi;
    rsi.UseRSI = true;
    rsi.RsiP = 3;
    // All four signal wants on.
    rsi.wants = {true, true, true, true};
    Scan1Criteria stochastic;
    stochastic.UseStochastic = true;
    stochastic.StochK = 2;
    stochastic.wants = rsi.wants;
    struct Case
    {
        const char* what;
        std::vector<DayPrices> extreme;
        Scan1Criteria criteria;
        std::vector<DayPrices> ok;
        QStringList okRow;
    };
    // For the up days, (70 - 60) / 60 = 16.7 % rounds to "17"; for the down days, (10 - 20) / 20
    // gives "-50".
    const Case cases[] = {
        {"a rise from a denormal to the highest price",
         then({{"1E-40"}, {"3.4E38"}}),
         rise(10),
         up,
         {"QOK", "70.00", "17", "", "", "", "", "", " 2", "0"}},
        {"a fall from a denormal to the lowest price",
         then({{"1E-40"}, {"-3.4E38"}}),
         fall(10),
         down,
         {"QOK", "10.00", "-50", "", "", "", "", "", " 2", "0"}},
        {"RSI gains and losses beyond the float range",
         {{"1"}, {"3.4E38"}, {"-3.4E38"}, {"3.4E38"}, {"-3.4E38"}, {"3.4E38"}, {"-3.4E38"}},
         rsi,
         up,
         {"QOK", "70.00", "", "", "", "", "", "OB", " 2", "0"}},
        {"a stochastic close far above its day's range",
         then({{"1"}, {"3.4E38", "1", "1"}}),
         stochastic,
         up,
         {"QOK", "70.00", "", "OB", "", "", "", "", " 2", "0"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case starts from an empty data folder.
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        {
            // Closing the block ends the update before the run reads the folder.
            testsupport::DayFileUpdate update(root_.path() + QStringLiteral("/update%1").arg(++n));
            // Seven days from 2024-06-03 end on 2024-06-09, the latestDate checked below.
            update.updateDays(QDate(2024, 6, 3), {{"QXT", c.extreme}, {"QOK", c.ok}});
        }
        scans::Scan1Result result;
        EXPECT_NO_THROW(result = scans::runScan1(dataDir(), c.criteria)) << c.what;
        std::vector<QStringList> rows;
        for (const Scan1Row& row : result.rows) {
            rows.push_back(row.cells());
        }
        // Only QOK's row remains: QXT is passed over, and nothing stops the run.
        EXPECT_EQ(rows, std::vector<QStringList>{c.okRow}) << c.what;
        EXPECT_EQ(result.latestDate, "20240609") << c.what;
    }
}

TEST(Scan1CloseText, NoZeroBeforeThePointAndABlankZero)
{
    // Two decimals with no zero before the point; a zero close is shown as " 0".
    EXPECT_EQ(scans::closeText(0.5f), ".50");
    EXPECT_EQ(scans::closeText(12.3f), "12.30");
    EXPECT_EQ(scans::closeText(0.0f), " 0");
}
