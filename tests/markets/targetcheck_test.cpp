// The price-target check after an update: which targets the latest day reached or passed, read
// from Targets.txt against the last record of each security's price file.
#include "markets/targetalerts.h"
#include "markets/targetcheck.h"

#include "marketsfixture.h"

using namespace markets;
using namespace marketstest;

namespace {

using TargetCheck = MarketsTest;

TEST(TargetAlerts, TheDayReachesOrPassesATargetInItsOwnDirection)
{
    struct Case
    {
        double target;
        const char* direction;
        double low, high, close;
        const char* alert;
    };
    const Case cases[] = {
        {2.0, "U", 1.95, 2.05, 2.0, "ABC - target reached UP"},
        {2.5, "U", 2.5, 2.75, 2.6, "ABC - target reached UP"},   // the low itself
        {2.5, "U", 2.25, 2.5, 2.3, "ABC - target reached UP"},   // the high itself
        {2.0, "U", 2.02, 2.10, 2.08, "ABC - target exceeded UP"}, // the whole day above it
        {2.0, "U", 1.90, 1.98, 1.95, ""},                         // never got there
        {2.0, "D", 1.95, 2.05, 2.0, "ABC - target reached DOWN"},
        {2.0, "D", 1.80, 1.90, 1.85, "ABC - target exceeded DOWN"},
        {2.0, "D", 2.02, 2.10, 2.05, ""},
        // A day whose low lies above its high never touches: only the close counts.
        {2.0, "U", 2.10, 1.90, 2.20, "ABC - target exceeded UP"},
        {2.0, "U", 2.10, 1.90, 1.95, ""},
        // Blanks around the direction go; its case counts, and anything else gives nothing.
        {2.0, " U ", 1.95, 2.05, 2.0, "ABC - target reached UP"},
        {2.0, "u", 1.95, 2.05, 2.0, ""},
        {2.0, "d", 1.95, 2.05, 2.0, ""},
        {2.0, "", 1.95, 2.05, 2.0, ""},
        {2.0, "X", 1.95, 2.05, 2.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " " + std::to_string(c.target));
        EXPECT_EQ(TargetAlert(" ABC ", c.target, c.direction, c.low, c.high, c.close), c.alert);
    }
}

TEST(TargetAlerts, TheFirstDataTypeFolderOnlyUnderServiceThree)
{
    EXPECT_EQ(TargetDataFolder(3, "/stk/", "/cur/"), "/stk/");
    EXPECT_EQ(TargetDataFolder(3, "   ", "/cur/"), "/cur/");
    EXPECT_EQ(TargetDataFolder(1, "/stk/", "/cur/"), "/cur/");
}

TEST_F(TargetCheck, EveryLineIsTestedInFileOrder)
{
    writePrices(dataDir(), "ABC.WDT", {{1.0f}, {2.0f, 1000, 1.5f, 2.5f}});
    writePrices(dataDir(), "xyz.wdt", {{3.0f, 1000, 2.9f, 3.1f}});
    writePrices(dataDir(), "EMP.WDT", {});
    writePrices(dataDir(), "ONE.WDT", {{1.1f}});
    testutil::writeBytes(
        targetsPath(),
        "ABC,2.00,U\r\n"
        "  xyz , 2.5 , U \r\n"   // blanks everywhere; the code finds its file in any case
        "ABC,1.25,D\r\n"         // the day stayed above: nothing
        "ABC,2.5,D,note,\r\n"    // four fields and a trailing fifth comma are fine
        "NOPE,1,U\r\n"           // no price file
        "EMP,1,U\r\n"            // a price file without records
        ",5,U\r\n"               // no code
        "\r\n"
        "../ABC,1,U\r\n"         // not a file name
        "ABC,2\r\n"              // no direction
        "ABC,2.00,U\r\n"         // the same target twice alerts twice
        "ONE,1.1,U\r\n"          // the stored 1.1 lies a hair above the typed one
        "ABC,cheap,U\r\n");      // no number: a target of 0, passed long ago
    EXPECT_EQ(FindTargetAlerts(targetsPath(), dataDir()),
              "ABC - target reached UP\r\n"
              "xyz - target exceeded UP\r\n"
              "ABC - target reached DOWN\r\n"
              "ABC - target reached UP\r\n"
              "ONE - target exceeded UP\r\n"
              "ABC - target exceeded UP\r\n");
}

TEST_F(TargetCheck, ALineWithTextPastItsFifthCommaStopsTheWholeCheck)
{
    writePrices(dataDir(), "ABC.WDT", {{2.0f}});
    testutil::writeBytes(targetsPath(), "ABC,2,U\r\nABC,2,U,a,b,c\r\n");
    EXPECT_EQ(FindTargetAlerts(targetsPath(), dataDir()), std::nullopt);

    testutil::writeBytes(targetsPath(), "ABC,2,U,a,b,,,\r\n");
    EXPECT_EQ(FindTargetAlerts(targetsPath(), dataDir()), "ABC - target reached UP\r\n");
    EXPECT_EQ(FindTargetAlerts(programDir() + "Missing.txt", dataDir()), "");
}

TEST_F(TargetCheck, OneBoxHoldsEveryAlertAndNoneIsShownWithoutOne)
{
    frame::downloadSettings().DataService = 3;
    const QString stocks = root_.path() + "/stocks/";
    frame::folders().AsxStkPath() = stocks;
    writePrices(stocks, "ABC.WDT", {{2.0f}});
    writePrices(dataDir(), "IDX.WDT", {{2.0f}}); // another market's folder is never looked at
    testutil::writeBytes(targetsPath(), "ABC,1.5,U\nIDX,1.5,U\nABC,2.5,D\n");
    script().answer(MsgAnswer::OK);
    CheckPriceTargets();
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog().back().title, "Varnel Alerts");
    EXPECT_EQ(dialogLog().back().text,
              "ABC - target exceeded UP\r\nABC - target exceeded DOWN\r\n");

    testutil::writeBytes(targetsPath(), "ABC,9,U\r\n");
    CheckPriceTargets();
    QFile::remove(targetsPath());
    CheckPriceTargets();
    EXPECT_EQ(dialogLog().size(), 1u);
}

} // namespace
