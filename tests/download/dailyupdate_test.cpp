/*
 * Runs UpdateFromDownloadedData through whole daily updates and checks the Names.dat and .WDT
 * bytes it writes, the dialogs it raises and what the RecordingView is told. Each test sets
 * folders and download settings through frame::folders() and frame::downloadSettings(), and writes
 * or copies the day's files. It queues the answers to the dialogs it expects with script().answer,
 * then runs one or more updates through the fixture's update helper. Afterwards it inspects what
 * is left in the download, in, done and data folders. The fixture counts calls to the two
 * security-detail import hooks, so the tests can check when the update reaches its closing import
 * steps.
 */
#include "download/dailyupdate.h"

#include "download/datelist.h"
#include "frame/settings.h"

#include "downloadfixture.h"

#include <QDirIterator>

#include <sys/stat.h>

using namespace download;
using namespace dltest;

namespace {

// Fixture for single update runs; view and both counters start fresh with each test, and tests
// that loop reset them by hand.
class DailyUpdate : public DownloadTest
{
protected:
    // The base set-up runs first, then both import hooks are replaced by counters, so no real
    // detail import runs and the tests can count how often the update asks for one.
    void SetUp() override
    {
        DownloadTest::SetUp();
        download::importSecurityDetailsHook() = [this] { ++detailImports; };
        download::importUKSecurityDetailsHook() = [this] { ++ukDetailImports; };
    }

    // Copies a fixture folder of tests/fixtures/download into `target`.
    static void copyFixture(const char* name, const QString& target)
    {
        // The target is created first because write does not make folders. Only plain files are
        // copied, and each file name is appended straight to target, so target must end with a
        // slash.
        QDir().mkpath(target);
        QDirIterator it(QStringLiteral(LUMO_TEST_FIXTURES "/download/") + QLatin1String(name),
                        QDir::Files);
        while (it.hasNext()) {
            const QString source = it.next();
            write(target + it.fileName(), read(source));
        }
    }

    // The default date "5/3/08" matches the 05MAR08 files most tests write. moreDatesFollow false
    // marks the run as the last of its batch, which is when the window's list entry is removed and
    // FINISHED shown.
    UpdateEnd update(const QString& file, bool moreDatesFollow = false,
                     const QString& updateDate = QStringLiteral("5/3/08"))
    {
        UpdateRequest request;
        request.selectedFile = file;
        request.updateDate = updateDate;
        request.moreDatesFollow = moreDatesFollow;
        return UpdateFromDownloadedData(request, view);
    }

    // The eight data-type folders of the maker's service, each of its own.
    void marketFolders()
    {
        frame::Folders& f = frame::folders();
        const char* const names[] = {"asxstk", "asxidx", "sfefut", "asxopt",
                                     "overseas", "lsxstk", "lsxidx", "liffut"};
        // The loop indexes names by data type, so it relies on DataTypeCount not exceeding the
        // eight names listed.
        for (int i = 0; i < frame::DataTypeCount; ++i) {
            f.dataTypePaths[std::size_t(i)] = mkdir(QStringLiteral("data/") + names[i] + "/");
        }
    }

    // Receives every window call the update makes; tests assert on its removed count, tasks, line1
    // texts, buttons and progress state.
    RecordingView view;
    int detailImports = 0;
    int ukDetailImports = 0;
};

TEST_F(DailyUpdate, EveryMarketOfTheMakersServiceComesIn)
{
    frame::Folders& f = frame::folders();
    // Service 3 takes one file per market (.dsu, .dix and so on) beside the empty 05MAR08.d that
    // names the date.
    frame::downloadSettings().DataService = 3;
    marketFolders();
    f.DLInPath = mkdir("download/In/");
    f.DLOutPath = mkdir("download/Done/");
    // The day's market files go into the download folder and the bulletin files into the in
    // folder, where the update looks for them.
    copyFixture("service3", f.DLPath);
    copyFixture("service3-in", f.DLInPath);

    const QString stocks = f.AsxStkPath();
    // Two earlier days for each stock; history[1] closes at 1.15, which is the price the untraded
    // days below must repeat.
    const std::vector<PriceRecord> history = {price("20080303", 1, 1.1, 0.9, 1.05, 1000),
                                              price("20080304", 1.05, 1.2, 1, 1.15, 2000)};
    const std::vector<NameRecord> stockNames = {name("QZA", 4), name("QZB", 4), name("QZC", 4)};
    writeNames(stocks, stockNames);
    for (const char* code : {"QZA", "QZB", "QZC"}) {
        writePrices(stocks, code, history);
    }
    writeNames(f.AsxIdxPath(), {name("XAO", 5, 1, "X"), name("QZI", 5, 1, "X")});
    writePrices(f.AsxIdxPath(), "XAO", {history[1]});
    writePrices(f.AsxIdxPath(), "QZI", {history[1]});
    writeNames(f.SfeFutPath(), {name("QZF", 4, 1, "F"), name("QZG", 4, 1, "F")});
    writePrices(f.SfeFutPath(), "QZF", {history[1]});
    writePrices(f.SfeFutPath(), "QZG", {history[1]});
    // An option already on file whose details the update must treat as expired on 5/3/08.
    NameRecord expiring = name("QZVKA2", 4, 1, "P");
    expiring.OtherDetails = "0P4/3/08";
    writeNames(f.AsxOptPath(), {expiring});
    writePrices(f.AsxOptPath(), "QZVKA2", {history[0]});

    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
    // On failure the texts shown are printed, joined by '|', to tell which dialog appeared.
    EXPECT_TRUE(dialogLog().empty()) << shownTexts().join('|').toStdString();

    // A new name as the update writes it.
    const auto fresh = [](const char* code, qint16 type, qint16 category, const char* id,
                          const char* details = "") {
        // The fields here are those the update fills for a name it adds: Reserved 0.05, GicsCode
        // "0000" and the given type, category, id and details.
        NameRecord r;
        r.Code = QLatin1String(code);
        r.RecordType = type;
        r.Reserved = 0.05f;
        r.Category = category;
        r.Id = QLatin1String(id);
        r.OtherDetails = QLatin1String(details);
        r.GicsCode = "0000";
        return r;
    };

    // Stocks: appended, a corrected volume, a day without trading, two new names.
    std::vector<NameRecord> expectedNames = stockNames;
    // New names are appended after the existing ones, in the order they appear in the day's file.
    expectedNames.push_back(fresh("QZN", 4, 1, "S"));
    expectedNames.push_back(fresh("QZNWOA", 4, 84, "S"));
    EXPECT_EQ(read(stocks + "Names.dat"), bytesOf(expectedNames));
    EXPECT_EQ(read(stocks + "QZA.WDT"),
              bytesOf({history[0], history[1], written("20080305", 1.5, 1.6, 1.45, 1.55, 120000)}));
    // The day's file carries a revised volume for 4 March, so that record is rewritten in place
    // rather than appended.
    PriceRecord corrected = history[1];
    corrected.Volume = 91234;
    EXPECT_EQ(read(stocks + "QZB.WDT"),
              bytesOf({history[0], corrected, written("20080305", 2.2, 2.3, 2.1, 2.25, 80000)}));
    // QZC is absent from the day's file, so it gets a day at its last close: history[1] closed at
    // 1.15, giving 1.15 for all four prices and volume 0.
    EXPECT_EQ(read(stocks + "QZC.WDT"),
              bytesOf({history[0], history[1], written("20080305", 1.15, 1.15, 1.15, 1.15, 0)}));
    EXPECT_EQ(read(stocks + "QZN.WDT"), bytesOf({written("20080305", 0.5, 0.55, 0.5, 0.52, 250000)}));
    EXPECT_EQ(read(stocks + "QZNWOA.WDT"),
              bytesOf({written("20080305", 0.05, 0.06, 0.05, 0.055, 10000)}));

    // Indices: appended after the XAO reference; no day without trading.
    EXPECT_EQ(read(f.AsxIdxPath() + "XAO.WDT"),
              bytesOf({history[1], written("20080305", 5400, 5450, 5380, 5420.5, 0)}));
    EXPECT_EQ(read(f.AsxIdxPath() + "QZI.WDT"),
              bytesOf({history[1], written("20080305", 3100, 3120, 3090, 3115, 0)}));
    // The indices keep their two names: nothing new was added to that names file.
    EXPECT_EQ(names(f.AsxIdxPath()).size(), 2u);

    // Futures: one traded, one not.
    EXPECT_EQ(read(f.SfeFutPath() + "QZF.WDT"),
              bytesOf({history[1], written("20080305", 101.5, 102, 101, 101.75, 320)}));
    EXPECT_EQ(read(f.SfeFutPath() + "QZG.WDT"),
              bytesOf({history[1], written("20080305", 1.15, 1.15, 1.15, 1.15, 0)}));

    // Options: a new option with its expiry; the expired one marked and given no day.
    expiring.Name = "**EXPIRED**";
    // The expired option keeps its place and is renamed "**EXPIRED**"; the new option follows it
    // with its details string.
    EXPECT_EQ(read(f.AsxOptPath() + "Names.dat"),
              bytesOf({expiring, fresh("QZVKA1", 4, 1, "P", "0C21/3/08")}));
    EXPECT_EQ(read(f.AsxOptPath() + "QZVKA1.WDT"),
              bytesOf({written("20080305", 0.12f, 0.14f, 0.11f, 0.13f, 50)}));
    // The expired option gets no 5 March record, so it still holds its single day.
    EXPECT_EQ(prices(f.AsxOptPath(), "QZVKA2").size(), 1u);

    // Each other market into a name file of its own.
    EXPECT_EQ(read(f.WcmOvsPath() + "Names.dat"), bytesOf({fresh("QZD", 4, 1, "V")}));
    EXPECT_EQ(read(f.WcmOvsPath() + "QZD.WDT"),
              bytesOf({written("20080305", 12.5, 12.75, 12.25, 12.6, 1500)}));
    EXPECT_EQ(read(f.LsxStkPath() + "Names.dat"), bytesOf({fresh("QZL", 4, 1, "S")}));
    EXPECT_EQ(read(f.LsxIdxPath() + "Names.dat"), bytesOf({fresh("QZM", 5, 1, "X")}));
    EXPECT_EQ(read(f.LifFutPath() + "Names.dat"), bytesOf({fresh("QZK", 5, 1, "F")}));
    EXPECT_EQ(read(f.LifFutPath() + "QZK.WDT"),
              bytesOf({written("20080305", 95.5, 96, 95, 95.8, 700)}));

    // The bulletins, into the stocks folder's list, each marked as imported.
    EXPECT_EQ(read(stocks + "Adjust.Lst"),
              "NL,QZN,05MAR08,,Y,QUIZNELL RESOURCES LTD ,030,,,\r\n"
              "DI,QZB,05MAR08,,N,12MAR08,,,4.5,\r\n"
              "NL,QZNWOA,WNT,,Y,QZN LTD ,,,,\r\n"
              "PC,QZF,SFE,,N,04MAR08,C:101.2,,,\r\n");
    // Each bulletin file read from the in folder reappears in the done folder as a .Btx file.
    EXPECT_TRUE(exists(f.DLOutPath + "05MAR08.Asx.Btx"));
    EXPECT_TRUE(exists(f.DLOutPath + "05MAR08.Sfe.Btx"));
    // The hand-off flag tells the window, when it closes, that the adjustment list has new items
    // to offer.
    EXPECT_TRUE(updateHandOff().AdjItemsAdded);
    EXPECT_EQ(detailImports, 1);
    EXPECT_EQ(ukDetailImports, 1);

    // The day's file goes; the market files stay; the stocks folder is the data folder.
    EXPECT_FALSE(exists(f.DLPath + "05MAR08.d"));
    EXPECT_TRUE(exists(f.DLPath + "05MAR08.dsu"));
    EXPECT_EQ(f.ChtDataPath, stocks);
    // Exactly one list entry is removed, and the last line1 text is blank after the summary line
    // was shown.
    EXPECT_EQ(view.removed, 1);
    EXPECT_EQ(view.tasks.last(), "FINISHED");
    EXPECT_TRUE(view.tasks.contains("Updating EQUITIES "));
    EXPECT_EQ(view.progressVisible, false);
    EXPECT_EQ(view.buttons, true);
    EXPECT_EQ(view.line1.last(), "");
    EXPECT_TRUE(view.line1.contains(" Data files updated with " + f.DLPath + "05MAR08.dlf"));
}

TEST_F(DailyUpdate, MarketsWithoutTheirFileOrFolderArePassedOver)
{
    frame::Folders& f = frame::folders();
    frame::downloadSettings().DataService = 3;
    // Only the stocks folder exists; the indices and options paths name folders that are never
    // created, and the futures path is never set.
    f.AsxStkPath() = mkdir("data/stocks/");
    f.AsxIdxPath() = root + "data/no-indices/";
    f.AsxOptPath() = root + "data/no-options/";
    write(f.DLPath + "05MAR08.d", "");
    write(f.DLPath + "05MAR08.dsu", "QZA,20080305,1.5,1.6,1.45,1.55,120000,0\r\n");
    write(f.DLPath + "05MAR08.dix", "QZI,20080305,1,1,1,1,0,0\r\n");
    write(f.DLPath + "05MAR08.dop", "QZVKA1,20080305,0.12,0.14,0.11,0.13,50,16,C\r\n");
    write(f.DLPath + "05MAR08.dsf", "QZF,20080305,1,1,1,1,0,0\r\n"); // its folder is blank

    // The futures and options dialogs are queued; the indices raise none, as the size check below
    // confirms.
    script().answer(MsgAnswer::OK,
                    "Futures folder has not been set. Use Folder Locations to set the folder. ");
    script().answer(MsgAnswer::OK,
                    "Options folder has not been set. Use Folder Locations to set the folder. ");
    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
    EXPECT_EQ(dialogLog().size(), 2u); // none for the indices
    EXPECT_EQ(prices(f.AsxStkPath(), "QZA").size(), 1u);
    // The options could not come in: the date stays to be run again, and the window says why.
    EXPECT_TRUE(exists(f.DLPath + "05MAR08.d"));
    EXPECT_EQ(view.removed, 0);
    // The summary names the markets left out; futures, whose folder is blank, is not among them.
    EXPECT_EQ(view.line1.last(), " Not updated: INDICES, OPTIONS");
    EXPECT_EQ(f.ChtDataPath, f.AsxStkPath());
}

TEST_F(DailyUpdate, AMarketWithABlankFolderIsNamedAndCountsAsDone)
{
    frame::Folders& f = frame::folders();
    frame::downloadSettings().DataService = 3;
    // Each market row is tried in turn with its own folder blank, the rest set, and a second
    // market written beside it.
    for (std::size_t row = 0; row < std::size(marketTable); ++row) {
        const MarketRow& market = marketTable[row];
        SCOPED_TRACE(market.word);
        marketFolders();
        f.dataTypePaths[std::size_t(market.dataType)] = QString();
        dialogLog().clear();
        view = RecordingView();
        // A second market comes in beside it: stocks, or futures when stocks is the blank one.
        const bool stocksBlank = market.dataType == frame::AsxStk;
        const QString other = f.dataTypePaths[stocksBlank ? frame::SfeFut : frame::AsxStk];
        // Clears what the last pass wrote, so the single-record check below counts only this pass.
        QFile::remove(other + "QZA.WDT");
        QFile::remove(other + "Names.dat");
        write(f.DLPath + "05MAR08.d", "");
        write(f.DLPath + "05MAR08" + market.extension, "QZB,20080305,1,1,1,1,1,0,C\r\n");
        write(f.DLPath + (stocksBlank ? "05MAR08.dsf" : "05MAR08.dsu"),
              "QZA,20080305,1.5,1.6,1.45,1.55,120000,0\r\n");
        if (market.missingFolderMessage) {
            script().answer(MsgAnswer::OK, QLatin1String(market.missingFolderMessage));
        }

        EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
        // ASSERT ends the pass here when the count is off, so dialogLog()[0] is never read from an
        // empty log.
        ASSERT_EQ(dialogLog().size(), market.missingFolderMessage ? 1u : 0u);
        if (market.missingFolderMessage) {
            EXPECT_EQ(dialogLog()[0].text, QLatin1String(market.missingFolderMessage));
            EXPECT_EQ(dialogLog()[0].title, "Data Folders");
        }
        EXPECT_EQ(prices(other, "QZA").size(), 1u);
        // The market is not kept, so nothing of the day is left to merge.
        EXPECT_FALSE(exists(f.DLPath + "05MAR08.d"));
        EXPECT_EQ(view.removed, 1);
        // Removes this row's market files so the next row does not pick them up.
        QFile::remove(f.DLPath + "05MAR08" + market.extension);
        QFile::remove(f.DLPath + (stocksBlank ? "05MAR08.dsf" : "05MAR08.dsu"));
    }
}

TEST_F(DailyUpdate, ARejectedFileIsNotReportedAsUpdated)
{
    frame::Folders& f = frame::folders();
    f.DLInPath = mkdir("download/In/");
    f.DLOutPath = mkdir("download/Done/");
    // QZA already holds 5 March, so an eight-field line for that date raises the already-on-file
    // question.
    writeNames(f.ChtDataPath, {name("QZA", 4)});
    writePrices(f.ChtDataPath, "QZA", {price("20080305", 1, 1, 1, 1, 1)});
    struct Case
    {
        int service;
        const char* line;
        MsgAnswer answer;
        const char* message;
    };
    // Seven-field lines are refused as having the wrong field count under services 1, 4 and 2;
    // eight-field lines reach the date question, which Cancel declines.
    const Case cases[] = {
        {1, "QZA,20080305,2,2,2,2,5\r\n", MsgAnswer::OK, "There is an incorrect number of fields"},
        {4, "QZA,20080305,2,2,2,2,5\r\n", MsgAnswer::OK, "There is an incorrect number of fields"},
        {2, "QZA,20080305,2,2,2,2,5\r\n", MsgAnswer::OK, "There is an incorrect number of fields"},
        {1, "QZA,20080305,2,2,2,2,5,0\r\n", MsgAnswer::Cancel,
         " There is already data on file with this date"},
        {5, "QZA,20080305,2,2,2,2,5,0\r\n", MsgAnswer::Cancel,
         " There is already data on file with this date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "service " << c.service << " " << c.message);
        frame::downloadSettings().DataService = qint16(c.service);
        view = RecordingView();
        detailImports = 0;
        write(f.DLPath + "05MAR08.d", c.line);
        // A bulletin file is rewritten each pass, and the old .Btx removed, so the bulletin check
        // below reflects this pass alone.
        write(f.DLInPath + "05MAR08.Asx.Btn", "DC,QZA,ASX.STK,,N,\r\n");
        QFile::remove(f.DLOutPath + "05MAR08.Asx.Btx");
        script().answer(c.answer, QLatin1String(c.message));

        EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
        for (const QString& text : view.line1) {
            EXPECT_FALSE(text.startsWith(" Data files updated with")) << text.toStdString();
        }
        // A rejected file keeps its name and no .dX copy is made of it.
        EXPECT_TRUE(exists(f.DLPath + "05MAR08.d"));
        EXPECT_FALSE(exists(f.DLPath + "05MAR08.dX"));
        EXPECT_EQ(view.removed, 0);
        EXPECT_EQ(view.tasks.last(), "FINISHED");
        // The rest of the end still runs: the maker's bulletins and details come in.
        EXPECT_EQ(exists(f.DLOutPath + "05MAR08.Asx.Btx"), c.service == 1);
        EXPECT_EQ(detailImports, c.service == 1 ? 1 : 0);
    }
    // No case changed QZA's file: it still holds only the original 5 March record.
    EXPECT_EQ(prices(f.ChtDataPath, "QZA"),
              (std::vector<PriceRecord>{price("20080305", 1, 1, 1, 1, 1)}));
}

TEST_F(DailyUpdate, NoFolderDefinedStopsBeforeAnything)
{
    frame::downloadSettings().DataService = 3;
    write(frame::folders().DLPath + "05MAR08.d", "");
    script().answer(MsgAnswer::OK, "Separate data folders for data have not been defined. "
                                   "Select Folder Locations option and define data folders.");
    // With service 3 and none of its folders set, the update ends at once, before touching the
    // date file or the list.
    EXPECT_EQ(update(frame::folders().DLPath + "05MAR08.d"), UpdateEnd::EndedEarly);
    EXPECT_EQ(dialogLog()[0].title, "Data Folders");
    EXPECT_EQ(view.buttons, true);
    EXPECT_TRUE(exists(frame::folders().DLPath + "05MAR08.d"));
    EXPECT_EQ(view.removed, 0);
}

TEST_F(DailyUpdate, ABlankStocksFolderKeepsTheDataFolderAndImportsNoBulletins)
{
    frame::Folders& f = frame::folders();
    frame::downloadSettings().DataService = 3;
    f.AsxIdxPath() = mkdir("data/indices/");
    f.DLInPath = mkdir("download/In/");
    f.DLOutPath = mkdir("download/Done/");
    // The data folder before the run, which a blank stocks folder must leave unchanged.
    const QString before = f.ChtDataPath;
    write(f.DLPath + "05MAR08.d", "");
    write(f.DLPath + "05MAR08.dix", "QZI,20080305,1,1,1,1,0,0\r\n");
    write(f.DLInPath + "05MAR08.Asx.Btn", "DC,QZA,ASX.STK,,N,\r\n");
    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
    EXPECT_EQ(f.ChtDataPath, before);
    EXPECT_FALSE(exists(before + "Adjust.Lst"));
    // An empty folder path plus "Adjust.Lst" would resolve against the working folder, so the list
    // must not appear there either.
    EXPECT_FALSE(exists(QDir::currentPath() + "/Adjust.Lst"));
    EXPECT_EQ(view.line1.last(), " The stocks folder is not set: no bulletins imported");
}

TEST_F(DailyUpdate, TheMakersSingleFileIsMarkedDoneAndItsBulletinsImported)
{
    frame::Folders& f = frame::folders();
    f.DLInPath = mkdir("download/In/");
    // Done and download folders are the same here, so the .Btx file lands beside the day files.
    f.DLOutPath = f.DLPath;
    copyFixture("service1", f.DLPath);
    copyFixture("service1-in", f.DLInPath);
    // An older .dX is replaced by the day's file, which becomes the new .dX.
    write(f.DLPath + "05MAR08.dX", "an older run");
    writeNames(f.ChtDataPath, {name("QZA", 4), name("QZC", 4)});
    writePrices(f.ChtDataPath, "QZC", {price("20080304", 1, 1, 1, 1, 1)});

    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
    EXPECT_FALSE(exists(f.DLPath + "05MAR08.d"));
    EXPECT_EQ(read(f.DLPath + "05MAR08.dX"), read(QStringLiteral(LUMO_TEST_FIXTURES) +
                                                 "/download/service1/05MAR08.d"));
    // QZC, missing from the file, gets no untraded day under this service and keeps its single
    // record.
    EXPECT_EQ(prices(f.ChtDataPath, "QZC").size(), 1u); // no day without trading here
    EXPECT_EQ(names(f.ChtDataPath).back().Id.trimmed(), "");
    EXPECT_EQ(read(f.ChtDataPath + "Adjust.Lst"),
              "NL,QZN,05MAR08,,Y,QUIZNELL RESOURCES LTD ,030,,,\r\n");
    EXPECT_TRUE(exists(f.DLOutPath + "05MAR08.Asx.Btx"));
    EXPECT_EQ(detailImports, 1);
}

TEST_F(DailyUpdate, OtherInternetDataIsRenamedCleanedDividedAndChecked)
{
    frame::Folders& f = frame::folders();
    frame::DownloadSettings& d = frame::downloadSettings();
    d.DataService = 4;
    // Volumes are divided by 100 and the fraction dropped: 12345 becomes 123 and 99 becomes 0.
    d.VolumeDivisor = 100;
    f.DLInPath = mkdir("download/In/");
    f.DLOutPath = f.DLPath;
    copyFixture("service4", f.DLPath);
    // The YYYYMMDD.D fixture file is renamed into the DDMMMYY.d form, leaving one waiting date.
    renameDailyFiles(f.DLPath, *nameFormat("YYYYMMDD.D"));
    ASSERT_EQ(waitingDates(f.DLPath), QStringList{"05MAR08.d"});
    writeNames(f.ChtDataPath, {name("QZA", 4), name("QZC", 4)});
    writePrices(f.ChtDataPath, "QZA", {price("20080304", 1, 1, 1, 1, 1)});
    writePrices(f.ChtDataPath, "QZC", {price("20080304", 1, 1, 1, 1, 1)});
    write(f.DLInPath + "05MAR08.Asx.Btn", "DC,QZA,ASX.STK,,N,\r\n");

    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
    EXPECT_EQ(prices(f.ChtDataPath, "QZA")[1], written("20080305", 1.5, 1.6, 1.45, 1.55, 123));
    EXPECT_EQ(prices(f.ChtDataPath, "QZN")[0], written("20080305", 0.5, 0.55, 0.5, 0.52, 0));
    // Unlike service 1, this service writes an untraded day for QZC at its last close of 1.
    EXPECT_EQ(prices(f.ChtDataPath, "QZC")[1], written("20080305", 1, 1, 1, 1, 0));
    // The .dX copy keeps the original volumes of the lines it took.
    EXPECT_EQ(read(f.DLPath + "05MAR08.dX"),
              "QZA,20080305,1.5,1.6,1.45,1.55,12345,0\r\nQZN,20080305,0.5,0.55,0.5,0.52,99,0\r\n");
    // A bulletin file waits in the in folder, yet this service imports neither bulletins nor
    // details.
    EXPECT_FALSE(exists(f.ChtDataPath + "Adjust.Lst")); // no bulletins for this service
    EXPECT_EQ(detailImports, 0);
}

TEST_F(DailyUpdate, TheUpdateListAndTheWarrantOptionFilterTheLines)
{
    frame::Folders& f = frame::folders();
    frame::DownloadSettings& d = frame::downloadSettings();
    d.DataService = 4;
    // With UpdateAll off only codes in Update.Lst are taken, so with no list file nothing is
    // written.
    d.UpdateAll = false;
    write(f.DLPath + "05MAR08.d", "QZA,20080305,1,1,1,1,1,0\r\nQZB,20080305,1,1,1,1,1,0\r\n");
    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
    EXPECT_FALSE(exists(f.ChtDataPath + "QZA.WDT")); // no list: nothing at all

    // The list holds "qza" in lower case and still selects QZA; QZB, not listed, is left out.
    write(f.SystemPath + "Update.Lst", "qza,1,QUIZA\r\n");
    write(f.DLPath + "06MAR08.d", "QZA,20080306,1,1,1,1,1,0\r\nQZB,20080306,1,1,1,1,1,0\r\n");
    update(f.DLPath + "06MAR08.d");
    EXPECT_TRUE(exists(f.ChtDataPath + "QZA.WDT"));
    EXPECT_FALSE(exists(f.ChtDataPath + "QZB.WDT"));
}

TEST_F(DailyUpdate, EarlyEndsLeaveTheDateAndGiveTheButtonsBack)
{
    frame::Folders& f = frame::folders();
    // No date file exists, so the update ends early with an "Update" dialog.
    script().answer(MsgAnswer::OK, "File does not exist");
    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::EndedEarly);
    EXPECT_EQ(dialogLog()[0].title, "Update");
    EXPECT_EQ(view.buttons, true);
    // The task text stays as it was set, with no colour change recorded.
    EXPECT_EQ(view.tasks, QStringList{"Updating "}); // kept, in the running colour
    EXPECT_TRUE(view.colours.isEmpty());
    EXPECT_EQ(view.removed, 0);

    script().answer(MsgAnswer::OK, "File does not exist");
    // An empty path ends early the same way.
    EXPECT_EQ(update(QString()), UpdateEnd::EndedEarly);

    // A rejected file stays under its name and in the list.
    write(f.DLPath + "05MAR08.d", "QZA,20080305,1,1,1,1,1\r\n");
    script().answer(MsgAnswer::OK, "There is an incorrect number of fields");
    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Finished);
    EXPECT_TRUE(exists(f.DLPath + "05MAR08.d"));
    EXPECT_EQ(view.removed, 0);
}

TEST_F(DailyUpdate, ADateAlreadyOnFileIsReplacedOrLeftAsAnswered)
{
    frame::Folders& f = frame::folders();
    writeNames(f.ChtDataPath, {name("QZA", 4)});
    writePrices(f.ChtDataPath, "QZA", {price("20080304", 1, 1, 1, 1, 1)});
    const QByteArray line = "QZA,20080305,1.5,1.6,1.45,1.55,120000,0\r\n";
    // The first run adds 5 March without a question, as QZA holds only 4 March.
    write(f.DLPath + "05MAR08.d", line);
    update(f.DLPath + "05MAR08.d");
    const QByteArray once = read(f.ChtDataPath + "QZA.WDT");

    write(f.DLPath + "05MAR08.d", "QZA,20080305,2,2,2,2,5,0\r\n");
    // Cancel on the already-on-file question leaves the price file byte for byte as it was and
    // keeps the date.
    script().answer(MsgAnswer::Cancel, " There is already data on file with this date");
    update(f.DLPath + "05MAR08.d");
    EXPECT_EQ(read(f.ChtDataPath + "QZA.WDT"), once);
    EXPECT_TRUE(exists(f.DLPath + "05MAR08.d"));

    // OK replaces the 5 March record with the new values instead of adding a second one.
    script().answer(MsgAnswer::OK, " There is already data on file with this date");
    update(f.DLPath + "05MAR08.d");
    EXPECT_EQ(prices(f.ChtDataPath, "QZA"),
              (std::vector<PriceRecord>{price("20080304", 1, 1, 1, 1, 1),
                                        written("20080305", 2, 2, 2, 2, 5)}));
}

TEST_F(DailyUpdate, UpdateAllFinishesOnlyWithItsLastDate)
{
    frame::Folders& f = frame::folders();
    for (const char* day : {"03MAR08", "04MAR08", "05MAR08"}) {
        const QString date = QStringLiteral("200803") + QLatin1String(day).left(2);
        write(f.DLPath + day + ".d", "QZA," + date.toLatin1() + ",1,1,1,1,1,0\r\n");
    }
    // With moreDatesFollow set, no entry is removed, FINISHED is not shown and the progress bar is
    // never touched.
    update(f.DLPath + "03MAR08.d", true);
    update(f.DLPath + "04MAR08.d", true);
    EXPECT_EQ(view.removed, 0);
    EXPECT_FALSE(view.tasks.contains("FINISHED"));
    EXPECT_FALSE(view.progressVisible.has_value());
    // The last date, run without the flag, removes one entry and shows FINISHED once; all three
    // days are on file.
    update(f.DLPath + "05MAR08.d", false);
    EXPECT_EQ(view.removed, 1);
    EXPECT_EQ(view.tasks.count("FINISHED"), 1);
    EXPECT_EQ(prices(f.ChtDataPath, "QZA").size(), 3u);
}

TEST_F(DailyUpdate, ADotInTheDownloadFolderChangesNothing)
{
    frame::Folders& f = frame::folders();
    frame::downloadSettings().DataService = 3;
    // Download and in folders whose names start with a dot still work.
    f.DLPath = mkdir("home/j.smith/.download/");
    f.AsxStkPath() = mkdir("data/stocks/");
    f.DLInPath = mkdir("home/j.smith/.in/");
    f.DLOutPath = f.DLPath;
    write(f.DLPath + "05MAR08.d", "");
    write(f.DLPath + "05MAR08.dsu", "QZA,20080305,1,1,1,1,1,0\r\n");
    write(f.DLInPath + "05MAR08.Asx.Btn", "DC,QZA,ASX.STK,,N,\r\n");
    update(f.DLPath + "05MAR08.d");
    EXPECT_EQ(prices(f.AsxStkPath(), "QZA").size(), 1u);
    // The bulletin's third field is replaced by the day's date and its N flag becomes Y.
    EXPECT_EQ(read(f.AsxStkPath() + "Adjust.Lst"), "DC,QZA,05MAR08,,Y,\r\n");
    EXPECT_EQ(view.tasks.last(), "FINISHED");
}

TEST_F(DailyUpdate, RefreshFrequencyOutsideItsRangeIsSavedAsFifty)
{
    frame::Folders& f = frame::folders();
    // Values from 10 to 200 are kept and nothing is saved; 9 and 201 fall outside and are saved as
    // 50.
    const std::tuple<qint32, qint32, const char*> cases[] = {
        {9, 50, "50"}, {201, 50, "50"}, {10, 10, "unknown"}, {200, 200, "unknown"},
    };
    for (const auto& [held, after, stored] : cases) {
        // The ini file is removed each pass, so an "unknown" read means nothing was written in
        // that pass.
        QFile::remove(root + "windows/meru.ini");
        frame::downloadSettings().RefreshFreq = held;
        write(f.DLPath + "05MAR08.d", "QZA,20080305,1,1,1,1,1,0\r\n");
        // Removing QZA's file lets each pass add 5 March again without the already-on-file
        // question.
        QFile::remove(f.ChtDataPath + "QZA.WDT");
        update(f.DLPath + "05MAR08.d");
        EXPECT_EQ(frame::downloadSettings().RefreshFreq, after) << held;
        EXPECT_EQ(frame::ReadIni("Download", "RefreshFreq"), QLatin1String(stored)) << held;
    }
}

TEST_F(DailyUpdate, AFileErrorStopsTheRunWithEveryFileWholeAndTheDateListed)
{
    frame::Folders& f = frame::folders();
    writeNames(f.ChtDataPath, {name("QZA", 4), name("QZB", 4)});
    writePrices(f.ChtDataPath, "QZA", {price("20080304", 1, 1, 1, 1, 1)});
    writePrices(f.ChtDataPath, "QZB", {price("20080304", 1, 1, 1, 1, 1)});
    ::chmod(QFile::encodeName(f.ChtDataPath + "QZB.WDT").constData(), 0444);
    const QByteArray lockedBefore = read(f.ChtDataPath + "QZB.WDT");
    write(f.DLPath + "05MAR08.d", "QZA,20080305,1,1,1,1,1,0\r\nQZB,20080305,1,1,1,1,1,0\r\n");
    script().answer(MsgAnswer::OK, "A file cannot be written");
    // The failure ends the run as Failed with a "Data Update" dialog and gives the buttons back.
    EXPECT_EQ(update(f.DLPath + "05MAR08.d"), UpdateEnd::Failed);
    EXPECT_EQ(dialogLog()[0].title, "Data Update");
    EXPECT_EQ(view.buttons, true);
    // QZB is left byte for byte as it was, while QZA, written before it, has its new day.
    EXPECT_EQ(read(f.ChtDataPath + "QZB.WDT"), lockedBefore);
    EXPECT_EQ(prices(f.ChtDataPath, "QZA").size(), 2u);
    // The date file and its list entry stay, so the date can be run again.
    EXPECT_TRUE(exists(f.DLPath + "05MAR08.d"));
    EXPECT_EQ(view.removed, 0);
}

TEST_F(DailyUpdate, UnsafeCodesAndFullFilesAreReportedAtTheEnd)
{
    frame::Folders& f = frame::folders();
    writePrices(f.ChtDataPath, "QZF",
                std::vector<PriceRecord>(std::size_t(data::MaxRecords), price("20080301", 1, 1, 1, 1, 1)));
    // The code "../QZX" would name a path outside the data folder, so that line is passed over and
    // no file is made.
    write(f.DLPath + "05MAR08.d", "../QZX,20080305,1,1,1,1,1,0\r\nQZF,20080305,1,1,1,1,1,0\r\n"
                                  "QZA,20080305,1,1,1,1,1,0\r\n");
    script().answer(MsgAnswer::OK, "QZF");
    update(f.DLPath + "05MAR08.d");
    EXPECT_FALSE(exists(root + "revizid/QZX.WDT"));
    EXPECT_TRUE(exists(f.ChtDataPath + "QZA.WDT"));
    // Both kinds of skipped line are counted in the closing summary, here one of each.
    EXPECT_EQ(view.line1.last(), " 1 lines passed over: their codes cannot name a file; 1 price files full");
}

} // namespace
