// Updates against the local broker server: the fetch in the login session, the first broker's
// post to the page's own scheme, host and port, DistrPrices.Lst and the distribution program,
// and every way an update can fail.
#include "quotelet/browser/quoteletwindow.h"
#include "quotelet/browser/servercertificate.h"

#include "quotelet/transfercontrol.h"
#include "tools/samplesnapshots.h"

#include "platform/atomicfile.h"

#include <QUrl>

using brokerfixtures::BrokerServer;
using quotelettest::QuoteletWindow;

namespace {

const QByteArray kPrices = "ASX\r\n5-Dec-07\r\n"
                           "ACM,S,4.510,4.600,4.480,4.560,12345,0\r\n"
                           "BRX,S,12.45,12.50,12.20,12.30,4203,0\r\n"
                           "CWL,S,0.850,0.870,0.840,0.850,0,0\r\n"
                           "XSM,I,4525,4530.1,4498.6,4512.3,0,0\r\n";

// The post as the broker must receive it, written out from the site's own rules.
QByteArray expectedPost(const BrokerServer& server)
{
    const QByteArray url = server.url(BrokerServer::watchListPath).toLatin1();
    const QByteArray body = "__EVENTTARGET=aspnetForm&__EVENTARGUMENT=&__VIEWSTATE=" +
                            QUrl::toPercentEncoding(server.viewState(), {}, {});
    return "POST " + url +
           " HTTP/1.0\r\n"
           "Host: 127.0.0.1\r\n"
           "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
           "application/x-shockwave-flash, application/msword, application/vnd.ms-excel, "
           "application/pdf, */*\r\n"
           "Referer: " +
           url +
           "\r\n"
           "Accept-Language: en-au\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n"
           "Proxy-Connection: Keep-Alive\r\n"
           "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR "
           "1.1.4322; .NET CLR 2.0.50727)\r\n"
           "Pragma: no-cache\r\n"
           "Cookie: ASP.NET_SessionId=" +
           server.session().toLatin1() +
           "\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) +
           "\r\n"
           "\r\n" +
           body;
}

} // namespace

using QuoteletUpdate = QuoteletWindow;

TEST_F(QuoteletUpdate, FirstBrokerPostsItsFormAndHandsThePricesOn)
{
    ASSERT_TRUE(server.listen());
    folder.writeStandIn(QStringLiteral("QbManager"));
    open(1, server.url(BrokerServer::watchListPath));
    logIn();

    w.cmdSave->press();

    EXPECT_EQ(status(), QStringLiteral("Snapshot prices updated at 2:15:00 PM on 5-Dec-07"));
    EXPECT_EQ(folder.read(QStringLiteral("DistrPrices.Lst")), kPrices);
    // The distribution program ran after Dm.Stt said "US" and the prices were in place.
    EXPECT_EQ(folder.read(QStringLiteral("ran.txt")), "QbManager\nUS\r\n" + kPrices);
    EXPECT_TRUE(w.cmdSave->isEnabled());

    ASSERT_EQ(server.requests().size(), 2);
    const BrokerServer::Request fetch = server.requests()[0];
    EXPECT_EQ(fetch.method, "GET");
    EXPECT_TRUE(fetch.header("Cookie").contains(server.session().toLatin1()));
    EXPECT_EQ(server.requests()[1].raw, expectedPost(server));
}

// The sample installation's hand-off folder, pointed at the stand-in site as ./run points it,
// takes an update of either broker through to the distribution program.
TEST_F(QuoteletUpdate, TheSampleHandOffFolderTakesAnUpdateFromTheStandInSite)
{
    ASSERT_TRUE(server.listen());
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("program"))));
    tools::writeSampleSnapshots(folder.file(QStringLiteral("program")), folder.path());
    tools::writeSampleBrokerSite(folder.path(), server.url(QStringLiteral("/")));
    EXPECT_EQ(quotelet::homePageUrl(1), server.url(QStringLiteral("/")));
    EXPECT_EQ(quotelet::homePageUrl(2), server.url(QStringLiteral("/")));
    const struct
    {
        QByteArray token;
        QString path;
        QByteArray date;
    } brokers[] = {{"PD_FP6", BrokerServer::watchListPath, "5-Dec-07"},
                   {"YX_LO8", BrokerServer::portfolioPath, "05-Dec-07"}};
    for (const auto& broker : brokers) {
        SCOPED_TRACE(broker.token.constData());
        // As Lumo's Connect writes it: over the "US" the last update left, whatever its case.
        platform::writeFileAtomically(folder.file(QStringLiteral("Dm.stt")), broker.token + "\r\n");
        w.show();
        ASSERT_FALSE(w.startEnded());
        EXPECT_EQ(w.PageUrl, server.url(broker.path));
        logIn();
        w.cmdSave->press();
        EXPECT_TRUE(status().startsWith(QStringLiteral("Snapshot prices updated at ")))
            << status().toStdString();
        EXPECT_TRUE(
            folder.read(QStringLiteral("DistrPrices.Lst")).startsWith("ASX\r\n" + broker.date))
            << folder.read(QStringLiteral("DistrPrices.Lst")).constData();
        EXPECT_EQ(folder.read(QStringLiteral("Dm.Stt")), "US\r\n");
        w.unload();
    }
}

TEST_F(QuoteletUpdate, PostOverTlsGoesToThePagesOwnPort)
{
    quotelettest::TrustServerCertificate trust;
    ASSERT_TRUE(server.listenTls(quotelettest::serverCertificate(), quotelettest::serverKey()));
    folder.writeStandIn(QStringLiteral("QbManager"));
    open(1, server.url(BrokerServer::watchListPath));
    logIn();

    w.cmdSave_Click();

    EXPECT_EQ(status(), QStringLiteral("Snapshot prices updated at 2:15:00 PM on 5-Dec-07"));
    ASSERT_EQ(server.requests().size(), 2);
    // Only the TLS server heard the post, and it got the very bytes of a plain post.
    EXPECT_EQ(server.requests()[1].raw, expectedPost(server));
    EXPECT_EQ(folder.read(QStringLiteral("DistrPrices.Lst")), kPrices);
}

TEST_F(QuoteletUpdate, SecondBrokerReadsItsPortfolioPage)
{
    ASSERT_TRUE(server.listen());
    folder.writeStandIn(QStringLiteral("QbManager"));
    open(2, server.url(BrokerServer::portfolioPath));
    logIn();

    w.cmdSave_Click();

    EXPECT_EQ(status(), QStringLiteral("Snapshot prices updated at 2:35:00 PM on 05-Dec-07"));
    EXPECT_EQ(folder.read(QStringLiteral("DistrPrices.Lst")),
              "ASX\r\n05-Dec-07\r\n"
              "ACM,S,4.510,4.600,4.480,4.560,12345,0\r\n"
              "GLX,S,3.770,3.790,3.700,3.750,31000,0\r\n"
              "XSM,I,5192.3,5210.0,5188.2,5200.4,0,0\r\n");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST_F(QuoteletUpdate, FailedUpdatesShowTheirErrorAndHandNothingOn)
{
    ASSERT_TRUE(server.listen());
    folder.writeStandIn(QStringLiteral("QbManager"));

    BrokerServer::Response noPragma;
    noPragma.body = brokerfixtures::watchListFormPage(server.viewState()).toLatin1();
    noPragma.headers.append(qMakePair(QByteArray("Set-Cookie"), server.sessionCookie()));
    BrokerServer::Response noForm = noPragma;
    noForm.headers.append(qMakePair(QByteArray("Pragma"), QByteArray("no-cache")));
    noForm.body = "<html><body>Welcome</body></html>";
    BrokerServer::Response noViewState = noForm;
    noViewState.body = "<html><form name=\"aspnetForm\" id=\"aspnetForm\"></form></html>";
    BrokerServer::Response silent;
    silent.kind = BrokerServer::Response::Kind::CloseSilently;
    BrokerServer::Response hang;
    hang.kind = BrokerServer::Response::Kind::Hang;
    BrokerServer::Response loginPage;
    loginPage.statusLine = "HTTP/1.0 200 OK";
    loginPage.body = brokerfixtures::homePage(QStringLiteral("Sample Broker")).toLatin1();

    const QString notRetrieved =
        QStringLiteral("Error: 31009 - Data not retrieved successfully - please try again.");
    const struct
    {
        const char* what;
        QByteArray method; // the answer replaced, empty for none
        BrokerServer::Response response;
        bool loggedIn;
        QString status;
        int waitTimeout = 10000; // the cases that must time out wait less
    } cases[] = {
        {"no Pragma header", "GET", noPragma, true,
         QStringLiteral("Error: 9 - Subscript out of range")},
        {"no form", "GET", noForm, true,
         QStringLiteral("Error: 31010 - Cannot verify entry point to submit request.")},
        {"no view state", "GET", noViewState, true,
         QStringLiteral("Error: 31011 - Cannot verify View State.")},
        // Without the session the broker sends its login page, which lacks the headers.
        {"session not sent", "", {}, false, QStringLiteral("Error: 9 - Subscript out of range")},
        {"empty reply", "POST", silent, true, notRetrieved},
        {"server never closes", "POST", hang, true, notRetrieved, 1000},
        {"login page instead of prices", "POST", loginPage, true, notRetrieved},
        {"fetch never answered", "GET", hang, true,
         QStringLiteral("Error: 35761 - Request timed out"), 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BrokerServer caseServer;
        ASSERT_TRUE(caseServer.listen());
        if (!c.method.isEmpty()) {
            caseServer.setResponse(c.method, BrokerServer::watchListPath, c.response);
        }
        folder.write(QStringLiteral("DistrPrices.Lst"), "ASX\r\nold\r\n");
        folder.write(QStringLiteral("ran.txt"), "");
        open(1, caseServer.url(BrokerServer::watchListPath));
        w.setWaitTimeout(c.waitTimeout);
        if (c.loggedIn) {
            QNetworkCookie cookie("ASP.NET_SessionId", caseServer.session().toLatin1());
            cookie.setDomain(QStringLiteral("127.0.0.1"));
            cookie.setPath(QStringLiteral("/"));
            w.cookieJar()->insertCookie(cookie);
        }
        w.cmdSave_Click();
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(folder.read(QStringLiteral("ran.txt")), QByteArray());
        EXPECT_TRUE(w.cmdSave->isEnabled());
        w.unload();
    }
}

TEST_F(QuoteletUpdate, ServerThatCannotBeReachedEndsTheFetch)
{
    // A port nobody listens on: taken, then given back.
    quint16 port = 0;
    {
        BrokerServer closed;
        ASSERT_TRUE(closed.listen());
        port = closed.port();
    }
    open(1, QStringLiteral("http://127.0.0.1:%1/Private/WatchList/WatchList.aspx").arg(port));
    w.cmdSave_Click();
    EXPECT_TRUE(status().startsWith(QStringLiteral("Error: 35750 - ")));
}

TEST_F(QuoteletUpdate, UntrustedCertificateStopsTheUpdate)
{
    ASSERT_TRUE(server.listenTls(quotelettest::serverCertificate(), quotelettest::serverKey()));
    open(2, server.url(BrokerServer::portfolioPath));
    logIn();
    w.cmdSave_Click();
    EXPECT_TRUE(status().startsWith(QStringLiteral("Error: 35750 - "))) << status().toStdString();
    // The page was never asked for: the check failed before any request went out.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(QuoteletUpdate, PressesDuringAnUpdateAreRefused)
{
    ASSERT_TRUE(server.listen());
    BrokerServer::Response hang;
    hang.kind = BrokerServer::Response::Kind::Hang;
    server.setResponse("GET", BrokerServer::watchListPath, hang);
    w.setWaitTimeout(1500);
    open(1, server.url(BrokerServer::watchListPath));
    logIn();

    // The press comes while the update waits for the page: when the server has its request.
    bool enabledDuring = true;
    server.onRequest = [this, &enabledDuring](const QString&) {
        enabledDuring = w.cmdSave->isEnabled();
        // Even a press that reaches the handler starts no second update.
        w.cmdSave_Click();
    };
    w.cmdSave_Click();
    server.onRequest = nullptr;

    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("Error: 35761 - Request timed out"));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(QuoteletUpdate, PageOutsideTradingHoursWritesNothing)
{
    ASSERT_TRUE(server.listen());
    server.watchListTime = QStringLiteral("4:45:00 PM");
    folder.writeStandIn(QStringLiteral("QbManager"));
    folder.write(QStringLiteral("DistrPrices.Lst"), "ASX\r\nold\r\n");
    open(1, server.url(BrokerServer::watchListPath));
    logIn();
    w.cmdSave_Click();
    EXPECT_EQ(status(), QStringLiteral("Outside trading hours at 4:45:00 PM. Data not updated."));
    EXPECT_EQ(folder.read(QStringLiteral("DistrPrices.Lst")), QByteArray());
    EXPECT_FALSE(folder.exists(QStringLiteral("ran.txt")));
}

TEST_F(QuoteletUpdate, SecondBrokersOtherViewsAskForTheTraderView)
{
    ASSERT_TRUE(server.listen());
    BrokerServer::Response standard;
    standard.body = brokerfixtures::portfolioPage(QStringLiteral("Standard"), server.portfolioStamp,
                                                  server.portfolio)
                        .toLatin1();
    server.setResponse("GET", BrokerServer::portfolioPath, standard);
    open(2, server.url(BrokerServer::portfolioPath));
    logIn();
    platform::script().answer(
        platform::MsgAnswer::OK,
        QStringLiteral("Please select the 'Trader' view to retrieve prices."));
    w.cmdSave_Click();
    EXPECT_TRUE(platform::script().empty());
    EXPECT_EQ(platform::dialogLog().back().icon, platform::MsgIcon::Information);
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(folder.read(QStringLiteral("DistrPrices.Lst")), QByteArray());
}

TEST_F(QuoteletUpdate, MissingDistributionProgramIsReported)
{
    ASSERT_TRUE(server.listen());
    open(2, server.url(BrokerServer::portfolioPath));
    logIn();
    platform::script().answer(platform::MsgAnswer::OK,
                              QStringLiteral("Error: 53 - File not found: QbManager.Exe"));
    w.cmdSave_Click();
    EXPECT_TRUE(platform::script().empty());
    // The prices are there for Lumo; no success is claimed.
    EXPECT_TRUE(folder.read(QStringLiteral("DistrPrices.Lst")).startsWith("ASX\r\n05-Dec-07\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("Dm.Stt")), "US\r\n");
    EXPECT_EQ(status(), QStringLiteral("Error: 53 - File not found: QbManager.Exe"));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}
