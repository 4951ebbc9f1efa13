/*
 * Tests the pass that re-links every chart list to the current name file, and the step that builds
 * TmpNames.tmp from one list. The SubLists fixture points the chart data path at a fresh temporary
 * folder and clears the current state, the dialog log and the scripted answers before each test.
 * After each test it restores the folders, checks that the task box is no longer loaded and checks
 * that every scripted answer was used. Each test writes Names.dat and list bytes, runs the code,
 * then compares the files byte for byte.
 */
#include "data/current.h"
#include "data/records.h"
#include "data/sublists.h"
#include "frame/folders.h"
#include "frame/taskbox.h"

#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "listbytes.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using namespace data;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

using testutil::readBytes;
using testutil::writeBytes;

namespace {

using listbytes::Entries;
using listbytes::listBytes;

NameRecord security(const QString& code)
{
    NameRecord r;
    r.Code = code;
    r.RecordType = 4;
    r.Name = code + QStringLiteral(" LIMITED");
    r.ChartBase = 1.25f;
    r.GicsCode = QStringLiteral("4510");
    return r;
}

std::vector<NameRecord> securities(const QStringList& codes)
{
    std::vector<NameRecord> records;
    for (const QString& code : codes) {
        records.push_back(security(code));
    }
    return records;
}

// The letters whose list files the tests write and read. The first test expects Z to be the last
// list handled, because current().ListFile ends on it.
const QString kAllLists = QStringLiteral("ABCDEFGHJKZ");

class SubLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash from folder() matters, because list() and names() append file names
        // to it directly.
        savedFolders_ = frame::folders();
        frame::folders().ChtDataPath = folder();
        current() = {};
        dialogLog().clear();
        script().clear();
    }
    void TearDown() override
    {
        frame::folders() = savedFolders_;
        current() = {};
        // Runs pending deferred deletions so that a task box closed with deleteLater no longer
        // counts as loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frame::TaskBox::instance().isLoaded());
        EXPECT_TRUE(script().empty());
    }

    QString folder() const { return dir_.path() + QStringLiteral("/"); }
    QString list(QChar letter) const { return folder() + chartListFileName(letter); }
    void names(const QStringList& codes)
    {
        // An empty code list still writes Names.dat, as an empty file, which is not the same as
        // having no name file at all.
        rewriteRecords(folder() + QStringLiteral("Names.dat"), securities(codes));
    }

    QTemporaryDir dir_;
    frame::Folders savedFolders_;
};

// The name file the lists were written against.
const QStringList kOldNames = {"AAA", "BQM", "CQB", "NQB", "WZB"};
// The same file after NQB was removed and the rest re-sorted.
const QStringList kNewNames = {"WZB", "BQM", "AAA", "CQB"};

} // namespace

// In kNewNames AAA is record 3, WZB is record 1 and NQB is absent, so {1 AAA, 4 NQB, 5 WZB}
// becomes {3 AAA, 1 WZB}. ListRecCount is 3, the entry count of list Z before the rewrite.
TEST_F(SubLists, AReorderedNameFileReLinksEveryListIncludingTheScanResults)
{
    names(kNewNames);
    // The middle code is gone and the other two have moved.
    const QByteArray before = listBytes({{1, "AAA"}, {4, "NQB"}, {5, "WZB"}});
    for (QChar letter : kAllLists) {
        writeBytes(list(letter), before);
    }
    // The check still runs every list, so a stale cancel flag must not stop it.
    frame::TaskCancel() = true; // left set by an earlier job
    CheckSubLists();

    const QByteArray after = listBytes({{3, "AAA"}, {1, "WZB"}});
    for (QChar letter : kAllLists) {
        SCOPED_TRACE(QString(letter).toStdString());
        EXPECT_EQ(readBytes(list(letter)), after);
    }
    EXPECT_EQ(current().ListFile, list('Z'));
    EXPECT_EQ(current().NameRecCount, 4);
    EXPECT_EQ(current().ListRecCount, 3);
    EXPECT_TRUE(dialogLog().empty());
    // The temporary file used for the rewrite is not left behind.
    EXPECT_FALSE(QFile::exists(folder() + "SubList.tmp"));
}

TEST_F(SubLists, EachListIsMatchedByItsStoredCode)
{
    // BQM appears as records 2 and 4, and CQB is record 5.
    names({"WZB", "BQM", "AAA", "BQM", "CQB"});
    struct Case
    {
        QChar letter;
        QByteArray before; // empty: no list file
        QByteArray after;
    };
    const Case cases[] = {
        // Every code gone: emptied, so no stale number leads a chart elsewhere.
        {'A', listBytes({{1, "NQB"}, {2, "QQQ"}}), QByteArray()},
        // A code in lower case matches no name record and is dropped.
        {'B', listBytes({{2, "bqm"}, {4, "CQB"}}), listBytes({{5, "CQB"}})},
        // Two name records of one code: the first wins.
        {'C', listBytes({{4, "BQM"}}), listBytes({{2, "BQM"}})},
        // A code with a leading blank is another code.
        {'D', listBytes({{3, " AAA"}, {3, "AAA"}}), listBytes({{3, "AAA"}})},
        // Already right: left as it is.
        {'E', listBytes({{1, "WZB"}, {3, "AAA"}}), listBytes({{1, "WZB"}, {3, "AAA"}})},
        // An empty list stays empty.
        {'F', QByteArray(), QByteArray()},
        // A part record at the end is dropped with the rewrite.
        {'G', listBytes({{1, "WZB"}}) + "\x01\x00", listBytes({{1, "WZB"}})},
    };
    for (const Case& c : cases) {
        writeBytes(list(c.letter), c.before);
    }
    CheckSubLists();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.letter).toStdString());
        EXPECT_EQ(readBytes(list(c.letter)), c.after);
    }
    // List H has no file.
    EXPECT_FALSE(QFile::exists(list('H'))); // a missing list is not created
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(SubLists, ASingleNameRecordIsEnoughAndAnEmptyNameFileTouchesNothing)
{
    const QByteArray stale = listBytes({{2, "BQM"}, {1, "AAA"}});
    writeBytes(list('A'), stale);

    // The first pass runs with no Names.dat and the second with an empty one. Neither pass may
    // change list A.
    for (bool missing : {true, false}) {
        if (!missing) {
            names({});
        }
        CheckSubLists();
        EXPECT_EQ(readBytes(list('A')), stale);
    }

    names({"BQM"});
    CheckSubLists();
    // With only BQM as record 1, the BQM entry gets number 1 and the AAA entry is dropped.
    EXPECT_EQ(readBytes(list('A')), listBytes({{1, "BQM"}}));
    EXPECT_TRUE(dialogLog().empty());
}

// With kNewNames, AAA is 3, BQM is 2 and CQB is 4, so only the numbers of AAA and CQB change.
TEST_F(SubLists, CancelStopsBeforeTheNextList)
{
    names(kNewNames);
    const QByteArray before = listBytes({{1, "AAA"}, {2, "BQM"}, {3, "CQB"}});
    const QByteArray after = listBytes({{3, "AAA"}, {2, "BQM"}, {4, "CQB"}});
    for (QChar letter : kAllLists) {
        writeBytes(list(letter), before);
    }
    // The user presses Cancel while list C is in progress.
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    bool shown = false;
    // This runs at each progress step and checks that the box is shown with its caption and Cancel
    // button. It presses Cancel at value 2 while the label shows list C.
    QObject::connect(box.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
        shown = box.visible() && box.caption() == "Checking SubLists" && box.Command1->visible();
        if (value == 2 && box.Label1->text() == list('C')) {
            box.Command1->press();
        }
    });
    CheckSubLists();

    EXPECT_TRUE(shown);
    for (QChar letter : kAllLists) {
        SCOPED_TRACE(QString(letter).toStdString());
        // A, B and C are rewritten, and every later list keeps its old bytes.
        EXPECT_EQ(readBytes(list(letter)), QString("ABC").contains(letter) ? after : before);
    }
    EXPECT_TRUE(frame::TaskCancel());
    EXPECT_EQ(current().ListFile, list('C'));
}

TEST_F(SubLists, AListThatCannotBeReplacedIsNamedAndKept)
{
    names(kNewNames);
    const QByteArray before = listBytes({{1, "AAA"}, {4, "NQB"}});
    writeBytes(list('B'), before);
    writeBytes(list('C'), before);
    // List B is made read-only, so its replacement fails.
    QFile::setPermissions(list('B'), QFile::ReadOwner | QFile::ReadUser);

    // The scripted OK answers the one message whose text names list B.
    script().answer(MsgAnswer::OK, list('B'));
    CheckSubLists();
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].title, "Checking SubLists");
    EXPECT_EQ(readBytes(list('B')), before);
    EXPECT_EQ(readBytes(list('C')), listBytes({{3, "AAA"}})); // the check went on
    // Restores list B's write permission.
    QFile::setPermissions(list('B'), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(SubLists, ANameFileTooLargeToCountIsReportedAndNoListIsTouched)
{
    const QByteArray stale = listBytes({{2, "BQM"}});
    writeBytes(list('A'), stale);
    QFile f(folder() + "Names.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Resizing gives a zero-filled file of MaxRecords + 1 records. The qint64 cast keeps the byte
    // count from overflowing int.
    ASSERT_TRUE(f.resize(qint64(MaxRecords + 1) * NameRecord::Size));
    f.close();

    script().answer(MsgAnswer::OK, QStringLiteral("Names.dat"));
    CheckSubLists();
    EXPECT_EQ(dialogLog().back().title, "Checking SubLists");
    EXPECT_EQ(readBytes(list('A')), stale);
}

TEST_F(SubLists, MakeTmpNamesCopiesTheNumberedRecordsInListOrder)
{
    names(kOldNames);
    const QByteArray nameFile = readBytes(folder() + "Names.dat");
    // Numbers 0 and 9 fall outside the five name records, so only 5, 2 and 1 are copied, in that
    // order. ListRecCount still counts all five entries.
    writeBytes(list('C'), listBytes({{5, "WZB"}, {0, "XXX"}, {2, "BQM"}, {9, "ZZZ"}, {1, "AAA"}}));
    // Stale content that the call must replace.
    writeBytes(folder() + "TmpNames.tmp", "left from the last scan");

    // The list name is given with blanks around it, and it still resolves to SubListC.Dat.
    MakeTmpNamesFromList(QStringLiteral(" SubListC.Dat "));

    QByteArray expected;
    for (int number : {5, 2, 1}) {
        // Each expected record is the numbered record of Names.dat, with the list number written
        // into ChartBase as a little-endian float at byte 60.
        QByteArray record = nameFile.mid((number - 1) * NameRecord::Size, NameRecord::Size);
        const float base = float(number);
        quint32 bits;
        std::memcpy(&bits, &base, 4);
        qToLittleEndian<quint32>(bits, record.data() + 60); // ChartBase holds the number
        expected += record;
    }
    EXPECT_EQ(readBytes(folder() + "TmpNames.tmp"), expected);
    EXPECT_EQ(current().ListRecCount, 5);
    EXPECT_EQ(current().NameRecCount, 5);
}

TEST_F(SubLists, MakeTmpNamesFollowsStaleNumbersWithoutComparingCodes)
{
    names(kNewNames);
    // In kNewNames, records 1 and 2 are WZB and BQM, so the AAA entry yields WZB: only the numbers
    // are followed.
    writeBytes(list('Z'), listBytes({{1, "AAA"}, {2, "BQM"}}));
    MakeTmpNamesFromList(QStringLiteral("SubListZ.Dat"));
    const std::vector<NameRecord> made =
        readAllRecords<NameRecord>(folder() + QStringLiteral("TmpNames.tmp"));
    ASSERT_EQ(made.size(), 2u);
    // Codes read back are padded with blanks to six characters.
    EXPECT_EQ(made[0].Code, "WZB   ");
    EXPECT_EQ(made[0].ChartBase, 1.0f);
    EXPECT_EQ(made[1].Code, "BQM   ");
    EXPECT_EQ(made[1].ChartBase, 2.0f);
}

TEST_F(SubLists, MakeTmpNamesLeavesAnEmptyFileWhenThereIsNothingToCopy)
{
    const QString out = folder() + "TmpNames.tmp";
    struct Case
    {
        const char* what;
        bool list;
        bool entries;
        bool nameRecords;
    };
    const Case cases[] = {
        {"no list file", false, false, true},
        {"an empty list", true, false, true},
        {"an empty name file", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without list A, so the no-file case really has none.
        QFile::remove(list('A'));
        if (c.list) {
            writeBytes(list('A'), c.entries ? listBytes({{1, "AAA"}}) : QByteArray());
        }
        names(c.nameRecords ? kOldNames : QStringList());
        // The call must empty this file, not just leave it alone.
        writeBytes(out, "stale");
        MakeTmpNamesFromList(QStringLiteral("SubListA.Dat"));
        EXPECT_EQ(QFile(out).size(), 0);
    }
}
