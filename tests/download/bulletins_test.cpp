/*
 * Tests, through GoogleTest fixtures built on DownloadTest, how single bulletin lines become
 * adjustment list items and how whole bulletin files are imported into the list. BulletinLines
 * fills a BulletinContext with a fixed day and the chart data folder, then checks
 * transformBulletinLine one line at a time. BulletinImport creates the download In and Out folders
 * and calls UpdateAdjustListFromBulletins on Adjust.Lst in the chart data folder. It then inspects
 * the list, the copies left in the Out folder and the messages the recording view received.
 * Several tests change folder settings or the context between checks, so each expectation depends
 * on the steps before it.
 */
#include "download/bulletins.h"

#include "downloadfixture.h"

#include <sys/stat.h>

using namespace download;
using namespace dltest;

namespace {

class BulletinLines : public DownloadTest
{
protected:
    // Every line test in this fixture starts from this context, and the tests switch individual
    // flags before calling item.
    void SetUp() override
    {
        DownloadTest::SetUp();
        context.dayText = "05MAR08";
        context.folder = frame::folders().ChtDataPath;
        context.asxFile = true;
    }

    // A dropped line comes back as an empty optional and is shown as the text <dropped>, so
    // expected results fit in one table of plain strings.
    QString item(const char* line) const
    {
        return transformBulletinLine(QLatin1String(line), context).value_or("<dropped>");
    }

    // Shared by SetUp, item and the tests, which change it between checks.
    BulletinContext context;
};

TEST_F(BulletinLines, ItemsAsTheAdjustmentListExpectsThem)
{
    // Each pair is an input line and its expected item. As the table shows, ASX.STK in the third
    // field becomes the day, SFE.FUT and LIF.FUT lose their suffix, and ASX.IDX becomes IDX.
    const std::pair<const char*, const char*> cases[] = {
        // New names: the day for the tag, Y for N, short words.
        {"nl,qzv,asx.stk,,N,QUIZVALE LIMITED,050", "NL,QZV,05MAR08,,Y,QUIZVALE LTD ,050"},
        {"NL,QZV,ASX.STK,,N,QUIZ ENDOWMENT WARRANT AUSTRALIA,050",
         "NL,QZV,05MAR08,,Y,QUIZ ENDOW AUST ,050"},
        // A word that ends its field keeps the comma after it.
        {"NL,QZV,ASX.STK,,N,QUIZ PORTFOLIO,050", "NL,QZV,05MAR08,,Y,QUIZ PORT ,050"},
        {"DC,QZV,ASX.STK,,N,05MAR08", "DC,QZV,05MAR08,,Y,05MAR08"},
        {"NC,QZV,SUM,,N,05MAR08,QZW", "NC,QZV,05MAR08,,N,05MAR08,QZW"},
        {"BI,QZX,ASX.IDX,,N,05MAR08,1,4", "BI,QZX,IDX,,N,05MAR08,1,4"},
        {"PC,QZF,SFE.FUT,,N,05MAR08,C:12", "PC,QZF,SFE,,N,05MAR08,C:12"},
        {"PC,QZF,LIF.FUT,,N,05MAR08,C:12", "PC,QZF,LIF,,N,05MAR08,C:12"},
        // Device names: only the exact code changes.
        {"BI,AUX,ASX.STK,,N,05MAR08,1,4", "BI,1AUX,05MAR08,,N,05MAR08,1,4"},
        {"BI,AUXA,ASX.STK,,N,05MAR08,1,4", "BI,AUXA,05MAR08,,N,05MAR08,1,4"},
        {" NL,PRN,ASX.STK,,N,AUXILIARY LTD ", "NL,PRNX,05MAR08,,Y,AUXILIARY LTD"},
        // Dropped whatever the settings.
        {"NI,QZV,ASX.STK,,N,DELETE THIS", "<dropped>"},
        {"BI,QZO,ASX.OPT,,N,05MAR08,1,4", "<dropped>"},
    };
    for (const auto& [line, expected] : cases) {
        // Streaming the input line labels which row failed.
        EXPECT_EQ(item(line), QLatin1String(expected)) << line;
    }
}

TEST_F(BulletinLines, DividendsFollowTheDivsSetting)
{
    // Pairs of a divs setting and its expected result: 1 drops the dividend line, 2 and 4 put Y or
    // D in the fifth field, and 3 and 0 keep N.
    const std::pair<int, const char*> cases[] = {
        {1, "<dropped>"}, {2, "DI,QZV,05MAR08,,Y,05MAR08,,,12.5"},
        {3, "DI,QZV,05MAR08,,N,05MAR08,,,12.5"}, {4, "DI,QZV,05MAR08,,D,05MAR08,,,12.5"},
        {0, "DI,QZV,05MAR08,,N,05MAR08,,,12.5"},
    };
    for (const auto& [divs, expected] : cases) {
        // The same context is reused, so each row overwrites the previous divs value.
        context.divs = divs;
        EXPECT_EQ(item("DI,QZV,ASX.STK,,N,05MAR08,,,12.5"), QLatin1String(expected)) << divs;
    }
}

TEST_F(BulletinLines, WarrantsComeInOnlyWhenKeptAndWanted)
{
    const char* const line = "NL,QZVWOA,ASX.STK,,N,QZV LTD QZV WARRANT 08,050";
    EXPECT_EQ(item(line), "<dropped>");  // no price file: the user does not keep it
    // An empty price file named after the code in the data folder is enough for the warrant to
    // count as kept, and the kept name line gets a shortened name.
    write(context.folder + "QZVWOA.WDT", "");
    EXPECT_EQ(item(line), "NL,QZVWOA,05MAR08,,Y,QZV LTD 08,050");
    // A line for the ASX.WNT market is still dropped with the file present.
    EXPECT_EQ(item("BI,QZVW,ASX.WNT,,N,05MAR08,1,4"), "<dropped>");
    context.noWarrants = true;
    EXPECT_EQ(item(line), "<dropped>");
    context.asxFile = false; // other markets' bulletins have no warrants
    EXPECT_EQ(item("BI,QZVWOA,SFE.FUT,,N,05MAR08,1,4"), "BI,QZVWOA,SFE,,N,05MAR08,1,4");
    // A code that could name a file outside the folder never counts as kept.
    context.asxFile = true;
    context.noWarrants = false;
    // A file is placed where the ../ code could reach it, so the drop that follows cannot come
    // from the file being absent.
    write(root + "revizid/x.wdt", "");
    EXPECT_EQ(item("NL,../xWX,ASX.STK,,N,NAME,050"), "<dropped>");
}

TEST_F(BulletinLines, ShortNamesAndOptions)
{
    context.noShortNames = true;
    // With noShortNames set, an NI line is dropped when newNameLines already holds an NL line for
    // its code, and is passed through with the day otherwise.
    context.newNameLines = {"NL,QZV,ASX.STK,,N,QUIZVALE,050"};
    EXPECT_EQ(item("NI,QZV,ASX.STK,,N,QUIZVALE"), "<dropped>");
    EXPECT_EQ(item("NI,QZW,ASX.STK,,N,QUIZWELL"), "NI,QZW,05MAR08,,N,QUIZWELL");
    // Setting optionsDataPresent lets ASX.OPT lines through, shortened to OPT, although the first
    // test drops them.
    context.optionsDataPresent = true;
    EXPECT_EQ(item("BI,QZO,ASX.OPT,,N,05MAR08,1,4"), "BI,QZO,OPT,,N,05MAR08,1,4");
}

TEST_F(BulletinLines, OptionsDataNeedAFolderOfTheirOwnWithNames)
{
    frame::Folders& f = frame::folders();
    EXPECT_FALSE(optionsDataPresent()); // not set
    f.AsxOptPath() = mkdir("options/");
    writeNames(f.AsxOptPath(), std::vector<NameRecord>(10, name("QZO", 4)));
    // Ten name records are not enough and eleven are, so the threshold lies between these two
    // counts.
    EXPECT_FALSE(optionsDataPresent());
    writeNames(f.AsxOptPath(), std::vector<NameRecord>(11, name("QZO", 4)));
    EXPECT_TRUE(optionsDataPresent());
    // The default data folder of the drive holds no options of its own.
    platform::setDriveRoot(root);
    // Even with eleven records, a folder at revizid/Data/ under the drive root is refused.
    f.AsxOptPath() = mkdir("revizid/Data/");
    writeNames(f.AsxOptPath(), std::vector<NameRecord>(11, name("QZO", 4)));
    EXPECT_FALSE(optionsDataPresent());
    platform::setDriveRoot(QString());
}

class BulletinImport : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        frame::Folders& f = frame::folders();
        f.DLInPath = mkdir("download/In/");
        f.DLOutPath = mkdir("download/Out/");
        // The adjustment list that the import appends to; tests write it and read it directly.
        list = f.ChtDataPath + "Adjust.Lst";
    }

    download::BulletinImport import()
    {
        // Every import here is for the day 05MAR08 and reports progress to view.
        return UpdateAdjustListFromBulletins(frame::folders().ChtDataPath, "05MAR08", view);
    }

    QString list;
    RecordingView view;
};

TEST_F(BulletinImport, EachMarketsBulletinIsImportedOnce)
{
    const frame::Folders& f = frame::folders();
    // An existing line shows that the import appends to the list rather than rewriting it.
    write(list, "EN,OLD,,,N\r\n");
    write(f.DLInPath + "05MAR08.Asx.Btn", "NL,QZV,ASX.STK,,N,QUIZVALE LIMITED,050\r\n");
    write(f.DLInPath + "05MAR08.Sfe.Btn", "PC,QZF,SFE.FUT,,N,05MAR08,C:12\r\n");
    write(f.DLInPath + "05MAR08.Lif.Btn", ""); // empty: neither copied nor imported

    // The first run appends the items of each non-empty bulletin, ASX before SFE as the expected
    // list shows, and copies each imported .Btn to the Out folder as .Btx.
    const download::BulletinImport first = import();
    EXPECT_TRUE(first.itemsAdded);
    EXPECT_TRUE(first.error.isEmpty());
    EXPECT_EQ(read(list), "EN,OLD,,,N\r\nNL,QZV,05MAR08,,Y,QUIZVALE LTD ,050\r\n"
                          "PC,QZF,SFE,,N,05MAR08,C:12\r\n");
    EXPECT_EQ(read(f.DLOutPath + "05MAR08.Asx.Btx"), read(f.DLInPath + "05MAR08.Asx.Btn"));
    EXPECT_TRUE(exists(f.DLOutPath + "05MAR08.Sfe.Btx"));
    EXPECT_FALSE(exists(f.DLOutPath + "05MAR08.Lif.Btx"));
    EXPECT_EQ(view.line1, (QStringList{"Checking and updating adjustments list.", ""}));

    // With the .Btx copies present, a second run adds nothing and the list keeps its three lines.
    const download::BulletinImport second = import();
    EXPECT_FALSE(second.itemsAdded);
    EXPECT_EQ(read(list).count('\n'), 3);

    // A later non-empty delivery of an empty bulletin is imported.
    write(f.DLInPath + "05MAR08.Lif.Btn", "PC,QZL,LIF.FUT,,N,05MAR08,C:9\r\n");
    EXPECT_TRUE(import().itemsAdded);
    EXPECT_TRUE(read(list).endsWith("PC,QZL,LIF,,N,05MAR08,C:9\r\n"));
}

TEST_F(BulletinImport, ALongListIsCutBeforeTheAppend)
{
    QByteArray long_;
    // There are 16000 lines here; after the import only the last 10001 of them survive, starting
    // at Q6000 (16000 - 6000 + 1), followed by the new item.
    for (int i = 1; i <= 16000; ++i) {
        long_ += "EN,Q" + QByteArray::number(i) + ",,,N\r\n";
    }
    write(list, long_);
    // A bulletin whose name has no market part is still imported.
    write(frame::folders().DLInPath + "05MAR08.Btn", "DC,QZV,,,N,\r\n");
    import();
    const QList<QByteArray> kept = read(list).split('\n');
    ASSERT_EQ(kept.size(), 10001 + 1 + 1); // the last line ends with a line break
    EXPECT_EQ(kept[0], "EN,Q6000,,,N\r");
    EXPECT_EQ(kept[10001], "DC,QZV,,,Y,\r");
}

TEST_F(BulletinImport, AFailedImportLeavesNoMarkerSoALaterRunRetries)
{
    const frame::Folders& f = frame::folders();
    write(list, "EN,OLD,,,N\r\n");
    write(f.DLInPath + "05MAR08.Asx.Btn", "DC,QZV,ASX.STK,,N,\r\n");
    write(f.DLInPath + "05MAR08.Sfe.Btn", "DC,QZF,SFE.FUT,,N,\r\n");
    ::chmod(QFile::encodeName(list).constData(), 0444);

    // With the list read-only, the first bulletin fails, the error names it, and no further
    // bulletin is tried.
    const download::BulletinImport failed = import();
    EXPECT_FALSE(failed.itemsAdded);
    EXPECT_TRUE(failed.error.startsWith("Bulletin 05MAR08.Asx.Btn not imported: error 75"))
        << failed.error.toStdString();
    EXPECT_EQ(read(list), "EN,OLD,,,N\r\n");
    EXPECT_FALSE(exists(f.DLOutPath + "05MAR08.Asx.Btx"));
    EXPECT_FALSE(exists(f.DLOutPath + "05MAR08.Sfe.Btx")); // the call ended there

    ::chmod(QFile::encodeName(list).constData(), 0644);
    // After write access is restored, both bulletins are imported because the failed run left no
    // .Btx copies.
    EXPECT_TRUE(import().itemsAdded);
    EXPECT_EQ(read(list), "EN,OLD,,,N\r\nDC,QZV,05MAR08,,Y,\r\nDC,QZF,SFE,,Y,\r\n");
}

TEST_F(BulletinImport, NothingHappensWithoutTheDownloadFolders)
{
    frame::Folders& f = frame::folders();
    write(f.DLInPath + "05MAR08.Asx.Btn", "DC,QZV,ASX.STK,,N\r\n");
    // An Out path that names no existing folder, or an empty one, makes the import do nothing: it
    // creates no list and shows no progress.
    f.DLOutPath = "unknown";
    EXPECT_FALSE(import().itemsAdded);
    f.DLOutPath = "";
    EXPECT_FALSE(import().itemsAdded);
    EXPECT_FALSE(exists(list));
    EXPECT_TRUE(view.line1.isEmpty());
}

} // namespace
