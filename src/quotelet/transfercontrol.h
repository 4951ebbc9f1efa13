// The page fetch: an HTTP client that fetches one address at a time as text, in the login
// session of the embedded browser (the cookie jar it is given is fed from the browser's
// cookies), and keeps the response's headers for the form post.
//
// Fetching does not block: openUrl starts the transfer and the caller lets events run until
// stillExecuting() turns false, with a time-out of its own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkCookieJar;
class QNetworkReply;

namespace quotelet {

class TransferControl : public QObject
{
    Q_OBJECT
public:
    // The error number of a fetch that got no answer from the server (no connection, a
    // failed TLS check, a name that does not resolve); its description is the network's.
    static constexpr int FetchFailed = 35750;
    // The error number of a fetch that did not end within its time-out.
    static constexpr int TimedOut = 35761;

    explicit TransferControl(QObject* parent = nullptr);
    ~TransferControl() override;

    // The cookies the fetch sends and stores. The jar is shared with the browser; a jar
    // without a parent becomes this control's.
    void setCookieJar(QNetworkCookieJar* jar);

    // Starts fetching `url` with GET; a transfer still running is cancelled first.
    void openUrl(const QString& url);
    // Stops a running transfer; its results are dropped.
    void cancel();
    bool stillExecuting() const;

    // After a fetch: the body as Windows-1252 text, whatever the HTTP status (an error page is
    // still a page for the parsers to judge).
    QString responseText() const { return text_; }
    // The value of a header of the last response; several lines of one header come joined by
    // ", ". Empty when it was not sent.
    QString getHeader(const QString& name) const;
    // Raises FetchFailed with the network's description when the last fetch got no response.
    void raiseIfFailed() const;

private:
    void finished();

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QString text_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    QString failure_;
};

} // namespace quotelet
