/*
 * Checks how ReadOscDefaults fills the oscillator periods, the multiple moving average set, the
 * flags and the compare file from meru.ini, and how CheckCompareFile derives the compare code or
 * reports an invalid file. Each test writes the file into a temporary folder named by
 * LUMO_WINDOWS_DIR, with a second temporary folder set as the drive root. The fixture resets the
 * global settings, the dialog log and the script before and after each test. fill preloads known
 * values so a test can see which ones reading replaced.
 */
#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "oscillators/oscsettings.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <optional>

using namespace frame;
using oscillators::CheckCompareFile;
using oscillators::ReadOscDefaults;
using platform::dialogLog;
using platform::script;

using testutil::EnvOverride;
using testutil::writeBytes;

namespace {

class OscSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windows = tmp.path() + "/windows/";
        root = tmp.path() + "/root/";
        QDir().mkpath(windows);
        QDir().mkpath(root);
        env.emplace("LUMO_WINDOWS_DIR", windows);
        platform::setDriveRoot(root);
        // The path cache is cleared after the environment and drive root change, so paths are
        // worked out again from the new folders.
        platform::clearPathCache();
        reset();
        dialogLog().clear();
        script().clear();
    }
    void TearDown() override
    {
        // Every answer a test queues must be taken by a message box; a leftover answer means an
        // expected box never appeared.
        EXPECT_TRUE(script().empty()) << "a scripted answer was not used";
        script().clear();
        reset();
        platform::setDriveRoot(QString());
    }
    static void reset()
    {
        // The settings are process-wide globals, so they are reset both before and after each
        // test.
        oscParams() = {};
        chartDefaults() = {};
        runState() = {};
    }

    void ini(const QByteArray& text) { writeBytes(windows + "meru.ini", text); }

    // Every period, average period and MMASet element set to `value`, every flag to `flag`.
    static void fill(qint16 value, bool flag)
    {
        OscParams& p = oscParams();
        for (const OscPeriodKey& key : OscPeriodKeys) {
            p.*key.daily = value;
            p.*key.weekly = value;
        }
        p.MMASet.fill(value);
        for (bool* f :
             {&p.BCCalTp, &p.LCalTp, &p.VCalTp, &p.CutVols, &p.ShowOsc, &p.FXRev, &p.FillIn,
              &p.RFAve, &p.NoClassicMACD, &p.AvOne, &p.AvTwo, &p.AvCalc, &p.ScMethod}) {
            *f = flag;
        }
        ChartDefaults& c = chartDefaults();
        c.Av1D = c.Av2D = c.Av1W = c.Av2W = value;
    }

    QTemporaryDir tmp;
    QString windows;
    QString root;
    std::optional<EnvOverride> env;
};

} // namespace

TEST_F(OscSettingsTest, MissingSectionsGiveZeroPeriodsAndTheFlagDefaults)
{
    // One pass runs with every flag false and one with every flag true, which shows that missing
    // flags are set to their defaults rather than left as they were.
    for (bool earlier : {false, true}) {
        fill(7, earlier);
        ReadOscDefaults();
        const OscParams& p = oscParams();
        for (const OscPeriodKey& key : OscPeriodKeys) {
            EXPECT_EQ(p.*key.daily, 0) << key.dailyKey.data();
            EXPECT_EQ(p.*key.weekly, 0) << key.weeklyKey.data();
        }
        EXPECT_EQ(chartDefaults().Av1D, 0);
        EXPECT_EQ(chartDefaults().Av2W, 0);
        EXPECT_EQ(p.CompFile, "unknown");
        // Missing flags read as their defaults, whatever they held before.
        EXPECT_FALSE(p.BCCalTp);
        EXPECT_FALSE(p.LCalTp);
        EXPECT_FALSE(p.VCalTp);
        EXPECT_FALSE(p.CutVols);
        EXPECT_FALSE(p.ShowOsc);
        EXPECT_FALSE(p.FXRev);
        EXPECT_FALSE(p.FillIn);
        EXPECT_TRUE(p.RFAve);
        EXPECT_FALSE(p.NoClassicMACD);
        EXPECT_FALSE(p.AvOne);
        EXPECT_FALSE(p.AvTwo);
        EXPECT_FALSE(p.AvCalc);
        EXPECT_TRUE(p.ScMethod);
        // The multiple moving averages keep their periods.
        for (qint16 period : p.MMASet) {
            EXPECT_EQ(period, 7);
        }
    }
}

TEST_F(OscSettingsTest, EachPeriodKeyFillsItsOwnVariable)
{
    // Each daily key gets its position in OscPeriodKeys and each weekly key that number plus 100,
    // so a key read into the wrong variable shows up as a wrong number; StochK, first in the
    // table, reads 1 and its weekly key 101.
    QByteArray text = "[OscDef]\r\n";
    qint16 n = 1;
    for (const OscPeriodKey& key : OscPeriodKeys) {
        text += QByteArray(key.dailyKey.data()) + "=" + QByteArray::number(n) + "\r\n";
        text += QByteArray(key.weeklyKey.data()) + "=" + QByteArray::number(100 + n) + "\r\n";
        ++n;
    }
    text += "[Charts]\r\nAv1D=10\r\nAv2D=30\r\nAv1W=5\r\nAv2W=13\r\n";
    ini(text);
    ReadOscDefaults();
    const OscParams& p = oscParams();
    EXPECT_EQ(p.StochK, 1);
    EXPECT_EQ(p.StochKW, 101);
    EXPECT_EQ(p.RmxA, 11);
    EXPECT_EQ(p.RmxAW, 111);
    EXPECT_EQ(p.WmsA, 15);
    EXPECT_EQ(p.WmsW, 115);
    EXPECT_EQ(p.DMXA, 18);
    EXPECT_EQ(p.DMXW, 118);
    EXPECT_EQ(p.BBA, 24);
    EXPECT_EQ(p.BBW, 124);
    EXPECT_EQ(chartDefaults().Av1D, 10);
    EXPECT_EQ(chartDefaults().Av2D, 30);
    EXPECT_EQ(chartDefaults().Av1W, 5);
    EXPECT_EQ(chartDefaults().Av2W, 13);
}

TEST_F(OscSettingsTest, PeriodTextsRoundHalvesToEvenAndOutOfRangeKeepsTheValue)
{
    struct Case
    {
        QByteArray text;
        qint16 expected;
    };
    // 14.5 and 15.5 round to the even 14 and 16. A number followed by text keeps its number. 40000
    // is beyond 16 bits and leaves the preloaded 33. Text without a number, or an empty value,
    // gives 0.
    const Case cases[] = {
        {"14.5", 14},       {"15.5", 16}, {"14 weeks", 14}, {"40000", 33},
        {"-32768", -32768}, {"weeks", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        fill(33, false);
        // The same text goes to an [OscDef] period and a [Charts] average, checking that both
        // sections read numbers alike.
        ini("[OscDef]\r\nRsiP=" + c.text + "\r\n[Charts]\r\nAv1W=" + c.text + "\r\n");
        ReadOscDefaults();
        EXPECT_EQ(oscParams().RsiP, c.expected) << c.text.toStdString();
        EXPECT_EQ(chartDefaults().Av1W, c.expected) << c.text.toStdString();
    }
}

TEST_F(OscSettingsTest, MMASetItemsFillTheirPositions)
{
    using Set = std::array<qint16, MMASetSize>;
    struct Case
    {
        QByteArray text;
        Set expected;
    };
    // Other cases: 40000 is out of range and keeps 9, " 4 " reads as 4, 2.5 rounds to 2, and items
    // past the twelfth are dropped.
    const Case cases[] = {
        // An empty item keeps its position's period but still counts.
        {"3,5,,8", {3, 5, 9, 8, 9, 9, 9, 9, 9, 9, 9, 9}},
        // The item after a final "," is stored without the number test.
        {"3,5,", {3, 5, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"3,x,7", {3, 9, 7, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"3,x", {3, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"40000, 4 ,2.5", {9, 4, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"21", {21, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        fill(9, false);
        ini("[OscDef]\r\nMMASet=" + c.text + "\r\n");
        ReadOscDefaults();
        EXPECT_EQ(oscParams().MMASet, c.expected) << c.text.toStdString();
    }
}

TEST_F(OscSettingsTest, FlagsReadTrueOrFalseExactlyAndAnythingElseAsTheirDefault)
{
    // Flags accept only the exact texts True and False. Lower case, 1, -1, yes and unknown fall
    // back to the default, which is false for each of those keys.
    ini("[OscDef]\r\n"
        "BCCalTp=True\r\n"
        "LCalTp=true\r\n"
        "CutVols=False\r\n"
        "FXRev=unknown\r\n"
        "RFAve=False\r\n"
        "FillIn=1\r\n"
        "NoClassicMACD=-1\r\n"
        "CompFile=  C:\\Revizid\\Data\\XAO.WDT  \r\n"
        "[Charts]\r\n"
        "AvOne=True\r\n"
        "AvTwo=yes\r\n"
        "AvCalc=True\r\n"
        "ScMethod=False\r\n");
    // fill runs after the file is written but before reading, so every flag starts true and any
    // false result comes from the file or a default.
    fill(0, true);
    ReadOscDefaults();
    const OscParams& p = oscParams();
    EXPECT_TRUE(p.BCCalTp);
    EXPECT_FALSE(p.LCalTp);
    EXPECT_FALSE(p.VCalTp);
    EXPECT_FALSE(p.CutVols);
    EXPECT_FALSE(p.FXRev);
    EXPECT_FALSE(p.RFAve);
    EXPECT_FALSE(p.FillIn);
    EXPECT_FALSE(p.NoClassicMACD);
    EXPECT_TRUE(p.AvOne);
    EXPECT_FALSE(p.AvTwo);
    EXPECT_TRUE(p.AvCalc);
    EXPECT_FALSE(p.ScMethod);
    EXPECT_EQ(p.CompFile, root + "Revizid/Data/XAO.WDT");
}

TEST_F(OscSettingsTest, CompareCodeComesFromTheFileNameBetweenFolderAndExtension)
{
    // An empty file is enough for the check to accept it.
    writeBytes(root + "data/XAO.wdt", "");
    oscParams().CompFile = root + "data/XAO.wdt";
    CheckCompareFile();
    EXPECT_EQ(runState().CompCode, "XAO");
    EXPECT_TRUE(dialogLog().empty());

    // Found without case, and the code is upper case whatever the file's spelling.
    writeBytes(root + "data/xjo.WDT", "");
    // The surrounding spaces are trimmed, and folder and extension match whatever their case,
    // since the file on disk is data/xjo.WDT.
    oscParams().CompFile = " " + root + "DATA/xjo.Wdt ";
    CheckCompareFile();
    EXPECT_EQ(runState().CompCode, "XJO");
}

TEST_F(OscSettingsTest, AnInvalidCompareFileShowsTheMessageAndClearsTheCode)
{
    writeBytes(root + "data/XAO.wdt", "");
    writeBytes(root + "data/XAO.DAT", "");
    const QString current = QDir::currentPath();
    // Moving the current folder to the data folder makes the bare XAO.wdt resolvable, so its
    // rejection comes from the missing folder alone.
    ASSERT_TRUE(QDir::setCurrent(root + "data"));
    const QString cases[] = {
        "XAO.wdt", // exists in the current folder, but named without its folder
        root + "data/XXX.WDT",
        root + "data/XAO.DAT",
        "",
        "   ",
        "unknown",
    };
    for (const QString& file : cases) {
        // OLD is set before each case so the check shows that the code is cleared, and one OK is
        // queued for the single message box.
        runState().CompCode = "OLD";
        oscParams().CompFile = file;
        dialogLog().clear();
        script().answer(platform::MsgAnswer::OK);
        CheckCompareFile();
        EXPECT_EQ(runState().CompCode, "") << file.toStdString();
        ASSERT_EQ(dialogLog().size(), 1u) << file.toStdString();
        const auto& box = dialogLog()[0];
        EXPECT_EQ(box.kind, "msgbox");
        EXPECT_EQ(box.text, "RMX/RMO Compare file path/file details are invalid. Reset details "
                            "in Chart Defaults available from the Chart Select window");
        EXPECT_EQ(box.title, "RMX/RMO Compare file");
        EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
        EXPECT_EQ(box.icon, platform::MsgIcon::None);
    }
    // The current folder is put back because it is process-wide state.
    QDir::setCurrent(current);
}
