// The runs of Chart Scans 2, 3 and 5: volume increases, parabolic breaks and averages that
// meet, their rows and their text-file lines.
#include "scans/averagecrossscan.h"
#include "scans/parabolicscan.h"
#include "scans/volumescan.h"

#include "scanstest.h"
#include "support/dayfiles.h"

namespace {

using scanstest::ScansTest;

std::vector<qint32> volumesOf(int n, qint32 each, qint32 last)
{
    std::vector<qint32> v(std::size_t(n), each);
    v.back() = last;
    return v;
}

} // namespace

TEST(VolumeScan, ReferenceVolumeAddsTheDaysBeforeTheLast)
{
    std::vector<qint32> hundred(100);
    for (int i = 0; i < 100; ++i) {
        hundred[std::size_t(i)] = i + 1; // record k holds volume k
    }
    // d 25 over 100 records: records 74 to 99 (26 days) divided by 25.
    qint64 sum = 0;
    for (int k = 74; k <= 99; ++k) {
        sum += k;
    }
    EXPECT_EQ(scans::referenceVolume(hundred, 25), qint64(std::llround(double(sum) / 25)));
    // 20 records: N = 1, records 18 and 19 added and not divided.
    EXPECT_EQ(scans::referenceVolume(std::vector<qint32>(hundred.begin(), hundred.begin() + 20), 25),
              18 + 19);
    // Three records are too few.
    EXPECT_EQ(scans::referenceVolume({5, 6, 7}, 25), 0);
    // Large volumes over many days do not overflow.
    EXPECT_EQ(scans::referenceVolume(std::vector<qint32>(60, 2000000000), 50), 2040000000LL);
}

class VolumeRun : public ScansTest
{
protected:
    std::vector<scans::VolumeMatch> run(const scans::VolumeCriteria& c)
    {
        return scans::runVolumeScan(dataDir(), c).value_or(std::vector<scans::VolumeMatch>{});
    }
};

TEST_F(VolumeRun, EachChosenCriterionMustHold)
{
    writeNames({security("QVA", 4, "150", 1, "QUARTZVALE MINING"), security("QVB"),
                security("QVC"), security("QVD", 5), security("QVWARR")});
    // QVA: 0.50 then a rise of 12.5 % on five times the volume.
    writePrices("QVA", {0.5, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.45},
                0, volumesOf(11, 1000, 5500));
    // QVB: the volume exactly at the threshold (six days before the last over five, times
    // 2.5); the close unchanged.
    writePrices("QVB", std::vector<double>(11, 2.0), 0, volumesOf(11, 1000, 3000));
    // QVC: a fall of 15 %.
    writePrices("QVC", {1.0, 1.0, 0.85}, 0, {1000, 1000, 1000});
    writePrices("QVD", {0.5, 0.4, 0.45}, 0, volumesOf(3, 1000, 9000));
    writePrices("QVWARR", {0.5, 0.4, 0.45}, 0, volumesOf(3, 1000, 9000));

    scans::VolumeCriteria volume;
    volume.UseVolume = true;
    volume.VolumePercent = 150;
    volume.DayCount = 5;
    auto matches = run(volume);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].listRow(), "QVA   \t.45\t 2500\t");
    EXPECT_EQ(matches[1].listRow(), "QVB   \t2.00\t \t");

    scans::VolumeCriteria change;
    change.UsePriceChange = true;
    change.PricePercent = 10;
    change.SkipWarrants = true;
    matches = run(change);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].changeText, " 12%"); // 12.5 goes to the even 12
    EXPECT_EQ(matches[0].volumeText, " ");
    EXPECT_EQ(matches[1].changeText, "-15%");
    EXPECT_EQ(matches[0].textLine(),
              "QVA           150           .45           QUARTZVALE MINING");

    scans::VolumeCriteria both = change;
    both.UseVolume = true;
    both.VolumePercent = 150;
    both.DayCount = 5;
    both.UsePriceRange = true;
    both.MinPrice = 0.45f;
    both.MaxPrice = 1.0f;
    matches = run(both);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].code, "QVA   ");
}

TEST_F(VolumeRun, AChangeBeyondItsRangePassesTheSecurityOverAndTheRunGoesOn)
{
    // From a denormal close to either end of the single-precision range, as a downloaded day
    // file may carry them: the change does not fit its whole number, so that security is passed
    // over, and QOK after it is still listed; no wrapped number is shown.
    struct Case
    {
        const char* last;
        const char* okLast;
        const char* okPrice;
        const char* okChange;
    };
    const Case cases[] = {{"3.4E38", "1.2", "1.20", " 20%"}, {"-3.4E38", "0.8", ".80", "-20%"}};
    int n = 0;
    for (const Case& c : cases) {
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        {
            testsupport::DayFileUpdate update(root_.path() + QStringLiteral("/update%1").arg(++n));
            update.updateDays(QDate(2024, 6, 3), {{"QXT", {{"1"}, {"1E-40"}, {c.last}}},
                                                  {"QOK", {{"1"}, {"1"}, {c.okLast}}}});
        }
        scans::VolumeCriteria change;
        change.UsePriceChange = true;
        change.PricePercent = 10;
        QStringList rows;
        for (const scans::VolumeMatch& m : run(change)) {
            rows << m.listRow();
        }
        EXPECT_EQ(rows, QStringList{QStringLiteral("QOK   \t") + c.okPrice + "\t \t" + c.okChange})
            << c.last;
    }
}

TEST(ParabolicScan, ATurnWithinTheLastTwoBars)
{
    // Steady climb: posts up, up, up.
    std::vector<float> highs;
    std::vector<float> lows;
    for (int i = 0; i < 60; ++i) {
        highs.push_back(1.0f + 0.02f * i);
        lows.push_back(0.96f + 0.02f * i);
    }
    EXPECT_EQ(scans::parabolicBreak(highs, lows), std::nullopt);
    // A last bar wholly below the stop: the trend turns down.
    highs.push_back(1.0f);
    lows.push_back(0.9f);
    EXPECT_EQ(scans::parabolicBreak(highs, lows), scans::BreakDirection::Down);
    // Flat prices never set four new extremes: no trend, no break.
    EXPECT_EQ(scans::parabolicBreak(std::vector<float>(50, 2.0f), std::vector<float>(50, 1.9f)),
              std::nullopt);
}

TEST_F(ScansTest, ParabolicRunListsTheDirectionsAsked)
{
    writeNames({security("QPU"), security("QPD", 4, "101", 7)});
    std::vector<double> climb = scanstest::rising(60, 1.0, 0.02);
    writePrices("QPU", climb, 0.02);
    climb.push_back(0.9);
    writePrices("QPD", climb, 0.02);
    scans::ParabolicCriteria c;
    c.BreakMode = "UP";
    EXPECT_TRUE(scans::runParabolicScan(dataDir(), c)->empty());
    c.BreakMode = "BOTH";
    auto matches = scans::runParabolicScan(dataDir(), c);
    ASSERT_EQ(matches->size(), 1u);
    EXPECT_EQ((*matches)[0].listRow(), "QPD   \t.90\tDOWN");
    EXPECT_EQ((*matches)[0].nameRecNo, 2);
    c.UseCategory = true;
    c.CategoryText = "1";
    EXPECT_TRUE(scans::runParabolicScan(dataDir(), c)->empty());
    c.BreakMode = "NONE";
    EXPECT_EQ(scans::runParabolicScan(dataDir(), c), std::nullopt);
}

TEST(AverageCrossScan, GapBetweenTheAverages)
{
    struct Case
    {
        double shortAverage;
        double longAverage;
        std::optional<double> gap;
    };
    // Closes whose last 2 average `shortAverage` and whose 4 average `longAverage`.
    const Case cases[] = {{10.05, 10.00, 0.5}, {10.06, 10.00, 0.6}, {10.0, 10.0, 0.0},
                          {0.0, 0.0, std::nullopt}};
    for (const Case& c : cases) {
        const float early = float(2 * c.longAverage - c.shortAverage);
        const std::vector<float> closes = {early, early, float(c.shortAverage), float(c.shortAverage)};
        const std::optional<double> gap = scans::averageGap(closes, 4, 2);
        ASSERT_EQ(gap.has_value(), c.gap.has_value());
        if (gap) {
            EXPECT_NEAR(*gap, *c.gap, 1e-9) << c.shortAverage;
        }
    }
    scans::AverageCrossCriteria c;
    c.Av1D = 10;
    c.Av2D = 30;
    EXPECT_TRUE(scans::averagesSet(c));
    c.Av2D = 10;
    EXPECT_FALSE(scans::averagesSet(c));
    c.Av2D = 0;
    EXPECT_FALSE(scans::averagesSet(c));
}

TEST_F(ScansTest, AverageCrossRunPassesOverSumsBeyondSinglePrecision)
{
    // Closes at the top of the float range from the downloaded day files: their sums have no
    // value in single precision, so QXT has no averages to compare and is passed over; QOK
    // after it is listed.
    {
        testsupport::DayFileUpdate update(root_.path());
        update.updateDays(QDate(2024, 6, 3), {{"QXT", {{"3.4E38"}, {"3.4E38"}, {"3.4E38"}}},
                                              {"QOK", {{"2"}, {"2"}, {"2"}}}});
    }
    scans::AverageCrossCriteria c;
    c.Av1D = 3;
    c.Av2D = 2;
    QStringList rows;
    for (const scans::AverageCrossMatch& m : scans::runAverageCrossScan(dataDir(), c)) {
        rows << m.listRow();
    }
    EXPECT_EQ(rows, QStringList{"QOK\t0.0\t \t"});
}

TEST_F(ScansTest, AverageCrossRunNeedsTheLongerPeriodOfRecords)
{
    writeNames({security("QAL", 4, "150", 1, "QUILLAN ASSETS"), security("QAS"), security("QALONG")});
    writePrices("QAL", std::vector<double>(30, 2.0));
    writePrices("QAS", std::vector<double>(29, 2.0));
    writePrices("QALONG", std::vector<double>(30, 2.0));
    scans::AverageCrossCriteria c;
    c.Av1D = 30;
    c.Av2D = 10;
    auto matches = scans::runAverageCrossScan(dataDir(), c);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].listRow(), "QAL\t0.0\t \t");
    EXPECT_EQ(matches[0].textLine(), "QAL           150           0.0           QUILLAN ASSETS");
    c.UseCodeLength = true;
    c.CodeLength = 6;
    matches = scans::runAverageCrossScan(dataDir(), c);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].nameRecNo, 3);
}
