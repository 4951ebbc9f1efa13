// Chart printing: a hand-made display list replayed on the PDF printer, read back from the
// printer's operation log.

#include "print/printchart.h"

#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "print/printmeru.h"
#include "printtest.h"

#include <memory>

using namespace print;
using frame::pageLayout;
using platform::MsgAnswer;
using platform::script;
using testutil::EnvOverride;

namespace {

// Element colours as the list records them. On a colour printer these are expected to print
// unchanged.
constexpr int red = 255;
constexpr int blue = 255 * 65536;

class PrintChartTest : public printtest::PrintTest
{
protected:
    // Resets every global the printing code reads. It sets the list folder to a temporary
    // directory, the standard colour table, a colour printer, switch N off and the PDF printer.
    // The offsets -1000 and -2000 shift every printed point by 1000 and 2000 twips, which is where
    // each expected coordinate in these tests starts.
    PrintChartTest()
    {
        frame::folders() = {};
        frame::folders().ChtDataPath = data_.path() + QStringLiteral("/");
        frame::colourTable() = {};
        for (int k = 0; k < frame::StandardColourCount; ++k) {
            frame::colourTable().Colours[k] = frame::StandardColours[k];
        }
        frame::printerFlags() = {};
        frame::printerFlags().ColourPrinter = 1;
        frame::runState().CmdN = false;
        painter::chartState() = {};
        painter::chartModes() = {};
        painter::chartTarget() = {};
        usePrinter("pdf");

        // 600 dots per inch: 2.4 twips a dot, so 12 twips a chart unit at EFact 5.
        frame::pageLayout().EFact = 5;
        frame::pageLayout().SW = -1000;
        frame::pageLayout().SH = -2000;
        frame::pageLayout().Orient = 1;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().SFont = QStringLiteral("Courier New");
        frame::chartDefaults().LineWidth = 4;
        // Tests compare the caption with this value after printing to show the title is put back.
        window_.setCaption(QStringLiteral("Chart - BQM"));
    }
    ~PrintChartTest() override
    {
        painter::chartTarget() = {};
        painter::chartState() = {};
        painter::chartModes() = {};
        frame::runState().CmdN = false;
        frame::printerFlags() = {};
        frame::colourTable() = {};
        frame::folders() = {};
        if (window_.isLoaded()) {
            window_.unload();
        }
    }

    // Tests can call this again to swap in another backend. Assigning printer_ frees the previous
    // printer, so the chart target must be repointed straight after.
    void usePrinter(const char* kind)
    {
        EnvOverride backend("LUMO_PRINTER", QString::fromLatin1(kind));
        printer_ = std::make_unique<platform::Printer>();
        (void)printer_->available(); // the backend is chosen now, while the setting holds
        painter::chartTarget().printer = printer_.get();
    }

    void writeList(const QByteArray& lines)
    {
        // The printing code reads the display list from TCht.Tmp in the chart data folder set by
        // the constructor.
        testutil::writeBytes(data_.path() + QStringLiteral("/TCht.Tmp"), lines);
    }

    // The operation log of everything printed, line ends made plain.
    QStringList log() const
    {
        QFile file(logPath());
        // With no log file, for example when nothing was printed, the result is an empty list.
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The drawing lines only: no document, page or pen bookkeeping.
    QStringList drawn() const
    {
        QStringList out;
        for (const QString& line : log()) {
            // Drops the document, page and end markers so tests can look at drawing and pen lines
            // alone.
            if (!line.startsWith(QStringLiteral("doc ")) &&
                !line.startsWith(QStringLiteral("page ")) && line != QStringLiteral("end")) {
                out << line;
            }
        }
        return out;
    }
    QString logPath() const { return out_.path() + QStringLiteral("/print.log"); }
    int pdfCount() const
    {
        return QDir(out_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
    }

    QTemporaryDir data_;
    QTemporaryDir out_;
    // Both overrides send printed files and the operation log into out_. out_ is declared earlier,
    // so it exists before its path is used.
    EnvOverride printDir_{"LUMO_PRINT_DIR", out_.path()};
    EnvOverride printLog_{"LUMO_PRINT_LOG", out_.path() + QStringLiteral("/print.log")};
    std::unique_ptr<platform::Printer> printer_;
    platform::Form window_{QStringLiteral("TestChart"), platform::Form::Kind::TopLevel};
};

} // namespace

TEST_F(PrintChartTest, DrawsEveryElementPlacedByThePageLayoutOnOnePage)
{
    writeList("B,10,20,30,40,255\r\n"
              "F,1,2,3,4,255\r\n"
              "L,0,0,100,50,16711680\r\n"
              "H,5,5,6,6,0\r\n"
              "D,1,1,2,2,0\r\n"
              "P,120,45,255\r\n"
              "K,1,2,0\r\n"
              "T,10,2,3,  A b  ,255\r\n"
              "Q,1,2,3,4,5\r\n");
    PrintChartPage(window_);

    EXPECT_EQ(window_.caption(), QStringLiteral("Chart - BQM"));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    EXPECT_EQ(pdfCount(), 1);
    const QStringList all = log();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(all.first().startsWith(QStringLiteral("doc ")));
    // Exactly one document with one page, opened by a doc line and closed by end.
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^page "))).size(), 1);
    EXPECT_EQ(all.last(), QStringLiteral("end"));
    // A display unit is 12 twips; SW -1000 and SH -2000 move the chart right and down.
    const QStringList d = drawn();
    for (const char* expected : {"box 1120 2240 1360 2480 255", "fill 1012 2024 1036 2048 255",
                                 "line 1000 2000 2200 2600 16711680", "line 1060 2060 1072 2072 0",
                                 "line 2440 2540 2440 2540 255", "line 1012 2024 1012 2024 0",
                                 "text 1024 2036 255 \"  A b  \""}) {
        EXPECT_TRUE(d.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                               << d.join(u'\n').toStdString();
    }
    // Heavy lines and P dots at the line width, K dots 3, dashed D lines, all else 1 and solid.
    EXPECT_TRUE(d.contains(QStringLiteral("pen width 4 style 0 mode 13")));
    EXPECT_TRUE(d.contains(QStringLiteral("pen width 3 style 0 mode 13")));
    EXPECT_TRUE(d.contains(QStringLiteral("pen width 1 style 1 mode 13")));
}

namespace {

// The font a text line of the log was printed in: the last font line before it.
QString fontOf(const QStringList& drawn, const QString& textStart)
{
    QString font;
    for (const QString& line : drawn) {
        if (line.startsWith(QStringLiteral("font "))) {
            font = line;
        } else if (line.startsWith(textStart)) {
            return font;
        }
    }
    return QStringLiteral("(no such text)");
}

} // namespace

TEST_F(PrintChartTest, WithNoPrinterSaysSoAndReturnsWithTheTitleRestored)
{
    // With no printer nothing is printed, and the stored offsets keep their constructor values.
    usePrinter("none");
    writeList("L,0,0,1,1,0\r\n");
    script().answer(MsgAnswer::OK, QStringLiteral("There is no default printer."));
    PrintChartPage(window_);

    ASSERT_EQ(platform::dialogLog().size(), 1u);
    EXPECT_EQ(platform::dialogLog()[0].title, QStringLiteral("Printer Page"));
    EXPECT_EQ(platform::dialogLog()[0].text, QStringLiteral("There is no default printer."));
    EXPECT_EQ(window_.caption(), QStringLiteral("Chart - BQM"));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    EXPECT_EQ(pdfCount(), 0);
    EXPECT_EQ(pageLayout().SW, -1000); // nothing was worked out
}

TEST_F(PrintChartTest, ColoursFollowThePrinterAndTheWhiteAsBlackSetting)
{
    // Index 0 is taken as black, and 15 and 7 as the two whites. The list puts the two whites on
    // lines, red on a P dot and blue on a K dot.
    const auto& colours = frame::colourTable().Colours;
    const qint32 black = colours[0];
    const qint32 white = colours[15];
    const qint32 lightWhite = colours[7];
    writeList(QStringLiteral("L,0,0,1,1,%1\r\nL,0,0,2,2,%2\r\nP,3,3,%3\r\nK,4,4,%4\r\n")
                  .arg(white)
                  .arg(lightWhite)
                  .arg(red)
                  .arg(blue)
                  .toLatin1());
    struct Case
    {
        qint16 colourPrinter;
        qint16 whiteAsBlack;
        std::array<qint32, 4> printed; // of the four elements in order
    };
    const Case cases[] = {
        {1, 1, {black, black, red, blue}},      // whites black, colours as recorded
        {1, 0, {white, lightWhite, red, blue}}, // whites stay white
        {0, 0, {black, black, black, black}},   // one colour: all black, points included
        {0, 1, {black, black, black, black}},
        {2, 1, {white, lightWhite, red, blue}}, // anything else prints as recorded
    };
    for (const Case& c : cases) {
        // The log is removed before each run so drawn() sees only this run's lines.
        QFile::remove(logPath());
        frame::printerFlags().ColourPrinter = c.colourPrinter;
        frame::printerFlags().WhiteAsBlack = c.whiteAsBlack;
        PrintChartPage(window_);
        QStringList colourOf;
        for (const QString& line : drawn()) {
            if (line.startsWith(QStringLiteral("line "))) {
                // Dots print as zero-length lines, so all four elements appear as line entries.
                // Section 5 of "line x1 y1 x2 y2 colour" is the colour.
                colourOf << line.section(u' ', 5, 5);
            }
        }
        QStringList expected;
        for (qint32 colour : c.printed) {
            expected << QString::number(colour);
        }
        EXPECT_EQ(colourOf, expected)
            << "ColourPrinter " << c.colourPrinter << " WhiteAsBlack " << c.whiteAsBlack;
    }
}

TEST_F(PrintChartTest, CentresTheChartWhenEitherOffsetIsNotSet)
{
    // A 640 by 400 pixel picture scaled to 500 by 300 units. The centring below uses that 500 by
    // 300 chart size.
    QWidget parent;
    auto* picture = new platform::PictureBox(&parent, QStringLiteral("Picture1"));
    picture->setGeometry(0, 0, 640, 400);
    picture->scale(0, 0, 500, 300);
    painter::chartTarget().Picture1 = picture;
    pageLayout().SW = 0; // SH stays -2000, yet both are worked out again
    writeList("L,0,0,0,0,0\r\n");
    PrintChartPage(window_);

    // Chart 500 x 300 units of 12 twips: 6000 x 3600 twips in the middle of the printable area.
    const qint32 sw = qint32(std::lrint(-(printer_->scaleWidth() - 6000) / 2));
    const qint32 sh = qint32(std::lrint(-(printer_->scaleHeight() - 3600) / 2));
    EXPECT_EQ(pageLayout().SW, sw);
    EXPECT_EQ(pageLayout().SH, sh);
    // The line at chart origin 0,0 prints at minus the new offsets, which shows the worked-out
    // offsets were used for drawing.
    EXPECT_TRUE(drawn().contains(QStringLiteral("line %1 %2 %1 %2 0").arg(-sw).arg(-sh)))
        << drawn().join(u'\n').toStdString();
}

TEST_F(PrintChartTest, ALineWidthOutOfRangeBecomesTwo)
{
    writeList("H,0,0,1,1,0\r\n");
    // 0 and 11 are rejected and become 2, and the 2 is written back to the chart defaults. 10 is
    // kept. The heavy H line then uses the resulting pen width.
    for (const auto& [given, used] : {std::pair{0.0, 2}, {11.0, 2}, {10.0, 10}}) {
        QFile::remove(logPath());
        frame::chartDefaults().LineWidth = given;
        PrintChartPage(window_);
        EXPECT_DOUBLE_EQ(frame::chartDefaults().LineWidth, used) << given;
        EXPECT_TRUE(drawn().contains(QStringLiteral("pen width %1 style 0 mode 13").arg(used)))
            << given << "\n"
            << drawn().join(u'\n').toStdString();
    }
}

TEST_F(PrintChartTest, TextKeepsItsBlanksOnlyOnUpperCaseTLinesAndBoldCarriesAsAState)
{
    frame::chartDefaults().CFontBold = true;
    // Upper-case T keeps its blanks, so " A B " prints as it is. Lower-case t and S lose all their
    // blanks, so " C D " prints as CD. The Z line is the mark; the next tests check its bold
    // italic size 12 font and what comes after it.
    writeList("T,10,1,1, A B ,0\r\n"
              "t,10,2,2, C D ,0\r\n"
              "S,8,3,3, E F ,0\r\n"
              "T,10,4,4,G,0\r\n"
              "Z,12,5,5,MERU,0\r\n"
              "T,10,6,6,H,0\r\n"
              "T,10,7,7,   ,0\r\n"
              "S,8,8,8,   ,0\r\n"
              "Z,12,9,9,,0\r\n");
    PrintChartPage(window_);
    const QStringList d = drawn();
    EXPECT_TRUE(d.contains(QStringLiteral("text 1012 2012 0 \" A B \"")));
    EXPECT_TRUE(d.contains(QStringLiteral("text 1024 2024 0 \"CD\"")));
    EXPECT_TRUE(d.contains(QStringLiteral("text 1036 2036 0 \"EF\"")));
    EXPECT_EQ(fontOf(d, QStringLiteral("text 1012 ")), QStringLiteral("font \"Arial\" 10 bold"));
    EXPECT_EQ(fontOf(d, QStringLiteral("text 1036 ")), QStringLiteral("font \"Courier New\" 8"));
    EXPECT_EQ(fontOf(d, QStringLiteral("text 1048 ")), QStringLiteral("font \"Arial\" 10 bold"));
    EXPECT_EQ(fontOf(d, QStringLiteral("text 1060 ")),
              QStringLiteral("font \"Arial\" 12 bold italic"));
    // After the mark, a T line prints not bold even though the chart font is bold.
    EXPECT_EQ(fontOf(d, QStringLiteral("text 1072 ")), QStringLiteral("font \"Arial\" 10"));
    // Blank T and S texts print nothing; the mark prints even empty.
    EXPECT_EQ(d.filter(QRegularExpression(QStringLiteral("^text (1084|1096) "))).size(), 0);
    // x 9 gives 1108. The empty Z mark still prints a text line, while the blank T and S texts at
    // x 7 and 8 print none.
    EXPECT_EQ(d.filter(QRegularExpression(QStringLiteral("^text 1108 "))).size(), 1);
}

TEST_F(PrintChartTest, UnderTheNSwitchTextLinesPrintBoldAndSLinesKeepIt)
{
    // Under switch N the T text prints bold, and the S text in the second font prints bold too.
    frame::runState().CmdN = true;
    writeList("T,10,1,1,A,0\r\nS,8,2,2,B,0\r\n");
    PrintChartPage(window_);
    const QStringList d = drawn();
    EXPECT_EQ(fontOf(d, QStringLiteral("text 1012 ")), QStringLiteral("font \"Arial\" 10 bold"));
    EXPECT_EQ(fontOf(d, QStringLiteral("text 1024 ")),
              QStringLiteral("font \"Courier New\" 8 bold"));
}

TEST_F(PrintChartTest, ACommaInATextStaysInTheText)
{
    // Everything between the position and the final colour field is the text, so the comma inside
    // stays. No error dialog appears, and the next line still draws.
    writeList("T,10,1,1,BQM, MINERALS,255\r\nL,0,0,1,1,0\r\n");
    PrintChartPage(window_);
    EXPECT_TRUE(platform::dialogLog().empty());
    EXPECT_TRUE(drawn().contains(QStringLiteral("text 1012 2012 255 \"BQM, MINERALS\"")));
    EXPECT_TRUE(drawn().contains(QStringLiteral("line 1000 2000 1012 2012 0")));
}

TEST_F(PrintChartTest, ABadLineEndsThePageWithWhatWasDrawnSoFar)
{
    // The B line has one field too many. Printing stops there with a Chart Printing dialog: the
    // first line is kept, the third is never drawn, and the document still ends, leaving one PDF.
    writeList("L,0,0,1,1,0\r\nB,1,2,3,4,5,6\r\nL,5,5,6,6,0\r\n");
    script().answer(MsgAnswer::OK, QStringLiteral("There is an unexpected error No. \n9\n"));
    PrintChartPage(window_);

    ASSERT_EQ(platform::dialogLog().size(), 1u);
    EXPECT_EQ(platform::dialogLog()[0].title, QStringLiteral("Chart Printing"));
    EXPECT_TRUE(drawn().contains(QStringLiteral("line 1000 2000 1012 2012 0")));
    EXPECT_FALSE(drawn().contains(QStringLiteral("line 1060 2060 1072 2072 0")));
    EXPECT_EQ(log().last(), QStringLiteral("end"));
    EXPECT_EQ(pdfCount(), 1);
    EXPECT_EQ(window_.caption(), QStringLiteral("Chart - BQM"));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(PrintChartTest, AMissingListIsReportedAndNothingPrints)
{
    // No list file was written, so the scripted error dialog appears and no PDF is made.
    script().answer(MsgAnswer::OK, QStringLiteral("There is an unexpected error No. \n53\n"));
    PrintChartPage(window_);
    EXPECT_EQ(platform::dialogLog().size(), 1u);
    EXPECT_EQ(pdfCount(), 0);
    EXPECT_EQ(window_.caption(), QStringLiteral("Chart - BQM"));
}

TEST_F(PrintChartTest, ARefusedFontSizeGivesThePrinterFontMessage)
{
    // The size 0 text is refused. The Printer Font message appears once, and the page still ends
    // as one PDF.
    writeList("L,0,0,1,1,0\r\nT,0,1,1,A,0\r\n");
    script().answer(MsgAnswer::OK,
                    QStringLiteral("Your printer will not accept font selected for "));
    PrintChartPage(window_);
    ASSERT_EQ(platform::dialogLog().size(), 1u);
    EXPECT_EQ(platform::dialogLog()[0].title, QStringLiteral("Printer Font"));
    EXPECT_EQ(platform::dialogLog()[0].text,
              QStringLiteral("Your printer will not accept font selected for "));
    EXPECT_EQ(pdfCount(), 1);
}

TEST_F(PrintChartTest, TheSavedChartOnShowIsPrintedInsteadOfTheList)
{
    // Without ShowingSaved, the list file is printed even though a saved path is passed. With it
    // set, the saved file's line to 2,2 prints instead, ending at 1024 2024.
    writeList("L,0,0,1,1,0\r\n");
    const QString saved = data_.path() + QStringLiteral("/mine.cht");
    testutil::writeBytes(saved, "L,0,0,2,2,0\r\n");
    PrintChartPage(window_, saved);
    EXPECT_TRUE(drawn().contains(QStringLiteral("line 1000 2000 1012 2012 0")));

    QFile::remove(logPath());
    painter::chartState().ShowingSaved = true;
    PrintChartPage(window_, saved);
    EXPECT_TRUE(drawn().contains(QStringLiteral("line 1000 2000 1024 2024 0")));
}

TEST_F(PrintChartTest, PrintChartPrintsOnePagePerCopyUnlessCancelled)
{
    writeList("L,0,0,1,1,0\r\n");
    // Orient 0 is replaced during printing and reads 1 afterwards. The copies dialog is answered
    // with 3, giving three documents and three PDFs.
    pageLayout().Orient = 0;
    script().window<PrintMeru>([](PrintMeru& w) {
        w.Text1->setText(QStringLiteral("3"));
        w.Command1->click();
    });
    script().answer(MsgAnswer::OK, platform::PrintedToFilesText);
    PrintChart(window_);
    EXPECT_EQ(pdfCount(), 3);
    // The user is told where the pages went, once: every file, by its full name.
    const platform::DialogRecord told = platform::dialogLog().back();
    EXPECT_EQ(told.title, platform::PrintedToFileTitle);
    for (const QString& pdf : QDir(out_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        EXPECT_TRUE(told.text.contains(out_.path() + QLatin1Char('/') + pdf)) << pdf.toStdString();
    }
    EXPECT_EQ(pageLayout().Orient, 1);
    EXPECT_TRUE(painter::chartModes().NoPlotFile);
    EXPECT_EQ(painter::chartModes().ActionCode, PrintingAction);
    EXPECT_EQ(log().filter(QRegularExpression(QStringLiteral("^doc "))).size(), 3);

    // Command2 cancels the copies dialog, so no further PDF is made and the count stays 3.
    script().window<PrintMeru>([](PrintMeru& w) { w.Command2->click(); });
    PrintChart(window_);
    EXPECT_EQ(pdfCount(), 3);
}

TEST_F(PrintChartTest, PrintChartWithNoPrinterSaysSoOnce)
{
    usePrinter("none");
    script().answer(MsgAnswer::OK, QStringLiteral("There is no default printer."));
    PrintChart(window_);
    // Only one dialog appears: the no-printer message is not repeated by the page print.
    EXPECT_EQ(platform::dialogLog().size(), 1u);
}

TEST_F(PrintChartTest, AnEmptyListPrintsNothingAndRestoresTheWindow)
{
    // An empty list draws nothing and raises no dialog, and the caption and pointer are still
    // restored.
    writeList("");
    PrintChartPage(window_);
    EXPECT_TRUE(platform::dialogLog().empty());
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_EQ(window_.caption(), QStringLiteral("Chart - BQM"));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}
