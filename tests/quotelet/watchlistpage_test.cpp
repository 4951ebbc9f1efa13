// The first broker's watch-list page: values between markers, the date and time checks, the
// rows as DistrPrices.Lst lines, and the pages that must fail instead of passing as empty.
#include "quotelet/watchlistpage.h"

#include "tools/brokerpages.h"

#include "quotelet/quotelettest.h"

using namespace quotelet;
using brokerfixtures::watchListPricesPage;
using brokerfixtures::WatchListRow;
using testutil::errorOf;

namespace {

// A short name for the watch-list parse, used by most tests below.
PageParse parse(const QString& page)
{
    return parseWatchListPage(page);
}

// Builds a watch-list page with the given time and date. By default it uses the sample rows.
QString pageAt(const QString& time, const QString& date,
               const QList<WatchListRow>& rows = brokerfixtures::sampleWatchList())
{
    return watchListPricesPage(time, date, rows);
}

// Returns the description of the platform::RuntimeError a parse throws, or an empty string when
// the parse succeeds. Other exception types are not caught here.
QString descriptionOf(const QString& page)
{
    try {
        parseWatchListPage(page);
    } catch (const platform::RuntimeError& e) {
        return e.description();
    }
    return {};
}

} // namespace

TEST(WatchListPage, GetValueTakesTheTextBetweenMarkers)
{
    // The value starts right after the start marker, skips the number of characters given by the
    // last argument, and runs to the end marker. With a skip of 0, "abcXYdef</span>" gives "def".
    EXPECT_EQ(GetValue(QStringLiteral("abcXYdef</span>"), QStringLiteral("XY"),
                       QStringLiteral("</span>"), 0),
              QStringLiteral("def"));
    // Commas go, letter case of the markers does not matter.
    EXPECT_EQ(GetValue(QStringLiteral("<td align=\"RIGHT\">1,234.5</TD>"), QStringLiteral("right"),
                       QStringLiteral("</td>"), 2),
              QStringLiteral("1234.5"));
    // A missing start marker gives nothing, never the page's own markup.
    EXPECT_EQ(GetValue(QStringLiteral("abcdefgh</span>"), QStringLiteral("QQQ"),
                       QStringLiteral("</span>"), 2),
              QString());
    // An end marker that does not follow gives nothing; so does an empty value.
    EXPECT_EQ(GetValue(QStringLiteral("XYdef"), QStringLiteral("XY"), QStringLiteral("</span>"), 0),
              QString());
    // Nothing between the markers gives an empty string.
    EXPECT_EQ(
        GetValue(QStringLiteral("XY</span>"), QStringLiteral("XY"), QStringLiteral("</span>"), 0),
        QString());
}

// Months 1 to 12 give their three-letter names. Values outside that range give an empty string
// instead of failing.
TEST(WatchListPage, GetMMMNamesTheMonths)
{
    EXPECT_EQ(GetMMM(1), QStringLiteral("Jan"));
    EXPECT_EQ(GetMMM(12), QStringLiteral("Dec"));
    EXPECT_EQ(GetMMM(0), QString());
    EXPECT_EQ(GetMMM(13), QString());
}

TEST(WatchListPage, RowsBecomeSecurityLines)
{
    const PageParse p = parse(pageAt(QStringLiteral("2:15:00 PM"), QStringLiteral("5/12/2007")));
    ASSERT_EQ(p.end, PageParse::End::Prices);
    // The date line keeps the day as written: "5/12/2007" gives "5-Dec-07", with a month name and
    // a two-digit year. The volume field is in hundreds, like the portfolio page.
    EXPECT_EQ(p.lines, (QStringList{
                           QStringLiteral("ASX"),
                           QStringLiteral("5-Dec-07"),
                           QStringLiteral("ACM,S,4.510,4.600,4.480,4.560,12345,0"),
                           QStringLiteral("BRX,S,12.45,12.50,12.20,12.30,4203,0"),
                           QStringLiteral("CWL,S,0.850,0.870,0.840,0.850,0,0"),
                           // An index opens at last minus change; it has no volume.
                           QStringLiteral("XSM,I,4525,4530.1,4498.6,4512.3,0,0"),
                       }));
    // Unlike the portfolio page, the time text stays exactly as the page shows it, seconds
    // included.
    EXPECT_EQ(p.timeText, QStringLiteral("2:15:00 PM"));
    EXPECT_EQ(p.dateText, QStringLiteral("5-Dec-07"));
    EXPECT_EQ(pricesUpdatedText(p.timeText, p.dateText),
              QStringLiteral("Snapshot prices updated at 2:15:00 PM on 5-Dec-07"));
}

TEST(WatchListPage, TradingWindowIncludesBothEnds)
{
    // The window runs from 10:00:00 AM to 4:30:00 PM. Both ends are inside, and the check here
    // counts seconds, so 4:30:01 PM is already out. "16:30" in 24-hour form is read too, and
    // 12:00:00 PM is noon.
    const struct
    {
        const char* time;
        bool inside;
    } cases[] = {
        {"10:00:00 AM", true}, {"4:30:00 PM", true}, {"9:59:59 AM", false},
        {"4:30:01 PM", false}, {"16:30", true},      {"12:00:00 PM", true},
    };
    for (const auto& c : cases) {
        const PageParse p = parse(pageAt(QString::fromLatin1(c.time), QStringLiteral("5/12/2007")));
        EXPECT_EQ(p.end == PageParse::End::Prices, c.inside) << c.time;
        // Outside the window no lines are produced at all. The message repeats the time exactly as
        // the page gave it.
        if (!c.inside) {
            EXPECT_TRUE(p.lines.isEmpty()) << c.time;
            EXPECT_EQ(outsideHoursText(p.timeText), QStringLiteral("Outside trading hours at ") +
                                                        QString::fromLatin1(c.time) +
                                                        QStringLiteral(". Data not updated."));
        }
    }
    // A time that cannot be read raises error 13.
    EXPECT_EQ(errorOf([] { parse(pageAt(QStringLiteral("soon"), QStringLiteral("5/12/2007"))); }),
              13);
}

TEST(WatchListPage, DatesReadDayMonthYear)
{
    // line is the expected date line. The date must be day/month/year with slashes and a year of
    // two or four digits. A month of 13 or a one-digit year raises 31007. A wrong separator, a
    // fourth part or an empty date raises 31008.
    const struct
    {
        const char* date;
        const char* line; // the date line, or nothing when the date is refused
        int error;
    } cases[] = {
        {"5/12/2007", "5-Dec-07", 0},  {"05/12/07", "05-Dec-07", 0},
        {"5/13/2007", nullptr, 31007}, {"5/12/7", nullptr, 31007},
        {"5-12-2007", nullptr, 31008}, {"5/12/2007/1", nullptr, 31008},
        {"", nullptr, 31008},
    };
    for (const auto& c : cases) {
        // 11:00:00 AM is inside the trading window, so only the date decides the outcome.
        const QString page = pageAt(QStringLiteral("11:00:00 AM"), QString::fromLatin1(c.date));
        EXPECT_EQ(errorOf([&] { parse(page); }), c.error) << c.date;
        if (c.line) {
            EXPECT_EQ(parse(page).lines.value(1), QString::fromLatin1(c.line));
        } else {
            // Both errors share one description, with the date appended straight after "value" and
            // no space between.
            EXPECT_EQ(descriptionOf(page),
                      QStringLiteral("Cannot verify date for Snapshot. Returned value") +
                          QString::fromLatin1(c.date));
        }
    }
}

TEST(WatchListPage, ValuesStartEmptyInEveryRow)
{
    // A row that ends after the last price (3.75) and change (0.02) cells, with no further price
    // or volume cells.
    const QString shortRow =
        QStringLiteral("<tr class=\"CslGridView_Content\"><td><div></div> <div>GLX</div></td>"
                       "<td align=\"right\">Buy</td><td align=\"right\">Sell</td>"
                       "<td align=\"right\">3.75</td><td align=\"right\">0.02</td></tr>\r\n");
    QString page = pageAt(QStringLiteral("11:00:00 AM"), QStringLiteral("5/12/2007"),
                          {brokerfixtures::sampleWatchList().first()});
    // The short row goes in just before the table end, so its line comes after the first sample
    // row's line, at index 3.
    page.insert(page.indexOf(QStringLiteral("</table>\r\n</body>")), shortRow);
    const PageParse p = parse(page);
    // The short row takes nothing from the row above it.
    EXPECT_EQ(p.lines.value(3), QStringLiteral("GLX,S,0,0,0,3.75,0,0"));
}

TEST(WatchListPage, RowsWithoutCodeOrLastPriceAreSkipped)
{
    QList<WatchListRow> rows = brokerfixtures::sampleWatchList();
    // A row with an empty code and a row with an empty last price are both dropped. Two of the
    // four sample rows remain, after the two header lines.
    rows[0].code.clear();
    rows[1].last.clear();
    const PageParse p =
        parse(pageAt(QStringLiteral("11:00:00 AM"), QStringLiteral("5/12/2007"), rows));
    ASSERT_EQ(p.lines.size(), 4);
    EXPECT_TRUE(p.lines[2].startsWith(QLatin1String("CWL,")));
    EXPECT_TRUE(p.lines[3].startsWith(QLatin1String("XSM,")));
}

TEST(WatchListPage, VolumesInHundreds)
{
    const struct
    {
        const char* volume;
        const char* field;
    } cases[] = {{"1,234,567", "12345"}, {"99", "0"}, {"", "0"}, {"150", "1"}, {"250.5", "2"}};
    for (const auto& c : cases) {
        QList<WatchListRow> rows = {brokerfixtures::sampleWatchList().first()};
        rows[0].volume = QString::fromLatin1(c.volume);
        const PageParse p =
            parse(pageAt(QStringLiteral("11:00:00 AM"), QStringLiteral("5/12/2007"), rows));
        EXPECT_EQ(p.lines.value(2).section(QLatin1Char(','), 6, 6), QString::fromLatin1(c.field))
            << c.volume;
    }
    QList<WatchListRow> rows = {brokerfixtures::sampleWatchList().first()};
    // A volume that is not a number raises 13 instead of passing as 0.
    rows[0].volume = QStringLiteral("n/a");
    EXPECT_EQ(errorOf([&] {
                  parse(pageAt(QStringLiteral("11:00:00 AM"), QStringLiteral("5/12/2007"), rows));
              }),
              13);
}

TEST(WatchListPage, PagesWithoutThePriceTableFail)
{
    const QString good = pageAt(QStringLiteral("11:00:00 AM"), QStringLiteral("5/12/2007"));
    QString unclosed = good;
    // Without "</table>" the price table never closes, so the page fails instead of yielding
    // whatever rows came before.
    unclosed.replace(QStringLiteral("</table>"), QStringLiteral("</tbody>"));
    QString endless = good;
    // A page without "</html>" counts as cut short and fails the same way.
    endless.replace(QStringLiteral("</html>"), QStringLiteral("</htm>"));
    const QString cases[] = {
        QStringLiteral("<html><body><form><input name=\"user\"></form></body></html>"),
        unclosed,
        endless,
    };
    // A login form, an unclosed table and a page cut short all raise 31009, so none of them passes
    // as an empty price list.
    for (const QString& page : cases) {
        EXPECT_EQ(errorOf([&] { parse(page); }), 31009) << page.left(60).toStdString();
    }
    EXPECT_EQ(descriptionOf(cases[0]),
              QStringLiteral("Data not retrieved successfully - please try again."));
}

TEST(WatchListPage, EndedSessionAsksForALogin)
{
    EXPECT_EQ(errorOf([] { parse(brokerfixtures::sessionEndedPage()); }), 31000);
    // The ended session is recognised without regard to case: the upper-cased page still gives the
    // login description.
    EXPECT_EQ(descriptionOf(brokerfixtures::sessionEndedPage().toUpper()),
              QStringLiteral("Your CommSec session is not active. Please Login."));
}

TEST(WatchListPage, PageWithoutRowsGivesTheTwoHeaderLines)
{
    // A table with no rows is not an error. The result is just the exchange and date lines.
    const PageParse p =
        parse(pageAt(QStringLiteral("11:00:00 AM"), QStringLiteral("5/12/2007"), {}));
    EXPECT_EQ(p.lines, (QStringList{QStringLiteral("ASX"), QStringLiteral("5-Dec-07")}));
}

TEST(WatchListPage, IndexWhoseLastIsNoNumberIsATypeMismatch)
{
    // An index row whose last price is not a number raises 13. Unlike an empty last price, it is
    // not skipped.
    QList<WatchListRow> rows = {brokerfixtures::sampleWatchList().last()};
    rows[0].last = QStringLiteral("closed");
    EXPECT_EQ(errorOf([&] {
                  parse(pageAt(QStringLiteral("11:00:00 AM"), QStringLiteral("5/12/2007"), rows));
              }),
              13);
}
