/*
 * Runs one GET at a time through its own QNetworkAccessManager. finished moves the reply's body
 * and headers, or the network's error text, into members. The getters read those members after
 * stillExecuting turns false.
 */
#include "quotelet/transfercontrol.h"

#include "platform/codepage.h"
#include "platform/errors.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace quotelet {

TransferControl::TransferControl(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this))
{
}

TransferControl::~TransferControl()
{
    cancel();
}

void TransferControl::setCookieJar(QNetworkCookieJar* jar)
{
    // QNetworkAccessManager::setCookieJar makes itself the jar's parent, so an existing owner is
    // saved first and put back afterwards.
    QObject* owner = jar->parent();
    manager_->setCookieJar(jar);
    if (owner != nullptr) {
        // The manager must not delete a jar that someone else owns.
        jar->setParent(owner);
    }
}

void TransferControl::openUrl(const QString& url)
{
    cancel();
    text_.clear();
    headers_.clear();
    failure_.clear();
    QNetworkRequest request{QUrl(url)};
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::finished, this, &TransferControl::finished);
}

void TransferControl::cancel()
{
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        // Disconnecting first keeps abort's finished signal from storing results, so a cancelled
        // fetch leaves the text, headers and failure as openUrl cleared them.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

bool TransferControl::stillExecuting() const
{
    return reply_ != nullptr;
}

QString TransferControl::getHeader(const QString& name) const
{
    QStringList values;
    for (const auto& [key, value] : headers_) {
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0) {
            // Qt hands several lines of one header over joined by line feeds.
            for (const QByteArray& line : value.split('\n')) {
                values << platform::fromCp1252(line);
            }
        }
    }
    return values.join(QStringLiteral(", "));
}

void TransferControl::raiseIfFailed() const
{
    if (!failure_.isEmpty()) {
        platform::raiseError(FetchFailed, failure_);
    }
}

void TransferControl::finished()
{
    // reply_ is cleared first, so stillExecuting is false by the time the caller next checks it.
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (reply == nullptr) {
        return;
    }
    // A status code means the server answered, even with 404 or 500; only a transfer without one
    // records a failure.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        text_ = platform::fromCp1252(reply->readAll());
        headers_ = reply->rawHeaderPairs();
    } else {
        failure_ = reply->errorString();
    }
    reply->deleteLater();
}

} // namespace quotelet
