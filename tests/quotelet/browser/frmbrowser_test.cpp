// Quotelet's window: what start-up does with the hand-off files, the caption and the layout,
// the browser's events, and a login made in the embedded browser carried by the update.
#include "quotelet/browser/quoteletwindow.h"
#include "quotelet/updateerrors.h"

#include "support/textfit.h"

#include <QWebEngineCookieStore>
#include <QWebEnginePage>

using brokerfixtures::BrokerServer;
using quotelettest::QuoteletWindow;

namespace {

bool waitUntil(const std::function<bool()>& done, int milliseconds = 15000)
{
    return platform::doEventsUntil(done, milliseconds);
}

} // namespace

using QuoteletStart = QuoteletWindow;

TEST_F(QuoteletStart, EndsAtOnceWithoutHandOffFilesOrAKnownToken)
{
    w.load();
    EXPECT_TRUE(w.startEnded());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(w.visible());
    EXPECT_FALSE(w.ctHtml1);
    w.unload();

    folder.writeOrSystem();
    folder.writeToken("");
    w.load();
    EXPECT_TRUE(w.startEnded());
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(folder.exists(QStringLiteral("Dm.stt")));
}

TEST_F(QuoteletStart, WithoutATokenStartsTheHostProgramInstead)
{
    folder.writeOrSystem();
    folder.writeStandIn(QStringLiteral("Corvantide.exe"));
    w.load();
    EXPECT_TRUE(w.startEnded());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(waitUntil([this] { return folder.exists(QStringLiteral("ran.txt")); }));
    EXPECT_TRUE(folder.read(QStringLiteral("ran.txt")).startsWith("Corvantide.exe\n"));
}

TEST_F(QuoteletStart, OpensForTheBrokerOfTheToken)
{
    ASSERT_TRUE(server.listen());
    platform::saveSetting(quotelet::settingsApp(), QStringLiteral("Brokers"),
                          QStringLiteral("HomePage2"), server.url(QStringLiteral("/")));
    open(2);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(w.caption(), QStringLiteral("Snapshot - version ") + QStringLiteral(LUMO_VERSION));
    EXPECT_EQ(quotelet::programState().BrokerNo, 2);
    EXPECT_EQ(quotelet::programState().DataFolder, folder.path());
    EXPECT_FALSE(folder.exists(QStringLiteral("Dm.stt")));
    EXPECT_EQ(w.cmdSave->toolTip(), QStringLiteral("Update database"));
    EXPECT_FALSE(w.Command1->isVisible());
    EXPECT_TRUE(w.lblStatus->text().isEmpty());

    // Once ready, the browser opens the broker's home page, once.
    ASSERT_TRUE(waitUntil([this] { return w.ctText1->text() == QLatin1String("Done"); }));
    EXPECT_EQ(w.ctHtml1->url(), QUrl(server.url(QStringLiteral("/"))));
    EXPECT_EQ(w.ctMeter1->value(), 100);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(QuoteletStart, BrowserFillsTheHeightBetweenTheBars)
{
    open(1);
    const auto browserBottom = [this] { return w.unitsY(w.ctHtml1->geometry().bottom() + 1); };
    EXPECT_NEAR(w.unitsY(w.ctHtml1->y()), 795, 15);
    EXPECT_NEAR(browserBottom(), w.scaleHeight() - 435, 15);
    const int width = w.ctHtml1->width();

    w.setHeight(9000);
    EXPECT_NEAR(browserBottom(), w.scaleHeight() - 435, 15);
    EXPECT_NEAR(w.unitsY(w.ctFrame2->y()), w.scaleHeight() - 435, 15);
    EXPECT_EQ(w.ctHtml1->width(), width);

    // Minimised, the browser keeps its height; restored, it follows the window again.
    const int height = w.ctHtml1->height();
    w.setWindowState(1);
    EXPECT_EQ(w.ctHtml1->height(), height);
    w.setWindowState(0);
    w.setHeight(7000);
    EXPECT_NEAR(browserBottom(), w.scaleHeight() - 435, 15);
}

TEST_F(QuoteletStart, EveryStatusTheUpdateGivesShowsWhole)
{
    open(1);
    QStringList statuses = {QStringLiteral("Snapshot prices updated at 12:15:00 PM on 25-Dec-07")};
    for (int error = int(quotelet::UpdateError::CommSecSession);
         error <= int(quotelet::UpdateError::ViewState); ++error) {
        try {
            quotelet::raiseUpdateError(quotelet::UpdateError(error), QStringLiteral("25/12/2007"));
        } catch (const platform::RuntimeError& e) {
            statuses << quotelet::errorStatusText(e.number(), e.description());
        }
    }
    for (const QString& status : statuses) {
        w.lblStatus->setText(status);
        EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList()) << status.toStdString();
    }
}

TEST_F(QuoteletStart, LoginInTheBrowserCarriesTheUpdate)
{
    ASSERT_TRUE(server.listen());
    platform::saveSetting(quotelet::settingsApp(), QStringLiteral("Brokers"),
                          QStringLiteral("HomePage1"), server.url(QStringLiteral("/")));
    folder.writeStandIn(QStringLiteral("QbManager"));
    open(1, server.url(BrokerServer::watchListPath));
    ASSERT_TRUE(waitUntil([this] { return w.ctText1->text() == QLatin1String("Done"); }));

    // The user logs in on the broker's page.
    w.ctHtml1->page()->runJavaScript(QStringLiteral(
        "document.forms[0].user.value='sample'; document.forms[0].password.value='x';"
        "document.forms[0].submit();"));
    ASSERT_TRUE(waitUntil([this] {
        return !w.cookieJar()->cookiesForUrl(QUrl(server.url(QStringLiteral("/")))).isEmpty();
    }));

    w.cmdSave_Click();
    EXPECT_EQ(w.lblStatus->text(),
              QStringLiteral("Snapshot prices updated at 2:15:00 PM on 5-Dec-07"));
    EXPECT_TRUE(folder.read(QStringLiteral("ran.txt")).startsWith("QbManager\nUS\r\nASX\r\n"));
}

TEST_F(QuoteletStart, HiddenTestEntryReadsComsecTxt)
{
    folder.writeStandIn(QStringLiteral("QbManager"));
    open(1);
    const QString page = brokerfixtures::watchListPricesPage(QStringLiteral("11:00:00 AM"),
                                                             QStringLiteral("5/12/2007"),
                                                             brokerfixtures::sampleWatchList());
    folder.write(QStringLiteral("comsec.txt"), page.toLatin1());
    w.Command1_Click();
    EXPECT_EQ(w.lblStatus->text(),
              QStringLiteral("Snapshot prices updated at 11:00:00 AM on 5-Dec-07"));
    EXPECT_TRUE(
        folder.read(QStringLiteral("DistrPrices.Lst")).startsWith("ASX\r\n5-Dec-07\r\nACM,"));
}
