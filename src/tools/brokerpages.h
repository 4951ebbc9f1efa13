// Pages of two invented brokers' web sites, laid out the way Quotelet's parsers read the real
// ones: the first broker's watch-list form and the price page its post returns, the second
// broker's portfolio page, and the login pages of both. Securities and prices are invented.
#pragma once

#include <QList>
#include <QString>

namespace brokerfixtures {

// One security of the first broker's watch list; an index has no second-cell text.
struct WatchListRow
{
    QString code;
    bool index = false;
    QString last, change, open, high, low, volume;
};

// One security of the second broker's portfolio; `details` is the text of the tenth cell,
// quoted arguments such as x('ACM','ACME MINING LTD','EQ','ASX').
struct PortfolioRow
{
    QString code;
    QString last, change, high, low, open, volume;
    QString details;
};

QList<WatchListRow> sampleWatchList();
QList<PortfolioRow> samplePortfolio();

// The home page with its login form (posted to /login), and the page after a login.
QString homePage(const QString& brokerName);
QString loggedInPage(const QString& brokerName);

// The first broker's watch-list page for a logged-in user: the form to post back, with its
// view state.
QString watchListFormPage(const QString& viewState);
// The page the post returns: the header table with the time and date texts, then the rows.
QString watchListPricesPage(const QString& timeText, const QString& dateText,
                            const QList<WatchListRow>& rows);
QString watchListRow(const WatchListRow& row);
// What the first broker returns for a post without a live session.
QString sessionEndedPage();

// The second broker's portfolio page in the view `view` ("Trader"), prices as at `stamp`.
QString portfolioPage(const QString& view, const QString& stamp, const QList<PortfolioRow>& rows);
QString portfolioRow(const PortfolioRow& row);
// What the second broker shows a visitor who is not logged in.
QString notLoggedInPage();

} // namespace brokerfixtures
