/*
 * Builds the HTML and sample data the local broker server returns. It has fixed home, login and
 * session pages, plus watch-list and portfolio pages assembled row by row from WatchListRow and
 * PortfolioRow values. Page templates carry %1 and %2 placeholders filled by QString::arg. The row
 * functions emit one table row per security, with cells in a fixed order that a reader locates by
 * position.
 */
#include "tools/brokerpages.h"

#include <QStringList>

namespace brokerfixtures {

// The volumes carry thousands separators. The last row is an index with no open price and no
// volume, so a reader of the page must cope with both empty cells and commas inside numbers.
QList<WatchListRow> sampleWatchList()
{
    return {
        {QStringLiteral("ACM"), false, QStringLiteral("4.560"), QStringLiteral("+0.050"),
         QStringLiteral("4.510"), QStringLiteral("4.600"), QStringLiteral("4.480"),
         QStringLiteral("1,234,567")},
        {QStringLiteral("BRX"), false, QStringLiteral("12.30"), QStringLiteral("-0.150"),
         QStringLiteral("12.45"), QStringLiteral("12.50"), QStringLiteral("12.20"),
         QStringLiteral("420,350")},
        {QStringLiteral("CWL"), false, QStringLiteral("0.850"), QStringLiteral("0.000"),
         QStringLiteral("0.850"), QStringLiteral("0.870"), QStringLiteral("0.840"),
         QStringLiteral("99")},
        {QStringLiteral("XSM"), true, QStringLiteral("4,512.3"), QStringLiteral("-12.7"), QString(),
         QStringLiteral("4,530.1"), QStringLiteral("4,498.6"), QString()},
    };
}

// Fields run in the order code, last, change, high, low, open, volume, details. The index XSM has
// no volume, and details holds the quoted x(...) arguments that portfolioRow puts in the trade
// link.
QList<PortfolioRow> samplePortfolio()
{
    return {
        {QStringLiteral("ACM"), QStringLiteral("4.560"), QStringLiteral("0.050"),
         QStringLiteral("4.600"), QStringLiteral("4.480"), QStringLiteral("4.510"),
         QStringLiteral("1,234,567"), QStringLiteral("x('ACM','ACME MINING LTD','EQ','ASX')")},
        {QStringLiteral("GLX"), QStringLiteral("3.750"), QStringLiteral("-0.020"),
         QStringLiteral("3.790"), QStringLiteral("3.700"), QStringLiteral("3.770"),
         QStringLiteral("3,100,000"), QStringLiteral("x('GLX','GALAXA TELECOM','EQ','ASX')")},
        {QStringLiteral("XSM"), QStringLiteral("5,200.4"), QStringLiteral("8.1"),
         QStringLiteral("5,210.0"), QStringLiteral("5,188.2"), QStringLiteral("5,192.3"), QString(),
         QStringLiteral("x('XSM','SAMPLE ALL ORDINARIES','INDX','ASX')")},
    };
}

// %1 appears in both the title and the heading, and arg fills every occurrence with the broker
// name.
QString homePage(const QString& brokerName)
{
    return QStringLiteral(
               "<html><head><title>%1</title></head><body>\r\n"
               "<h1>%1</h1>\r\n<p>Sample broker site for trying Quotelet. Any user name and "
               "password will do.</p>\r\n"
               "<form method=\"post\" action=\"/login\">\r\n"
               "<p>User <input type=\"text\" name=\"user\"></p>\r\n"
               "<p>Password <input type=\"password\" name=\"password\"></p>\r\n"
               "<p><input type=\"submit\" value=\"Log in\"></p>\r\n</form>\r\n</body></html>\r\n")
        .arg(brokerName);
}

QString loggedInPage(const QString& brokerName)
{
    return QStringLiteral("<html><head><title>%1</title></head><body>\r\n<h1>%1</h1>\r\n"
                          "<p>You are logged in. Press Update database to fetch the prices.</p>"
                          "\r\n</body></html>\r\n")
        .arg(brokerName);
}

// The view state goes into the hidden __VIEWSTATE field as it stands; BrokerServer::answer later
// expects the post to send it back percent-encoded.
QString watchListFormPage(const QString& viewState)
{
    return QStringLiteral(
               "<html><head><title>Watch List</title></head><body>\r\n"
               "<form name=\"aspnetForm\" method=\"post\" action=\"WatchList.aspx\" "
               "id=\"aspnetForm\">\r\n"
               "<div><input type=\"hidden\" name=\"__EVENTTARGET\" id=\"__EVENTTARGET\" "
               "value=\"\" />\r\n"
               "<input type=\"hidden\" name=\"__VIEWSTATE\" id=\"__VIEWSTATE\" value=\"%1\" />"
               "\r\n</div>\r\n<p>Your watch list is loading.</p>\r\n</form>\r\n</body></html>\r\n")
        .arg(viewState);
}

// The cells, in order, are: the code inside a div, Buy (blank for an index), Sell, last, change,
// %, open, high, low and volume. Fixed texts fill the columns the sample data has no value for.
QString watchListRow(const WatchListRow& row)
{
    const auto cell = [](const QString& value) {
        return QStringLiteral("<td align=\"right\">") + value + QStringLiteral("</td>");
    };
    return QStringLiteral("<tr class=\"CslGridView_Content\">"
                          "<td><div class=\"flag\"></div> <div>") +
           row.code + QStringLiteral("</div></td>") +
           cell(row.index ? QString() : QStringLiteral("Buy")) + cell(QStringLiteral("Sell")) +
           cell(row.last) + cell(row.change) + cell(QStringLiteral("%")) + cell(row.open) +
           cell(row.high) + cell(row.low) + cell(row.volume) + QStringLiteral("</tr>\r\n");
}

// The time and date go into spans whose ids a parser can find them by; one row per security
// follows, in list order.
QString watchListPricesPage(const QString& timeText, const QString& dateText,
                            const QList<WatchListRow>& rows)
{
    QString page = QStringLiteral("<html><head><title>Watch List</title></head><body>\r\n"
                                  "<table class=\"CslGridview_Header\"><tr>"
                                  "<td>Prices at <span id=\"ctl00_lblWatchListTime\">%1</span></td>"
                                  "<td>on <span id=\"ctl00_lblWatchListDate\">%2</span></td>"
                                  "</tr></table>\r\n<table class=\"CslGridView\">\r\n")
                       .arg(timeText, dateText);
    for (const WatchListRow& row : rows) {
        page += watchListRow(row);
    }
    page += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return page;
}

// The body returned for a watch-list post that fails the session or view-state check.
QString sessionEndedPage()
{
    return QStringLiteral("<html><body><p>Your CommSec session is no longer active. Please log "
                          "in again.</p></body></html>\r\n");
}

// The code comes first, in a bold link. Then come Holding, 1000, last, change, high, low, open,
// volume and Value, and finally a Trade link whose javascript: target is the details text.
QString portfolioRow(const PortfolioRow& row)
{
    const auto cell = [](const QString& value) {
        return QStringLiteral("<TD class=n>") + value + QStringLiteral("</TD>");
    };
    return QStringLiteral("<tr class=\"tblDataRow\"><td><a href=\"#\"><b>") + row.code +
           QStringLiteral("</b></a></td>") + cell(QStringLiteral("Holding")) +
           cell(QStringLiteral("1000")) + cell(row.last) + cell(row.change) + cell(row.high) +
           cell(row.low) + cell(row.open) + cell(row.volume) + cell(QStringLiteral("Value")) +
           QStringLiteral("<TD><a href=\"javascript:") + row.details +
           QStringLiteral("\">Trade</a></TD></tr>\r\n");
}

// The selected option carries the view name and the stamp is shown in bold after "Prices as at";
// rows follow in list order.
QString portfolioPage(const QString& view, const QString& stamp, const QList<PortfolioRow>& rows)
{
    QString page =
        QStringLiteral("<html><head><title>Portfolio</title></head><body>\r\n"
                       "<span>View Type:</span> <select name=\"view\">"
                       "<option value=\"1\">Standard</option>"
                       "<option selected=\"selected\" value=\"2\">%1</option></select>\r\n"
                       "<p>Prices as at <b>%2</b></p>\r\n<table>\r\n")
            .arg(view, stamp);
    for (const PortfolioRow& row : rows) {
        page += portfolioRow(row);
    }
    page += QStringLiteral("</table>\r\n</body></html>\r\n");
    return page;
}

// The body returned for a portfolio request without a valid session cookie.
QString notLoggedInPage()
{
    return QStringLiteral("<html><body><div id=\"Login1_pnlNotLoggedIn\">Please log in.</div>"
                          "</body></html>\r\n");
}

} // namespace brokerfixtures
