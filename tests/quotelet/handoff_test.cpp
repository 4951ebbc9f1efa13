// The hand-off files between Lumo, Quotelet and the distribution program, and what Quotelet
// decides at start from them.
#include "quotelet/brokersites.h"
#include "quotelet/handoff.h"
#include "quotelet/startplan.h"

#include "platform/usersettings.h"

#include "quotelet/quotelettest.h"

using namespace quotelet;
using quotelettest::HandOffFolder;

// The data folder is the first comma-separated field of the first line of orsystem.lst.
// Surrounding double quotes are stripped, so a space inside the path survives, and the second line
// is never read.
TEST(HandOff, DataFolderIsTheFirstFieldOfOrSystem)
{
    HandOffFolder f;
    // With no orsystem.lst the result has no value, which is different from an empty folder name.
    EXPECT_FALSE(readDataFolder(f.path()).has_value());
    f.write(QStringLiteral("orsystem.lst"), "\"/data/hand off/\",2,3\r\nsecond line\r\n");
    EXPECT_EQ(readDataFolder(f.path()), QStringLiteral("/data/hand off/"));
    // An unquoted field runs up to the first comma, so "/plain/folder/,x" gives "/plain/folder/".
    f.write(QStringLiteral("orsystem.lst"), "/plain/folder/,x\r\n");
    EXPECT_EQ(readDataFolder(f.path()), QStringLiteral("/plain/folder/"));
}

TEST(HandOff, LaunchTokenNamesTheBroker)
{
    // broker is the expected return of takeLaunchToken and kept says whether Dm.stt is still there
    // afterwards. A file with neither token gives 0 and stays, while a recognised token consumes
    // the file. In "xxYX_LO8 PD_FP6" the second broker's token comes first in the text, yet broker
    // 1 wins. Tokens are therefore looked for in broker order rather than text order, and they are
    // found inside longer words.
    const struct
    {
        const char* content;
        std::optional<int> broker;
        bool kept;
    } cases[] = {
        {"PD_FP6", 1, false},
        {"yx_lo8", 2, false},
        {"xxYX_LO8 PD_FP6", 1, false}, // both: the first broker
        {"", 0, true},                 // neither: the file stays
        {"US", 0, true},
    };
    for (const auto& c : cases) {
        HandOffFolder f;
        f.write(QStringLiteral("Dm.stt"), QByteArray(c.content) + "\r\n");
        EXPECT_EQ(takeLaunchToken(f.path()), c.broker) << c.content;
        EXPECT_EQ(f.exists(QStringLiteral("Dm.stt")), c.kept) << c.content;
    }
    // With no Dm.stt at all there is no value, unlike the 0 given for a file holding no known
    // token.
    HandOffFolder none;
    EXPECT_FALSE(takeLaunchToken(none.path()).has_value());
}

// Line n of Quotelet.Lst is broker n's page address. An empty string means the caller keeps the
// built-in address.
TEST(HandOff, PageAddressFromQuoteletLst)
{
    HandOffFolder f;
    // No Quotelet.Lst gives an empty string rather than an error.
    EXPECT_EQ(readPageAddress(f.path(), 1), QString());
    f.write(QStringLiteral("Quotelet.Lst"), "http://one/w\r\nhttp://two/p\r\n");
    EXPECT_EQ(readPageAddress(f.path(), 1), QStringLiteral("http://one/w"));
    EXPECT_EQ(readPageAddress(f.path(), 2), QStringLiteral("http://two/p"));
    // One line: the second broker takes it too.
    f.write(QStringLiteral("Quotelet.Lst"), "http://one/w\r\n");
    EXPECT_EQ(readPageAddress(f.path(), 2), QStringLiteral("http://one/w"));
    // An empty first line leaves the first broker on the built-in address.
    f.write(QStringLiteral("Quotelet.Lst"), "\r\nhttp://two/p\r\n");
    // An empty first line is taken as it stands, so broker 1 gets an empty string; the non-empty
    // second line is not used in its place.
    EXPECT_EQ(readPageAddress(f.path(), 1), QString());
    f.write(QStringLiteral("Quotelet.Lst"), "");
    EXPECT_EQ(readPageAddress(f.path(), 2), QString());
}

TEST(HandOff, BrokerAddressesAreSettings)
{
    // The reset clears addresses left by earlier tests, so the built-in defaults below are what
    // the settings give. The reset at the end keeps this test's overrides from reaching later
    // tests.
    quotelettest::resetQuoteletSettings();
    EXPECT_EQ(builtInPageUrl(1),
              QStringLiteral("http://broker1.invalid/Private/WatchList/WatchList.aspx"));
    EXPECT_EQ(builtInPageUrl(2),
              QStringLiteral("https://broker2.invalid/Portfolios/Portfolios/Default.aspx"));
    EXPECT_EQ(homePageUrl(2), QStringLiteral("http://broker2.invalid/"));
    // There is no third broker, so its address is empty.
    EXPECT_EQ(builtInPageUrl(3), QString());

    // PageHost1 replaces only the host and port. The fixed watch-list path is kept, as the next
    // expectation shows.
    platform::saveSetting(settingsApp(), QStringLiteral("Brokers"), QStringLiteral("PageHost1"),
                          QStringLiteral("quotes.example:8080"));
    platform::saveSetting(settingsApp(), QStringLiteral("Brokers"), QStringLiteral("HomePage1"),
                          QStringLiteral("http://quotes.example:8080/"));
    EXPECT_EQ(builtInPageUrl(1),
              QStringLiteral("http://quotes.example:8080/Private/WatchList/WatchList.aspx"));
    EXPECT_EQ(homePageUrl(1), QStringLiteral("http://quotes.example:8080/"));
    quotelettest::resetQuoteletSettings();
}

TEST(HandOff, PriceListIsReplacedWholeOrLeftEmpty)
{
    HandOffFolder f;
    f.write(QStringLiteral("DistrPrices.Lst"), "ASX\r\nold\r\n");
    // After emptying, the file reads back as zero bytes.
    emptyPriceList(f.path());
    EXPECT_EQ(f.read(QStringLiteral("DistrPrices.Lst")), QByteArray());
    // Each item becomes one line ending in CRLF, the last one included.
    writePriceList(f.path(), {QStringLiteral("ASX"), QStringLiteral("5-Dec-07"),
                              QStringLiteral("ACM,S,1,2,3,4,5,0")});
    EXPECT_EQ(f.read(QStringLiteral("DistrPrices.Lst")),
              "ASX\r\n5-Dec-07\r\nACM,S,1,2,3,4,5,0\r\n");
    // The distribution token is "US" plus CRLF.
    writeDistributionToken(f.path());
    EXPECT_EQ(f.read(QStringLiteral("Dm.Stt")), "US\r\n");
    // Nothing but the two files is left in the folder: no scratch files.
    EXPECT_EQ(QDir(f.path()).entryList(QDir::Files).size(), 2);
}

TEST(HandOff, DataFolderWithoutTrailingSeparatorStillNamesTheFolder)
{
    HandOffFolder f;
    // chopped(1) drops the trailing "/". The token must still land inside the folder, not beside
    // it as a file named "<folder>Dm.Stt".
    const QString folder = f.path().chopped(1);
    writeDistributionToken(folder);
    EXPECT_EQ(f.read(QStringLiteral("Dm.Stt")), "US\r\n");
}

TEST(StartPlan, WhatTheHandOffFilesDecide)
{
    {
        // Without OrSystem.Lst there is no data folder, so the plan is to end.
        HandOffFolder f; // no OrSystem.Lst
        EXPECT_EQ(planStart(f.path()).action, StartPlan::Action::End);
    }
    {
        // A token file naming no broker also ends the start, and the file is left in place.
        HandOffFolder f;
        f.writeOrSystem();
        f.writeToken("");
        EXPECT_EQ(planStart(f.path()).action, StartPlan::Action::End);
        EXPECT_TRUE(f.exists(QStringLiteral("Dm.stt")));
    }
    {
        // A token for broker 2 opens that broker. Its page comes from Quotelet.Lst's only line by
        // the fallback, and the token file is consumed.
        HandOffFolder f;
        f.writeOrSystem();
        f.writeToken("YX_LO8");
        f.write(QStringLiteral("Quotelet.Lst"), "http://one/w\r\n");
        const StartPlan plan = planStart(f.path());
        EXPECT_EQ(plan.action, StartPlan::Action::Open);
        EXPECT_EQ(plan.brokerNo, 2);
        EXPECT_EQ(plan.dataFolder, f.path());
        EXPECT_EQ(plan.pageUrl, QStringLiteral("http://one/w"));
        EXPECT_FALSE(f.exists(QStringLiteral("Dm.stt")));
    }
    {
        // Not started by Lumo: the first host program that exists takes over.
        HandOffFolder f;
        // Without Dm.stt the plan is to launch a host program, which is empty while no candidate
        // program exists.
        f.writeOrSystem();
        EXPECT_EQ(planStart(f.path()).action, StartPlan::Action::Launch);
        EXPECT_TRUE(planStart(f.path()).hostProgram.isEmpty());
        f.writeStandIn(QStringLiteral("Corvantide.exe"));
        f.writeStandIn(QStringLiteral("corvan~1.exe"));
        EXPECT_EQ(planStart(f.path()).hostProgram, f.file(QStringLiteral("Corvantide.exe")));
        // Once Quimbel exists it wins over Corvantide.exe, so it is earlier in the search order.
        f.writeStandIn(QStringLiteral("Quimbel"));
        EXPECT_EQ(planStart(f.path()).hostProgram, f.file(QStringLiteral("Quimbel")));
    }
}
