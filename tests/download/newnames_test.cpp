/*
 * Tests how a name record is built for a security first met in a day file. It also tests
 * CheckNoTrades, which adds a no-trade day for listed securities missing from that day and marks
 * options past their expiry. The market helper fills just the MarketInfo fields the tests vary.
 * The NoTrades fixture runs as service 3 on 5/3/08, and each pass opens a fresh NameIndex over the
 * chart-data folder.
 */
#include "download/newnames.h"

#include "downloadfixture.h"

using namespace download;
using namespace dltest;

namespace {

MarketInfo market(const char* word, char letter, qint16 type, bool options = false)
{
    MarketInfo m;
    m.word = QLatin1String(word);
    m.letter = QLatin1Char(letter);
    m.newNameType = type;
    m.options = options;
    return m;
}

TEST(NewNames, TypeCategoryAndIdComeFromTheMarket)
{
    const MarketInfo equities = market("EQUITIES ", 'S', 4);
    const std::pair<const char*, qint16> categories[] = {
        {"QZVWOA", 84}, {"QZVIOA", 87}, {"QZVEOA", 86}, {"QZVeOA", 86},
        {"QZVZZZ", 88}, {"QZV", 1},     {"QZVW", 1},
    };
    for (const auto& [code, category] : categories) {
        const NameRecord r = newNameRecord(QLatin1String(code), equities, 3, "20080305", 0, "");
        EXPECT_EQ(r.Category, category) << code;
        EXPECT_EQ(r.RecordType, 4);
        EXPECT_EQ(r.Id, "S");
    }

    const NameRecord index = newNameRecord("QZX", market("INDICES ", 'X', 5), 3, "20080305", 0, "");
    EXPECT_EQ(index.RecordType, 5);
    EXPECT_EQ(index.Id, "X");
    EXPECT_EQ(index.Category, 1);
    // Other services: type 4, category 1, no market letter, whatever the code.
    const NameRecord internet = newNameRecord("QZVWOA", MarketInfo(), 4, "20080305", 0, "");
    EXPECT_EQ(internet.RecordType, 4);
    EXPECT_EQ(internet.Category, 1);
    EXPECT_EQ(internet.Id, "");

    // Every field of a fresh name as written: live, blank name, a scale of nothing.
    NameRecord fresh;
    // Any field not set here must match a default-built NameRecord.
    fresh.Code = "QZX";
    fresh.RecordType = 5;
    fresh.Reserved = 0.05f;
    fresh.Category = 1;
    fresh.Id = "X";
    fresh.GicsCode = "0000";
    EXPECT_EQ(index, fresh);
}

TEST(NewNames, AnOptionKeepsItsTypeAndExpiry)
{
    // The expiry is the file date plus the days, written d/m/yy after a 0 and the trimmed type.
    // For example, 5 March 2008 plus 16 days is 21/3/08, and 20 December 2008 plus 14 days crosses
    // the year to 3/1/09.
    EXPECT_EQ(optionDetails("20080305", 16, " C "), "0C21/3/08");
    EXPECT_EQ(optionDetails("20081220", 14, "P"), "0P3/1/09");
    const NameRecord r = newNameRecord("QZVKA1", market("OPTIONS ", 'P', 4, true), 3, "20080305",
                                       16, "C");
    // The details field comes back padded, hence the trim.
    EXPECT_EQ(r.OtherDetails.trimmed(), "0C21/3/08");
    EXPECT_EQ(r.Id, "P");
}

class NoTrades : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        folder = frame::folders().ChtDataPath;
        run.dataService = 3;
        run.refreshFreq = 50;
        run.updateDate = "5/3/08";
    }

    void pass(const MarketInfo& m, const WrittenDates& written = {})
    {
        NameIndex index(folder);
        CheckNoTrades(index, "20080305", m, run, written, view);
    }

    QString folder;
    RunState run;
    RecordingView view;
};

TEST_F(NoTrades, AbsentStocksGetADayWithoutTrading)
{
    writeNames(folder, {name("QZA", 4), name("QZB", 4), name("QZI", 5), name("QZC", 4, 95),
                        name("QZD", 4), name("QZE", 4)});
    PriceRecord last = price("20080304", 1, 2, 0.5, 1.5, 100);
    last.UpdateFlag = "I";
    last.AdjFactor = 0.5f;
    last.AdjDesc = "bi 1:4";
    writePrices(folder, "QZA", {last});
    writePrices(folder, "QZB", {price("20080305", 1, 2, 0.5, 1.5, 100)});
    writePrices(folder, "QZI", {price("20080304", 1, 2, 0.5, 1.5, 100)});
    writePrices(folder, "QZC", {price("20080304", 1, 2, 0.5, 1.5, 100)});
    writePrices(folder, "QZD", {});
    writePrices(folder, "QZE", {price("20080304", 1, 2, 0.5, 1.5, 100)});

    // QZE was written by the file just now (its last date is the file's): nothing to add.
    pass(market("EQUITIES ", 'S', 4), WrittenDates{{"QZE", 20080305}});

    EXPECT_EQ(prices(folder, "QZA"),
              (std::vector<PriceRecord>{last, written("20080305", 1.5, 1.5, 1.5, 1.5, 0, "I")}));
    EXPECT_EQ(prices(folder, "QZB").size(), 1u); // already holds the date
    EXPECT_EQ(prices(folder, "QZI").size(), 1u); // an index
    EXPECT_EQ(prices(folder, "QZC").size(), 1u); // category above 89
    EXPECT_TRUE(prices(folder, "QZD").empty());  // nothing to copy
    EXPECT_EQ(prices(folder, "QZE").size(), 1u);
    EXPECT_EQ(view.tasks, QStringList{"Checking no-trades"});
    EXPECT_EQ(view.line1, QStringList{" Checking stocks not traded"});
    // Only a security that gets a new day is named on line0.
    EXPECT_EQ(view.line0, (QStringList{"", " Checking QZA"}));
}

TEST_F(NoTrades, SecuritiesTheFilterLeftOutAreNotGivenANoTradeDay)
{
    writeNames(folder, {name("QZA", 4), name("QZAWOA", 4)});
    writePrices(folder, "QZA", {price("20080304", 1, 2, 0.5, 1.5, 100)});
    writePrices(folder, "QZAWOA", {price("20080304", 1, 2, 0.5, 1.5, 100)});
    // With both flags on, the filter holds QZAWOA back, so it gets no day while QZA does. A list
    // that names it lets it through.
    run.filter = LineFilter{3, true, true, std::nullopt};
    pass(market("EQUITIES ", 'S', 4));
    EXPECT_EQ(prices(folder, "QZA").size(), 2u);
    EXPECT_EQ(prices(folder, "QZAWOA").size(), 1u);

    run.filter = LineFilter{3, false, false, QSet<QString>{"QZAWOA"}};
    pass(market("EQUITIES ", 'S', 4));
    EXPECT_EQ(prices(folder, "QZAWOA").size(), 2u);
}

TEST_F(NoTrades, ExpiredOptionsAreMarkedInPlace)
{
    NameRecord running = name("QZVKA1", 4, 1, "P");
    running.OtherDetails = "0C21/3/08";
    NameRecord blank = name("QZVKA2", 4, 1, "P");
    blank.OtherDetails = "";
    NameRecord put = name("QZVKA3", 4, 1, "P");
    put.OtherDetails = "0P4/3/08";
    writeNames(folder, {running, blank, put});
    const MarketInfo options = market("OPTIONS ", 'P', 4, true);

    // Expiry is compared with the update date. On 20/3/08, 21/3/08 is still ahead, blank details
    // are flagged as incomplete, and 4/3/08 is past.
    run.updateDate = "20/3/08";
    pass(options);
    std::vector<NameRecord> after = names(folder);
    EXPECT_EQ(after[0].Name.trimmed(), "INVENTED QZVKA1"); // one day left
    EXPECT_EQ(after[1].Name.trimmed(), "DETAILS INCOMPLETE - CHECK");
    EXPECT_EQ(after[2].Name.trimmed(), "**EXPIRED**");
    EXPECT_EQ(after[2].Code, put.Code); // every other field and the order stay

    // On the expiry day itself, the option counts as expired.
    run.updateDate = "21/3/08";
    pass(options);
    EXPECT_EQ(names(folder)[0].Name.trimmed(), "**EXPIRED**");
}

} // namespace
