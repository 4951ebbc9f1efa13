// The printed snapshot sheet on the PDF printer, read back from the printer's log.
#include "platform/ui/printer.h"
#include "snapshots/snapsheet.h"

#include "snapshots/snapshottest.h"

#include <QRegularExpression>

using namespace snapshots;

namespace {

class SnapSheetPrint : public snaptest::SnapshotTest
{
protected:
    QString logPath() const { return prints_.path() + "/print.log"; }
    QStringList log() const
    {
        return QString::fromUtf8(read(logPath())).split('\n', Qt::SkipEmptyParts);
    }
    void print(const SnapSheet& sheet)
    {
        platform::Printer printer;
        printSnapSheet(printer, sheet);
    }
    // Builds a sheet with two heading lines and `rows` rows named QZ1 upward, each tagged S with
    // 1.5 in the Latest Price column.
    static SnapSheet sheetOf(int rows)
    {
        SnapSheet s;
        s.caption = "Current Equity Snapshot";
        s.date = "03-Dec-26";
        s.headings[0] = {"Code", "Tag", "Last", "Latest", "Previous", "Move", "Latest", "Latest",
                         "Volume"};
        s.headings[1] = {"", "", "Trade", "Price", "Close", "Today", "Bid", "Ask", ""};
        for (int r = 1; r <= rows; ++r) {
            s.rows.push_back({QString("QZ%1").arg(r), "S", "", "1.5", "", "", "", "", ""});
        }
        return s;
    }

    // Members are set up in order of declaration, so prints_ exists before the overrides that use
    // its path, and they hold for every print in a test.
    QTemporaryDir prints_;
    testutil::EnvOverride printer_{"LUMO_PRINTER", "pdf"};
    testutil::EnvOverride folder_{"LUMO_PRINT_DIR", prints_.path()};
    testutil::EnvOverride log_{"LUMO_PRINT_LOG", prints_.path() + "/print.log"};
};

} // namespace

TEST_F(SnapSheetPrint, OnePageWithTitleHeadingsRowsAndTheMakersLine)
{
    // The italic chart font makes the title print bold italic; the checks below look for that.
    frame::chartDefaults().CFontItalic = true;
    print(sheetOf(2));
    const QStringList lines = log();
    EXPECT_EQ(lines.filter(QRegularExpression("^page ")).size(), 1);
    const QStringList texts = lines.filter(QRegularExpression("^text "));
    ASSERT_GE(texts.size(), 5);
    EXPECT_TRUE(texts[0].endsWith("\"Current Equity Snapshot  03-Dec-26\""));
    EXPECT_TRUE(texts[1].endsWith("\"   Page   1\""));
    EXPECT_TRUE(texts.last().endsWith("\"MERU Investor Software\""));
    // The title follows the italic print font on the first page; headings are upright.
    const int titleFont = lines.indexOf(texts[0]) - 1;
    EXPECT_TRUE(lines[titleFont].contains("bold italic"));
    EXPECT_EQ(lines.filter("\"Trade\"").size(), 1);
    // "1.5" appears once for each of the two rows.
    EXPECT_EQ(lines.filter("\"1.5\"").size(), 2);
    EXPECT_EQ(lines.filter("font \"Courier New\" 7 bold italic").size(), 1);
}

TEST_F(SnapSheetPrint, MarginsTooNarrowForFiveLinesPutEachRowOnAPageOfItsOwn)
{
    platform::Printer measure;
    // The scale height is measured first because PPBot is set relative to it.
    const double height = measure.scaleHeight();
    frame::pageLayout().PPTop = 1000;
    frame::pageLayout().PPLft = 500;
    frame::pageLayout().PPRht = 0.9F;
    frame::pageLayout().PPBot = float(2000 / height); // H = 1000 twips, under five lines
    print(sheetOf(3));
    // A page per row, and the maker's line on a page after the last.
    EXPECT_EQ(log().filter(QRegularExpression("^page ")).size(), 4);
    EXPECT_EQ(log().filter("   Page   4").size(), 1);
    // All four pages go into a single PDF file.
    EXPECT_EQ(QDir(prints_.path()).entryList({"*.pdf"}).size(), 1);
}
