/*
 * Checks the date-name helpers of download/datelist, and the two that work on a download folder.
 * Daily files are named DDMMMYY.d. sortKey turns such a name into YYYYMMDD.d for ordering, with
 * two-digit years of 30 and above read as 19xx and those below as 20xx; entryOfKey turns the key
 * back. nameFormat parses the formats other services use, and canonicalName and renameDailyFiles
 * rename files into the DDMMMYY.d form.
 */
#include "download/datelist.h"

#include "downloadfixture.h"

using namespace download;
using namespace dltest;

namespace {

TEST(DateList, KeysSortByDateAndEntriesAreTheFileNames)
{
    // 05MAR29 sorts as 2029 and 05MAR30 as 1930; a lower-case month is read, and the extension's
    // case is kept.
    const std::pair<const char*, const char*> keys[] = {
        {"15SEP98.d", "19980915.d"}, {"05MAR29.d", "20290305.d"}, {"05MAR30.D", "19300305.D"},
        {"04jan99.d", "19990104.d"},
    };
    for (const auto& [name, key] : keys) {
        EXPECT_EQ(sortKey(QLatin1String(name)), QLatin1String(key)) << name;
    }
    EXPECT_EQ(entryOfKey("19980915.d"), "15SEP98.d");
    // Unknown months pass through both ways unchanged, which the renaming test below relies on.
    EXPECT_EQ(monthName("13"), "13");
    EXPECT_EQ(monthNumber("xyz"), "xyz");
}

TEST(DateList, FormatsRenameIntoTheOneForm)
{
    // Format strings are read regardless of case and surrounding spaces; a name that does not
    // match the format, such as one already renamed or one with a dash, gives no result.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"YYMMDD.D", "980915.D", "15SEP98.d"},   {"YYMMDD.ASX", "980915.ASX", "15SEP98.d"},
        {"DDMMYY.D", "150998.d", "15SEP98.d"},   {"DDMMYY.ASX", "150998.asx", "15SEP98.d"},
        {"DDMMYYYY.D", "15091998.D", "15SEP98.d"}, {"YYYYMMDD.D", "19980915.D", "15SEP98.d"},
        {"YYYYMMDD.D", "20300915.D", "15SEP30.d"}, {" yymmdd.d ", "980915.D", "15SEP98.d"},
        {"YYMMDD.D", "15SEP98.d", ""},           {"YYMMDD.D", "98-915.D", ""},
    };
    for (const auto& [format, name, renamed] : cases) {
        const std::optional<NameFormat> f = nameFormat(QLatin1String(format));
        ASSERT_TRUE(f) << format;
        EXPECT_EQ(canonicalName(QLatin1String(name), *f).value_or(""), QLatin1String(renamed))
            << name;
    }
    // DDMMMYY.D is known but is not a format to rename from, as names in it are already in the
    // final form.
    EXPECT_FALSE(nameFormat("DDMMMYY.D"));
    EXPECT_TRUE(isKnownNameFormat("ddMMMyy.d"));
    EXPECT_FALSE(isKnownNameFormat("unknown"));
}

class DownloadFolder : public DownloadTest
{
protected:
    QString folder() const { return frame::folders().DLPath; }
};

// Renaming overwrites an existing 15SEP98.d with the newer file and removes the source.
TEST_F(DownloadFolder, RenamingReplacesAnOlderFileButNeverTheFileItself)
{
    write(folder() + "980915.D", "new");
    write(folder() + "15SEP98.d", "old");
    write(folder() + "981305.D", "month 13");
    write(folder() + "notes.txt", "left alone");
    renameDailyFiles(folder(), *nameFormat("YYMMDD.D"));
    EXPECT_EQ(read(folder() + "15SEP98.d"), "new");
    EXPECT_FALSE(exists(folder() + "980915.D"));
    // Month 13 has no name, so monthName passes "13" through and 981305.D becomes 051398.d.
    EXPECT_EQ(read(folder() + "051398.d"), "month 13");

    // A month outside the table gives back the same name without regard to case: kept.
    write(folder() + "151398.D", "kept");
    renameDailyFiles(folder(), *nameFormat("DDMMYY.D"));
    EXPECT_EQ(read(folder() + "151398.D"), "kept");
}

TEST_F(DownloadFolder, WaitingDatesAreListedEarliestFirst)
{
    // Only .d and .D names count: 5 here plus the 12 April days make 17, while .dX and .dsu are
    // left out.
    for (const char* name : {"03MAR08.d", "28FEB08.d", "04JAN99.D", "05MAR29.d", "05MAR30.d",
                             "01JAN08.dX", "02JAN08.dsu"}) {
        write(folder() + QLatin1String(name), "x");
    }
    for (int day = 10; day <= 21; ++day) {
        write(folder() + QStringLiteral("%1APR07.d").arg(day), "x");
    }
    const QStringList dates = waitingDates(folder());
    ASSERT_EQ(dates.size(), 17);
    // Order follows sortKey: 1930 first, then 1999, the April 2007 days at indexes 2 to 13, then
    // 2008, with 2029 last at index 16.
    EXPECT_EQ(dates.first(), "05MAR30.d");
    EXPECT_EQ(dates[1], "04JAN99.D");
    EXPECT_EQ(dates[2], "10APR07.d");
    EXPECT_EQ(dates.mid(14), (QStringList{"28FEB08.d", "03MAR08.d", "05MAR29.d"}));
}

TEST(DateList, TheDateOfAnEntry)
{
    // The date comes back as day/month/yy without leading zeros; spaces are trimmed, other
    // extensions and impossible dates such as 31 February give nothing.
    EXPECT_EQ(entryUpdateDate("05MAR08.d").value_or(""), "5/3/08");
    EXPECT_EQ(entryUpdateDate(" 21DEC99.d ").value_or(""), "21/12/99");
    EXPECT_FALSE(entryUpdateDate("05MAR08.dsu"));
    EXPECT_FALSE(entryUpdateDate("31FEB08.d"));
}

} // namespace
