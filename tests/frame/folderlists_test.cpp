/*
 * Tests the reading and writing of two folder lists kept in the program folder. The chart list has
 * a selector line followed by one folder per data type in DataTypes order. The WM list uses a
 * different order, with the selector on its sixth line. The FolderLists fixture points the drive
 * root at a temporary folder, makes the program folder on it, and resets the shared folders()
 * group around each test, so readChtPaths, writeChtPaths and writeWMPaths see only what a test
 * sets. The tests cover drive-letter paths landing under the drive root, short or missing files
 * leaving held folders alone, writes keeping the file's on-disk name, and folders that could not
 * read back being refused with error 5.
 */
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace frame;

using testutil::readBytes;
using testutil::writeBytes;

namespace {

// The drive is a folder of the test's own; the program folder is revizid/ on it.
class FolderLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both "C:\" and "D:\" paths in a list land under this root: the reading test expects
        // "D:\World\" to come back as drive + "World/".
        drive = tmp.path() + "/";
        platform::setDriveRoot(drive);
        QDir(drive).mkdir("revizid");
        program = drive + "revizid/";
        // Clearing first drops folders left by earlier tests. SystemPath is set after the clear
        // because the list files are looked up there; the last test points it at a missing folder
        // to make a write fail.
        folders() = {};
        folders().SystemPath = program;
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the drive root is cleared while tmp still
        // exists and no later test reaches the removed folder.
        folders() = {};
        platform::setDriveRoot(QString());
    }

    QTemporaryDir tmp;
    QString drive;
    QString program;
};

} // namespace

// Each row's type equals its index, which is what lets DataTypes be indexed by the enum values, as
// the two checks below do.
TEST(DataTypes, RowsInTheirFixedOrder)
{
    QStringList labels;
    for (const DataTypeInfo& t : DataTypes) {
        EXPECT_EQ(int(t.type), labels.size());
        labels.append(t.label);
    }
    // Options come before the overseas data.
    EXPECT_EQ(labels, QStringList({"Asx.Stk", "Asx.Idx", "Sfe.Fut", "Asx.Opt", "Wcm.Ovs", "Lsx.Stk",
                                   "Lsx.Idx", "Lif.Fut"}));
    EXPECT_STREQ(DataTypes[AsxOpt].variable, "AsxOptPath");
    EXPECT_STREQ(DataTypes[WcmOvs].variable, "WcmOvsPath");
}

TEST(DataTypes, SelectorTexts)
{
    struct Case
    {
        const char* text;
        std::optional<int> row;
    };
    // Optional blanks may surround a decimal row from 0 to 7, since DataTypes has eight rows.
    // Empty or blank text, 8, negative numbers, letters and a six-digit number all give no row.
    const Case cases[] = {
        {" 4", 4},
        {" 0", 0},
        {"7", 7},
        {" 4 ", 4},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {" 8", std::nullopt},
        {"-1", std::nullopt},
        {"x", std::nullopt},
        {"123456", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectorRow(c.text), c.row) << c.text;
    }
    // A row is written with one leading blank, so selectorRow(selectorText(4)) gives 4 again; no
    // row is written as empty text.
    EXPECT_EQ(selectorText(4), " 4");
    EXPECT_EQ(selectorText(0), " 0");
    EXPECT_EQ(selectorText(std::nullopt), "");
}

TEST_F(FolderLists, ReadsTheSelectorAndTheFoldersTheWindowsEditionWrote)
{
    writeBytes(program + "chtpaths.LST", " 4\r\n"
                                         "C:\\Revizid\\Data\\Asx\\\r\n"
                                         "/data/idx/\r\n"
                                         "\r\n"
                                         "C:\\Revizid\\Data\\Opt\\\r\n"
                                         "D:\\World\\\r\n"
                                         "\r\n"
                                         "\r\n"
                                         "\r\n");
    // Giving SfeFut a folder before reading shows that the blank fourth line replaces it rather
    // than keeping it.
    folders().SfeFutPath() = "/old/futures/";
    const std::optional<QString> selector = readChtPaths();
    ASSERT_TRUE(selector.has_value());
    EXPECT_EQ(*selector, " 4");
    // " 4" selects row 4, which is WcmOvs in the DataTypes order.
    EXPECT_EQ(selectorRow(*selector), WcmOvs);
    const auto& p = folders().dataTypePaths;
    EXPECT_EQ(p[AsxStk], drive + "Revizid/Data/Asx/");
    EXPECT_EQ(p[AsxIdx], "/data/idx/");
    EXPECT_EQ(p[SfeFut], ""); // an empty line empties the folder
    EXPECT_EQ(p[AsxOpt], drive + "Revizid/Data/Opt/");
    // The drive letter is dropped and the backslashes become slashes: "D:\World\" becomes drive +
    // "World/".
    EXPECT_EQ(p[WcmOvs], drive + "World/");
    EXPECT_EQ(p[LifFut], "");
}

TEST_F(FolderLists, AShortOrMissingFileKeepsTheFoldersHeld)
{
    // Each row is given a distinct held folder, such as "/held/2/" for row 2, so the checks below
    // can tell which rows the file replaced.
    for (int row = 0; row < DataTypeCount; ++row) {
        folders().dataTypePaths[row] = QStringLiteral("/held/%1/").arg(row);
    }
    // With no list present, the result has no value and no folder changes.
    EXPECT_FALSE(readChtPaths().has_value());
    EXPECT_EQ(folders().AsxStkPath(), "/held/0/");

    // The selector line is empty. A lone LF and a lone CR each end a line, and the last line
    // counts without any ending. Only rows 0 and 1 are present, so rows 2 to 7 keep their held
    // folders.
    writeBytes(program + "ChtPaths.lst", "\n/new/stk/\r/new/idx/");
    // A list that is present but has an empty selector gives an empty string, not the no-value
    // result of a missing file.
    EXPECT_EQ(readChtPaths(), QString());
    EXPECT_EQ(folders().AsxStkPath(), "/new/stk/");
    EXPECT_EQ(folders().AsxIdxPath(), "/new/idx/");
    EXPECT_EQ(folders().SfeFutPath(), "/held/2/");
    EXPECT_EQ(folders().LifFutPath(), "/held/7/");

    // An empty file still gives an empty selector and replaces no folder.
    writeBytes(program + "ChtPaths.lst", "");
    EXPECT_EQ(readChtPaths(), QString());
    EXPECT_EQ(folders().AsxStkPath(), "/new/stk/");
}

TEST_F(FolderLists, WritesChtPathsWholeUnderItsOnDiskName)
{
    // The existing upper-case name must be kept by the writer, and its "old" content must be
    // replaced whole.
    writeBytes(program + "CHTPATHS.LST", "old\r\n");
    auto& f = folders();
    f.AsxStkPath() = "/d/stk/";
    f.AsxOptPath() = "/d/opt/";
    f.WcmOvsPath() = "/d/ovs/";
    f.LifFutPath() = "/d/liffe/";
    writeChtPaths(" 3");
    // The selector comes first, then the eight folders in DataTypes order, each ending in CR LF;
    // empty folders are written as empty lines.
    EXPECT_EQ(readBytes(program + "CHTPATHS.LST"),
              " 3\r\n/d/stk/\r\n\r\n\r\n/d/opt/\r\n/d/ovs/\r\n\r\n\r\n/d/liffe/\r\n");
    // Hidden files are listed too, so a leftover temporary or second-cased copy would show up
    // here.
    EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList({"CHTPATHS.LST"}));

    // The download settings write it with an empty selector, and it reads back the same.
    writeChtPaths(QString());
    // f = {} also clears SystemPath, so it is set again before reading back from the program
    // folder.
    const auto written = f.dataTypePaths;
    f = {};
    f.SystemPath = program;
    EXPECT_EQ(readChtPaths(), QString());
    EXPECT_EQ(f.dataTypePaths, written);
}

TEST_F(FolderLists, WMPathsPutsTheDriveFolderInPlaceOfEmptyOnes)
{
    // Only London stocks filled: the drive's data folder in lines 1 to 5 and 7.
    folders().LsxStkPath() = "/d/london/";
    writeWMPaths(" 5");
    // The file holds the drive path as encodeName bytes, so the expected text is built the same
    // way. Empty folders are written as drive + "Revizid/Data/".
    const QByteArray d = QFile::encodeName(drive) + "Revizid/Data/";
    EXPECT_EQ(readBytes(program + "WMPaths.lst"),
              d + "\r\n" + d + "\r\n" + d + "\r\n" + d + "\r\n" + d + "\r\n 5\r\n" + d + "\r\n");

    // Overseas comes before options here; the London folders are not written.
    auto& f = folders();
    f.AsxStkPath() = "/d/stk/";
    f.AsxIdxPath() = "/d/idx/";
    f.AsxOptPath() = "/d/opt/";
    f.WcmOvsPath() = "/d/ovs/";
    f.LsxIdxPath() = "/d/lidx/";
    // An empty selector leaves the sixth line empty instead of filling it with the drive folder.
    // The seventh line repeats the first in both checks.
    writeWMPaths(QString());
    EXPECT_EQ(readBytes(program + "WMPaths.lst"),
              "/d/stk/\r\n/d/idx/\r\n" + d + "\r\n/d/ovs/\r\n/d/opt/\r\n\r\n/d/stk/\r\n");
}

// Each case writes the folder to both lists and either expects a refusal or expects the chart list
// to give back exactly the same text.
TEST_F(FolderLists, AFolderIsStoredOnlyAsItReadsBack)
{
    const struct
    {
        const char* what;
        QString folder;
        bool stored;
    } cases[] = {
        {"tab", "/d/st\tk/", false},
        {"line feed", "/d/stk\n/", false},
        {"form feed", "/d/\fstk/", false},
        {"end-of-file mark", "/d/stk\x1a/", false},
        {"outside the code page", QString::fromUtf8("/d/\xe6\x95\xb0\xe6\x8d\xae/"), false},
        {"backslash", "/d/a\\b/", false},
        {"comma and quote", "/d/\"a\",b/", true},
        {"no-break space",
         QString::fromUtf8("/d/a\xc2\xa0"
                           "b/"),
         true},
        {"euro sign", QString::fromUtf8("/d/\xe2\x82\xac/"), true},
        {"trailing blanks", "/d/stk/  ", true},
    };
    auto& f = folders();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are reset on each pass so that a refused write can be seen to have left the
        // old bytes untouched.
        writeBytes(program + "ChtPaths.lst", "old\r\n");
        writeBytes(program + "WMPaths.lst", "old\r\n");
        f.AsxStkPath() = c.folder;
        if (!c.stored) {
            // errorOf reports the number raised by the call; both writers refuse these folders
            // with 5.
            EXPECT_EQ(testutil::errorOf([] { writeChtPaths(" 0"); }), 5);
            EXPECT_EQ(testutil::errorOf([] { writeWMPaths(" 0"); }), 5);
            EXPECT_EQ(readBytes(program + "ChtPaths.lst"), "old\r\n");
            EXPECT_EQ(readBytes(program + "WMPaths.lst"), "old\r\n");
            continue;
        }
        writeChtPaths(" 0");
        // The held folder is changed before reading, so matching c.folder afterwards proves the
        // value came from the file.
        f.AsxStkPath() = "/elsewhere/";
        std::vector<platform::ListLineFault> faults;
        readChtPaths(&faults);
        EXPECT_EQ(f.AsxStkPath(), c.folder);
        EXPECT_TRUE(faults.empty());
    }

    // A line the reader cannot take as it stands is taken, and said.
    writeBytes(program + "ChtPaths.lst", " 0\r\n/d/stk/\r\n/d/idx\t/\r\n");
    std::vector<platform::ListLineFault> faults;
    readChtPaths(&faults);
    EXPECT_EQ(f.AsxIdxPath(), "/d/idx\t/");
    EXPECT_EQ(faults, (std::vector<platform::ListLineFault>{
                          {3, "the folder for Australian indices holds a tab (character 9)"}}));
}

TEST_F(FolderLists, AFailedWriteRaisesAndKeepsTheOldFile)
{
    writeBytes(program + "ChtPaths.lst", "old\r\n");
    // Owner read-only access makes the replacement fail. The writer must raise 75 and leave the
    // earlier content in place.
    QFile::setPermissions(program + "ChtPaths.lst", QFile::ReadOwner);
    try {
        writeChtPaths(" 0");
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
    }
    EXPECT_EQ(readBytes(program + "ChtPaths.lst"), "old\r\n");

    // A SystemPath naming a folder that does not exist also makes writeWMPaths raise.
    folders().SystemPath = drive + "gone/";
    EXPECT_THROW(writeWMPaths(" 0"), platform::RuntimeError);
}
