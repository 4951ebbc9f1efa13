/*
 * Tests the colour table and printer flag files in a temporary program folder. LoadColourTable
 * reads the saved table from dirarud.dat, LoadColourScheme fills it from a file named after the
 * scheme or from the built-in mapping, SaveColourTable writes one number per CRLF line, and
 * readPrinterRec and writePrinterRec handle the record in meruprn.dat. Each of these files is
 * found in any letter case. The fixture points folders().SystemPath at the temporary folder and
 * clears the three program-wide groups around each test, since the code under test reads and
 * writes them.
 */
#include "frame/colours.h"
#include "frame/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace frame;

using testutil::readBytes;
using testutil::writeBytes;

namespace {

// A program folder of its own, and the program-wide groups reset around each test.
class ProgramFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash lets the tests and the code append file names straight to the folder.
        root = tmp.path() + "/";
        // The three groups are program-wide, so they are cleared in both SetUp and TearDown to
        // keep one test's table or flags out of the next.
        folders() = {};
        folders().SystemPath = root;
        colourTable() = {};
        printerFlags() = {};
    }
    void TearDown() override
    {
        folders() = {};
        colourTable() = {};
        printerFlags() = {};
    }

    void fillTable(qint32 value) { colourTable().Colours.fill(value); }

    QTemporaryDir tmp;
    QString root;
};

} // namespace

TEST_F(ProgramFolder, WithoutFilesTheBuiltInMappingFillsTheTable)
{
    fillTable(-1);
    // Without dirarud.dat the load reports false and leaves the table as it was.
    EXPECT_FALSE(LoadColourTable());
    EXPECT_EQ(colourTable().Colours[20], -1);

    LoadColourScheme("Black");
    const auto& c = colourTable().Colours;
    EXPECT_EQ(c[0], 0);
    // Values pack a colour as red + 256 * green + 65536 * blue, so blue at 128 is 8388608 and
    // white at 192 is 192 + 49152 + 12582912 = 12632256.
    EXPECT_EQ(c[1], 128 * 65536);                   // blue
    EXPECT_EQ(c[7], 192 + 256 * 192 + 65536 * 192); // white
    EXPECT_EQ(c[12], 255);                          // light red
    EXPECT_EQ(c[15], 16777215);                     // bright white
    EXPECT_EQ(c[17], 0);                            // "Background": black
    EXPECT_EQ(c[18], 16777215);                     // "Chart lines": bright white
    EXPECT_EQ(c[28], 128);                          // "C'stick / P+F Dn": red
    EXPECT_EQ(c[48], 65280);                        // "Oscillator Line 4": light green
    // From FirstChartElement to the end, each chart element takes the standard colour its
    // ChartElements entry names.
    for (int i = FirstChartElement; i < ColourCount; ++i) {
        EXPECT_EQ(c[i], StandardColours[ChartElements[i - FirstChartElement].builtIn]) << i;
    }
    // A name that is no scheme, or a scheme spelled in another case, gets the same mapping.
    const auto mapping = c;
    fillTable(-1);
    // The file exists, yet "white" in lower case is not taken as the White scheme, so the file is
    // not read.
    writeBytes(root + "dirarud.WHT", " 1\r\n");
    LoadColourScheme("white");
    EXPECT_EQ(colourTable().Colours, mapping);
    fillTable(-1);
    LoadColourScheme("Grey");
    EXPECT_EQ(colourTable().Colours, mapping);
}

TEST_F(ProgramFolder, AShortSchemeFileKeepsTheRestOfTheTable)
{
    QByteArray lines;
    for (int i = 0; i < 20; ++i) {
        lines += i == 3 ? QByteArray("  -7 \r\n") : " " + QByteArray::number(1000 + i) + "\r\n";
    }
    writeBytes(root + "DIRARUD.wht", lines);
    fillTable(4242);
    // The scheme name is trimmed, and DIRARUD.wht is found in spite of its letter case.
    LoadColourScheme(" White ");
    const auto& c = colourTable().Colours;
    EXPECT_EQ(c[0], 1000);
    EXPECT_EQ(c[3], -7);
    EXPECT_EQ(c[15], 1015);
    EXPECT_EQ(c[19], 1019);
    EXPECT_EQ(c[20], 4242);
    EXPECT_EQ(c[48], 4242);

    // Numbers are read as their leading value, rounded half to even; a number too large for
    // the table leaves its entry as it was.
    writeBytes(root + "dirarud.BLU", "12.5\r\n13.5xyz\r\nnone\r\n99999999999\r\n 2e3\r\n");
    LoadColourScheme("Blue");
    EXPECT_EQ(c[0], 12);
    EXPECT_EQ(c[1], 14);
    EXPECT_EQ(c[2], 0);
    // Entry 3 held -7 from the White file, so before a scheme file is read its low entries start
    // again from StandardColours; entry 5, past the file's five lines, shows the same.
    EXPECT_EQ(c[3], StandardColours[3]);
    EXPECT_EQ(c[4], 2000);
    EXPECT_EQ(c[5], StandardColours[5]);
}

TEST_F(ProgramFolder, SavedTableLoadsBackAtTheNextStart)
{
    LoadColourScheme("Black");
    colourTable().Colours[17] = -2147483647;
    colourTable().Colours[18] = 123456;
    ASSERT_TRUE(SaveColourTable());
    const QByteArray bytes = readBytes(root + "dirarud.dat");
    // Non-negative numbers are written with a leading space and negative ones with their sign, one
    // per CRLF line; 8388608 is blue and 32768 is green.
    EXPECT_TRUE(bytes.startsWith(" 0\r\n 8388608\r\n 32768\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n-2147483647\r\n 123456\r\n"));
    // 49 line ends, one per entry, the last being entry 48, light green 65280.
    EXPECT_EQ(bytes.count("\r\n"), 49);
    EXPECT_TRUE(bytes.endsWith(" 65280\r\n"));

    const auto saved = colourTable().Colours;
    fillTable(0);
    EXPECT_TRUE(LoadColourTable());
    EXPECT_EQ(colourTable().Colours, saved);
}

TEST_F(ProgramFolder, SaveReplacesTheOldFileOrKeepsIt)
{
    writeBytes(root + "DIRARUD.DAT", "old");
    LoadColourScheme("Black");
    ASSERT_TRUE(SaveColourTable());
    EXPECT_TRUE(readBytes(root + "DIRARUD.DAT").startsWith(" 0\r\n"));
    // The upper-case name is overwritten in place, and no other file, hidden or not, is left
    // behind.
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList({"DIRARUD.DAT"}));

    writeBytes(root + "DIRARUD.DAT", "old");
    QFile::setPermissions(root + "DIRARUD.DAT", QFile::ReadOwner);
    // A read-only file makes the save fail and keeps the old bytes.
    EXPECT_FALSE(SaveColourTable());
    EXPECT_EQ(readBytes(root + "DIRARUD.DAT"), "old");

    folders().SystemPath = root + "missing/";
    EXPECT_FALSE(SaveColourTable());
}

TEST_F(ProgramFolder, PrinterFlags)
{
    // Missing: nothing read and nothing created; empty: no record either.
    EXPECT_FALSE(readPrinterRec());
    EXPECT_FALSE(QFile::exists(root + "meruprn.dat"));
    writeBytes(root + "MERUprn.dat", "");
    EXPECT_FALSE(readPrinterRec());

    // Record 1 holding 1 and 0: a colour printer that prints white as white.
    writeBytes(root + "MERUprn.dat", QByteArray("\x01\x00\x00\x00", 4));
    ASSERT_TRUE(readPrinterRec());
    EXPECT_EQ(printerFlags().ColourPrinter, 1);
    EXPECT_EQ(printerFlags().WhiteAsBlack, 0);
    EXPECT_EQ(printerFlags().PrinterRec.ColourFlag, 1);

    // The count is length / 4 rounded half to even.
    struct Case
    {
        QByteArray bytes;
        bool record;
    };
    // Two bytes give 0.5, rounded to 0 records; three give 0.75, rounded to 1; six give 1.5,
    // rounded to 2; record 1 is read whenever there is one.
    const Case cases[] = {
        {QByteArray("\x01\x00", 2), false},
        {QByteArray("\x01\x00\x01", 3), true},
        {QByteArray("\x00\x00\x01\x00\x00\x00", 6), true},
    };
    for (const Case& c : cases) {
        printerFlags() = {};
        writeBytes(root + "MERUprn.dat", c.bytes);
        EXPECT_EQ(readPrinterRec(), c.record) << c.bytes.size();
    }
    // The last case's second field, bytes 01 00, set WhiteAsBlack.
    EXPECT_EQ(printerFlags().WhiteAsBlack, 1);

    writePrinterRec(0, 1);
    EXPECT_EQ(printerFlags().ColourPrinter, 0);
    EXPECT_EQ(printerFlags().WhiteAsBlack, 1);
    // Writing over the existing six-byte file changes record 1 only and keeps the length.
    EXPECT_EQ(readBytes(root + "MERUprn.dat"), QByteArray("\x00\x00\x01\x00\x00\x00", 6));
    QFile::remove(root + "MERUprn.dat");
    writePrinterRec(1, 1);
    // With no file the write creates meruprn.dat in lower case, holding one four-byte record.
    EXPECT_EQ(readBytes(root + "meruprn.dat"), QByteArray("\x01\x00\x01\x00", 4));
}
