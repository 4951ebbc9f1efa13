// The two text exports of price data: the closing prices of every security on one date, and
// every record of one security, written by their windows into chtmisc.
#include "frame/folders.h"
#include "platform/dates.h"
#include "platform/ui/sendkeys.h"
#include "print/textdata.h"
#include "print/textexport.h"
#include "print/textfull.h"
#include "printtest.h"
#include "support/testframe.h"
#include "support/textfit.h"

using namespace print;
using data::NameRecord;
using data::PriceRecord;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

// Builds one price record; fields not given stay 0, so closing-price cases need only a date and a
// close.
PriceRecord day(const char* date, float close, float open = 0, float high = 0, float low = 0,
                qint32 volume = 0)
{
    PriceRecord r;
    r.TradeDate = QString::fromLatin1(date);
    r.Open = open;
    r.High = high;
    r.Low = low;
    r.Close = close;
    r.Volume = volume;
    return r;
}

// The frame the child windows live in.
using testsupport::TestFrame;

// Gives each test its own data and chtmisc folders under the temporary root and points
// frame::folders() at them. The destructor unloads both windows so the next test opens them
// afresh.
class TextExport : public printtest::PrintTest
{
protected:
    TextExport()
    {
        QDir().mkpath(dataFolder());
        QDir().mkpath(miscFolder());
        frame::folders() = {};
        frame::folders().ChtDataPath = dataFolder();
        frame::folders().ChtMiscPath = miscFolder();
    }
    ~TextExport() override
    {
        TextData::instance().unload();
        TextFull::instance().unload();
        frame::folders() = {};
    }

    QString dataFolder() const { return root_.path() + "/data/"; }
    QString miscFolder() const { return root_.path() + "/chtmisc/"; }

    // Writes Names.dat with one record per code in the order given; the exports follow that order.
    void names(const QStringList& codes)
    {
        QByteArray bytes;
        for (const QString& code : codes) {
            NameRecord r;
            r.Code = code;
            r.Name = code + " Holdings";
            r.RecordType = 4;
            bytes += r.encode();
        }
        testutil::writeBytes(dataFolder() + "Names.dat", bytes);
    }
    // Writes the code's .WDT price file; an empty list gives an empty file, a security with no
    // prices.
    void prices(const QString& code, const std::vector<PriceRecord>& days)
    {
        QByteArray bytes;
        for (const PriceRecord& r : days) {
            bytes += r.encode();
        }
        testutil::writeBytes(dataFolder() + code + ".WDT", bytes);
    }
    QByteArray misc(const QString& name) const { return testutil::readBytes(miscFolder() + name); }
};

// Prices are written without a leading zero and switch to exponent form when very small or large.
TEST(ExportText, PricesAndLines)
{
    struct Case
    {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{12.5f, "12.5"}, Case{3, "3"}, Case{0.5f, ".5"}, Case{2, "2"},
                          Case{0.005f, ".005"}, Case{-1.25f, "-1.25"}, Case{0.00001f, "1E-05"},
                          Case{15000000, "1.5E+07"}, Case{17.32f, "17.32"},
                          Case{1234.567f, "1234.567"}}) {
        EXPECT_EQ(exportPrice(c.value), c.text) << c.value;
    }
    // The padded code is trimmed; true selects commas and false selects tabs.
    EXPECT_EQ(closingPriceLine("ABC   ", day("19961120", 17.32f), true), "ABC,19961120,17.32");
    EXPECT_EQ(closingPriceLine("ABC   ", day("19961120", 17.32f), false), "ABC\t19961120\t17.32");
    // The one-security line gives the date as day/month/two-digit year without leading zeros, then
    // open, high, low, close and volume.
    EXPECT_EQ(stockDataLine(day("20080305", 1.25f, 1.2f, 1.25f, 1.18f, 900), true),
              "5/3/08,1.2,1.25,1.18,1.25,900");
    EXPECT_EQ(stockDataLine(day("19961120", 2, 2, 2, 2, 0), false), "20/11/96\t2\t2\t2\t2\t0");
    EXPECT_EQ(stockDataLine(day("20080102", 1), true).section(',', 0, 0), "2/1/08");
}

TEST(ExportText, FileNamesAndTypedDates)
{
    // The name is the day, the three-letter month and the two-digit year, followed by ".TXT".
    EXPECT_EQ(closingPricesFileName("20/11/1996"), "20Nov96.TXT");
    EXPECT_EQ(closingPricesFileName("05/03/2008"), "05Mar08.TXT");
    EXPECT_EQ(typedDateAsDmy("20/11/96"), "20/11/1996");
    EXPECT_EQ(typedDateAsDmy(" 5/3/2008 "), "05/03/2008");
    // Two-digit years up to 29 fall in the 2000s; from 30 they fall in the 1900s.
    EXPECT_EQ(typedDateAsDmy("1/1/29"), "01/01/2029");
    EXPECT_EQ(typedDateAsDmy("1/1/30"), "01/01/1930");
    // Impossible days, other separators, a missing year, a three-digit year and extra parts each
    // give no date.
    for (const char* bad : {"31/4/2008", "20-Nov-96", "tomorrow", "20/11", "1/1/123", "20/11/1996/1"}) {
        EXPECT_FALSE(typedDateAsDmy(bad)) << bad;
    }
    // The one-security file never takes the name of the chart's notes (code + ".txt").
    EXPECT_NE(stockDataFileName("ABC").toLower(), "abc.txt");
}

// The latest date is taken from the first security, in Names.dat order, whose price file has
// records. NOPX has no file and EMPTY has an empty one, so ZEBRA's last day, 20/11/1996, is used.
TEST_F(TextExport, LatestDateComesFromTheFirstSecurityWithPrices)
{
    names({"NOPX", "EMPTY", "ZEBRA", "QUOLL"});
    prices("EMPTY", {});
    prices("ZEBRA", {day("19961119", 1.5f), day("19961120", 1.75f)});
    prices("QUOLL", {day("19961101", 0.5f)}); // stopped trading earlier: keeps its own day
    ASSERT_EQ(latestPriceDate(dataFolder()), "20/11/1996");

    ClosingPricesRequest request{dataFolder(), miscFolder(), true, true, {}};
    const ExportResult result = WriteClosingPricesFile(request, "20/11/1996", {}, {});
    EXPECT_EQ(result.fileName, "20Nov96.TXT");
    // Each security gives its last day on or before the date, so QUOLL's earlier day still makes a
    // line: two lines in all.
    EXPECT_EQ(result.lines, 2);
    EXPECT_EQ(misc("20Nov96.TXT"), "ZEBRA,19961120,1.75\r\nQUOLL,19961101,.5\r\n");
}

TEST_F(TextExport, AParticularDateTakesTheLastDayOnOrBeforeIt)
{
    names({"ZEBRA", "LATE", "QUOLL"});
    prices("ZEBRA", {day("19961115", 1), day("19961118", 1.25f), day("19961122", 1.5f)});
    prices("LATE", {day("19961125", 9)}); // nothing on or before the date: no line
    prices("QUOLL", {day("19961120", 2)});
    ClosingPricesRequest request{dataFolder(), miscFolder(), false, false, "19961120"};
    std::vector<std::pair<qint32, qint32>> moves;
    WriteClosingPricesFile(request, "20/11/1996", {},
                           [&](qint32 v, qint32 n) { moves.emplace_back(v, n); });
    EXPECT_EQ(misc("20Nov96.TXT"), "ZEBRA\t19961118\t1.25\r\nQUOLL\t19961120\t2\r\n");
    // The progress callback runs once per name record, three times here, and its last call passes
    // 3 and 3.
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves.back(), std::make_pair(3, 3));
}

TEST_F(TextExport, TheClosingPricesWindowAsksForADateAndWritesTheFile)
{
    // Creates the frame the child windows live in before any window is shown.
    platform::formInstance<TestFrame>();
    names({"ZEBRA"});
    prices("ZEBRA", {day("19961118", 1.25f), day("19961122", 1.5f)});
    TextData& window = TextData::instance();
    window.show();
    // The window opens on Latest Date with the comma layout ticked.
    EXPECT_TRUE(window.Option1[0]->value());
    EXPECT_EQ(window.Check1[0]->value(), 1);
    EXPECT_EQ(window.Check1[1]->value(), 0);

    // The layouts: ticking one unticks the other; both may be unticked.
    window.Check1[1]->setValue(1);
    EXPECT_EQ(window.Check1[0]->value(), 0);
    window.Check1[1]->setValue(0);
    EXPECT_EQ(window.Check1[0]->value(), 0);
    window.Check1[0]->setValue(1);

    platform::setClockForTests(platform::DateSerial(2008, 3, 5));
    // Choosing A particular date fills the box with today's date as d/m/yy. The clock is fixed so
    // the expected text holds, and released at once so other tests see the real clock.
    window.Option1[1]->setValue(true);
    EXPECT_EQ(window.Text1->text(), "5/3/08");
    platform::setClockForTests(std::nullopt);

    window.Text1->setText("  ");
    // A blank date and the impossible 31 April are each refused with a message, and no file is
    // written.
    script().answer(MsgAnswer::OK, "A particular date has not been entered");
    window.Command1->press();
    window.Text1->setText("31/4/96");
    script().answer(MsgAnswer::OK, "is not a date");
    window.Command1->press();
    EXPECT_FALSE(QFile::exists(miscFolder() + "30Apr96.TXT"));

    window.Text1->setText("20/11/96");
    script().answer(MsgAnswer::OK, "Text File 20Nov96.TXT created");
    window.Command1->press();
    EXPECT_EQ(misc("20Nov96.TXT"), "ZEBRA,19961118,1.25\r\n");
    // Label4 shows the whole path of the file written, in lower case.
    EXPECT_EQ(window.Label4->text(), (miscFolder() + "20Nov96.TXT").toLower());
    // The progress bar is hidden again once the file is written.
    EXPECT_FALSE(window.ProgressBar1->isVisible());
    EXPECT_EQ(dialogLog().back().title, "Text File");

    // "Latest Date" empties the box and takes the latest date held.
    window.Option1[0]->setValue(true);
    EXPECT_EQ(window.Text1->text(), "");
    script().answer(MsgAnswer::OK, "Text File 22Nov96.TXT created");
    window.Command1->press();
    EXPECT_EQ(misc("22Nov96.TXT"), "ZEBRA,19961122,1.5\r\n");
}

TEST_F(TextExport, TheClosingPricesWindowShowsTheWholePathOfTheFileItWrites)
{
    platform::formInstance<TestFrame>();
    names({"ZEBRA"});
    prices("ZEBRA", {day("19961120", 1.25f)});
    // A chtmisc folder a few levels down a user's home folder, in a folder whose path is the
    // same length on every machine.
    QTemporaryDir home(testutil::shortTempTemplate());
    const QString misc = home.path() + "/home/investor/shares/revizid/chtmisc/";
    QDir().mkpath(misc);
    frame::folders().ChtMiscPath = misc;
    TextData& window = TextData::instance();
    window.show();
    script().answer(MsgAnswer::OK, "created");
    window.Command1->press();
    // The label must hold the long path as well, and both layout checks must find nothing.
    EXPECT_EQ(window.Label4->text(), (misc + "20Nov96.TXT").toLower());
    EXPECT_EQ(testsupport::cutTexts(window.widget()), QStringList());
    EXPECT_EQ(testsupport::controlsOutside(window.widget()), QStringList());
}

TEST_F(TextExport, NoPricesAtAllIsSaidAndNothingWritten)
{
    platform::formInstance<TestFrame>();
    names({"NOPX"});
    TextData& window = TextData::instance();
    window.show();
    // With no prices anywhere there is no latest date, so a message is raised and chtmisc stays
    // empty.
    script().answer(MsgAnswer::OK, "no latest date");
    window.Command1->press();
    EXPECT_TRUE(QDir(miscFolder()).isEmpty());
}

TEST_F(TextExport, TheOneSecurityWindowFindsTheCodeAndWritesEveryRecord)
{
    platform::formInstance<TestFrame>();
    names({"ZEBRA", "ABC"});
    prices("ABC", {day("19961120", 1.25f, 1.2f, 1.25f, 1.18f, 900),
                   day("20080102", 2, 2, 2.5f, 1.5f, 12000)});
    prices("KIWI", {day("20080305", 0.5f, 0.5f, 0.5f, 0.5f, 1)}); // no name record
    // The chart's notes for ABC stand in chtmisc and must survive the export.
    testutil::writeBytes(miscFolder() + "ABC.Txt", "notes\r\n");

    TextFull& window = TextFull::instance();
    window.show();
    // The window opens on the first name record, its code padded to six characters, the box's
    // maximum length.
    EXPECT_EQ(window.Text1->text(), "ZEBRA ");
    EXPECT_EQ(window.ShownRecNo, 1);
    EXPECT_EQ(window.Text1->maxLength(), 6);

    window.Text1->setText("abc");
    int enter = 13;
    // The key code is passed in a variable and set to 13 again before the next call. Return looks
    // the code up upper-cased and padded, moving the scroll bar to record 2.
    window.Text1->onKeyPress(enter);
    EXPECT_EQ(window.Text1->text(), "ABC   ");
    EXPECT_EQ(window.VScroll1->value(), 2);
    EXPECT_EQ(window.Text2->text().trimmed(), "ABC Holdings");

    window.Text1->setText("xyz");
    script().answer(MsgAnswer::OK, "XYZ File not found");
    enter = 13;
    window.Text1->onKeyPress(enter);
    // An unknown code raises a message and leaves the window on the record shown before.
    EXPECT_EQ(window.VScroll1->value(), 2);
    EXPECT_EQ(window.Text2->text().trimmed(), "ABC Holdings");

    window.Text1->setText("abc");
    window.Command1->press();
    const QString name = stockDataFileName("ABC");
    // Every record is written in file order in the comma layout, and the notes file ABC.Txt is
    // left unchanged.
    EXPECT_EQ(misc(name), "20/11/96,1.2,1.25,1.18,1.25,900\r\n2/1/08,2,2.5,1.5,2,12000\r\n");
    // No answer is queued for this press; success is reported in Label6.
    EXPECT_EQ(window.Label6->text(), "Text File " + name + " created");
    EXPECT_EQ(misc("ABC.Txt"), "notes\r\n");

    // A price file without a name record is written all the same, tab-separated when neither
    // layout is ticked.
    window.Check1[0]->setValue(0);
    window.Text1->setText("KIWI");
    window.Command1->press();
    EXPECT_EQ(misc(stockDataFileName("KIWI")), "5/3/08\t.5\t.5\t.5\t.5\t1\r\n");

    window.Text1->setText("GNU");
    // A code with neither a name record nor a price file raises a message naming the missing .WDT
    // path and writes nothing.
    script().answer(MsgAnswer::OK, "No data for " + dataFolder() + "GNU.WDT");
    window.Command1->press();
    EXPECT_FALSE(QFile::exists(miscFolder() + stockDataFileName("GNU")));
}

// The code the window shows is selected whole, so a code typed at once replaces it, every
// letter, as it does after a click into the box.
TEST_F(TextExport, ACodeTypedAsSoonAsTheOneSecurityWindowOpensReplacesTheCodeShown)
{
    platform::formInstance<TestFrame>();
    names({"ZEBRA", "ABC"});
    TextFull& window = TextFull::instance();
    window.show();
    ASSERT_EQ(window.Text1->text(), "ZEBRA ");
    // Real key events are sent, so the first letter replaces the selected code, and the text stays
    // unpadded until Return.
    for (const char* letter : {"A", "B", "C"}) {
        platform::typeKey(window.Text1.data(), letter[0], Qt::NoModifier,
                          QString::fromLatin1(letter));
    }
    EXPECT_EQ(window.Text1->text(), "ABC");
    platform::typeKey(window.Text1.data(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Return found ABC, just as the onKeyPress path in the test above did.
    EXPECT_EQ(window.VScroll1->value(), 2);
    EXPECT_EQ(window.Text2->text().trimmed(), "ABC Holdings");
}

} // namespace
