/*
 * Tests of the name file look-ups FindCodeDataFile, GetNameAndClass and GetGICSOfCode. Each runs
 * against a Names.dat written into a temporary folder that is made the current data folder. The
 * look-ups read their input from and leave their results in the program-wide current() group, so
 * the fixture clears it and restores the folders around every test. Message boxes are answered in
 * order from the scripted queue and recorded in dialogLog.
 */
#include "data/current.h"
#include "data/lookups.h"
#include "data/records.h"
#include "frame/folders.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace data;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

// Records are of type 4. A blank name becomes the code plus " LIMITED"; the class and GICS code
// are stored as given, empty by default.
NameRecord security(const QString& code, const QString& name = QString(),
                    const QString& industryClass = QString(), const QString& gics = QString())
{
    NameRecord r;
    r.Code = code;
    r.RecordType = 4;
    r.Name = name.isEmpty() ? code + QStringLiteral(" LIMITED") : name;
    r.IndustryClass = industryClass;
    r.GicsCode = gics;
    return r;
}

// A data folder of the test's own, made the current one; the program-wide groups the
// look-ups touch are put back afterwards.
class Lookups : public ::testing::Test
{
protected:
    // The folders are saved before ChtDataPath is pointed at the test folder, so TearDown can put
    // them back.
    void SetUp() override
    {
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
        // Any scripted answer still queued means a message box the test expected was never shown.
        EXPECT_TRUE(script().empty());
    }

    QString folder() const { return dir_.path() + QStringLiteral("/"); }
    void names(const std::vector<NameRecord>& records)
    {
        rewriteRecords(folder() + QStringLiteral("Names.dat"), records);
    }
    // Looks `code` up as the code selection window does.
    void find(const QString& code)
    {
        // FindCodeDataFile takes its code from current().CurCode, so it must be set first.
        current().CurCode = code;
        FindCodeDataFile();
    }

    QTemporaryDir dir_;
    frame::Folders savedFolders_;
};

// BQM is records 2 and 4, so a look-up must stop at the first. ZZZ, record 5, is the last one read
// by any search that misses.
const std::vector<NameRecord> kNames = {
    security("AAA"),
    security("BQM", "  BQM MINERALS  ", "012", "1510"),
    security("abc"), // stored in lower case: never found
    security("BQM", "SECOND BQM"),
    security("ZZZ"),
};

} // namespace

TEST_F(Lookups, FindCodeDataFileMatchesThePaddedUpperCaseCodeExactly)
{
    names(kNames);
    platform::setScreenMousePointer(platform::PointerHourglass);
    // "bqm" is upper-cased and padded to six as "BQM   ". RecNo 2 is the first match. The data
    // file name is the folder plus the code plus ".WDT", built without checking that the file
    // exists. The hourglass set before the call is back to the default afterwards.
    find("bqm");
    EXPECT_EQ(current().CurCode, "BQM   ");
    EXPECT_EQ(current().NameRecCount, 5);
    EXPECT_EQ(current().RecNo, 2); // the first of two
    EXPECT_EQ(current().NameRec.Name.trimmed(), "BQM MINERALS");
    EXPECT_EQ(current().CurDataFile, folder() + "BQM.WDT"); // a name only: no such file
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(Lookups, FindCodeDataFileMissesLeadingBlanksAndLowerCaseEntries)
{
    names(kNames);
    // " BQM" keeps its leading blank, "abc" upper-cased no longer equals the stored lower-case
    // code, and QQQ is absent. Each search reads all five records, leaving RecNo at 6, one past
    // the last, and ZZZ in NameRec. It then clears CurDataFile and shows the not-found message.
    for (const char* code : {" BQM", "abc", "QQQ"}) {
        SCOPED_TRACE(code);
        current().CurDataFile = QStringLiteral("left from before");
        script().answer(MsgAnswer::OK);
        find(code);
        EXPECT_TRUE(current().CurDataFile.isEmpty());
        EXPECT_EQ(current().RecNo, 6);
        EXPECT_EQ(current().NameRec.Code, "ZZZ   "); // the last record read
        ASSERT_FALSE(dialogLog().empty());
        EXPECT_EQ(dialogLog().back().text, "No File For That Name");
        EXPECT_EQ(dialogLog().back().title, platform::applicationTitle());
    }
}

TEST_F(Lookups, FindCodeDataFileRefusesACodeThatWouldLeaveTheDataFolder)
{
    // These codes are in the name file, yet each is refused like a missing code, because its file
    // name would point outside the data folder.
    names({security(".."), security("A/B"), security(".X")});
    for (const char* code : {"..", "A/B", ".X"}) {
        SCOPED_TRACE(code);
        script().answer(MsgAnswer::OK, QStringLiteral("No File For That Name"));
        find(code);
        EXPECT_TRUE(current().CurDataFile.isEmpty());
    }
}

TEST_F(Lookups, FindCodeDataFileInAnEmptyShortOrMissingNameFileFindsNothing)
{
    const QString path = folder() + "Names.dat";
    // An empty file and a 95-byte file both give NameRecCount 0 and leave RecNo at 1.
    for (const QByteArray& content : {QByteArray(), QByteArray(95, 'A')}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        script().answer(MsgAnswer::OK, QStringLiteral("No File For That Name"));
        find("AAA");
        EXPECT_EQ(current().NameRecCount, 0);
        EXPECT_EQ(current().RecNo, 1);
        EXPECT_TRUE(current().CurDataFile.isEmpty());
    }
    QFile::remove(path);
    script().answer(MsgAnswer::OK, QStringLiteral("No File For That Name"));
    find("AAA");
    // A missing name file is created empty by the search.
    EXPECT_TRUE(QFile::exists(path)); // opened as it always was: created empty
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(Lookups, FindCodeDataFileReportsAnUnreadableNameFileAndChangesNothing)
{
    // More records than the program counts.
    QFile f(folder() + "Names.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sizing the file one record past MaxRecords makes it unreadable to the look-up. It reports
    // this under "Code Selection" and leaves CurCode, CurDataFile and RecNo as they were.
    ASSERT_TRUE(f.resize(qint64(MaxRecords + 1) * NameRecord::Size));
    f.close();
    current().CurCode = QStringLiteral("bqm");
    current().CurDataFile = QStringLiteral("before");
    current().RecNo = 7;
    script().answer(MsgAnswer::OK, QStringLiteral("Names.dat"));
    FindCodeDataFile();
    EXPECT_EQ(dialogLog().back().title, "Code Selection");
    EXPECT_EQ(current().CurCode, "bqm");
    EXPECT_EQ(current().CurDataFile, "before");
    EXPECT_EQ(current().RecNo, 7);
    EXPECT_EQ(current().NameRecCount, 0);

    // A data folder that is gone.
    frame::folders().ChtDataPath = folder() + "gone/";
    script().answer(MsgAnswer::OK, QStringLiteral("gone/Names.dat"));
    FindCodeDataFile();
    EXPECT_EQ(dialogLog().back().title, "Code Selection");
    EXPECT_EQ(current().CurDataFile, "before");
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(Lookups, GetNameAndClassTrimsBothSidesOfTheComparison)
{
    names({security("AAA", "A NAME"), security("BQM", "  BQM MINERALS  ", "012"),
           security("CQB", "COPPERSTREAM")});
    QString name = "x";
    QString industryClass = "x";
    // Both the searched code and each stored code are trimmed, and the search is upper-cased. The
    // name comes back trimmed, and NameRec holds the matching record.
    GetNameAndClass(" bqm ", name, industryClass);
    EXPECT_EQ(name, "BQM MINERALS");
    EXPECT_EQ(industryClass, "012");
    EXPECT_EQ(current().NameRec.Code, "BQM   ");

    GetNameAndClass("CQB", name, industryClass);
    EXPECT_EQ(name, "COPPERSTREAM");
    // A record stored with no class returns three blanks, not an empty string.
    EXPECT_EQ(industryClass, "   "); // none stored: three blanks

    // A miss empties both outputs, leaves the last record read in NameRec and shows no message.
    GetNameAndClass("QQQ", name, industryClass);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(industryClass.isEmpty());
    EXPECT_EQ(current().NameRec.Code, "CQB   "); // the last record read
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Lookups, GetNameAndClassWithoutANameFileCreatesNothing)
{
    QString name = "x";
    QString industryClass = "x";
    // Unlike FindCodeDataFile, a missing name file is not created, and no message appears.
    GetNameAndClass("BQM", name, industryClass);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(industryClass.isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Lookups, GetGicsOfCodeGivesFourDigitsOrNone)
{
    // AAA is found from "aaa" and BBB from " BBB", so the code is trimmed and upper-cased. BBB's
    // "45" is zero-padded to "0045", and the first BBB wins over the second's "9999". An empty
    // GICS, a missing code or a blank code all give "0000".
    names({security("AAA", "", "", "4510"), security("BBB", "", "", "45"),
           security("CCC", "", "", "0000"), security("DDD"), security("BBB", "", "", "9999")});
    // NameRec is preset so the test can show that it is untouched. The reads go to NameRec2, which
    // ends on the last record the QQQ search read, because the blank codes read nothing.
    current().NameRec = security("KEEP");
    struct Case
    {
        const char* code;
        const char* gics;
    };
    const Case cases[] = {
        {"aaa", "4510"}, {" BBB", "0045"}, {"CCC", "0000"}, {"DDD", "0000"},
        {"QQQ", "0000"}, {"", "0000"},     {"   ", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetGICSOfCode(c.code), c.gics);
    }
    EXPECT_EQ(current().NameRec.Code, "KEEP"); // read through the second buffer
    EXPECT_EQ(current().NameRec2.Code, "BBB   ");
}

TEST_F(Lookups, GetGicsOfCodeOpensNothingForABlankCodeAndReportsReadErrors)
{
    // With the folder gone, a blank code still returns "0000" without a message, so it never opens
    // the file. A real code reports the read error under "Fundamentals".
    frame::folders().ChtDataPath = folder() + "gone/";
    EXPECT_EQ(GetGICSOfCode("  "), "0000");
    EXPECT_TRUE(dialogLog().empty());

    script().answer(MsgAnswer::OK, QStringLiteral("gone/Names.dat"));
    EXPECT_EQ(GetGICSOfCode("BQM"), "0000");
    EXPECT_EQ(dialogLog().back().title, "Fundamentals");
}
