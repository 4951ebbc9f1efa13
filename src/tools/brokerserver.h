// A local web server on 127.0.0.1 that plays both brokers' sites from the fixture pages, for
// Quotelet's tests and for trying Quotelet by hand. It keeps one login session (a random
// cookie set by the login form), serves the watch-list form and the portfolio page to that
// session, answers the watch-list form post with the price page, and records every request
// it receives, byte for byte. Over TLS when given a certificate.
#pragma once

#include "tools/brokerpages.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <optional>

class QTcpServer;
class QTcpSocket;

namespace brokerfixtures {

class BrokerServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray raw; // everything received: request line, header lines, body
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The first value of a header (name compared without case); empty when missing.
        QByteArray header(const QByteArray& name) const;
    };

    struct Response
    {
        enum class Kind {
            Answer,        // status, headers and body, then the connection is closed
            CloseSilently, // the connection is closed without a byte
            Hang,          // nothing is ever sent and the connection stays open
        };
        Kind kind = Kind::Answer;
        QByteArray statusLine = "HTTP/1.1 200 OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };

    explicit BrokerServer(QObject* parent = nullptr);
    ~BrokerServer() override;

    // Listens on 127.0.0.1 at `port` (0: a free port); with a certificate and key, over TLS.
    bool listen(quint16 port = 0);
    bool listenTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:port" + path, or https when listening over TLS.
    QString url(const QString& path) const;

    // The login session's cookie value, and the Set-Cookie line that starts it.
    QString session() const { return session_; }
    QByteArray sessionCookie() const;
    // The view state of the watch-list form; the post must send it back.
    QString viewState() const { return viewState_; }

    // What the pages show.
    QString watchListTime = QStringLiteral("2:15:00 PM");
    QString watchListDate = QStringLiteral("5/12/2007");
    QList<WatchListRow> watchList = sampleWatchList();
    QString portfolioStamp = QStringLiteral("05/12/2007 14:35:12");
    QList<PortfolioRow> portfolio = samplePortfolio();

    // Replaces the answer to `method` on `path` (the target without its query).
    void setResponse(const QByteArray& method, const QString& path, const Response& response);
    // Every request received so far, oldest first.
    const QList<Request>& requests() const { return requests_; }
    std::optional<Request> lastRequest(const QByteArray& method) const;
    // Called with a short line for each request (method and path, never its cookies).
    std::function<void(const QString&)> onRequest;

    static const QString watchListPath;
    static const QString portfolioPath;

private:
    void accept(QTcpSocket* socket);
    void received(QTcpSocket* socket);
    Response answer(const Request& request) const;
    bool loggedIn(const Request& request) const;
    static Response page(const QString& html);
    void send(QTcpSocket* socket, const Response& response);

    QTcpServer* server_ = nullptr;
    bool tls_ = false;
    QString session_;
    QString viewState_;
    QHash<QByteArray, Response> overrides_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<Request> requests_;
    QList<QPointer<QTcpSocket>> held_;
};

} // namespace brokerfixtures
