/*
 * Checks how prices and volumes become vertical positions, how the volume scale is set up, the
 * ten-bar average of close positions, and the volume-unit labels with their lookup in the download
 * program's main files. These functions read shared frame settings (oscParams, chartDefaults,
 * folders, downloadSettings), so every fixture resets those settings before and after each test.
 * SetVolumeUnitsTest builds a folder tree of its own in a temporary folder. It writes main files
 * as fixed-size records, then points ChtDataPath at one data folder per lookup.
 */
#include "painter/positions.h"

#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "platform/errors.h"
#include "platform/recordfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace painter;

using testutil::errorOf;

namespace {

// Resets the settings read by the position code, such as VHeight, VCalTp and AvCalc, so no test
// leaks them into another.
class Positions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame::oscParams() = {};
        frame::chartDefaults() = {};
    }
    void TearDown() override
    {
        frame::oscParams() = {};
        frame::chartDefaults() = {};
    }
};

// Base 1, top 100 between y 200 and y 0: one decade per 100 units.
PainterState logScale()
{
    PainterState s;
    s.PaneTop = 0;
    s.PaneBottom = 200;
    s.ScaleBase = 1;
    s.YScaleLog = 0;
    // A price p sits ln(p / 1) * YScale units above the bottom. So 100 lands at 0, 10 at 100, and
    // 50 at 200 - 169.9 = 30.
    s.YScale = float(-200 / std::log(100.0));
    return s;
}

} // namespace

TEST_F(Positions, ArithmeticPrices)
{
    PainterState s;
    s.PaneTop = 0;
    s.PaneBottom = 100;
    s.ScaleBase = 0;
    s.ScaleTop = 2; // price per unit
    struct Case
    {
        float price;
        qint16 y;
    };
    // y = 100 - price / 2. Here 5 gives 97.5, rounded to 98; 3 gives 98.5, rounded to 98; 7 gives
    // 96.5, rounded to 96. -10 falls below the pane, at 105.
    const Case cases[] = {{0, 100}, {20, 90}, {5, 98}, {3, 98}, {7, 96}, {-10, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(ArithPriceY(c.price, s), c.y); // halves to even: 97.5 -> 98, 98.5 -> 98
        EXPECT_EQ(ArithCloseY(c.price, s), c.y);
    }
    // PriceAtY inverts the mapping: y 90 gives back a price of 20.
    EXPECT_FLOAT_EQ(PriceAtY(90, false, s), 20);
    // Upside down: higher prices lower on the picture.
    s.PaneTop = 100;
    s.PaneBottom = 0;
    s.ScaleTop = -2;
    EXPECT_EQ(ArithPriceY(20, s), 10);
    EXPECT_FLOAT_EQ(PriceAtY(10, false, s), 20);
    // A position off the 16-bit range is an overflow.
    s.ScaleTop = 0.0001f;
    // 100 / 0.0001 is 1,000,000 units, which no qint16 can hold.
    EXPECT_EQ(errorOf([&] { ArithPriceY(100, s); }), 6);
}

TEST_F(Positions, LogarithmicPrices)
{
    const PainterState s = logScale();
    // A price equal to the scale base sits at the pane's bottom.
    EXPECT_EQ(LogPriceY(1, s), 200);
    EXPECT_EQ(LogPriceY(50, s), 30);
    EXPECT_EQ(LogPriceY(0, s), LogPriceY(10, s));                // no price stands where 10 would
    EXPECT_EQ(LogPriceY(-100, s), LogPriceY(std::exp(0.5f), s)); // at ln 10 / ln 100
    EXPECT_EQ(errorOf([&] { LogPriceY(-1, s); }), 11);
    EXPECT_NEAR(PriceAtY(100, true, s), 10, 1e-4);

    // A line's close of -1 stays where the point before was.
    LogCloseY closeY;
    // LogCloseY keeps the last position it returned. That is how a close of -1 can repeat the
    // point before it.
    EXPECT_EQ(closeY(50, s), 30);
    EXPECT_EQ(closeY(-1, s), 30);
    EXPECT_EQ(closeY(1, s), 200);

    // Upside down.
    PainterState turned = s;
    turned.PaneTop = 200;
    turned.PaneBottom = 0;
    turned.YScale = -s.YScale;
    EXPECT_EQ(LogPriceY(1, turned), 0);
    // With the pane flipped, the base price sits at 0 and 50 sits near the bottom instead of the
    // top.
    EXPECT_EQ(LogPriceY(50, turned), 169);
}

TEST_F(Positions, ArithmeticVolumes)
{
    frame::chartDefaults().VHeight = 2;
    PainterState s;
    s.HasVolume = true;
    s.PaneTop = 10;
    s.VolumeTop = 400;
    s.PaneFloor = 500;
    s.VolLow = 100;
    s.VolHigh = 5000;
    s.VolAverage = 1000;
    // The first argument chooses a bar chart over a line chart. The second turns volume scaling
    // on; when it is false, VolAverage is left as it was.
    SetUpVolumeScale(true, true, s);
    EXPECT_EQ(s.VolAverage, 2000); // times VHeight on a bar chart
    EXPECT_FLOAT_EQ(s.VolLogBase, float(std::log(100.0)));
    // The zone's usable height is 500 - 412 = 88 units.
    EXPECT_FLOAT_EQ(s.VolPerUnit, 1900.0f / 88);
    EXPECT_EQ(VolumeY(100, s), 500);
    EXPECT_EQ(VolumeY(2000, s), 412);
    // Volumes above the scale are clamped to PaneTop rather than drawn off the picture.
    EXPECT_EQ(VolumeY(1000000, s), 10); // above the picture: PaneTop

    PainterState line = s;
    line.VolAverage = 1000;
    SetUpVolumeScale(false, true, line);
    EXPECT_EQ(line.VolAverage, 3000); // a line chart always takes 3

    PainterState small = s;
    small.VolLow = 1;
    small.VolAverage = 3;
    SetUpVolumeScale(true, true, small);
    // Three times VHeight would be only 6; the result is 10.
    EXPECT_EQ(small.VolAverage, 10);

    PainterState huge = s;
    huge.VolAverage = 2000000000;
    SetUpVolumeScale(true, true, huge);
    // 2,000,000,000 times VHeight would overflow a qint32, so the average is clamped to the
    // largest value.
    EXPECT_EQ(huge.VolAverage, std::numeric_limits<qint32>::max());

    PainterState off = s;
    off.VolAverage = 1000;
    SetUpVolumeScale(true, false, off);
    EXPECT_EQ(off.VolAverage, 1000);
}

TEST_F(Positions, LogarithmicVolumes)
{
    frame::oscParams().VCalTp = true;
    PainterState s;
    s.HasVolume = true;
    s.VolumeTop = 400;
    s.PaneFloor = 500;
    s.VolLow = 1;
    s.VolHigh = 10000;
    s.VolAverage = 50;
    // With VCalTp set, the scale is logarithmic and the average is not multiplied.
    SetUpVolumeScale(true, true, s);
    EXPECT_EQ(s.VolAverage, 50);
    EXPECT_FLOAT_EQ(s.VolLogScale, float(-100 / std::log(10000.0)));
    EXPECT_EQ(VolumeY(1, s), 500);
    EXPECT_NEAR(VolumeY(100, s), 450, 1);
    // The zone is 100 units tall and ln 100 is half of ln 10000, so a volume of 100 lands halfway,
    // near y 450.
    EXPECT_NEAR(VolumeY(10000, s), 400, 1);
}

TEST_F(Positions, TenBarCloseAverage)
{
    for (bool exponential : {false, true}) {
        SCOPED_TRACE(exponential);
        frame::oscParams().AvCalc = exponential;
        PainterState s;
        // The 77 only shows that StartCloseAverage clears the previous result: it reads 0 until
        // enough values arrive.
        s.CloseAvgY = 77;
        StartCloseAverage(s);
        for (qint16 y = 100; y < 190; y += 10) {
            TenBarCloseAverage(y, s);
        }
        EXPECT_EQ(s.CloseAvgY, 0); // nine values: no average yet
        // The simple mean of 100 to 190 is 145. The exponential average gives its first value one
        // bar later, starting from that mean.
        TenBarCloseAverage(190, s);
        EXPECT_EQ(s.CloseAvgY, exponential ? 0 : 145);
        EXPECT_EQ(s.CloseAvgCount, 10);
        TenBarCloseAverage(200, s);
        // The simple average slides to 110 through 200, giving 155.
        EXPECT_EQ(s.CloseAvgY, exponential ? 145 : 155);
        TenBarCloseAverage(200, s);
        // Exponential: round(200 * 2/11 + 145 * 9/11).
        EXPECT_EQ(s.CloseAvgY, exponential ? 155 : 164);
        // The simple window stays at ten values, while the exponential count keeps growing.
        EXPECT_EQ(s.CloseAvgCount, exponential ? 11 : 10);
    }
}

TEST(VolumeUnits, LabelByScaleNumber)
{
    const char* labels[] = {"'000000", "'00000", "'0000", "'000", "'00",
                            "'0",      "'00",    "x000",  "x0000"};
    for (int n = -4; n <= 4; ++n) {
        // Scale number n from -4 to 4 picks labels[n + 4]. Numbers outside that range give an
        // empty label.
        EXPECT_EQ(volumeUnitsLabel(n), labels[n + 4]) << n;
    }
    EXPECT_EQ(volumeUnitsLabel(5), "");
    EXPECT_EQ(volumeUnitsLabel(-5), "");
}

TEST(VolumeUnits, MainfileRecordLayout)
{
    MainfileRecord r;
    r.Reserved1 = "BQM MINERALS";
    r.Code = "BQM";
    r.OtherDigits = "-1";
    r.VolumeDigits = " 3";
    const QByteArray bytes = r.encode();
    // One encoded record takes 61 bytes. Code is padded with spaces to six bytes at offset 22,
    // OtherDigits sits at 54 and VolumeDigits at 56. Decoding keeps the padding.
    ASSERT_EQ(bytes.size(), 61);
    EXPECT_EQ(bytes.mid(22, 6), "BQM   ");
    EXPECT_EQ(bytes.mid(54, 2), "-1");
    EXPECT_EQ(bytes.mid(56, 2), " 3");
    const MainfileRecord back = MainfileRecord::decode(bytes.constData());
    EXPECT_EQ(back.Code, "BQM   ");
    EXPECT_EQ(back.VolumeDigits, " 3");
}

namespace {

// The download program's folder and a program folder with ChtPaths.lst, in a folder of the
// test's own.
class SetVolumeUnitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // root ends in a slash, so the folder names below join straight onto it.
        root = tmp.path() + "/";
        for (const char* d : {"dl", "prog", "stk", "idx", "sfe", "opt", "ovs", "lse"}) {
            QDir(root).mkdir(d);
        }
        frame::folders() = {};
        frame::downloadSettings() = {};
        frame::folders().DLSystemPath = root + "dl/";
        frame::folders().SystemPath = root + "prog/";
        state = {};
        state.HasVolume = true;
        state.BarVolMin = 5;
        state.BarVolMax = 50;
        state.BarVolAvg = 20;
    }
    void TearDown() override
    {
        frame::folders() = {};
        frame::downloadSettings() = {};
    }

    // Writes one record per pair, numbered from 1 in the order given, so the order of the pairs is
    // the search order within the file.
    void writeMainfile(const char* name,
                       std::initializer_list<std::pair<const char*, const char*>> codesAndDigits)
    {
        platform::RecordFile f = platform::RecordFile::open(
            root + "dl/" + name, MainfileRecord::Size, platform::RecordFile::CreateIfMissing);
        qint64 n = 0;
        for (auto [code, digits] : codesAndDigits) {
            MainfileRecord r;
            r.Code = code;
            r.VolumeDigits = digits;
            f.put(++n, r.encode());
        }
    }

    void writeText(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // ChtPaths.lst as the Windows edition wrote it, with backslashes.
    void writeChtPaths()
    {
        // The file starts with a line " 2", then has eight folder lines. The last two are empty,
        // and each path ends in a backslash.
        QByteArray text = " 2\r\n";
        for (const char* d : {"stk", "idx", "sfe", "opt", "ovs", "lse", "", ""}) {
            text += *d ? (QString(root + d).replace('/', '\\') + "\\").toUtf8() : QByteArray();
            text += "\r\n";
        }
        writeText(root + "prog/ChtPaths.lst", text);
    }

    QString units(const char* code, const char* dataFolder = nullptr)
    {
        frame::folders().ChtDataPath = dataFolder ? root + dataFolder + "/" : root + "stk/";
        // Starting from "unchanged" makes a result that was never written easy to spot.
        state.VolUnits = "unchanged";
        SetVolumeUnits(code, true, state);
        return state.VolUnits;
    }

    QTemporaryDir tmp;
    QString root;
    PainterState state;
};

} // namespace

TEST_F(SetVolumeUnitsTest, CopiesTheStatisticsOnlyWhenVolumesAreShown)
{
    state.VolLow = 1;
    state.VolUnits = "'000";
    // With volumes off in the call, or HasVolume false, nothing is copied. With the download
    // folder cleared, the bar statistics are copied into the Vol fields and the label becomes
    // empty.
    SetVolumeUnits("BQM", false, state);
    EXPECT_EQ(state.VolLow, 1);
    EXPECT_EQ(state.VolUnits, "'000");
    state.HasVolume = false;
    SetVolumeUnits("BQM", true, state);
    EXPECT_EQ(state.VolUnits, "'000");
    state.HasVolume = true;
    frame::folders().DLSystemPath.clear();
    SetVolumeUnits("BQM", true, state);
    EXPECT_EQ(state.VolLow, 5);
    EXPECT_EQ(state.VolHigh, 50);
    EXPECT_EQ(state.VolAverage, 20);
    EXPECT_EQ(state.VolUnits, "");
}

TEST_F(SetVolumeUnitsTest, ServiceOneSearchesTheMainFilesInTurn)
{
    frame::downloadSettings().DataService = 1;
    writeMainfile("Mainfile.ASX", {{"AAA", "-1"}, {"BQM", "-2"}, {"BLANK", "  "}});
    writeMainfile("mainfile.ovs", {{"BQM", "3"}, {"SPX", " 4"}, {"ODD", "5"}});
    // BQM is in both files. Mainfile.ASX gives -2 and label "'0000"; " 4" gives "x0000"; 5 is out
    // of range, so its label is empty. Service 2 finds nothing.
    EXPECT_EQ(units("BQM   "), "'0000"); // Mainfile.ASX first
    EXPECT_EQ(units("SPX"), "x0000");
    EXPECT_EQ(units("BLANK"), "'00"); // no number reads as 0
    EXPECT_EQ(units("ODD"), "");
    EXPECT_EQ(units("NONE"), "");
    frame::downloadSettings().DataService = 2;
    EXPECT_EQ(units("BQM"), "");
}

TEST_F(SetVolumeUnitsTest, ServiceThreeGoesByTheDataFolder)
{
    frame::downloadSettings().DataService = 3;
    writeChtPaths();
    writeText(root + "dl/WMDef.Lst", "1,0,-1\r\n1,0,1\r\n");
    writeMainfile("WMMain.SFE", {{"APH5", "-3"}, {"APM5", "2"}});
    writeMainfile("WMMain.OPT", {{"BQMXX1", "1"}});
    writeMainfile("WMMain.OVS", {{"SPX", "4"}});
    // The stk and idx folders take -1 and 1 from the two lines of WMDef.Lst, giving "'000" and
    // "'0".
    EXPECT_EQ(units("BQM", "stk"), "'000");
    EXPECT_EQ(units("XJO", "idx"), "'0");
    EXPECT_EQ(units("APZ5", "sfe"), "'00000"); // the first future of the same two letters
    // BQMZZ9 takes the 1 of BQMXX1, but BQNZZ9 finds no entry.
    EXPECT_EQ(units("BQMZZ9", "opt"), "'0");
    EXPECT_EQ(units("BQNZZ9", "opt"), "");
    EXPECT_EQ(units("SPX", "ovs"), "x0000");
    EXPECT_EQ(units("SPX", "lse"), "");  // the last three folders carry no label
    EXPECT_EQ(units("SPX", "prog"), ""); // a folder outside the list
}

TEST_F(SetVolumeUnitsTest, ServiceThreeWithoutItsFiles)
{
    frame::downloadSettings().DataService = 3;
    EXPECT_EQ(units("BQM", "stk"), ""); // no ChtPaths.lst
    writeChtPaths();
    EXPECT_EQ(units("BQM", "stk"), ""); // no WMDef.Lst
    EXPECT_EQ(units("AP", "sfe"), "");  // no WMMain.SFE
    writeText(root + "dl/WMDef.Lst", "1,0,-1\r\n");
    // A WMDef.Lst with only one line raises error 62 for the second folder. The lookup does not
    // create a missing WMMain.SFE.
    EXPECT_EQ(errorOf([&] { units("XJO", "idx"); }), 62); // its second line is missing
    EXPECT_FALSE(QFile::exists(root + "dl/WMMain.SFE"));
}
