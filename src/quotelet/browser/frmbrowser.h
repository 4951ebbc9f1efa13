// Quotelet's window: the broker's web site in an embedded browser for the user's login, and
// the "Update database" button that fetches the broker's price page in that login session,
// posts the first broker's form back, has the page parsed into DistrPrices.Lst and runs the
// distribution program.
//
// Every wait of an update lets window events run and ends after a time-out; every failure ends
// the update with "Error: " & number & " - " & description in the status line, and the button
// stays disabled while an update runs.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include "quotelet/brokerpage.h"

#include <QNetworkCookieJar>
#include <QPointer>
#include <QString>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>

namespace quotelet {

class BrowserCookies;
class SocketControl;
class TransferControl;

class frmBrowser : public platform::Form
{
public:
    frmBrowser();
    static frmBrowser& instance();

    // Controls (valid while loaded). The browser exists once the window opened for a broker.
    QPointer<platform::Frame> ctFrame1;
    QPointer<platform::CommandButton> cmdSave;
    QPointer<platform::Label> lblStatus;
    QPointer<platform::CommandButton> Command1;
    QPointer<QWebEngineView> ctHtml1;
    QPointer<platform::Frame> ctFrame2;
    QPointer<platform::TextBox> ctText1;
    QPointer<platform::ProgressBar> ctMeter1;
    TransferControl* Inet1;
    SocketControl* Winsock;

    // Window variables.
    QString PageUrl;
    QString ReplyText;
    bool Connected = false;
    bool ReplyDone = false;

    // Writes DistrPrices.Lst from the first broker's post reply, resp. the second broker's
    // portfolio page, and hands it on. Raise the parsers' errors.
    void CreateFile(const QString& sPrices);
    void eTradeCreateFile(const QString& sPrices);
    // Writes "US" to Dm.Stt and runs QbManager, waiting for it; true when it ran.
    bool DistributePrices();
    // Posts the first broker's form from the fetched page and waits for the whole reply in
    // ReplyText. Raises 9, 31010, 31011, and 31009 when the connection fails or times out.
    void GetComsecPrices(const QString& sHttpBody);

    // True when start-up ended the program instead of opening the window.
    bool startEnded() const { return startEnded_; }
    // How long each wait of an update may last (25 seconds unless a test shortens it).
    void setWaitTimeout(int milliseconds) { waitTimeout_ = milliseconds; }
    // The browser's profile: off the record, so cookies and logins never reach the disk.
    QWebEngineProfile* profile() const { return profile_; }
    // The page fetch's cookies, fed from the browser's.
    QNetworkCookieJar* cookieJar() const;

    // The update, as a press of "Update database" runs it.
    void cmdSave_Click();
    // The hidden test entry: comsec.txt in the current folder through the first parser.
    void Command1_Click();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void createBrowser();
    void finishParse(const PageParse& parse);
    void setStatus(const QString& text);
    bool waitFor(const std::function<bool()>& done);

    void ctHtml1_StatusChange(const QString& text);
    void ctHtml1_ProgressChange(int progress, int maximum);
    void ctHtml1_Loaded();
    void Winsock_Connect();
    void Winsock_DataArrival(qint64 bytesTotal);
    void Winsock_Close();
    void Winsock_Error();

    QPointer<QWebEngineProfile> profile_;
    BrowserCookies* cookies_;
    platform::ReentryGuard updating_;
    bool socketFailed_ = false;
    bool startEnded_ = false;
    int waitTimeout_ = 25000;
};

} // namespace quotelet
