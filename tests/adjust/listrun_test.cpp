#include "adjust/adjustlist.h"
#include "adjust/capitaladjust.h"
#include "adjust/chartnotes.h"
#include "adjust/codechanges.h"
#include "adjust/listrun.h"
#include "adjust/pricehistory.h"
#include "adjust/runjournal.h"
#include "adjust/trendlines.h"

#include "listrunfixture.h"
#include "support/dayfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>

using namespace adjust;
using namespace adjtest;

namespace {

class AdjustmentRunTest : public AdjustTest
{
protected:
    QString listPath() const { return dataFolder() + "Adjust.Lst"; }

    // The fixture list and a data folder of eight invented securities for it.
    void fixtureFolder() { writeFixtureFolder(dataFolder(), miscFolder()); }

    // `records` from record `from` back to the first multiplied by `factor` as a run does.
    static std::vector<PriceRecord> adjusted(std::vector<PriceRecord> records, int from,
                                             double factor, const char* description)
    {
        for (int i = 0; i < from; ++i) {
            PriceRecord& r = records[std::size_t(i)];
            for (float* v : {&r.Open, &r.High, &r.Low, &r.Close}) {
                *v = float(platform::Round(double(*v) * factor, 4));
            }
        }
        records[std::size_t(from - 1)].AdjFactor = float(factor);
        records[std::size_t(from - 1)].AdjDesc = QLatin1String(description);
        return records;
    }

    QStringList statuses;
};

TEST_F(AdjustmentRunTest, AFixtureListIsCarriedOutItemByItem)
{
    fixtureFolder();
    ListRows rows(readAdjustList(listPath()), listPath());
    AdjustmentRun run([this](const QString& text) {
        if (!text.isEmpty()) {
            statuses << text;
        }
    });
    ASSERT_TRUE(runAdjustments(rows, run));

    // New listings: added with its price file; given up when its bulletin is 15 days old;
    // still waiting when it is newer.
    const std::vector<NameRecord> after = names(dataFolder());
    EXPECT_EQ(codes(dataFolder()),
              QStringList({"QZA", "QZM", "QZE", "QZF", "QZG", "QZH", "QZP"}));
    const NameRecord& added = after.back();
    EXPECT_EQ(added.Name.trimmed(), "QUIZPORT HOLDINGS");
    EXPECT_EQ(added.IndustryClass, "071");
    EXPECT_EQ(added.RecordType, 4);
    EXPECT_EQ(added.Mark, 0);
    EXPECT_EQ(added.GicsCode, "0000");
    EXPECT_FLOAT_EQ(added.Reserved, 0.05f);

    // The code change to a new code moved the entry and the file; the one to an existing code
    // combined the histories at the change date and dropped the old entry.
    EXPECT_EQ(after[1].Name.trimmed(), "INVENTED QZC");
    EXPECT_FALSE(exists(dataFolder() + "QZC.WDT"));
    EXPECT_EQ(prices(dataFolder(), "QZM"), series(20));
    const std::vector<PriceRecord> older = series(20);
    std::vector<PriceRecord> combined(older.begin(), older.begin() + 5);
    const std::vector<PriceRecord> newer = doubled(series(20));
    combined.insert(combined.end(), newer.begin() + 5, newer.end());
    EXPECT_EQ(prices(dataFolder(), "QZE"), combined);
    EXPECT_FALSE(exists(dataFolder() + "QZD.WDT"));

    // The delisted file and the two files the combine set aside are gone; an older one stays.
    EXPECT_FALSE(exists(dataFolder() + "QZB.WDT"));
    for (const char* aside : {"QZB.Old", "QZD.Old", "QZE.Old", "tempdata.wdt"}) {
        EXPECT_FALSE(exists(dataFolder() + aside)) << aside;
    }
    EXPECT_EQ(read(dataFolder() + "QZZ.Old"), "kept");
    EXPECT_TRUE(exists(dataFolder() + "names.bak"));

    // Bonus issue, consolidation, dividend: from the day before the ex-date (11 March) back.
    EXPECT_EQ(prices(dataFolder(), "QZA"), adjusted(series(20), 7, 0.8, "bi"));
    EXPECT_EQ(prices(dataFolder(), "QZF"), adjusted(series(20), 7, 10, "ss"));
    EXPECT_EQ(prices(dataFolder(), "QZG"), adjusted(series(20), 7, 0.7642, "dv.25"));
    EXPECT_EQ(read(miscFolder() + "QZA.Txt"),
              lines({"T,8.25,20080311,1.00,Before,65535", "T,8.25,20080312,1.25,After,65535"}));
    TrendlineRecord line = TrendlineRecord::decode(read(miscFolder() + "QZA.TND").constData());
    EXPECT_FLOAT_EQ(line.Price1, 1.0f);
    EXPECT_FLOAT_EQ(line.Price2, 1.2f);

    // The price correction replaced the close and volume of 7 March only.
    std::vector<PriceRecord> corrected = series(20);
    corrected[4].Close = 1.23f;
    corrected[4].Volume = 5000;
    EXPECT_EQ(prices(dataFolder(), "QZH"), corrected);

    // The list keeps the waiting new listing and the item marked N, written as 15 cells.
    EXPECT_EQ(read(listPath()), lines({"NI,QZR,27MAR08,,Y,QUIZRIDGE MINES,,,,,,,,,,",
                                        "BI,QZA,,,N,13MAR08,1,1,,,,,,,,"}));
    EXPECT_EQ(rows.removals, 1);
    // Every row marked was "D" on file before the next row started.
    EXPECT_EQ(rows.onFile, QStringList(QList<QString>(11, QStringLiteral("D"))));

    // The chart list follows the name file: the delisted code is gone, the others renumbered.
    const std::vector<data::ChartListRecord> list =
        data::readAllRecords<data::ChartListRecord>(dataFolder() + "SubListA.Dat");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Code.trimmed(), "QZA");
    EXPECT_EQ(list[0].NameRecNo, 1);
    EXPECT_EQ(list[1].Code.trimmed(), "QZE");
    EXPECT_EQ(list[1].NameRecNo, 3);
    EXPECT_EQ(list[2].Code.trimmed(), "QZH");
    EXPECT_EQ(list[2].NameRecNo, 6);

    EXPECT_TRUE(statuses.contains("Adding QZP QUIZPORT HOLDINGS to Name File"));
    EXPECT_TRUE(statuses.contains("Name Change :QZCto  QZM"));
    EXPECT_TRUE(statuses.contains("Removal :QZB"));
    EXPECT_TRUE(statuses.contains("Adjustment :QZA  bi"));
    EXPECT_TRUE(statuses.contains("Adjustment :QZG  dv.25"));
    EXPECT_TRUE(statuses.contains("Price Changes for QZH"));
    EXPECT_TRUE(statuses.contains("Checking QZR"));
    EXPECT_TRUE(run.context().problems.isEmpty()) << run.context().problems.join("; ").toStdString();
}

TEST_F(AdjustmentRunTest, AnItemIsNeverCarriedOutTwice)
{
    fixtureFolder();
    // A run stopped after the bonus issue (its list saved), then run again over what is on file.
    ListRows first(readAdjustList(listPath()), listPath());
    first.stopAfter = 7;
    AdjustmentRun run;
    runAdjustments(first, run);
    const std::vector<PriceRecord> once = prices(dataFolder(), "QZA");
    EXPECT_EQ(once, adjusted(series(20), 7, 0.8, "bi"));

    ListRows second(readAdjustList(listPath()), listPath());
    AdjustmentRun again;
    runAdjustments(second, again);
    EXPECT_EQ(prices(dataFolder(), "QZA"), once);
    EXPECT_EQ(prices(dataFolder(), "QZF"), adjusted(series(20), 7, 10, "ss"));
}

TEST_F(AdjustmentRunTest, AFileErrorKeepsTheItemForAnotherRunAndSaysSo)
{
    writeNames(dataFolder(), {name("QZA"), name("QZB")});
    writePrices(dataFolder(), "QZA", series(20));
    writePrices(dataFolder(), "QZB", series(20));
    QFile::setPermissions(dataFolder() + "QZA.WDT", QFile::ReadOwner);
    ListRows rows({parseItemLine("BI,QZA,,,Y,12MAR08,1,4"), parseItemLine("BI,QZB,,,Y,12MAR08,1,4")},
                  listPath());
    AdjustmentRun run;
    runAdjustments(rows, run);
    EXPECT_EQ(prices(dataFolder(), "QZA"), series(20));
    EXPECT_EQ(prices(dataFolder(), "QZB"), adjusted(series(20), 7, 0.8, "bi"));
    EXPECT_EQ(read(listPath()), lines({"BI,QZA,,,Y,12MAR08,1,4,,,,,,,,"}));
    ASSERT_EQ(run.context().problems.size(), 1);
    EXPECT_TRUE(run.context().problems[0].startsWith("QZA: prices not adjusted"));
    QFile::setPermissions(dataFolder() + "QZA.WDT", QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(AdjustmentRunTest, APriceBeyondSinglePrecisionAdjustsNothingOfItsSecurityAndSaysSo)
{
    // Closes of 1E38 from the downloaded day files: a consolidation of ten shares into one
    // would make them 1E39, which no price on file can hold. QZX is left as it was and named
    // in the run's report, its item kept for another run; QZY is consolidated.
    {
        testsupport::DayFileUpdate update(root + "update");
        update.updateDays(QDate(2008, 3, 3), {{"QZX", {{"1"}, {"1E38"}, {"1E38"}, {"1"}, {"1"}}},
                                              {"QZY", {{"1"}, {"1"}, {"1"}, {"1"}, {"1"}}}});
    }
    const std::vector<PriceRecord> before = prices(dataFolder(), "QZX");
    ASSERT_EQ(before.size(), 5u);
    ListRows rows(
        {parseItemLine("SP,QZX,,,Y,07MAR08,-9,10"), parseItemLine("SP,QZY,,,Y,07MAR08,-9,10")},
        listPath());
    AdjustmentRun run;
    runAdjustments(rows, run);
    EXPECT_EQ(prices(dataFolder(), "QZX"), before);
    const std::vector<PriceRecord> consolidated = prices(dataFolder(), "QZY");
    ASSERT_EQ(consolidated.size(), 5u);
    EXPECT_EQ(consolidated[3].Close, 10.0f);
    EXPECT_EQ(consolidated[3].AdjDesc.trimmed(), "ss");
    EXPECT_EQ(consolidated[4].Close, 1.0f);
    EXPECT_EQ(run.context().problems, QStringList{"QZX: prices not adjusted (Overflow)"});
    EXPECT_EQ(read(listPath()), lines({"SP,QZX,,,Y,07MAR08,-9,10,,,,,,,,"}));
}

TEST_F(AdjustmentRunTest, ARunRefusedOnAFullDiskLeavesNoJournalAndBlocksNothing)
{
    fixtureFolder();
    const Snapshot before = snapshot(dataFolder());
    {
        // No space left from the first write on: not even the journal's first line goes in.
        ListRows rows(readAdjustList(listPath()), listPath());
        AdjustmentRun run;
        testsupport::failFileWrites(dataFolder(), 1, ENOSPC);
        runAdjustments(rows, run);
        testsupport::disarmFileSteps();
        ASSERT_EQ(run.context().problems.size(), 1);
        EXPECT_EQ(run.context().problems[0], "Adjust.Lst: the run cannot begin (Disk full)");
    }
    EXPECT_FALSE(exists(dataFolder() + JournalFileName));
    EXPECT_TRUE(snapshot(dataFolder()) == before);

    // With space again, a second try in the same program runs.
    ListRows rows(readAdjustList(listPath()), listPath());
    AdjustmentRun run;
    EXPECT_TRUE(runAdjustments(rows, run));
    EXPECT_TRUE(run.context().problems.isEmpty())
        << run.context().problems.join("; ").toStdString();
    EXPECT_EQ(prices(dataFolder(), "QZA"), adjusted(series(20), 7, 0.8, "bi"));
    EXPECT_FALSE(exists(dataFolder() + JournalFileName));
}

TEST_F(AdjustmentRunTest, ACodeChangeStoppedPartWayIsTakenBackWholly)
{
    writeNames(dataFolder(), {name("QZD"), name("QZE")});
    writePrices(dataFolder(), "QZD", series(20));
    writePrices(dataFolder(), "QZE", doubled(series(20)));
    // Left for review by an earlier job; the combined history cannot replace a read-only file.
    write(dataFolder() + "QZE.Old", "kept");
    QFile::setPermissions(dataFolder() + "QZE.WDT", QFile::ReadOwner);
    ListRows rows({parseItemLine("NC,QZD,,,Y,10MAR08,QZE")}, listPath());
    AdjustmentRun run;
    runAdjustments(rows, run);
    QFile::setPermissions(dataFolder() + "QZE.WDT", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(prices(dataFolder(), "QZD"), series(20));
    EXPECT_EQ(prices(dataFolder(), "QZE"), doubled(series(20)));
    EXPECT_EQ(read(dataFolder() + "QZE.Old"), "kept");
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Adjust.Lst", "Names.dat", "QZD.WDT", "QZE.Old", "QZE.WDT"}));
    EXPECT_EQ(codes(dataFolder()), QStringList({"QZD", "QZE"}));
    EXPECT_EQ(read(listPath()), lines({"NC,QZD,,,Y,10MAR08,QZE,,,,,,,,,"}));
    ASSERT_EQ(run.context().problems.size(), 1);
    EXPECT_TRUE(run.context().problems[0].startsWith("QZD: code change to QZE not made"));
}

TEST_F(AdjustmentRunTest, ItemsThatCannotBeCarriedOutLeaveTheListUnchanged)
{
    writeNames(dataFolder(), {name("QZA"), name("QZB")});
    writePrices(dataFolder(), "QZA", series(20));
    writePrices(dataFolder(), "QZB", series(1));
    const char* items[] = {
        "BI,QZA,,,Y,12MAR08,0,4",        // no new shares
        "SP,QZA,,,Y,12MAR08,-11,10",     // a negative factor
        "SP,QZA,,,Y,12MAR08,-10,10",     // no shares left
        "DI,QZA,,,Y,12MAR08,,,",         // no dividend
        "DI,QZA,,,Y,12MAR08,,,500",      // a dividend above the close
        "BI,QZA,,,Y,04MAR08,1,4",        // ex-date on the second day: the first would carry it
        "BI,QZA,,,Y,31FEB08,1,4",        // no such day
        "BI,QZC,,,Y,12MAR08,1,4",        // no price file
        "PC,QZA,,,Y,08MAR08,C:1.5",      // a day not on file
        "PC,QZA,,,Y,07MAR08,X:1.5",      // no value given
        "PC,QZB,,,Y,03MAR08,C:1.5",      // a file of one record
        "BI,../QZA,,,Y,12MAR08,1,4",     // a code that would leave the folder
        "NC,QZA,,,Y,10MAR08,../QZX",
        "DC,..,,,Y,,",
        "NC,QZA,,,Y,10MAR08,QZA",
        "ZZ,QZA,,,Y,12MAR08,1,4",        // an action no one knows
    };
    std::vector<AdjustItem> list;
    for (const char* item : items) {
        list.push_back(parseItemLine(QLatin1String(item)));
    }
    ListRows rows(list, listPath());
    AdjustmentRun run;
    runAdjustments(rows, run);
    EXPECT_EQ(prices(dataFolder(), "QZA"), series(20));
    EXPECT_EQ(prices(dataFolder(), "QZB"), series(1));
    EXPECT_EQ(codes(dataFolder()), QStringList({"QZA", "QZB"}));
    EXPECT_TRUE(rows.items.empty());
    EXPECT_EQ(rows.marks, QList<RowMark>(int(std::size(items)), RowMark::MarkedUndone));
    EXPECT_EQ(read(listPath()), "");
    EXPECT_EQ(QDir(root + "revizid").entryList(QStringList("*.WDT"), QDir::Files), QStringList());
}

TEST_F(AdjustmentRunTest, AnEmptyListOrAnotherDataServiceRunsNothing)
{
    write(dataFolder() + "QZZ.Old", "kept");
    ListRows none({}, listPath());
    AdjustmentRun run;
    EXPECT_FALSE(runAdjustments(none, run));
    ListRows blank({parseItemLine(",,,,Y")}, listPath());
    EXPECT_FALSE(runAdjustments(blank, run));
    EXPECT_FALSE(exists(listPath()));

    writePrices(dataFolder(), "QZA", series(20));
    for (int service : {2, 4, 5}) {
        frame::downloadSettings().DataService = qint16(service);
        ListRows rows({parseItemLine("BI,QZA,,,Y,12MAR08,1,4")}, listPath());
        EXPECT_FALSE(runAdjustments(rows, run)) << service;
        EXPECT_EQ(rows.items[0].cell(AdjColumn), "Y");
    }
    EXPECT_EQ(prices(dataFolder(), "QZA"), series(20));

    // Only "N" rows: nothing changes in the data, yet the list's end steps run.
    frame::downloadSettings().DataService = 1;
    ListRows kept({parseItemLine("BI,QZA,,,N,12MAR08,1,4")}, listPath());
    EXPECT_TRUE(runAdjustments(kept, run));
    EXPECT_EQ(kept.removals, 1);
    EXPECT_EQ(prices(dataFolder(), "QZA"), series(20));
    EXPECT_EQ(read(dataFolder() + "QZZ.Old"), "kept");
}

TEST_F(AdjustmentRunTest, UnderTheSecondServiceEachMarketHasItsFolder)
{
    frame::downloadSettings().DataService = 3;
    frame::Folders& f = frame::folders();
    const QString stocks = mkdir("revizid/asx/");
    const QString indices = mkdir("revizid/idx/");
    f.AsxStkPath() = stocks;
    f.AsxIdxPath() = indices;
    f.ChtDataPath = stocks;
    writeNames(stocks, {name("QZA"), name("QZB")});
    writeNames(indices, {name("XQZ", 5), name("XQY", 5)});
    writePrices(stocks, "QZA", series(20));
    writePrices(stocks, "QZAW01", series(3));
    writePrices(indices, "XQZ", series(20));
    // Volume units of the download program: stocks in hundreds, indices as they are.
    f.DLSystemPath = mkdir("revizid/dlsys/");
    write(f.DLSystemPath + "WMDef.Lst", lines({"1,0,2", "1,0,0"}));
    data::ChartListRecord entry;
    entry.NameRecNo = 2;
    entry.Code = QStringLiteral("XQY");
    write(indices + "SubListA.Dat", entry.encode());

    std::vector<AdjustItem> list = {
        parseItemLine("PC,QZA,05MAR08,,Y,07MAR08,C:123 V:50"), // cents and hundreds
        parseItemLine("DC,XQZ,IDX,,Y,,"),
        parseItemLine("NI,QZAW01,05MAR08,,Y,QUIZA WARRANT,"), // a warrant is not named
        parseItemLine("BI,QZQ,SFE,,Y,12MAR08,1,4"),           // no futures folder: done at once
    };
    ListRows rows(list, stocks + "Adjust.Lst");
    AdjustmentRun run;
    ASSERT_TRUE(runAdjustments(rows, run));
    EXPECT_FLOAT_EQ(prices(stocks, "QZA")[4].Close, 1.23f);
    EXPECT_EQ(prices(stocks, "QZA")[4].Volume, 5000);
    EXPECT_FALSE(exists(indices + "XQZ.WDT"));
    EXPECT_FALSE(exists(indices + "XQZ.Old"));
    // The index folder's name file was rewritten and its chart list re-linked.
    EXPECT_EQ(codes(indices), QStringList({"XQY"}));
    EXPECT_EQ(data::readAllRecords<data::ChartListRecord>(indices + "SubListA.Dat")[0].NameRecNo, 1);
    EXPECT_EQ(codes(stocks), QStringList({"QZA", "QZB"}));
    EXPECT_TRUE(rows.items.empty());
    EXPECT_EQ(frame::folders().ChtDataPath, stocks);
}

TEST_F(AdjustmentRunTest, TheAdjustmentRecordOfACloseOfZeroStillCarriesTheFactor)
{
    std::vector<PriceRecord> records = series(10);
    records[6].Close = 0;
    writePrices(dataFolder(), "QZA", records);
    ListRows rows({parseItemLine("BI,QZA,,,Y,12MAR08,1,1")}, listPath());
    AdjustmentRun run;
    runAdjustments(rows, run);
    const std::vector<PriceRecord> after = prices(dataFolder(), "QZA");
    EXPECT_FLOAT_EQ(after[6].AdjFactor, 0.5f);
    EXPECT_EQ(after[6].AdjDesc.trimmed(), "bi");
    EXPECT_EQ(after[6].Open, records[6].Open);
    EXPECT_FLOAT_EQ(after[5].Close, float(platform::Round(double(records[5].Close) * 0.5, 4)));
}

// The sample as the sample maker lays it down: the history of each security with an issue or
// a dividend in its list moves by the event at the ex-date, and once the list has been run its
// chart goes smoothly through the date, as does the chart of the issue adjusted before.
TEST_F(AdjustmentRunTest, TheSamplesHistoriesMoveAtTheirExDatesAndAdjustSmoothly)
{
    QProcess maker;
    maker.start(QStringLiteral(LUMO_MAKESAMPLE),
                {dataFolder(), QStringLiteral("--program"), root + "revizid", "--adjust"});
    ASSERT_TRUE(maker.waitForFinished(-1));
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();

    // A close-to-close move across an ex-date, as a share of the close before it.
    auto moveAt = [](const std::vector<PriceRecord>& records, qint32 lastDay) {
        return double(records[std::size_t(lastDay)].Close) /
               double(records[std::size_t(lastDay - 1)].Close);
    };
    struct Event
    {
        QString code;
        qint32 lastDay;
        float factor;
    };
    std::vector<Event> events;
    std::vector<AdjustItem> items = readAdjustList(listPath());
    for (AdjustItem& item : items) {
        const QString action = item.action();
        const bool capital = action == Action::BonusIssue || action == Action::Split;
        if (!capital && action != Action::Dividend) {
            continue;
        }
        SCOPED_TRACE(item.code().toStdString());
        const std::vector<PriceRecord> records = prices(dataFolder(), item.code());
        const std::optional<qint32> lastDay =
            recordBeforeExDate(records, itemDateYmd(item.cell(NameColumn)).value_or(QString()));
        ASSERT_TRUE(lastDay);
        ASSERT_LT(std::size_t(*lastDay), records.size());
        using platform::Currency;
        const std::optional<Currency> factor =
            capital ? itemBonusFactor(Currency(itemNumber(item.cell(Value1Column))),
                                      Currency(itemNumber(item.cell(Value2Column))))
                    : itemDividendFactor(Currency(itemNumber(item.cell(Value3Column)) / 100),
                                         records[std::size_t(*lastDay - 1)].Close);
        ASSERT_TRUE(factor);
        // Unadjusted, the history steps by the event: the factor's inverse before the ex-date.
        EXPECT_NEAR(moveAt(records, *lastDay) / factor->toDouble(), 1, 0.1);
        events.push_back({item.code(), *lastDay, float(factor->toDouble())});
        // Every one of them carried out, whatever the sample left it marked.
        item.cell(AdjColumn) = QStringLiteral("Y");
    }
    ASSERT_EQ(events.size(), 4u);

    ListRows rows(items, listPath());
    AdjustmentRun run;
    ASSERT_TRUE(runAdjustments(rows, run));
    EXPECT_TRUE(run.context().problems.isEmpty())
        << run.context().problems.join("; ").toStdString();
    for (const Event& event : events) {
        SCOPED_TRACE(event.code.toStdString());
        const std::vector<PriceRecord> records = prices(dataFolder(), event.code);
        EXPECT_FLOAT_EQ(records[std::size_t(event.lastDay - 1)].AdjFactor, event.factor);
    }
    // Every adjusted history of the sample, the earlier one among them, moves across its
    // adjustment no more than on an ordinary day.
    int adjustments = 0;
    for (const QString& file : QDir(dataFolder()).entryList({QStringLiteral("*.WDT")})) {
        const std::vector<PriceRecord> records =
            data::readAllRecords<PriceRecord>(dataFolder() + file);
        for (std::size_t i = 0; i + 1 < records.size(); ++i) {
            if (records[i].AdjFactor != 0) {
                ++adjustments;
                EXPECT_NEAR(moveAt(records, qint32(i + 1)), 1, 0.1)
                    << file.toStdString() << " " << records[i].TradeDate.toString().toStdString();
            }
        }
    }
    EXPECT_EQ(adjustments, 5);

    // GLX's trendline, on its daily chart, runs along the adjusted highs of its two days.
    const TrendlineRecord line =
        TrendlineRecord::decode(read(miscFolder() + "GLX.TND").constData());
    EXPECT_EQ(line.Period, "A");
    int ends = 0;
    for (const PriceRecord& r : prices(dataFolder(), "GLX")) {
        if (r.TradeDate.toString() == line.Date1.trimmed()) {
            EXPECT_NEAR(line.Price1, r.High, 0.001);
            ++ends;
        }
        if (r.TradeDate.toString() == line.Date2.trimmed()) {
            EXPECT_NEAR(line.Price2, r.High, 0.001);
            ++ends;
        }
    }
    EXPECT_EQ(ends, 2);
}

} // namespace
