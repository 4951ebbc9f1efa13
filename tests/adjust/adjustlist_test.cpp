/*
 * Tests how an adjustment list line is split into cells, how an item is written back, and the
 * helpers that read indicators, dates, markets, bonus ratios and numbers from cells. It also
 * checks that Adjust.Lst is read and written as CR LF lines, that a missing file reads as an empty
 * list, and how many lines are kept before an append. Finally, it checks how the dividend choice
 * maps to a shown choice and an indicator, and how the options are saved to meru.ini.
 */
#include "adjust/adjustlist.h"
#include "adjust/adjustoptions.h"

#include "frame/globals.h"
#include "frame/settings.h"
#include "platform/ini.h"

#include "support/testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace adjust;

namespace {

TEST(AdjustItems, LinesSplitAtEveryCommaIntoTrimmedCells)
{
    // The cells are "NC", "abc", "", "", "Y", "05MAR08", "XYZ" and "". code() gives the
    // upper-cased "ABC", while cell(CodeColumn) keeps the trimmed text as written.
    const AdjustItem item = parseItemLine(QStringLiteral("NC, abc ,,,Y,05MAR08,XYZ,"));
    EXPECT_EQ(item.action(), "NC");
    EXPECT_EQ(item.code(), "ABC");
    EXPECT_EQ(item.cell(CodeColumn), "abc");
    EXPECT_EQ(item.cell(FileColumn), "");
    EXPECT_EQ(item.indicator(), AdjIndicator::Process);
    EXPECT_EQ(item.cell(NameColumn), "05MAR08");
    EXPECT_EQ(item.cell(Value1Column), "XYZ");
    // Columns 8 through ItemCells (15) were never given, yet they still read as empty.
    for (int column = 8; column <= ItemCells; ++column) {
        EXPECT_EQ(item.cell(column), "") << column; // missing cells read empty
    }
}

TEST(AdjustItems, WrittenItemsHoldFifteenCellsEachFollowedByAComma)
{
    AdjustItem item = parseItemLine(QStringLiteral("DI,QZV, 05MAR08 ,,N,07MAR08,,,12.5"));
    // The spaces around 05MAR08 are trimmed, and the nine cells given are padded to fifteen, each
    // followed by a comma.
    EXPECT_EQ(itemLine(item), "DI,QZV,05MAR08,,N,07MAR08,,,12.5,,,,,,,");
    EXPECT_EQ(itemLine(item).count(','), ItemCells);
    // Parsing a written line gives back the same item.
    EXPECT_EQ(parseItemLine(itemLine(item)), item);

    // A line of more cells than any item uses still reads; the cells beyond 15 are dropped.
    QStringList cells;
    for (int i = 1; i <= 25; ++i) {
        cells << QString::number(i);
    }
    // The line has 25 cells; cell 15 reads "15" and the ten cells after it are dropped.
    const AdjustItem wide = parseItemLine(cells.join(','));
    EXPECT_EQ(wide.cell(ItemCells), "15");
    EXPECT_EQ(itemLine(wide).count(','), ItemCells);
}

TEST(AdjustItems, IndicatorsDatesMarketsAndFactors)
{
    // An indicator is read after trimming and without regard to case, and only as a single letter:
    // "YES" and an empty cell both give Other.
    const std::pair<const char*, AdjIndicator> indicators[] = {
        {"Y", AdjIndicator::Process}, {"y", AdjIndicator::Process}, {" n ", AdjIndicator::Keep},
        {"D", AdjIndicator::Delete},  {"YES", AdjIndicator::Other}, {"", AdjIndicator::Other},
    };
    for (const auto& [cell, expected] : indicators) {
        EXPECT_EQ(indicatorOf(QLatin1String(cell)), expected) << cell;
    }

    // A date must be a two-digit day, a three-letter month and a two-digit year, and it must
    // exist. So 29FEB08 passes but 29FEB09 does not, "O5" with a letter O fails, and year 29 is
    // read as 2029.
    const std::pair<const char*, const char*> dates[] = {
        {"05MAR08", "20080305"}, {"31dec29", "20291231"}, {"5MAR08", ""},
        {"05MAR2008", ""},       {"05XYZ08", ""},         {"O5MAR08", ""},
        {"31APR08", ""},         {"29FEB08", "20080229"}, {"29FEB09", ""},
        {"00MAR08", ""},
    };
    for (const auto& [cell, expected] : dates) {
        EXPECT_EQ(itemDateYmd(QLatin1String(cell)).value_or(QString()), QLatin1String(expected))
            << cell;
    }

    // Market cells are matched without regard to case; an unknown cell, a date or an empty cell
    // all give AsxStk.
    const std::pair<const char*, frame::DataType> markets[] = {
        {"IDX", frame::AsxIdx}, {"sfe", frame::SfeFut},  {"OPT", frame::AsxOpt},
        {"OVS", frame::WcmOvs}, {"LSE", frame::LsxStk},  {"LSX", frame::LsxIdx},
        {"LIF", frame::LifFut}, {"05MAR08", frame::AsxStk}, {"WNT", frame::AsxStk},
        {"", frame::AsxStk},
    };
    for (const auto& [cell, type] : markets) {
        EXPECT_EQ(dataTypeOf(marketOf(QLatin1String(cell))), type) << cell;
    }

    // These results fit a factor of m / (m + n): 4/5 = 0.8, 1/2 = 0.5 and 10/1 = 10. With -10 the
    // divisor is zero and with -11 it is negative, and both give no value.
    EXPECT_DOUBLE_EQ(*bonusFactor(1, 4), 0.8);   // one for four
    EXPECT_DOUBLE_EQ(*bonusFactor(1, 1), 0.5);   // two for one
    EXPECT_DOUBLE_EQ(*bonusFactor(-9, 10), 10);  // one for ten consolidation
    EXPECT_FALSE(bonusFactor(-10, 10));          // no shares left
    EXPECT_FALSE(bonusFactor(-11, 10));          // a negative factor

    // Surrounding spaces and a trailing "c" are ignored, but a leading letter makes the whole cell
    // read as 0.
    EXPECT_DOUBLE_EQ(itemNumber(QStringLiteral(" 12.5c")), 12.5);
    EXPECT_DOUBLE_EQ(itemNumber(QStringLiteral("O:1.2")), 0);
}

class AdjustListFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/Adjust.Lst"; }
};

TEST_F(AdjustListFile, MissingIsEmptyAndItemsRoundTrip)
{
    EXPECT_TRUE(readAdjustList(path()).empty());
    std::vector<AdjustItem> items = {parseItemLine("NL,QZV,05MAR08,,Y,QUIZVALE LTD,050"),
                                     parseItemLine("DC,QZW,,,Y")};
    writeAdjustList(path(), items);
    // Each item is written as fifteen cells, each followed by a comma, and every line ends with CR
    // LF.
    EXPECT_EQ(testutil::readBytes(path()),
              "NL,QZV,05MAR08,,Y,QUIZVALE LTD,050,,,,,,,,,\r\nDC,QZW,,,Y,,,,,,,,,,,\r\n");
    EXPECT_EQ(readAdjustList(path()), items);

    writeAdjustList(path(), {});
    EXPECT_EQ(testutil::readBytes(path()), ""); // an empty list is an empty file
}

TEST_F(AdjustListFile, TheCutBeforeAnAppendKeepsTheLastTenThousandAndOneLines)
{
    QStringList lines;
    for (int i = 1; i <= TrimThreshold; ++i) {
        lines << QString::number(i);
    }
    const QStringList kept = trimmedForAppend(lines);
    ASSERT_EQ(kept.size(), TrimKeep);
    EXPECT_EQ(kept.first(), QString::number(TrimThreshold - 10000));
    EXPECT_EQ(kept.last(), QString::number(TrimThreshold));

    lines.removeLast();
    // One line fewer than the threshold leaves the list unchanged.
    EXPECT_EQ(trimmedForAppend(lines), lines);
}

TEST(AdjustOptions, DividendChoicesAndTheirIndicators)
{
    // Choices 1 to 4 are shown as they are, and anything outside that range is shown as 3. Choice
    // 1 sets no indicator; choices 2, 3 and 4 set Y, N and D.
    const std::tuple<int, int, QChar> cases[] = {
        {1, 1, QChar()}, {2, 2, 'Y'}, {3, 3, 'N'}, {4, 4, 'D'}, {0, 3, 'N'}, {7, 3, 'N'},
    };
    for (const auto& [divs, shown, indicator] : cases) {
        EXPECT_EQ(shownDivsChoice(divs), shown) << divs;
        EXPECT_EQ(dividendIndicator(divs).value_or(QChar()), indicator) << divs;
    }
    // Captions are stored from index 0, so index 2 holds the caption of choice 3.
    EXPECT_STREQ(DivsChoices[2].caption, "Include dividends - Set ADJ indicator to N");
}

TEST(AdjustOptions, SavingWritesTheBareNumberAndAnExactFlag)
{
    QTemporaryDir windows;
    // Points the windows folder at the temporary folder, so meru.ini is written there and not to a
    // shared place.
    testutil::EnvOverride env("LUMO_WINDOWS_DIR", windows.path() + "/");
    frame::DownloadSettings& d = frame::downloadSettings();
    // downloadSettings is program-wide and no fixture resets it here, so the test puts back the
    // saved copy at the end.
    const frame::DownloadSettings saved = d;
    d.Divs = 3;
    d.NoShortNames = false;
    saveAdjustmentOptions();
    // Divs is written as a bare number, NoShortNames as False or True, both under [Adjustments]
    // with CR LF line ends.
    EXPECT_EQ(testutil::readBytes(windows.path() + "/meru.ini"),
              "[Adjustments]\r\nDivs=3\r\nNoShortNames=False\r\n");
    d.Divs = 1;
    d.NoShortNames = true;
    saveAdjustmentOptions();
    // A second save replaces both keys and does not add new ones.
    EXPECT_EQ(frame::ReadIni("Adjustments", "Divs"), "1");
    EXPECT_EQ(frame::ReadIni("Adjustments", "NoShortNames"), "True");
    d = saved;
}

} // namespace
