// The cookie jar of the page fetch, kept in step with the embedded browser's cookie store, so
// that a fetch runs in the login session the user opened in the browser, and a cookie the
// fetch receives reaches the browser too. Cookies stay in memory only.
#pragma once

#include <QNetworkCookieJar>
#include <QPointer>

class QWebEngineCookieStore;

namespace quotelet {

class BrowserCookies : public QNetworkCookieJar
{
    Q_OBJECT
public:
    explicit BrowserCookies(QObject* parent = nullptr);

    // Follows `store` from now on: its cookies are loaded and every change is taken over.
    void follow(QWebEngineCookieStore* store);

    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) override;

private:
    QPointer<QWebEngineCookieStore> store_;
};

} // namespace quotelet
