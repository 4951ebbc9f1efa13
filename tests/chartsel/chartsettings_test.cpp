/*
 * Checks how chart settings are read from and written to the settings file. It covers the defaults
 * given when sections are missing, the ranges each selection key is kept to, and the round trip of
 * the oscillator and average defaults through writeChartDefaults and ReadOscDefaults. It also
 * checks what the selection window stores on showing a chart and on closing. Each test prepares
 * the file with handMadeIni or a write call, then reads it back through the read functions or the
 * fixture's charts() helper. Write calls return the names of keys that could not be written, so an
 * empty list means every key landed.
 */
#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "oscillators/oscsettings.h"

#include "chartsel/chartseltest.h"

#include <gtest/gtest.h>

using namespace frame;
using chartseltest::ChartSelTest;

namespace {

using ChartSettingsTest = ChartSelTest;

// Reads one raw key from the oscillator defaults section, so a test can check the stored text
// rather than a parsed value.
QString osc(QLatin1String key)
{
    return frame::ReadIni(frame::OscDefSection, key);
}

} // namespace

TEST_F(ChartSettingsTest, AFileWithoutTheSectionsGivesTheDefaults)
{
    EXPECT_EQ(readChartType(), "B");
    EXPECT_EQ(readChartPeriod(), "A");
    EXPECT_EQ(readBandType(), 0);
    EXPECT_EQ(readSpacing().text, "2");
    EXPECT_EQ(readSpacing().spacing, 2);
    EXPECT_EQ(readVHeight(), 1);

    // ReadOscDefaults fills the shared oscParams and chartDefaults; with no section every period
    // key, daily and weekly, reads as 0, while ScMethod and RFAve come back true.
    oscillators::ReadOscDefaults();
    const frame::OscParams& p = frame::oscParams();
    for (const frame::OscPeriodKey& key : frame::OscPeriodKeys) {
        // The streamed key name labels a failure with the key that was read wrongly.
        EXPECT_EQ(p.*key.daily, 0) << key.dailyKey.data();
        EXPECT_EQ(p.*key.weekly, 0) << key.weeklyKey.data();
    }
    EXPECT_FALSE(p.NoClassicMACD);
    EXPECT_TRUE(p.ScMethod);
    EXPECT_TRUE(p.RFAve);
    EXPECT_FALSE(p.AvOne);
    EXPECT_EQ(frame::chartDefaults().Av1D, 0);
}

TEST_F(ChartSettingsTest, SelectionKeysAreReadWithTheirRanges)
{
    // Each row holds the stored text, the text readSpacing returns and the number it returns.
    // Out-of-range or unreadable values (0, 11, -3, 20, "x") fall back to 2 in both fields.
    // Fractions in range keep their text, but the number goes to the even neighbour on a half: 2.5
    // gives 2 and 3.5 gives 4.
    const struct
    {
        const char* stored;
        const char* text;
        qint16 spacing;
    } spacings[] = {{"0", "2", 2},    {"11", "2", 2},    {"-3", "2", 2},
                    {"10", "10", 10}, {"3", "3", 3},     {"x", "2", 2},
                    {"20", "2", 2},   {"2.5", "2.5", 2}, {"3.5", "3.5", 4}};
    for (const auto& c : spacings) {
        handMadeIni(QByteArray("[Charts]\nSpacing=") + c.stored + "\n");
        EXPECT_EQ(readSpacing().text, QString::fromLatin1(c.text)) << c.stored;
        EXPECT_EQ(readSpacing().spacing, c.spacing) << c.stored;
    }
    // Bands outside 0 to 2, or unreadable, read as 0; "1.6" rounds to 2.
    const struct
    {
        const char* stored;
        qint16 bands;
    } bands[] = {{"1", 1}, {"2", 2}, {"3", 0}, {"-1", 0}, {"x", 0}, {"1.6", 2}, {"99999", 0}};
    for (const auto& c : bands) {
        handMadeIni(QByteArray("[Charts]\nBands=") + c.stored + "\n");
        EXPECT_EQ(readBandType(), c.bands) << c.stored;
    }
    // VHeight is treated differently: 0 and "x" give 1, but 7 is brought down to 3 rather than
    // reset.
    const struct
    {
        const char* stored;
        qint16 height;
    } heights[] = {{"0", 1}, {"7", 3}, {"2", 2}, {"x", 1}};
    for (const auto& c : heights) {
        handMadeIni(QByteArray("[Charts]\nVHeight=") + c.stored + "\n");
        EXPECT_EQ(readVHeight(), c.height) << c.stored;
    }
    // Type and Period come back as stored; the window decides what other texts mean.
    handMadeIni("[charts]\ntype=X\nPERIOD=m\n");
    // Section and key names match without regard to case, since "[charts]", "type" and "PERIOD"
    // are all found.
    EXPECT_EQ(readChartType(), "X");
    EXPECT_EQ(readChartPeriod(), "m");
}

TEST_F(ChartSettingsTest, TheChartDefaultsComeBackAsTheyWereSaved)
{
    frame::OscParams& p = frame::oscParams();
    // A running counter gives every key a distinct value. The first key gets daily -3 and weekly
    // -2 × 10 = -20, the next gets -1 and 0, and so on. The StochK checks below expect exactly
    // those first two numbers.
    qint16 value = -3;
    for (const frame::OscPeriodKey& key : frame::OscPeriodKeys) {
        p.*key.daily = value++;
        p.*key.weekly = qint16(value++ * 10);
    }
    p.CompFile = QStringLiteral("/data/XAO.WDT");
    p.BCCalTp = true;
    p.VCalTp = true;
    p.FXRev = true;
    p.RFAve = false;
    p.NoClassicMACD = true;
    p.AvOne = true;
    p.AvCalc = true;
    p.ScMethod = false;
    frame::chartDefaults().Av1D = 14;
    frame::chartDefaults().Av2D = 21;
    frame::chartDefaults().Av1W = 10;
    frame::chartDefaults().Av2W = -40;
    // The copy is taken before the write, so the values can be compared after everything in memory
    // is cleared.
    const frame::OscParams saved = p;

    EXPECT_TRUE(writeChartDefaults().isEmpty());
    EXPECT_EQ(osc(QLatin1String("StochK")), "-3");
    EXPECT_EQ(osc(QLatin1String("StochKW")), "-20");
    EXPECT_EQ(osc(frame::OscDefKey::BCCalTp), "True");
    // LCalTp is never set in this test and is written as "False".
    EXPECT_EQ(osc(frame::OscDefKey::LCalTp), "False");
    EXPECT_EQ(charts("Av2W"), "-40");
    EXPECT_EQ(charts("ScMethod"), "False");

    // Clearing the shared parameters and chart defaults before reading proves that the values come
    // from the file, not from memory.
    p = {};
    frame::chartDefaults() = {};
    oscillators::ReadOscDefaults();
    for (const frame::OscPeriodKey& key : frame::OscPeriodKeys) {
        EXPECT_EQ(p.*key.daily, saved.*key.daily) << key.dailyKey.data();
        EXPECT_EQ(p.*key.weekly, saved.*key.weekly) << key.weeklyKey.data();
    }
    EXPECT_EQ(p.CompFile, saved.CompFile);
    EXPECT_EQ(p.BCCalTp, true);
    EXPECT_EQ(p.LCalTp, false);
    EXPECT_EQ(p.VCalTp, true);
    EXPECT_EQ(p.CutVols, false);
    EXPECT_EQ(p.ShowOsc, false);
    EXPECT_EQ(p.FXRev, true);
    EXPECT_EQ(p.FillIn, false);
    EXPECT_EQ(p.RFAve, false);
    EXPECT_EQ(p.NoClassicMACD, true);
    EXPECT_EQ(p.AvOne, true);
    EXPECT_EQ(p.AvTwo, false);
    EXPECT_EQ(p.AvCalc, true);
    EXPECT_EQ(p.ScMethod, false);
    EXPECT_EQ(frame::chartDefaults().Av1D, 14);
    EXPECT_EQ(frame::chartDefaults().Av2D, 21);
    EXPECT_EQ(frame::chartDefaults().Av1W, 10);
    EXPECT_EQ(frame::chartDefaults().Av2W, -40);
}

TEST_F(ChartSettingsTest, ShowingAChartStoresEveryKeyClosingOnlyTheValidOnes)
{
    // The file starts with a comment line and holds a Grid key that the selection window does not
    // write, to show that writes keep both.
    handMadeIni("; kept\n[Charts]\nType=C\nPeriod=W\nSpacing=4\nBands=2\nList=2\nGrid=True\n");
    // Values the window holds after a list choice and an unusual spacing.
    const SelectionKeys keys{QString(), QStringLiteral(" "), 11, 0, true, 5, true, false};
    // On Close, the empty type, blank period, spacing 11 and list 5 leave Type, Period, Spacing,
    // Bands and List as they were in the file, while the flag keys are written.
    EXPECT_TRUE(writeSelectionKeys(keys, SelectionWrite::Close).isEmpty());
    EXPECT_EQ(charts("Type"), "C");
    EXPECT_EQ(charts("Period"), "W");
    EXPECT_EQ(charts("Spacing"), "4");
    EXPECT_EQ(charts("Bands"), "2");
    EXPECT_EQ(charts("List"), "2");
    EXPECT_EQ(charts("AutoOsc"), "True");
    EXPECT_EQ(charts("AvOne"), "True");
    EXPECT_EQ(charts("AvTwo"), "False");

    const SelectionKeys shown{
        QStringLiteral("L"), QStringLiteral("M"), 1, 0, false, 5, false, true};
    // Show writes Bands 0, which the Close above left alone; the list 5 is still stored as 1.
    EXPECT_TRUE(writeSelectionKeys(shown, SelectionWrite::Show).isEmpty());
    EXPECT_EQ(charts("Type"), "L");
    EXPECT_EQ(charts("Period"), "M");
    EXPECT_EQ(charts("Spacing"), "1");
    EXPECT_EQ(charts("Bands"), "0");
    EXPECT_EQ(charts("List"), "1"); // lists past C are not kept
    EXPECT_EQ(charts("AutoOsc"), "False");
    EXPECT_EQ(charts("AvTwo"), "True");
    // Keys of other owners and the comment stay.
    EXPECT_EQ(charts("Grid"), "True");
    // The file is rewritten with CRLF line ends, so the kept comment line now ends in "\r\n".
    EXPECT_TRUE(testutil::readBytes(iniPath()).startsWith("; kept\r\n"));

    const SelectionKeys third{
        QStringLiteral("B"), QStringLiteral("A"), 3, 1, false, 3, false, false};
    // A Close with spacing 3, bands 1 and list 3 writes all three.
    writeSelectionKeys(third, SelectionWrite::Close);
    EXPECT_EQ(charts("Spacing"), "3");
    EXPECT_EQ(charts("Bands"), "1");
    EXPECT_EQ(charts("List"), "3");
}

TEST_F(ChartSettingsTest, TheSmallDialogsKeysRoundTrip)
{
    // The third period is written as "x"; the file keeps the texts verbatim, joined by commas.
    EXPECT_TRUE(writeMMASet({"3", "5", "x", "10", "12", "15", "30", "35", "40", "45", "50", "60"})
                    .isEmpty());
    EXPECT_EQ(osc(frame::OscDefKey::MMASet), "3,5,x,10,12,15,30,35,40,45,50,60");
    // Setting the third period to 8 before reading shows that an unreadable entry leaves the value
    // already in memory as it was instead of zeroing it.
    frame::oscParams().MMASet[2] = 8;
    oscillators::ReadOscDefaults();
    const std::array<qint16, frame::MMASetSize> periods{3,  5,  8,  10, 12, 15,
                                                        30, 35, 40, 45, 50, 60};
    EXPECT_EQ(frame::oscParams().MMASet, periods);

    // The spacing dialog may store up to 20; the selection window reads only up to 10.
    writeSpacing(15);
    EXPECT_EQ(charts("Spacing"), "15");
    EXPECT_EQ(readSpacing().spacing, 2);
    writeSpacing(7);
    EXPECT_EQ(readSpacing().spacing, 7);

    // 3 round-trips because it is the top of the range readVHeight keeps.
    writeVHeight(3);
    EXPECT_EQ(readVHeight(), 3);
}

TEST_F(ChartSettingsTest, AKeyThatCannotBeWrittenIsNamed)
{
    // A folder where meru.ini should be: nothing can be written.
    QDir().mkpath(iniPath());
    // Each failing key is named once, so the count for writeChartDefaults equals the number of
    // keys it writes.
    EXPECT_EQ(writeSpacing(3), QStringList{"Spacing"});
    EXPECT_EQ(writeChartDefaults().size(), 48 + 10 + 8);
}
