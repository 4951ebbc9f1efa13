#include "maintfixture.h"

#include "maint/codechange.h"
#include "maint/filejobs.h"
#include "platform/atomicfile.h"

#include <cmath>
#include <optional>

using namespace mainttest;

namespace {

using CodeChangeTest = MaintTest;

} // namespace

TEST(CodeChange, UsableCodesAreShortAndStayInTheFolder)
{
    for (const char* code : {"ZQA", " zqa ", "ZQAWBB"}) {
        EXPECT_TRUE(maint::isUsableCode(QString::fromLatin1(code))) << code;
    }
    for (const char* code : {"", "   ", "ZQAWBBX", "../ZQ", "ZQ/A", ".ZQ", "ZQ*"}) {
        EXPECT_FALSE(maint::isUsableCode(QString::fromLatin1(code))) << code;
    }
}

TEST_F(CodeChangeTest, CombiningPutsTheOldRecordsFirstUnderTheNewName)
{
    const auto old = series(100);
    const auto added = series(3, 9.0f);
    writePrices("zqa.wdt", old);
    writePrices("ZQN.WDT", added);
    writeNames({security("ZQB"), security("ZQA")});
    std::vector<maint::CodeChangeStep> steps;
    EXPECT_TRUE(maint::changeCode(dataDir(), "ZQA", "ZQN", maint::CodeChangeWay::Combine,
                                  [&steps](maint::CodeChangeStep step) { steps.push_back(step); }));
    auto expected = old;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(bytes("ZQN.WDT"), bytesOf(expected));
    EXPECT_EQ(filesIn(dataDir()), QStringList({"Names.dat", "ZQN.WDT"}));
    EXPECT_EQ(nameCodes(), QStringList({"ZQB", "ZQN"}));
    EXPECT_EQ(steps, (std::vector<maint::CodeChangeStep>{maint::CodeChangeStep::PriceFiles,
                                                         maint::CodeChangeStep::NameFile,
                                                         maint::CodeChangeStep::NameEntry}));
}

// A new code's file that already begins with exactly the bytes a combine puts first (the old
// code's whole records) holds the old history: a change cut short put it there, so it is not
// put in again. Anything else is combined, however close.
TEST_F(CodeChangeTest, ACombineIsSkippedOnlyWhenTheNewFileBeginsWithTheOldRecordsExactly)
{
    const auto old = series(100);
    const auto added = series(3, 9.0f);
    const auto join = [](std::vector<data::PriceRecord> a,
                         const std::vector<data::PriceRecord>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    auto nudged = old;
    nudged[99].Close = std::nextafter(nudged[99].Close, 10.0f);
    const std::vector<data::PriceRecord> allButLast(old.begin(), old.end() - 1);
    struct Case
    {
        const char* what;
        QByteArray oldFile;
        std::vector<data::PriceRecord> newBefore;
        std::vector<data::PriceRecord> newAfter;
    };
    const Case cases[] = {
        {"combined already", bytesOf(old), join(old, added), join(old, added)},
        {"combined, a day added since", bytesOf(old), join(join(old, added), series(1, 7.0f)),
         join(join(old, added), series(1, 7.0f))},
        {"the old history alone, as a rename cut short leaves it", bytesOf(old), old, old},
        {"combined, the old file ending in part of a record", bytesOf(old) + "2024",
         join(old, added), join(old, added)},
        {"the old history one bit apart", bytesOf(old), join(nudged, added),
         join(old, join(nudged, added))},
        {"the old history less its last day", bytesOf(old), join(allButLast, added),
         join(old, join(allButLast, added))},
        {"the two the other way round", bytesOf(old), join(added, old),
         join(old, join(added, old))},
        {"an empty old file", QByteArray(), added, added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        platform::writeFileAtomically(path("ZQA.WDT"), c.oldFile);
        writePrices("ZQN.WDT", c.newBefore);
        writeNames({security("ZQA")});
        platform::clearPathCache();
        EXPECT_TRUE(maint::changeCode(dataDir(), "ZQA", "ZQN", maint::CodeChangeWay::Combine));
        EXPECT_EQ(bytes("ZQN.WDT"), bytesOf(c.newAfter));
        EXPECT_EQ(filesIn(dataDir()), QStringList({"Names.dat", "ZQN.WDT"}));
    }
}

// The old code's file is only read and loses its name, as in a rename: its being read-only
// does not stop either way, and the new code's file keeps what the old one was.
TEST_F(CodeChangeTest, AReadOnlyOldFileIsRenamedOrCombined)
{
    for (const maint::CodeChangeWay way :
         {maint::CodeChangeWay::Rename, maint::CodeChangeWay::Combine}) {
        const bool combine = way == maint::CodeChangeWay::Combine;
        SCOPED_TRACE(combine ? "combine" : "rename");
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        writePrices("ZQA.WDT", series(5));
        makeReadOnly(path("ZQA.WDT"));
        if (combine) {
            writePrices("ZQN.WDT", series(2, 9.0f));
        }
        writeNames({security("ZQA")});
        platform::clearPathCache();
        EXPECT_TRUE(maint::changeCode(dataDir(), "ZQA", "ZQN", way));
        auto expected = series(5);
        if (combine) {
            const auto added = series(2, 9.0f);
            expected.insert(expected.end(), added.begin(), added.end());
        }
        EXPECT_EQ(bytes("ZQN.WDT"), bytesOf(expected));
        EXPECT_EQ(filesIn(dataDir()), QStringList({"Names.dat", "ZQN.WDT"}));
        EXPECT_EQ(nameCodes(), QStringList({"ZQN"}));
    }
}

// A change that cannot be made leaves every file as it was: a read-only new code's file is not
// replaced, a rename never replaces a file of the new name (in any letter case), and one code
// under both names would lose the file.
TEST_F(CodeChangeTest, AFailedChangeLeavesEveryFileAsItWas)
{
    struct Case
    {
        const char* what;
        const char* newFile;
        maint::CodeChangeWay way;
        const char* newCode;
        int error;
    };
    const Case cases[] = {
        {"read-only new file", "ZQN.WDT", maint::CodeChangeWay::Combine, "ZQN", 75},
        {"rename onto a file", "zqn.wdt", maint::CodeChangeWay::Rename, "ZQN", 58},
        {"the same code", nullptr, maint::CodeChangeWay::Combine, "zqa ", 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        writePrices("ZQA.WDT", series(2));
        writeNames({security("ZQA")});
        QStringList files = {"Names.dat", "ZQA.WDT"};
        if (c.newFile) {
            writePrices(c.newFile, series(3, 9.0f));
            files << c.newFile;
            if (c.error == 75) {
                makeReadOnly(path(c.newFile));
            }
        }
        platform::clearPathCache();
        const QByteArray names = bytes("Names.dat");
        EXPECT_EQ(testutil::errorOf([&] { maint::changeCode(dataDir(), "ZQA", c.newCode, c.way); }),
                  c.error);
        EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(series(2)));
        if (c.newFile) {
            EXPECT_EQ(bytes(c.newFile), bytesOf(series(3, 9.0f)));
        }
        EXPECT_EQ(bytes("Names.dat"), names);
        files.sort();
        EXPECT_EQ(filesIn(dataDir()), files);
    }
}

// A code that is no file of the data folder is refused before any file is looked at, in
// either box: nothing changes, and the refusal names the file as the code spells it. Looking
// the name up would have listed the folder above ("Secret.wdt" found for "secret.wdt").
TEST_F(CodeChangeTest, ACodeLeadingOutOfTheFolderIsRefusedBeforeAnyFileIsLookedAt)
{
    testutil::writeBytes(otherDir() + "Secret.wdt", "not a price file");
    writePrices("ZQA.WDT", series(2));
    writeNames({security("ZQA")});
    const QByteArray names = bytes("Names.dat");
    const QString bad[] = {"../other/secret.wdt", "../x", "ZQ/A", "", "   ", "..", ".ZQ",
                           "ZQ\\A", QString("ZQ") + QChar(0) + "A", "ZQ\tA"};
    for (const QString& code : bad) {
        for (const bool inOld : {true, false}) {
            SCOPED_TRACE((inOld ? "old code " : "new code ") + code.toStdString());
            platform::clearPathCache();
            int steps = 0;
            std::optional<maint::FileJobError> refusal;
            try {
                maint::changeCode(dataDir(), inOld ? code : "ZQA", inOld ? "ZQN" : code,
                                  maint::CodeChangeWay::Rename,
                                  [&steps](maint::CodeChangeStep) { ++steps; });
            } catch (const maint::FileJobError& e) {
                refusal = e;
            }
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->number(), 64);
            EXPECT_EQ(refusal->path(), dataDir() + code.trimmed());
            EXPECT_EQ(steps, 0);
            EXPECT_EQ(filesIn(dataDir()), QStringList({"Names.dat", "ZQA.WDT"}));
            EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(series(2)));
            EXPECT_EQ(bytes("Names.dat"), names);
            EXPECT_EQ(testutil::readBytes(otherDir() + "Secret.wdt"), "not a price file");
            EXPECT_EQ(filesIn(otherDir()), QStringList({"Secret.wdt"}));
        }
    }
}

TEST_F(CodeChangeTest, OnlyTheFirstNameEntryOfTheOldCodeChanges)
{
    std::vector<data::NameRecord> records = {security("ZQN"), security("zqa"), security("ZQA")};
    writeNames(records);
    EXPECT_TRUE(maint::renameNameEntry(dataDir(), "ZQA ", "zqb"));
    records[1].Code = "ZQB";
    EXPECT_EQ(bytes("Names.dat"), bytesOf(records));
    EXPECT_FALSE(maint::renameNameEntry(dataDir(), "ZQX", "ZQY"));
    EXPECT_EQ(bytes("Names.dat"), bytesOf(records));
}

// CHANGE/COMBINE from the window, on a folder as the user finds it, and on the folders that a
// change cut short leaves: the new code's file already finished and the old one still beside
// it, the name entry changed or not. Pressing again finishes the change, so the old code's
// history is in the new file once, and says that the entry carries the new code.
TEST_F(CodeChangeTest, ChangeCombineRenamesCombinesOrFinishesACutChange)
{
    const auto old = series(100);
    const auto added = series(3, 9.0f);
    auto combined = old;
    combined.insert(combined.end(), added.begin(), added.end());
    const QString converted = "File converted and ZQA changed to ZQN in the NAME File";
    const QString question = "Cannot find " + path("ZQN.WDT") + "\nDo you want data for " +
                             path("ZQA.WDT") + "\n renamed to " + path("ZQN.WDT") + "?";
    struct Case
    {
        const char* what;
        std::vector<data::PriceRecord> newBefore; // none: no file under the new code
        bool hasNew;
        const char* entryBefore;
        std::vector<data::PriceRecord> newAfter;
        QStringList boxes;
    };
    const Case cases[] = {
        {"rename",
         {},
         false,
         "ZQA",
         old,
         {question, "Data file renamed and ZQA changed to ZQN in the NAME File"}},
        {"combine", added, true, "ZQA", combined, {converted}},
        {"combine cut short", combined, true, "ZQA", combined, {converted}},
        {"combine cut short after the name entry", combined, true, "ZQN", combined, {converted}},
        {"rename cut short", old, true, "ZQA", old, {converted}},
        {"rename cut short after the name entry", old, true, "ZQN", old, {converted}},
    };
    maint::ASXChg& w = maint::ASXChg::instance();
    w.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        writePrices("ZQA.WDT", old);
        if (c.hasNew) {
            writePrices("ZQN.WDT", c.newBefore);
        }
        writeNames({security("ZQB"), security(c.entryBefore)});
        platform::clearPathCache();
        dialogLog().clear();
        w.Text1->setText("zqa");
        w.Text2->setText("ZQN");
        QStringList boxes = c.boxes;
        if (c.hasNew) {
            script().answer(MsgAnswer::OK);
            script().answer(MsgAnswer::OK);
            boxes << "The converted data file for ZQN may contain duplicate dates at the "
                     "changeover point. Use View\\Modify Data from the Main Menu to check "
                     "and/or delete unwanted records.";
        } else {
            script().answer(MsgAnswer::Yes);
            script().answer(MsgAnswer::OK);
        }
        w.Command2->press();
        QStringList shown;
        for (const platform::DialogRecord& box : dialogLog()) {
            shown << box.text;
        }
        EXPECT_EQ(shown, boxes);
        EXPECT_EQ(bytes("ZQN.WDT"), bytesOf(c.newAfter));
        EXPECT_EQ(filesIn(dataDir()), QStringList({"Names.dat", "ZQN.WDT"}));
        EXPECT_EQ(nameCodes(), QStringList({"ZQB", "ZQN"}));
    }
}
