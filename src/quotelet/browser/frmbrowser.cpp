/*
 * Runs the window and its update. Form_Load asks the start plan whether to end, hand over to a
 * host program or open, and only when it opens is the off-the-record browser created, whose load
 * events feed the status box and meter. A press of the save button fetches the price page through
 * Inet1 with cookies mirrored from the browser. For broker 1 the page's form is then posted over
 * Winsock and the reply parsed; for broker 2 the page itself is parsed. Both parses end in
 * finishParse, and every error raised on the way becomes the status line.
 */
#include "quotelet/browser/frmbrowser.h"

#include "quotelet/brokersites.h"
#include "quotelet/browser/browsercookies.h"
#include "quotelet/browser/runandwait.h"
#include "quotelet/formpost.h"
#include "quotelet/handoff.h"
#include "quotelet/portfoliopage.h"
#include "quotelet/programstate.h"
#include "quotelet/socketcontrol.h"
#include "quotelet/startplan.h"
#include "quotelet/transfercontrol.h"
#include "quotelet/updateerrors.h"
#include "quotelet/urlsubs.h"
#include "quotelet/watchlistpage.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>

namespace quotelet {

namespace {

// Design positions in twips.
constexpr int kBrowserTop = 795;
// The browser's design size; its top equals the height of the top bar, so the view starts just
// below it.
constexpr int kBrowserWidth = 9000;
constexpr int kBrowserHeight = 4215;

// Disables a button for the life of an update, whichever way the update ends.
class ButtonHold
{
public:
    // A null button makes the hold do nothing, and a button deleted before the hold ends is left
    // alone because the QPointer turns null.
    explicit ButtonHold(platform::CommandButton* button) : button_(button)
    {
        if (button_) {
            button_->setEnabled(false);
        }
    }
    ~ButtonHold()
    {
        if (button_) {
            button_->setEnabled(true);
        }
    }
    // Not copyable, so exactly one hold re-enables the button.
    ButtonHold(const ButtonHold&) = delete;
    ButtonHold& operator=(const ButtonHold&) = delete;

private:
    QPointer<platform::CommandButton> button_;
};

} // namespace

// Inet1 fetches with cookies_, which follows the browser once it exists; Winsock's callbacks are
// routed to the window's handlers.
frmBrowser::frmBrowser()
    : Form(QStringLiteral("frmBrowser"), Kind::TopLevel), Inet1(new TransferControl(this)),
      Winsock(new SocketControl(this)), cookies_(new BrowserCookies(this))
{
    Inet1->setObjectName(QStringLiteral("Inet1"));
    Winsock->setObjectName(QStringLiteral("Winsock"));
    Inet1->setCookieJar(cookies_);
    Winsock->onConnect = [this] { Winsock_Connect(); };
    Winsock->onDataArrival = [this](qint64 bytesTotal) { Winsock_DataArrival(bytesTotal); };
    Winsock->onClose = [this] { Winsock_Close(); };
    // The error number and text are dropped: a socket error only sets socketFailed_ and closes the
    // socket.
    Winsock->onError = [this](int, const QString&) { Winsock_Error(); };
}

frmBrowser& frmBrowser::instance()
{
    return platform::formInstance<frmBrowser>();
}

QNetworkCookieJar* frmBrowser::cookieJar() const
{
    return cookies_;
}

// All places are in twips: the top bar holds the save button and bold status label, the bottom bar
// the read-only status text and the progress meter, and Command1 stays hidden.
void frmBrowser::build()
{
    setWidth(9000);
    setHeight(6165);

    ctFrame1 = new platform::Frame(widget(), QStringLiteral("ctFrame1"));
    ctFrame1->place(0, 0, 9000, 795);

    cmdSave = new platform::CommandButton(ctFrame1, QStringLiteral("cmdSave"));
    cmdSave->place(100, 60, 675, 625);
    cmdSave->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The icon is two thirds of the button's width and height.
    cmdSave->setIconSize(QSize(cmdSave->width() * 2 / 3, cmdSave->height() * 2 / 3));
    cmdSave->setToolTip(QStringLiteral("Update database"));

    lblStatus = new platform::Label(ctFrame1, QStringLiteral("lblStatus"));
    lblStatus->place(1080, 240, 7815, 255);
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);

    Command1 = new platform::CommandButton(ctFrame1, QStringLiteral("Command1"));
    Command1->setVisible(false);

    ctFrame2 = new platform::Frame(widget(), QStringLiteral("ctFrame2"));
    ctFrame2->place(0, 5730, 9000, 435);

    ctText1 = new platform::TextBox(ctFrame2, QStringLiteral("ctText1"));
    ctText1->place(60, 60, 4875, 315);
    // Only the browser's status is shown here, so the box takes no focus or input.
    ctText1->setLocked(true);
    ctText1->setFocusPolicy(Qt::NoFocus);

    ctMeter1 = new platform::ProgressBar(ctFrame2, QStringLiteral("ctMeter1"));
    ctMeter1->place(5000, 60, 2055, 315);

    cmdSave->onClick = [this] { cmdSave_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void frmBrowser::createBrowser()
{
    // The view first, then the profile, so that closing the window deletes the view and its
    // page before the profile they use. No storage name: the profile is off the record.
    ctHtml1 = new QWebEngineView(widget());
    ctHtml1->setObjectName(QStringLiteral("ctHtml1"));
    profile_ = new QWebEngineProfile(widget());
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    ctHtml1->setPage(new QWebEnginePage(profile_, ctHtml1));
    // Twips become pixels once here; Form_Resize later changes only the height.
    ctHtml1->setGeometry(pixelsX(0), pixelsY(kBrowserTop), pixelsX(kBrowserWidth),
                         pixelsY(kBrowserHeight));
    ctHtml1->show();
    // follow() empties the fetch jar and reloads it from this profile, so the fetch sees only
    // cookies of this browser session.
    cookies_->follow(profile_->cookieStore());

    QWebEngineView* view = ctHtml1;
    // Every engine signal goes through dispatch rather than calling the handler directly; with the
    // view as context, each connection ends when the view is deleted.
    QObject::connect(view, &QWebEngineView::loadStarted, view, [this] {
        dispatch([this] { ctHtml1_StatusChange(QStringLiteral("Loading ...")); });
    });
    QObject::connect(view->page(), &QWebEnginePage::linkHovered, view, [this](const QString& url) {
        dispatch([=, this] { ctHtml1_StatusChange(url); });
    });
    QObject::connect(view, &QWebEngineView::loadFinished, view, [this](bool) {
        dispatch([this] { ctHtml1_StatusChange(QStringLiteral("Done")); });
    });
    QObject::connect(view, &QWebEngineView::loadProgress, view, [this](int progress) {
        // Progress comes as a percentage, so the meter's maximum is fixed at 100.
        dispatch([=, this] { ctHtml1_ProgressChange(progress, 100); });
    });
    // The browser is ready once the window's first events have run.
    QTimer::singleShot(0, view, [this] { dispatch([this] { ctHtml1_Loaded(); }); });
}

// startEnded_ tells main whether load ended the program, in which case the window is never shown.
void frmBrowser::Form_Load()
{
    startEnded_ = false;
    setCaption(QStringLiteral("Snapshot - version ") + QStringLiteral(LUMO_VERSION));
    lblStatus->setText(QString());

    // The plan comes from the hand-off files in the current folder.
    const StartPlan plan = planStart(platform::curDir());
    switch (plan.action) {
    case StartPlan::Action::End:
        startEnded_ = true;
        // End and Launch both return before createBrowser, so ctHtml1 stays null and the handlers
        // that use it check it first.
        platform::endProgram();
        return;
    case StartPlan::Action::Launch:
        // Not started by Lumo: the download service's host program takes over.
        if (!plan.hostProgram.isEmpty()) {
            platform::startProgram(plan.hostProgram, {});
        }
        startEnded_ = true;
        platform::endProgram();
        return;
    case StartPlan::Action::Open:
        break;
    }
    // Broker number and data folder go to the shared program state, read later by the home-page
    // load and the update; an empty PageUrl makes the update fall back to the built-in page.
    programState().DataFolder = plan.dataFolder;
    programState().BrokerNo = plan.brokerNo;
    PageUrl = plan.pageUrl;
    createBrowser();
}

void frmBrowser::Form_Resize()
{
    // The bars lie along the top and bottom edges and span the window.
    const double width = scaleWidth();
    const double height = scaleHeight();
    ctFrame1->setUnitsWidth(width);
    // The bottom bar keeps its height and is moved so its bottom meets the window's: a window 6165
    // high with the 435 bar puts it at 5730, as in build().
    ctFrame2->place(0, height - ctFrame2->unitsHeight(), width, ctFrame2->unitsHeight());

    // In window state 1, or before the browser exists, only the bars are laid out.
    if (windowState() == 1 || !ctHtml1) {
        return;
    }
    // The Windows edition took the outer height less 28 pixels of title bar and borders:
    // that is the client height here. The browser keeps its width.
    const double browserTop = unitsY(ctHtml1->y());
    // The browser stretches from its own top down to the bottom bar, e.g. 6165 − 435 − 795 = 4935
    // units, and never below zero pixels.
    const double browserHeight = height - ctFrame2->unitsHeight() - browserTop;
    ctHtml1->resize(ctHtml1->width(), std::max(pixelsY(browserHeight), 0));
}

void frmBrowser::ctHtml1_StatusChange(const QString& text)
{
    if (ctText1) {
        ctText1->setText(text);
    }
}

void frmBrowser::ctHtml1_ProgressChange(int progress, int maximum)
{
    if (ctMeter1) {
        ctMeter1->setMax(maximum);
        // The value is clamped into the meter's range, so a progress outside it shows as empty or
        // full.
        ctMeter1->setValue(std::clamp(progress, ctMeter1->min(), maximum));
    }
}

// Runs once, from createBrowser's zero timer; with no home page for the broker, including any
// number other than 1 or 2, the browser stays blank.
void frmBrowser::ctHtml1_Loaded()
{
    const QString home = homePageUrl(programState().BrokerNo);
    if (!home.isEmpty() && ctHtml1) {
        ctHtml1->setUrl(QUrl(home));
    }
}

void frmBrowser::setStatus(const QString& text)
{
    if (lblStatus) {
        lblStatus->setText(text);
    }
}

// False when waitTimeout_ passes before done() holds; window events, the socket callbacks that set
// the flags among them, run meanwhile.
bool frmBrowser::waitFor(const std::function<bool()>& done)
{
    return platform::doEventsUntil(done, waitTimeout_);
}

// A second press while an update runs, even one delivered inside a wait's event loop, returns at
// once through the reentry guard.
void frmBrowser::cmdSave_Click()
{
    platform::ReentryGuard::Scope scope(updating_);
    if (!scope) {
        return;
    }
    // Declared after the guard, so the button is re-enabled before the guard is released.
    ButtonHold hold(cmdSave);
    setStatus(QString());
    try {
        const int broker = programState().BrokerNo;
        // The fallback stays in PageUrl for later updates; for a broker other than 1 or 2 it is
        // empty and the update stops below without any status.
        if (PageUrl.isEmpty()) {
            PageUrl = builtInPageUrl(broker);
        }
        if (broker != 1 && broker != 2) {
            return;
        }
        // Any fetch still pending is cancelled before the new one starts.
        Inet1->cancel();
        Inet1->openUrl(PageUrl);
        // On time-out the fetch is cancelled and TimedOut raised, which the catch below turns into
        // the status line.
        if (!waitFor([this] { return !Inet1->stillExecuting(); })) {
            Inet1->cancel();
            platform::raiseError(TransferControl::TimedOut, QStringLiteral("Request timed out"));
        }
        // A fetch that finished but failed raises its own error here.
        Inet1->raiseIfFailed();
        const QString page = Inet1->responseText();
        // For broker 1 the fetched page only supplies the form to post; the prices are parsed from
        // the post's reply in ReplyText, and an empty reply counts as not retrieved.
        if (broker == 1) {
            GetComsecPrices(page);
            if (ReplyText.isEmpty()) {
                raiseUpdateError(UpdateError::NotRetrieved);
            }
            CreateFile(ReplyText);
        } else {
            eTradeCreateFile(page);
        }
    } catch (const platform::RuntimeError& e) {
        // Only platform runtime errors are caught; the hold and the guard reset however the update
        // ends.
        setStatus(errorStatusText(e.number(), e.description()));
    }
}

void frmBrowser::GetComsecPrices(const QString& sHttpBody)
{
    // The reply and its flags are cleared first, because the socket callbacks only ever append to
    // them or set them.
    ReplyText.clear();
    ReplyDone = false;
    socketFailed_ = false;
    const UrlParts url = ParseURL(PageUrl);
    // Both headers must be in the fetch's reply, or keptHeaderPart raises 9 before any connection
    // is made.
    const QString pragma = keptHeaderPart(Inet1->getHeader(QStringLiteral("Pragma")));
    const QString cookie = keptHeaderPart(Inet1->getHeader(QStringLiteral("Set-Cookie")));
    // Raises 31010 or 31011 when the page lacks the form tag or its view state, again before
    // connecting.
    const PageForm form = readPageForm(sHttpBody);
    const QByteArray request = formPostRequest(PageUrl, pragma, cookie, formPostBody(form));

    // The post goes where the page came from, over TLS when the page did.
    const bool tls = url.Scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    Winsock->setRemote(url.Host, url.Port != 0 ? url.Port : (tls ? 443 : 80), tls);
    Winsock->connectToRemote();
    // Closes the socket and raises NotRetrieved; since it raises, nothing after a failed wait
    // runs.
    const auto give_up = [this] {
        Winsock->close();
        Connected = false;
        raiseUpdateError(UpdateError::NotRetrieved);
    };
    // socketFailed_ is checked again because an error also ends the wait with true.
    if (!waitFor([this] { return Connected || socketFailed_; }) || socketFailed_) {
        give_up();
    }
    Winsock->sendData(request);
    // ReplyDone is set only by Winsock_Close, so the reply counts as whole once the remote side
    // closes the connection.
    if (!waitFor([this] { return ReplyDone || socketFailed_; }) || socketFailed_) {
        give_up();
    }
}

void frmBrowser::Winsock_Connect()
{
    Connected = true;
}

void frmBrowser::Winsock_DataArrival(qint64 bytesTotal)
{
    // Each piece is normalised on its own; no line-break state is carried from one piece to the
    // next.
    ReplyText += NormalizeLineBreaks(Winsock->getData(bytesTotal));
}

void frmBrowser::Winsock_Close()
{
    // The remote close ends the reply wait; the connection flag is cleared with it.
    ReplyDone = true;
    Connected = false;
    Winsock->close();
}

void frmBrowser::Winsock_Error()
{
    Winsock->close();
    // The flag ends whichever wait is running, which then gives up with NotRetrieved.
    socketFailed_ = true;
}

// The list is emptied before parsing, and a parse error then rises to the caller's catch.
void frmBrowser::CreateFile(const QString& sPrices)
{
    emptyPriceList(programState().DataFolder);
    finishParse(parseWatchListPage(sPrices));
}

void frmBrowser::eTradeCreateFile(const QString& sPrices)
{
    emptyPriceList(programState().DataFolder);
    finishParse(parsePortfolioPage(sPrices));
}

void frmBrowser::finishParse(const PageParse& parse)
{
    // Only the Prices end writes the list; the outside-hours and wrong-view ends report and leave
    // it as emptied by the caller.
    switch (parse.end) {
    case PageParse::End::OutsideHours:
        setStatus(outsideHoursText(parse.timeText));
        return;
    case PageParse::End::NotTraderView:
        platform::msgBox(QStringLiteral("Please select the 'Trader' view to retrieve prices."),
                         platform::MsgButtons::OK, QString(), platform::MsgIcon::Information);
        return;
    case PageParse::End::Prices:
        break;
    }
    writePriceList(programState().DataFolder, parse.lines);
    // The success status needs the distribution program to have started; otherwise
    // DistributePrices has already set the failure text.
    if (DistributePrices()) {
        setStatus(pricesUpdatedText(parse.timeText, parse.dateText));
    }
}

bool frmBrowser::DistributePrices()
{
    try {
        const QString folder = programState().DataFolder;
        writeDistributionToken(folder);
        // The hourglass covers the whole blocking run, during which nothing repaints.
        platform::setScreenMousePointer(platform::PointerHourglass);
        QString failure;
        // The program is looked for in the data folder, next to the price list it reads.
        const bool ran = RunAndWait(dataFile(folder, QStringLiteral("QbManager.Exe")), &failure);
        platform::setScreenMousePointer(platform::PointerDefault);
        if (!ran) {
            // The prices are in place for Lumo, but they were not handed on: no success.
            setStatus(failure);
        }
        return ran;
    } catch (const platform::RuntimeError& e) {
        setStatus(errorStatusText(e.number(), e.description()));
        return false;
    }
}

void frmBrowser::Command1_Click()
{
    // Reads comsec.txt to its end and feeds the text to the first broker's parse as if it were the
    // post reply; open or read errors go to the status line.
    try {
        platform::TextFile file = platform::TextFile::open(
            platform::joinPath(platform::curDir(), QStringLiteral("comsec.txt")),
            platform::TextFile::Input);
        QString text;
        while (!file.eof()) {
            text += file.lineInput();
        }
        file.close();
        CreateFile(text);
    } catch (const platform::RuntimeError& e) {
        setStatus(errorStatusText(e.number(), e.description()));
    }
}

} // namespace quotelet
