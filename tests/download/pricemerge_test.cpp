/*
 * Tests merging a day file's lines into per-security price files. FindRecordSlot picks a record's
 * position in a file. DecideUpdateMode asks once for the whole file whether to append, replace or
 * insert, judged from one reference security. WriteDailyRecord writes one read line into its
 * security's file, creating the name and the file for a new code. The fixture runs as service 3
 * for 05MAR08 with an equities market; decide queues an answer only when a question is expected,
 * and writeLine reads a line with divisor 1 through a fresh NameIndex.
 */
#include "download/pricemerge.h"

#include "frame/settings.h"
#include "platform/files.h"

#include "downloadfixture.h"

#include <sys/stat.h>

using namespace download;
using namespace dltest;

namespace {

class PriceMerge : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        folder = frame::folders().ChtDataPath;
        run.dataService = 3;
        run.dayText = "05MAR08";
        equities.word = "EQUITIES ";
        equities.letter = 'S';
    }

    // The mode of a file of `fileLines`; `answer` for the question, when one is expected.
    UpdateMode decide(std::initializer_list<const char*> fileLines, const MarketInfo& market,
                      std::optional<MsgAnswer> answer = std::nullopt, const char* expect = "")
    {
        if (answer) {
            script().answer(*answer, QLatin1String(expect));
        }
        QStringList list;
        for (const char* line : fileLines) {
            list << QLatin1String(line);
        }
        // The mode is decided once from the whole list, not line by line.
        return DecideUpdateMode(list, folder, market, run);
    }

    std::optional<double> writeLine(const char* line, const MarketInfo& market)
    {
        NameIndex index(folder);
        return WriteDailyRecord(ReadMarketLine(QLatin1String(line), market.options,
                                               run.dataService, 1),
                                index, market, run, view);
    }

    QString folder;
    RunState run;
    MarketInfo equities;
    RecordingView view;
};

TEST(RecordSlots, ReplaceAnEqualDateInsertAnOtherAppendALaterOne)
{
    // Slots count from 1. A date equal to a record's date replaces that record, an earlier date
    // goes before the first later record, and a date past the end takes the slot after the last
    // one, here 4 for three records.
    const std::vector<PriceRecord> records = {price("20080303", 1, 1, 1, 1, 1),
                                              price("20080305", 1, 1, 1, 1, 1),
                                              price("20080307", 1, 1, 1, 1, 1)};
    const std::tuple<double, qint32, bool> cases[] = {
        {20080301, 1, false}, {20080303, 1, true}, {20080304, 2, false},
        {20080305, 2, true},  {20080307, 3, true}, {20080310, 4, false},
    };
    for (const auto& [date, slot, replace] : cases) {
        bool replaced = false;
        EXPECT_EQ(FindRecordSlot(records, date, replaced), slot) << date;
        EXPECT_EQ(replaced, replace) << date;
    }
    // `replaced` starts true to show that the call clears it, and an empty file gives slot 1.
    bool replaced = true;
    EXPECT_EQ(FindRecordSlot({}, 20080305, replaced), 1);
    EXPECT_FALSE(replaced);
}

TEST_F(PriceMerge, TheReferenceSecuritysDateDecidesAndAsks)
{
    // QZV is the only security in the lines below, and its last record is 20080307.
    writePrices(folder, "QZV",
                {price("20080303", 1, 1, 1, 1, 1), price("20080305", 1, 1, 1, 1, 1),
                 price("20080307", 1, 1, 1, 1, 1)});
    const char* const title = "EQUITIES ";

    // A date after the last record appends without asking.
    EXPECT_EQ(decide({"QZV,20080310,1,1,1,1,1,0"}, equities), UpdateMode::Append);
    EXPECT_TRUE(dialogLog().empty());

    EXPECT_EQ(decide({"QZV,20080307,1,1,1,1,1,0"}, equities, MsgAnswer::OK,
                     " There is already data on file with this date\n  New data will replace "
                     "the old data"),
              UpdateMode::Replace);
    EXPECT_EQ(dialogLog().back().title, QLatin1String(title) + folder);
    EXPECT_EQ(dialogLog().back().buttons, platform::MsgButtons::OKCancel);

    // A date matching an earlier record asks with different wording and still replaces.
    EXPECT_EQ(decide({"QZV,20080305,1,1,1,1,1,0"}, equities, MsgAnswer::OK,
                     " There is already data on file for this date"),
              UpdateMode::Replace);
    // A date before the last record that is not yet on file means insert, asked with the LATER
    // warning, whether it falls between records or before the first.
    EXPECT_EQ(decide({"QZV,20080304,1,1,1,1,1,0"}, equities, MsgAnswer::OK,
                     " There is already data on file LATER than this date\n This procedure will "
                     "insert the data in the correct position \n The update will take a little "
                     "longer than usual"),
              UpdateMode::Insert);
    EXPECT_EQ(decide({"QZV,20080301,1,1,1,1,1,0"}, equities, MsgAnswer::OK, "LATER"),
              UpdateMode::Insert);
    // Cancel turns the question into Rejected.
    EXPECT_EQ(decide({"QZV,20080307,1,1,1,1,1,0"}, equities, MsgAnswer::Cancel),
              UpdateMode::Rejected);

    // Other services title the question with the folder alone.
    run.dataService = 4;
    EXPECT_EQ(decide({"QZV,20080307,1,1,1,1,1,0"}, MarketInfo(), MsgAnswer::OK),
              UpdateMode::Replace);
    EXPECT_EQ(dialogLog().back().title, folder);
}

TEST_F(PriceMerge, TheReferenceIsTheFirstSecurityWithRecordsOrTheMarketsOwn)
{
    // QZW's only record holds the file's date, so once the earlier lines are passed over, it
    // raises the same-date question.
    writePrices(folder, "QZW", {price("20080305", 1, 1, 1, 1, 1)});
    writePrices(folder, "QZE", {});
    writePrices(folder, "XAO", {price("20080301", 1, 1, 1, 1, 1)});
    // Blank codes, codes without a price file and empty files are passed over.
    EXPECT_EQ(decide({"   ,20080305,1,1,1,1,1,0", "QZN,20080305,1,1,1,1,1,0",
                      "QZE,20080305,1,1,1,1,1,0", "QZW,20080305,1,1,1,1,1,0"},
                     equities, MsgAnswer::Cancel, "with this date"),
              UpdateMode::Rejected);

    MarketInfo indices;
    indices.word = "INDICES ";
    // For INDICES and OVERSEAS, the lines' first security is not the reference: they append
    // silently although QZW already holds the date.
    EXPECT_EQ(decide({"QZW,20080305,1,1,1,1,1,0", "XAO,20080305,1,1,1,1,1,0"}, indices),
              UpdateMode::Append);
    EXPECT_EQ(decide({"QZW,20080305,1,1,1,1,1,0"}, indices), UpdateMode::Append);
    MarketInfo overseas;
    overseas.word = "OVERSEAS ";
    EXPECT_EQ(decide({"QZW,20080305,1,1,1,1,1,0"}, overseas), UpdateMode::Append);
}

TEST_F(PriceMerge, IntradayAndSharedFoldersReplaceWithoutAsking)
{
    writePrices(folder, "QZV", {price("20080305", 1, 1, 1, 1, 1)});
    // The IntraDay setting matches the day text after trimming and regardless of case, so the file
    // replaces silently and the run is marked intraday.
    frame::SaveSetting("IntraDay", " 05mar08 ");
    EXPECT_EQ(decide({"QZV,20080305,1,1,1,1,1,0"}, equities), UpdateMode::Replace);
    EXPECT_TRUE(run.intraday);

    // A setting for another day clears intraday, yet a shared folder still replaces without a
    // question.
    frame::SaveSetting("IntraDay", "04MAR08");
    run.sharedFolder = true;
    EXPECT_EQ(decide({"QZV,20080305,1,1,1,1,1,0"}, equities), UpdateMode::Replace);
    EXPECT_FALSE(run.intraday);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(PriceMerge, ANewSecurityGetsItsNameThenItsPriceFile)
{
    writeNames(folder, {name("QZA", 4)});
    // The call returns the written date. The name is added after the existing one with the market
    // letter, and then the price file is created.
    EXPECT_EQ(writeLine("QZV,20080305,1.5,2,1,1.75,1000,0", equities), 20080305.0);
    EXPECT_EQ(view.line1, QStringList{" Created record for QZV"});
    EXPECT_EQ(read(folder + "QZV.WDT"), written("20080305", 1.5, 2, 1, 1.75, 1000).encode());
    const std::vector<NameRecord> all = names(folder);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Code.trimmed(), "QZV");
    EXPECT_EQ(all[1].Id, "S");

    // A name left without its price file by an earlier run gets no second entry.
    QFile::remove(folder + "QZV.WDT");
    writeLine("QZV,20080306,1.5,2,1,1.75,1000,0", equities);
    EXPECT_EQ(names(folder).size(), 2u);
    EXPECT_EQ(prices(folder, "QZV").size(), 1u);
}

TEST_F(PriceMerge, EachSecuritysOwnFileDecidesWhereItsRecordGoes)
{
    writeNames(folder, {name("QZV", 4), name("QZW", 4)});
    const std::vector<PriceRecord> before = {price("20080303", 1, 1, 1, 1, 10),
                                             price("20080305", 2, 2, 2, 2, 20)};
    writePrices(folder, "QZV", before);
    writePrices(folder, "QZW", before);

    // The file's date is already on file: overwritten, never doubled.
    writeLine("QZV,20080305,3,4,2.5,3.5,30,0", equities);
    EXPECT_EQ(prices(folder, "QZV"),
              (std::vector<PriceRecord>{before[0], written("20080305", 3, 4, 2.5, 3.5, 30)}));

    // An older date goes into its place.
    writeLine("QZW,20080304,3,4,2.5,3.5,30,0", equities);
    EXPECT_EQ(prices(folder, "QZW"),
              (std::vector<PriceRecord>{before[0], written("20080304", 3, 4, 2.5, 3.5, 30),
                                        before[1]}));
}

TEST_F(PriceMerge, CorrectedVolumesAndRecordTypes)
{
    writeNames(folder, {name("QZV", 4), name("QZC", 2), name("QZA", 3), name("QZO", 4)});
    writePrices(folder, "QZV", {price("20080304", 1, 1, 1, 1, 10000)});
    writePrices(folder, "QZC", {price("20080304", 1, 1, 1, 1, 0)});
    writePrices(folder, "QZO", {price("20080304", 1, 1, 1, 1, 10000)});
    writePrices(folder, "QZA",
                {price("20080303", 0, 500, 400, 100, 7), price("20080305", 0, 300, 350, 50, 7)});

    // A non-zero spare replaces the volume, rounded, so 12345.6 is written as 12346, while a zero
    // spare leaves the line's 100.
    writeLine("QZV,20080305,1,2,0.5,1.5,100,12345.6", equities);
    EXPECT_EQ(prices(folder, "QZV")[0].Volume, 12346);
    writeLine("QZV,20080306,1,2,0.5,1.5,100,0", equities);
    EXPECT_EQ(prices(folder, "QZV")[1].Volume, 100);

    // A close-only security keeps no volume.
    writeLine("QZC,20080305,1,2,0.5,1.5,100,0", equities);
    // For name type 2, the volume is written as zero.
    EXPECT_EQ(prices(folder, "QZC")[1], written("20080305", 1, 2, 0.5, 1.5, 0));

    // The options file's eighth field is the days to expiry, never a volume.
    MarketInfo options;
    options.word = "OPTIONS ";
    options.options = true;
    writeLine("QZO,20080305,1,2,0.5,1.5,100,16,C", options);
    EXPECT_EQ(prices(folder, "QZO")[0].Volume, 10000);

    // An advance/decline record inserted in the middle recomputes every later total.
    writeLine("QZA,20080304,9,200,150,9,8,0", equities);
    const std::vector<PriceRecord> totals = prices(folder, "QZA");
    ASSERT_EQ(totals.size(), 3u);
    // For name type 3 the close is a running total. The inserted day gets the previous close of
    // 100, plus its high of 200, less its low of 150, which gives 150, and its open is written as
    // 0. The next day becomes 150 + 300 - 350 = 100, and an appended day 100 + 10 - 4 = 106.
    EXPECT_EQ(totals[1], written("20080304", 0, 200, 150, 150, 8));
    EXPECT_EQ(totals[2].Close, 100.0f); // 150 + 300 - 350
    writeLine("QZA,20080306,0,10,4,0,8,0", equities);
    EXPECT_EQ(prices(folder, "QZA")[3].Close, 106.0f);
}

TEST_F(PriceMerge, IntradayRecordsAreFlagged)
{
    writePrices(folder, "QZV", {price("20080304", 1, 1, 1, 1, 1)});
    run.intraday = true;
    writeLine("QZV,20080305,1,2,0.5,1.5,100,0", equities);
    EXPECT_EQ(prices(folder, "QZV")[1].UpdateFlag, "I");
}

TEST_F(PriceMerge, AFullPriceFileIsLeftAsItWasAndReported)
{
    // MaxRecords records already fill the file, so no further record fits.
    std::vector<PriceRecord> full(std::size_t(data::MaxRecords), price("20080301", 1, 1, 1, 1, 1));
    writePrices(folder, "QZV", full);
    const QByteArray before = read(folder + "QZV.WDT");
    // No date comes back, the bytes stay untouched, and the code is listed in fullFiles.
    EXPECT_FALSE(writeLine("QZV,20080305,1,2,0.5,1.5,100,0", equities).has_value());
    EXPECT_EQ(read(folder + "QZV.WDT"), before);
    EXPECT_EQ(run.fullFiles, QStringList{"QZV"});
}

TEST_F(PriceMerge, AFileThatCannotBeWrittenStaysAsItWas)
{
    writePrices(folder, "QZV", {price("20080304", 1, 1, 1, 1, 1), price("20080306", 1, 1, 1, 1, 1)});
    const QByteArray before = read(folder + "QZV.WDT");
    ::chmod(QFile::encodeName(folder + "QZV.WDT").constData(), 0444);
    // The file was made read-only, so both an append and an insert fail with the same error number
    // and leave its bytes as they were.
    EXPECT_EQ(testutil::errorOf([&] { writeLine("QZV,20080307,1,2,0.5,1.5,100,0", equities); }), 75);
    EXPECT_EQ(testutil::errorOf([&] { writeLine("QZV,20080305,1,2,0.5,1.5,100,0", equities); }), 75);
    EXPECT_EQ(read(folder + "QZV.WDT"), before);
}

} // namespace
