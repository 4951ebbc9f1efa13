// The small tool windows driven as a user works them: the backup window, the code change
// window's checks, the data check options and the old files list.
#include "maintfixture.h"

#include "platform/ui/repaintpacer.h"
#include "support/eventwatch.h"

#include <QFileInfo>

using namespace mainttest;

namespace {

class ToolWindows : public MaintTest
{
};

} // namespace

TEST_F(ToolWindows, BackupCopiesEveryFileAfterTheQuestionAndAFullDiskAsksForTheNext)
{
    writePrices("AAA.WDT", series(3));
    writePrices("BBB.WDT", series(4));
    writePrices("CCC.WDT", series(5));
    writeNames({security("AAA")});
    frame::Folders& f = frame::folders();
    f.CopyFromPath = f.ChtDataPath;
    f.CopyToPath = f.ChtBackUpPath;
    maint::ChartBak& w = maint::ChartBak::instance();
    w.show();
    EXPECT_EQ(w.Label1->text(), dataDir() + w.File1->list(0));

    // The second file finds the disk full once; OK copies it again onto the next one. The box
    // asks with that file selected and its paths shown.
    int calls = 0;
    QStringList shownAtTheBox;
    maint::backupFileCopy() = [&](const QString& from, const QString& to) {
        if (++calls == 2) {
            platform::raiseError(61);
        }
        if (calls == 3) {
            shownAtTheBox = {w.File1->fileName(), w.Label1->text(), w.Label2->text()};
        }
        platform::fileCopy(from, to);
    };
    script().answer(MsgAnswer::OK, "From: \n");
    script().answer(MsgAnswer::OK, "Disk full. Put in next diskette ");
    w.Command3->press();
    maint::backupFileCopy() = [](const QString& from, const QString& to) {
        platform::fileCopy(from, to);
    };
    EXPECT_EQ(shownAtTheBox,
              QStringList({"BBB.WDT", dataDir() + "BBB.WDT", backupDir() + "BBB.WDT"}));
    EXPECT_EQ(filesIn(backupDir()), filesIn(dataDir()));
    EXPECT_EQ(bytes(backupDir() + "CCC.WDT"), bytes("CCC.WDT"));
    EXPECT_TRUE(w.Command1->isEnabled());

    // The backup folder set to the data folder itself: nothing is copied onto itself.
    f.CopyToPath = dataDir() + "../data/";
    const QByteArray before = bytes("AAA.WDT");
    script().answer(MsgAnswer::OK, "same folder selected for both Source and Destination");
    w.Command2->press();
    EXPECT_EQ(bytes("AAA.WDT"), before);
    w.Command1->press();
    EXPECT_TRUE(menusEnabled);
}

struct WholeFolderCase
{
    bool restore;
    int files;
};

class WholeFolderCopy : public MaintTest, public ::testing::WithParamInterface<WholeFolderCase>
{
};

// Every file of a folder copied to the other: the window shows at each paint the file being
// copied, selected in the list with its two paths, under the caption of the job, painted at the
// screen's pace; the folder copied to is listed once however many files it gains; and the
// copies are whole, with nothing of the job left beside them.
TEST_P(WholeFolderCopy, ShowsEachFileAtTheScreensPaceAndListsTheFolderCopiedToOnce)
{
    const WholeFolderCase c = GetParam();
    frame::Folders& f = frame::folders();
    const QString from = c.restore ? backupDir() : dataDir();
    const QString to = c.restore ? dataDir() : backupDir();
    for (int i = 0; i < c.files; ++i) {
        writePrices(from + QStringLiteral("QW%1.WDT").arg(i, 4, 10, QLatin1Char('0')),
                    series(1 + i % 7, 1.0f + float(i)));
        // Half of them older there already, in another letter case.
        if (i % 2 == 0) {
            writePrices(to + QStringLiteral("qw%1.wdt").arg(i, 4, 10, QLatin1Char('0')), series(1));
        }
    }
    f.CopyFromPath = from;
    f.CopyToPath = to;
    maint::ChartBak& w = maint::ChartBak::instance();
    w.show();
    ASSERT_EQ(w.File1->listCount(), c.files);
    platform::doEvents();

    qint64 now = 0;
    platform::setPaintClock([&now] { return ++now; });
    struct Seen
    {
        QString caption, selected, label1, label2;
        int index;
    };
    std::vector<Seen> seen;
    testutil::EventWatch watch(w.Label2, QEvent::Paint, [&] {
        seen.push_back({w.caption(), w.File1->fileName(), w.Label1->text(), w.Label2->text(),
                        w.File1->listIndex()});
    });
    const int listingsBefore = platform::folderListings();
    script().answer(MsgAnswer::OK, "From: \n");
    w.Command3->press();
    const int listings = platform::folderListings() - listingsBefore;
    platform::setPaintClock({});

    EXPECT_LE(listings, 1);
    const QString caption =
        c.restore ? " Now RESTORING Charting Data Files" : " Now COPYING Charting Data Files";
    // The first paint comes as the question goes, before any file is copied.
    ASSERT_GE(seen.size(), std::size_t(2));
    EXPECT_LE(seen.size(), std::size_t(c.files / 8 + 3));
    int last = -1;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("paint " + std::to_string(i));
        EXPECT_EQ(seen[i].caption, caption);
        EXPECT_FALSE(seen[i].selected.isEmpty());
        EXPECT_EQ(seen[i].label1, from + seen[i].selected);
        EXPECT_EQ(seen[i].label2, to + seen[i].selected);
        EXPECT_GE(seen[i].index, last);
        last = seen[i].index;
    }
    EXPECT_EQ(last, c.files - 1);
    EXPECT_EQ(w.caption(),
              c.restore ? "RESTORE Charting Data Files" : " BACKUP  Charting Data Files");
    EXPECT_TRUE(w.Command1->isEnabled() && w.Command2->isEnabled() && w.Command3->isEnabled());
    // Each file replaced the older one under its name there, found without case.
    EXPECT_EQ(filesIn(to).size(), filesIn(from).size());
    for (const QString& name : filesIn(from)) {
        EXPECT_EQ(bytes(platform::resolveCase(to + name)), bytes(from + name))
            << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, WholeFolderCopy,
                         ::testing::Values(WholeFolderCase{false, 40}, WholeFolderCase{false, 200},
                                           WholeFolderCase{true, 200}),
                         [](const ::testing::TestParamInfo<WholeFolderCase>& info) {
                             return std::string(info.param.restore ? "Restore" : "Backup") +
                                    std::to_string(info.param.files);
                         });

TEST_F(ToolWindows, CancelAtTheQuestionCopiesNothing)
{
    writePrices("AAA.WDT", series(3));
    writePrices("BBB.WDT", series(4));
    frame::Folders& f = frame::folders();
    f.CopyFromPath = f.ChtDataPath;
    f.CopyToPath = f.ChtBackUpPath;
    maint::ChartBak& w = maint::ChartBak::instance();
    w.show();
    script().answer(MsgAnswer::Cancel, "From: \n");
    w.Command3->press();
    EXPECT_TRUE(filesIn(backupDir()).isEmpty());
    EXPECT_EQ(w.caption(), " BACKUP  Charting Data Files");
    EXPECT_TRUE(w.Command1->isEnabled() && w.Command2->isEnabled() && w.Command3->isEnabled());
}

// Settings carried over from the Windows edition may spell the data and backup folders in
// another letter case than the disk: every file copied goes into the folder as it stands there,
// replacing an older copy under its own name.
TEST_F(ToolWindows, BackupAndRestoreCopyIntoFoldersSpeltInAnotherCase)
{
    const QString root = dataDir().chopped(5);
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "backup");
        const QString from = restore ? backupDir() : dataDir();
        const QString to = restore ? dataDir() : backupDir();
        writePrices(from + "AAA.WDT", series(3));
        writePrices(from + "BBB.WDT", series(4));
        writePrices(to + "aaa.wdt", series(1)); // older, in another letter case
        maint::ChartBak& w = wholeCopyWindow(root, restore, "DATA/", "BACKUP/");
        dialogLog().clear();
        script().answer(MsgAnswer::OK, "From: \n");
        w.Command3->press();
        EXPECT_EQ(dialogLog().size(), 1u) << lastBox().text.toStdString();
        EXPECT_EQ(bytes(to + "aaa.wdt"), bytes(from + "AAA.WDT"));
        EXPECT_EQ(bytes(to + "BBB.WDT"), bytes(from + "BBB.WDT"));
        EXPECT_FALSE(exists(to + "AAA.WDT"));
        EXPECT_FALSE(QFileInfo::exists(root + "DATA") || QFileInfo::exists(root + "BACKUP"));
        w.Command1->press();
        for (const QString& folder : {dataDir(), backupDir()}) {
            for (const QString& name : filesIn(folder)) {
                QFile::remove(folder + name);
            }
        }
    }
}

TEST_F(ToolWindows, CodeChangeRefusesCodesThatWouldLoseData)
{
    writePrices("ABC.WDT", series(5));
    writePrices("ABD.WDT", series(2));
    writeNames({security("ABC")});
    const QByteArray before = bytes("ABC.WDT");
    struct Case
    {
        const char* oldCode;
        const char* newCode;
        const char* title;
    };
    const Case cases[] = {
        {" ", "ABD", "Old ASX Code"},      {"ABC", "", "New ASX Code"},
        {"abc", "ABC ", "New ASX Code"},   {"ABC", "ABCDEFG", "New ASX Code"},
        {"../ABC", "ABD", "Old ASX Code"}, {"ABC", "A/B", "New ASX Code"},
    };
    maint::ASXChg& w = maint::ASXChg::instance();
    w.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldCode);
        SCOPED_TRACE(c.newCode);
        w.Text1->setText(QString::fromLatin1(c.oldCode));
        w.Text2->setText(QString::fromLatin1(c.newCode));
        script().answer(MsgAnswer::OK, "Invalid Code");
        w.Command2->press();
        EXPECT_EQ(lastBox().title, c.title);
    }
    EXPECT_EQ(bytes("ABC.WDT"), before);
    EXPECT_EQ(filesIn(dataDir()), (QStringList{"ABC.WDT", "ABD.WDT", "Names.dat"}));
}

TEST_F(ToolWindows, TheDayCountMustBeANumberFromOneTo200)
{
    struct Case
    {
        const char* text;
        int days; // 0: refused
    };
    const Case cases[] = {{"0", 0}, {"201", 0},   {"abc", 0},   {"", 0},
                          {"1", 1}, {"200", 200}, {"12.5", 12}, {"13.5", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        maint::dataCheckOptions() = {};
        script().window<maint::ChkDta>([&c](maint::ChkDta& w) {
            w.Text1->setText(QString::fromLatin1(c.text));
            if (c.days == 0) {
                script().answer(MsgAnswer::OK, " Number of days invalid");
                w.Command1[0]->press();
                EXPECT_TRUE(w.isLoaded());
                w.Command1[1]->press();
            } else {
                w.Command1[0]->press();
            }
        });
        maint::ChkDta::instance().showModal();
        EXPECT_EQ(maint::dataCheckOptions().CheckDays, c.days);
    }
}

TEST_F(ToolWindows, ALongDataCheckReportComesThroughAtTheScreensPace)
{
    // Sixty securities that stopped trading ten days ago, all reported; the paint clock moves
    // 1 ms each time it is read, so a frame's time passes every few securities.
    constexpr int Quiet = 60;
    std::vector<data::NameRecord> names;
    for (int i = 0; i < Quiet; ++i) {
        const QByteArray code = "QD" + QByteArray::number(i);
        names.push_back(security(code.constData()));
        writePrices(code + ".WDT", std::vector<data::PriceRecord>(10, day("20240102", 1.0f, 0)));
    }
    writeNames(names);
    maint::dataCheckOptions() = {5, 1, 0};
    qint64 now = 0;
    platform::setPaintClock([&now] { return ++now; });
    maint::DataStat& w = maint::DataStat::instance();
    w.show();
    platform::doEvents();

    int paints = 0;
    testutil::EventWatch watch(w.List1->viewport(), QEvent::Paint, [&] { ++paints; });
    // The check still lets the program's messages through while it goes on.
    bool cameMidCheck = false;
    QMetaObject::invokeMethod(
        qApp, [&] { cameMidCheck = !w.Command1->isEnabled(); }, Qt::QueuedConnection);
    w.CheckDataFiles();
    platform::setPaintClock({});

    EXPECT_TRUE(cameMidCheck);
    EXPECT_GE(paints, 1);
    EXPECT_LT(paints, Quiet / 4);
    ASSERT_EQ(w.List1->listCount(), Quiet + 1);
    EXPECT_EQ(w.List1->list(0), "QD0.WDT No volume and price movement for 10 days");
    EXPECT_EQ(w.List1->list(Quiet - 1), "QD59.WDT No volume and price movement for 10 days");
    // The latest lines are in view.
    EXPECT_TRUE(w.List1->viewport()->rect().contains(
        w.List1->visualItemRect(w.List1->item(Quiet)).center()));
    EXPECT_TRUE(w.Command2->isEnabled());
}

TEST_F(ToolWindows, OldFilesTakenOffTheListStayAndTheRestAreDeleted)
{
    for (const char* name : {"AAA.Old", "BBB.OLD", "CCC.old", "DDD.Old", "EEE.Old"}) {
        writePrices(name, series(2));
    }
    writePrices("AAA.WDT", series(2));
    maint::DumpOld& w = maint::DumpOld::instance();
    w.show();
    ASSERT_EQ(w.List1->listCount(), 5);
    for (const char* keep : {"BBB.OLD", "DDD.Old"}) {
        for (int i = 0; i < w.List1->listCount(); ++i) {
            if (w.List1->list(i) == QLatin1String(keep)) {
                w.List1->setListIndex(i);
            }
        }
        w.List1->onDblClick();
    }
    script().answer(MsgAnswer::OK, "Completed");
    w.Command1->press();
    EXPECT_EQ(filesIn(dataDir()), (QStringList{"AAA.WDT", "BBB.OLD", "DDD.Old"}));
    EXPECT_FALSE(w.isLoaded());

    // A folder without any: the window still opens, empty.
    QFile::remove(path("BBB.OLD"));
    QFile::remove(path("DDD.Old"));
    script().answer(MsgAnswer::OK, " There are no '.Old' files in " + dataDir());
    w.show();
    EXPECT_EQ(w.List1->listCount(), 0);
}
