// The dialogs that change the current security's name record: the price scale and the bands.
#include "chartsettings/chtbands.h"
#include "chartsettings/scales.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/runstate.h"

#include "chartsettings/settingstest.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

// Writes KLQ and MVZ as name records 1 and 2 before each test, and unloads both dialogs after it.
class NameRecordDialogsTest : public SettingsTest
{
protected:
    NameRecordDialogsTest()
    {
        writeNames({security("KLQ", "KELQUA HOLDINGS", 5), security("MVZ", "MIVAZ RESOURCES", 5)});
    }
    ~NameRecordDialogsTest() override
    {
        Scales::instance().unload();
        ChtBands::instance().unload();
    }
    data::NameRecord onFile(int n)
    {
        // n is one-based. at() throws when n is past the last record.
        return data::readAllRecords<data::NameRecord>(dataDir() + QStringLiteral("Names.dat"))
            .at(std::size_t(n - 1));
    }
    // Makes record n current as the chart road leaves it, with a copy in memory whose name is
    // out of date, so a write of the whole copy would show.
    void makeCurrentRecord(int n)
    {
        data::CurrentRecords& cur = data::current();
        cur.NameRec = onFile(n);
        cur.NameRec.Name = QStringLiteral("STALE COPY");
        // List 1 with ListPos n points at record n of the whole name file.
        frame::runState().CurList = 1;
        cur.ListPos = n;
    }
    void writePrices(const char* code, const std::vector<std::array<float, 3>>& highLowClose)
    {
        std::vector<data::PriceRecord> records;
        for (const auto& [high, low, close] : highLowClose) {
            data::PriceRecord r;
            r.TradeDate = QStringLiteral("20240102");
            r.High = high;
            r.Low = low;
            r.Close = close;
            records.push_back(r);
        }
        data::rewriteRecords(dataDir() + QString::fromLatin1(code) + QStringLiteral(".WDT"),
                             records);
    }
};

TEST_F(NameRecordDialogsTest, PriceRangeTakesClosesWhereHighOrLowIsMissing)
{
    const QString missing = dataDir() + QStringLiteral("NONE.WDT");
    // A missing file leaves the starting values, -100000 for high and 100000 for low, and creates
    // nothing.
    const PriceRange seeds = priceRangeOf(missing, 5);
    EXPECT_FLOAT_EQ(seeds.high, -100000);
    EXPECT_FLOAT_EQ(seeds.low, 100000);
    EXPECT_FALSE(QFile::exists(missing)); // looking never creates a file

    // With type 5, a zero high or low takes the close. Bars 1 and 2 give lows 2.5 and 2.8 and bar
    // 3 gives 1.5, so the low is 1.5 and the high is 4. The all-zero bar must be skipped, or the
    // low would be 0.
    writePrices("KLQ", {{0, 0, 2.5f}, {3, 0, 2.8f}, {4, 1.5f, 2}, {0, 0, 0}});
    const PriceRange bars = priceRangeOf(dataDir() + QStringLiteral("KLQ.WDT"), 5);
    EXPECT_FLOAT_EQ(bars.high, 4);
    EXPECT_FLOAT_EQ(bars.low, 1.5f);
    // An advance/decline series takes both from the close.
    const PriceRange totals = priceRangeOf(dataDir() + QStringLiteral("KLQ.WDT"), 3);
    EXPECT_FLOAT_EQ(totals.high, 2.8f);
    EXPECT_FLOAT_EQ(totals.low, 2);
}

TEST_F(NameRecordDialogsTest, ScalesSaveChangesOnlyItsFieldsOfTheRecordOnFile)
{
    makeCurrentRecord(2);
    writePrices("MVZ", {{5, 4, 4.5f}});
    open<Scales>([](Scales& w) {
        // The caption names the code, and Label5 shows the range read from MVZ.WDT.
        EXPECT_EQ(w.caption(), QStringLiteral("Change Scales for MVZ"));
        EXPECT_EQ(w.Label5->text(), QStringLiteral("HIGH  5    LOW  4"));
        w.Text1->setText(QStringLiteral("5"));
        // "2abc" saves as 2 and a blank box as 0. Save sets Reserved to 0.05 and keeps the name on
        // file in place of the stale copy. Record 1 stays unchanged, while the copy in memory gets
        // the new top.
        w.Text2->setText(QStringLiteral("2abc"));
        w.Text3->setText(QString());
        w.Command1_Click();
    });
    const data::NameRecord r = onFile(2);
    EXPECT_FLOAT_EQ(r.ChartBase, 5); // a base above the ceiling is kept as typed
    EXPECT_FLOAT_EQ(r.ChartTop, 2);
    EXPECT_FLOAT_EQ(r.PFIncrement, 0);
    EXPECT_FLOAT_EQ(r.Reserved, 0.05f);
    EXPECT_EQ(r.Name.trimmed(), QStringLiteral("MIVAZ RESOURCES"));
    EXPECT_EQ(onFile(1).ChartTop, 0);
    EXPECT_FLOAT_EQ(data::current().NameRec.ChartTop, 2);
}

TEST_F(NameRecordDialogsTest, ScalesOnAChartListWriteTheRecordTheEntryNames)
{
    makeCurrentRecord(2);
    // On chart list G the entry at position 1 names record 2 through ListRec.NameRecNo, so record
    // 2 is the one written.
    frame::runState().CurList = 8; // chart list G
    data::current().ListPos = 1;
    data::current().ListRec.NameRecNo = 2;
    open<Scales>([](Scales& w) {
        w.Text2->setText(QStringLiteral("9"));
        w.Command1_Click();
    });
    EXPECT_FLOAT_EQ(onFile(2).ChartTop, 9);
    EXPECT_FLOAT_EQ(onFile(1).ChartTop, 0);
}

TEST_F(NameRecordDialogsTest, AnUpdateWritesNothingWhenTheRecordIsAnotherSecurity)
{
    makeCurrentRecord(2);
    // The position names KLQ while the copy is MVZ, so save shows a message, keeps the dialog open
    // and changes neither record.
    data::current().ListPos = 1; // the position names KLQ while MVZ is on show
    open<Scales>([](Scales& w) {
        w.Text2->setText(QStringLiteral("9"));
        script().answer(MsgAnswer::OK, QStringLiteral("Nothing was saved"));
        w.Command1_Click();
        EXPECT_TRUE(w.isLoaded());
        w.Command2_Click();
    });
    EXPECT_FLOAT_EQ(onFile(1).ChartTop, 0);
    EXPECT_FLOAT_EQ(onFile(2).ChartTop, 0);

    // Position 7 is past both records. ChtBands shows a message and leaves the file at two
    // records.
    data::current().ListPos = 7; // past the end: the file is not lengthened
    open<ChtBands>([](ChtBands& w) {
        script().answer(MsgAnswer::OK, QStringLiteral("not in the name file"));
        w.Command1_Click();
        w.Command2_Click();
    });
    EXPECT_EQ(data::readAllRecords<data::NameRecord>(dataDir() + QStringLiteral("Names.dat")).size(),
              2u);
}

TEST_F(NameRecordDialogsTest, BandsOpenWithTheStoredBandsOrFive)
{
    struct Case
    {
        qint16 above, below;
        const char* text1;
        const char* text2;
    };
    // Stored 10 and 0 show as typed, and two zeros open at 5 and 5. An above value of 150 opens as
    // 0 while the below value of 20 is kept.
    const Case cases[] = {{10, 0, "10", "0"}, {0, 0, "5", "5"}, {150, 20, "0", "20"}};
    for (const Case& c : cases) {
        makeCurrentRecord(1);
        data::current().NameRec.BandAbove = c.above;
        data::current().NameRec.BandBelow = c.below;
        open<ChtBands>([&](ChtBands& w) {
            EXPECT_EQ(w.Text1->text(), QString::fromLatin1(c.text1));
            EXPECT_EQ(w.Text2->text(), QString::fromLatin1(c.text2));
            w.Command2_Click();
        });
    }
}

TEST_F(NameRecordDialogsTest, BandsAcceptZeroToHundredRoundedToEven)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        qint16 stored;
    };
    // 100.4 and -0.2 are refused. 0.5, 1.5 and 99.5 round to the even 0, 2 and 100, and "abc" is
    // accepted as 0.
    const Case cases[] = {{"100", true, 100}, {"100.4", false, 0}, {"-0.2", false, 0},
                          {"0.5", true, 0},   {"1.5", true, 2},    {"99.5", true, 100},
                          {"abc", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        makeCurrentRecord(1);
        open<ChtBands>([&](ChtBands& w) {
            w.Text1->setText(QString::fromLatin1(c.typed));
            w.Text2->setText(QStringLiteral("7"));
            if (!c.accepted) {
                script().answer(MsgAnswer::OK, QStringLiteral("Values must be between 0 - 100"));
            }
            w.Command1_Click();
            if (!c.accepted) {
                EXPECT_TRUE(w.isLoaded());
                w.Command2_Click();
            }
        });
        const data::NameRecord r = onFile(1);
        if (c.accepted) {
            EXPECT_EQ(r.BandAbove, c.stored);
            EXPECT_EQ(r.BandBelow, 7);
            // The name on file survives, so only the band fields are written.
            EXPECT_EQ(r.Name.trimmed(), QStringLiteral("KELQUA HOLDINGS"));
        }
    }
}

} // namespace
