// The price axis labels, the title line and the values of the volume scale.
#include "chartfixture.h"

#include "painter/titles.h"

using namespace chartfixture;
using painter::chartSelection;
using painter::PainterState;

namespace {

// labels() takes every listed line after the first that starts "T, 8," and keeps its fifth
// comma-separated field, the label text.
class Titles : public ChartTest
{
protected:
    // The texts of the price labels, level 0 first.
    QStringList labels()
    {
        QStringList texts;
        for (const QString& line : withPrefix(listLines().mid(1), "T, 8,")) {
            texts.append(line.section(u',', 4, 4));
        }
        return texts;
    }
};

TEST_F(Titles, LabelPatterns)
{
    struct Case
    {
        const char* what;
        qint16 recordType;
        float base, top;
        QStringList first;
    };
    // Record type 4 shows three decimals on a narrow scale where type 5 shows whole numbers.
    // Prices under 0.2 drop the leading zero on both types.
    const Case cases[] = {
        {"a narrow scale shows a third decimal when there is one",
         4,
         10,
         10.05f,
         {"10.00", "10.005", "10.01", "10.015"}},
        {"the same scale without open and high shows whole numbers",
         5,
         10,
         10.05f,
         {"10", "10", "10", "10"}},
        {"prices under 0.2 show their decimals on any record type",
         5,
         0.1f,
         0.3f,
         {".10", ".12", ".14", ".16"}},
        {"levels over a base standing for no price are whole steps",
         4,
         0.001f,
         8,
         {".001", ".50", "1.00", "1.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The NameRec's ChartBase and ChartTop give the scale that the draw labels.
        data::NameRecord& name = data::current().NameRec;
        name.RecordType = c.recordType;
        name.ChartBase = c.base;
        name.ChartTop = c.top;
        // Every price in the middle of the scale.
        std::vector<data::PriceRecord> days = fixtureDays();
        for (data::PriceRecord& r : days) {
            r.Open = r.High = r.Low = r.Close = (c.base + c.top) / 2;
        }
        writePrices(days);
        draw();
        EXPECT_EQ(labels().mid(0, 4), c.first);
    }
}

TEST_F(Titles, ManyLevelsAreLabelledEverySecondStepFromTheSeventh)
{
    writePrices(fixtureDays());
    draw();
    // 10 to 20 in steps of .5: levels 0-6, then 8, 10, ... 20.
    EXPECT_EQ(labels(),
              (QStringList{"10.00", "10.50", "11.00", "11.50", "12.00", "12.50", "13.00", "14.00",
                           "15.00", "16.00", "17.00", "18.00", "19.00", "20.00"}));
    EXPECT_EQ(withPrefix(listLines(), "L,591,").size(), 21); // every level has its tick
}

TEST_F(Titles, ScaleWordOfALogarithmicLineChart)
{
    chartSelection().ChartType = "L";
    frame::oscParams().LCalTp = true;
    writePrices(fixtureDays());
    draw();
    EXPECT_TRUE(listLines().contains("S,8,7,28,DAILY - LOGARITHMIC - ,1027"));
}

TEST_F(Titles, VolumeScaleValues)
{
    PainterState s;
    s.PaneFloor = 380;
    s.VolPerUnit = 10;
    struct Case
    {
        qint32 low;
        qint16 y;
        const char* expected;
    };
    // The value is VolLow + (PaneFloor − y) × VolPerUnit, rounded to two leading digits behind a
    // blank. For example, y 370 gives 1000 + 10 × 10 = 1100. A half goes to the even digit, so
    // 1250 gives 1200 and 1350 gives 1400, while 99 stays.
    const Case cases[] = {
        {1234, 380, " 1200"}, {1250, 380, " 1200"}, {1350, 380, " 1400"},
        {155, 380, " 160"},   {99, 380, " 99"},     {1000, 370, " 1100"},
    };
    for (const Case& c : cases) {
        s.VolLow = c.low;
        EXPECT_EQ(painter::YToScaleValue(c.y, s), c.expected) << c.low << " " << c.y;
    }
    s.VolLow = 2147483000;
    EXPECT_EQ(painter::YToScaleValue(300, s), " "); // beyond a whole number's range

    frame::oscParams().VCalTp = true;
    s.VolLow = 1000;
    // With VCalTp set the scale is logarithmic. 20 units above the floor over a VolLogScale of −20
    // give an exponent of 1, and a VolLogScale of 0 gives a lone blank.
    s.VolLogScale = -20;
    EXPECT_EQ(painter::YToScaleValue(360, s), " 2700"); // 1000 * e^1
    s.VolLogScale = 0;
    EXPECT_EQ(painter::YToScaleValue(360, s), " ");
}

} // namespace
