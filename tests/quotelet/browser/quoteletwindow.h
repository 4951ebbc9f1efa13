// The fixture of Quotelet's window tests: a hand-off folder made current, the local broker
// server, the window's program exit caught, and no home page for the browser to open unless a
// test gives one.
#pragma once

#include "quotelet/brokersites.h"
#include "quotelet/browser/frmbrowser.h"

#include "tools/brokerserver.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/usersettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkCookie>

#include "quotelet/quotelettest.h"

namespace quotelettest {

class QuoteletWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetQuoteletSettings();
        for (const char* name : {"HomePage1", "HomePage2"}) {
            platform::saveSetting(quotelet::settingsApp(), QStringLiteral("Brokers"),
                                  QString::fromLatin1(name), QString());
        }
        platform::setProgramExit([this](int) { ++exits; });
        platform::dialogLog().clear();
        platform::script().clear();
    }

    void TearDown() override
    {
        if (w.isLoaded()) {
            w.unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.setWaitTimeout(25000);
        platform::setProgramExit({});
        resetQuoteletSettings();
    }

    // Opens the window for `broker` as Lumo's launch would, with `pageUrl` in Quotelet.Lst.
    void open(int broker, const QString& pageUrl = QString())
    {
        folder.writeOrSystem();
        folder.writeToken(broker == 1 ? "PD_FP6" : "YX_LO8");
        if (!pageUrl.isEmpty()) {
            folder.write(QStringLiteral("Quotelet.Lst"),
                         broker == 1 ? pageUrl.toLatin1() + "\r\n"
                                     : "\r\n" + pageUrl.toLatin1() + "\r\n");
        }
        w.show();
        ASSERT_FALSE(w.startEnded());
    }

    // The login the user would make in the browser: the server's session cookie.
    void logIn()
    {
        QNetworkCookie cookie("ASP.NET_SessionId", server.session().toLatin1());
        cookie.setDomain(QStringLiteral("127.0.0.1"));
        cookie.setPath(QStringLiteral("/"));
        w.cookieJar()->insertCookie(cookie);
    }

    QString status() const { return w.lblStatus->text(); }

    HandOffFolder folder;
    brokerfixtures::BrokerServer server;
    quotelet::frmBrowser& w = quotelet::frmBrowser::instance();
    int exits = 0;
};

} // namespace quotelettest
