#include "tools/brokerserver.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace brokerfixtures {

namespace {

const QByteArray kCookieName = "ASP.NET_SessionId";

// The bytes come from the system generator. Sixteen of them hex-encode to a 32-character session
// id, and 31 base64-encode to 44 characters of view state.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& b : bytes) {
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    }
    return bytes;
}

// A key such as "POST /login"; the method is matched with its case as sent.
QByteArray routeKey(const QByteArray& method, const QString& path)
{
    return method + ' ' + path.toLatin1();
}

// A request line holding a full address yields just its path; any query is dropped, and an empty
// path counts as "/".
QString pathOf(const QByteArray& target)
{
    // The first broker's post names the whole address in its request line.
    const QUrl url(QString::fromLatin1(target));
    return url.path().isEmpty() ? QStringLiteral("/") : url.path();
}

} // namespace

const QString BrokerServer::watchListPath = QStringLiteral("/Private/WatchList/WatchList.aspx");
const QString BrokerServer::portfolioPath = QStringLiteral("/Portfolios/Portfolios/Default.aspx");

// Returns the value of the first header whose name matches, ignoring case, or an empty array when
// none does.
QByteArray BrokerServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

BrokerServer::BrokerServer(QObject* parent)
    : QObject(parent), session_(QString::fromLatin1(randomBytes(16).toHex())),
      // A view state with "+", "/" and "=" in it, as the real ones have.
      viewState_(QStringLiteral("/wEPDw") + QString::fromLatin1(randomBytes(31).toBase64()))
{
}

BrokerServer::~BrokerServer() = default;

bool BrokerServer::listen(quint16 port)
{
    server_ = new QTcpServer(this);
    // Takes every waiting connection, because one signal can stand for several.
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            accept(socket);
        }
    });
    return server_->listen(QHostAddress::LocalHost, port);
}

bool BrokerServer::listenTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port)
{
    auto* server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // With VerifyNone the server asks the client for no certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    // tls_ makes url build https addresses.
    server_ = server;
    tls_ = true;
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            accept(socket);
        }
    });
    return server_->listen(QHostAddress::LocalHost, port);
}

quint16 BrokerServer::port() const
{
    // Gives 0 until listen or listenTls has created a server.
    return server_ ? server_->serverPort() : 0;
}

QString BrokerServer::url(const QString& path) const
{
    return (tls_ ? QStringLiteral("https://") : QStringLiteral("http://")) +
           QStringLiteral("127.0.0.1:") + QString::number(port()) + path;
}

QByteArray BrokerServer::sessionCookie() const
{
    // The same id is sent at login and with each watch-list page; loggedIn looks for this
    // name=value pair in the Cookie header.
    return kCookieName + '=' + session_.toLatin1() + "; path=/; HttpOnly";
}

void BrokerServer::setResponse(const QByteArray& method, const QString& path,
                               const Response& response)
{
    // Setting the same method and path again replaces the earlier response; answer checks these
    // before any built-in page.
    overrides_.insert(routeKey(method, path), response);
}

std::optional<BrokerServer::Request> BrokerServer::lastRequest(const QByteArray& method) const
{
    // Scans from the newest, so the most recent request with that method is returned.
    for (qsizetype i = requests_.size() - 1; i >= 0; --i) {
        if (requests_[i].method == method) {
            return requests_[i];
        }
    }
    return std::nullopt;
}

void BrokerServer::accept(QTcpSocket* socket)
{
    // Each socket gets its own buffer. On disconnect the buffer is dropped and the socket is
    // deleted later, after its signals have finished.
    pending_.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { received(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        pending_.remove(socket);
        socket->deleteLater();
    });
    // Bytes already waiting at accept time are handled at once instead of waiting for the next
    // readyRead.
    if (socket->bytesAvailable() > 0) {
        received(socket);
    }
}

void BrokerServer::received(QTcpSocket* socket)
{
    // A socket that has already been answered has no buffer, so any later bytes on it are ignored.
    if (!pending_.contains(socket)) {
        return;
    }
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    // Waits until the blank line that ends the head has arrived.
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return;
    }
    Request request;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                length = value.toLongLong();
            }
        }
    }
    // For example, a head ending at offset 100 with Content-Length 20 needs 124 bytes before the
    // request is handled; fewer means waiting for more data.
    if (data.size() < headEnd + 4 + length) {
        return;
    }
    request.body = data.mid(headEnd + 4, length);
    request.raw = data.left(headEnd + 4 + length);
    // The buffer is dropped before answering, so each connection is answered only once.
    pending_.remove(socket);
    requests_.append(request);
    if (onRequest) {
        onRequest(QString::fromLatin1(request.method) + QLatin1Char(' ') + pathOf(request.target));
    }
    send(socket, answer(request));
}

BrokerServer::Response BrokerServer::page(const QString& html)
{
    Response response;
    response.body = html.toLatin1();
    return response;
}

bool BrokerServer::loggedIn(const Request& request) const
{
    // A request counts as logged in only when its Cookie header holds this server's session id; a
    // wrong or absent id fails.
    return request.header("Cookie").contains(kCookieName + '=' + session_.toLatin1());
}

BrokerServer::Response BrokerServer::answer(const Request& request) const
{
    const QString path = pathOf(request.target);
    const auto found = overrides_.constFind(routeKey(request.method, path));
    if (found != overrides_.constEnd()) {
        return *found;
    }
    if (request.method == "GET" && path == QLatin1String("/")) {
        return page(homePage(QStringLiteral("Sample Broker")));
    }
    if (request.method == "POST" && path == QLatin1String("/login")) {
        Response response = page(loggedInPage(QStringLiteral("Sample Broker")));
        response.headers.append(qMakePair(QByteArray("Set-Cookie"), sessionCookie()));
        return response;
    }
    if (request.method == "GET" && path == watchListPath) {
        if (!loggedIn(request)) {
            return page(homePage(QStringLiteral("Sample Broker")));
        }
        Response response = page(watchListFormPage(viewState_));
        response.headers.append(qMakePair(QByteArray("Pragma"), QByteArray("no-cache")));
        response.headers.append(qMakePair(QByteArray("Set-Cookie"), sessionCookie()));
        return response;
    }
    if (request.method == "POST" && path == watchListPath) {
        // The post must carry the view state percent-encoded with every reserved character
        // escaped, so "/" becomes %2F and "+" becomes %2B. It must also follow an "&", so a view
        // state sent as the first field does not match.
        const QByteArray viewState = QUrl::toPercentEncoding(viewState_, {}, {});
        const bool formOk = request.body.contains("&__VIEWSTATE=" + viewState);
        // Prices need both the session cookie and the right view state. Anything else gets the
        // session-ended page, still with status 200.
        Response response = page(loggedIn(request) && formOk
                                     ? watchListPricesPage(watchListTime, watchListDate, watchList)
                                     : sessionEndedPage());
        // Only this reply uses an HTTP/1.0 status line.
        response.statusLine = "HTTP/1.0 200 OK";
        return response;
    }
    if (request.method == "GET" && path == portfolioPath) {
        return page(loggedIn(request)
                        ? portfolioPage(QStringLiteral("Trader"), portfolioStamp, portfolio)
                        : notLoggedInPage());
    }
    // Any other method and path gets a 404 with a small HTML body.
    Response missing = page(QStringLiteral("<html><body>Not found</body></html>"));
    missing.statusLine = "HTTP/1.1 404 Not Found";
    return missing;
}

void BrokerServer::send(QTcpSocket* socket, const Response& response)
{
    switch (response.kind) {
    // CloseSilently drops the connection with no reply. Hang keeps the socket in held_ without
    // answering, so the client waits until it gives up.
    case Response::Kind::CloseSilently:
        socket->disconnectFromHost();
        return;
    case Response::Kind::Hang:
        held_.append(socket);
        return;
    case Response::Kind::Answer:
        break;
    }
    // Content-Length is the body's byte count, and the extra headers follow the fixed ones, so a
    // Set-Cookie from answer comes after Connection.
    QByteArray bytes = response.statusLine + "\r\n";
    bytes += "Content-Type: text/html; charset=windows-1252\r\n";
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    bytes += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) {
        bytes += name + ": " + value + "\r\n";
    }
    bytes += "\r\n" + response.body;
    socket->write(bytes);
    // The server closes the connection after every reply, as the Connection: close header
    // announces.
    socket->disconnectFromHost();
}

} // namespace brokerfixtures
