/*
 * Keeps the page fetch's cookie jar a copy of the browser's store: follow() empties the jar, takes
 * over the store's additions and removals and asks for all its cookies, and every cookie the fetch
 * receives is also passed to the store.
 */
#include "quotelet/browser/browsercookies.h"

#include <QNetworkCookie>
#include <QWebEngineCookieStore>

namespace quotelet {

BrowserCookies::BrowserCookies(QObject* parent) : QNetworkCookieJar(parent) {}

void BrowserCookies::follow(QWebEngineCookieStore* store)
{
    if (store_) {
        // Cuts the old store's signals off from this jar before another is followed.
        store_->disconnect(this);
    }
    store_ = store;
    setAllCookies({});
    if (!store) {
        return;
    }
    connect(store, &QWebEngineCookieStore::cookieAdded, this,
            [this](const QNetworkCookie& cookie) { insertCookie(cookie); });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this,
            [this](const QNetworkCookie& cookie) { deleteCookie(cookie); });
    store->loadAllCookies();
}

bool BrowserCookies::setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url)
{
    const bool added = QNetworkCookieJar::setCookiesFromUrl(cookieList, url);
    if (store_) {
        for (const QNetworkCookie& cookie : cookieList) {
            store_->setCookie(cookie, url);
        }
    }
    return added;
}

} // namespace quotelet
