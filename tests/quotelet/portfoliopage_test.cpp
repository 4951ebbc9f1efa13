// The second broker's portfolio page: the view check, the time stamp, the rows and their
// security types, and the markers whose absence stops the parse.
#include "quotelet/portfoliopage.h"

#include "tools/brokerpages.h"

#include "quotelet/quotelettest.h"

using namespace quotelet;
using brokerfixtures::PortfolioRow;
using testutil::errorOf;

namespace {

// Builds a portfolio page from the shared fixture. By default it uses the sample rows and the
// Trader view, so each test changes only the part it is about.
QString pageWith(const QString& stamp,
                 const QList<PortfolioRow>& rows = brokerfixtures::samplePortfolio(),
                 const QString& view = QStringLiteral("Trader"))
{
    return brokerfixtures::portfolioPage(view, stamp, rows);
}

// The stamp is read day first: 05/12/2007 is 5 December, which becomes the date line "05-Dec-07".
const QString kStamp = QStringLiteral("05/12/2007 14:35:12");

} // namespace

TEST(PortfolioPage, GetValueAndSecurityDetails)
{
    // The value is the text after the marker with its commas removed, so "1,234.5" becomes
    // "1234.5".
    EXPECT_EQ(eTradeGetValue(QStringLiteral("<td class=n>1,234.5"), QStringLiteral(">"), false),
              QStringLiteral("1234.5"));
    // With the flag set, the value is taken after the last marker: ">a>b" gives "b".
    EXPECT_EQ(eTradeGetValue(QStringLiteral(">a>b"), QStringLiteral(">"), true),
              QStringLiteral("b"));
    // A missing marker gives an empty string.
    EXPECT_EQ(eTradeGetValue(QStringLiteral("abc"), QStringLiteral(">"), false), QString());
    // The result is everything after the first separator, so "A-B-C" gives "B-C". A string without
    // the separator gives an empty string.
    EXPECT_EQ(eTradeGetSecDetails(QStringLiteral("A-B-C"), QStringLiteral("-")),
              QStringLiteral("B-C"));
    EXPECT_EQ(eTradeGetSecDetails(QStringLiteral("ABC"), QStringLiteral("-")), QString());
    // The match is case-sensitive: in "aXbxc" the "X" is passed over and the split happens at the
    // lower-case "x", giving "bxc".
    EXPECT_EQ(eTradeGetSecDetails(QStringLiteral("aXbxc"), QStringLiteral("x")),
              QStringLiteral("bxc"));
}

TEST(PortfolioPage, RowsBecomeSecurityLines)
{
    const PageParse p = parsePortfolioPage(pageWith(kStamp));
    ASSERT_EQ(p.end, PageParse::End::Prices);
    // After the exchange and date lines, each row is code, type (S or I), four prices with the
    // last price fourth, volume in hundreds and a closing 0. The sample volume 1,234,500 or so
    // becomes 12345.
    EXPECT_EQ(p.lines, (QStringList{
                           QStringLiteral("ASX"),
                           QStringLiteral("05-Dec-07"),
                           QStringLiteral("ACM,S,4.510,4.600,4.480,4.560,12345,0"),
                           QStringLiteral("GLX,S,3.770,3.790,3.700,3.750,31000,0"),
                           QStringLiteral("XSM,I,5192.3,5210.0,5188.2,5200.4,0,0"),
                       }));
    // The stamp 14:35:12 is shown as "2:35:00 PM". The seconds are zeroed and the time is given on
    // a 12-hour clock.
    EXPECT_EQ(pricesUpdatedText(p.timeText, p.dateText),
              QStringLiteral("Snapshot prices updated at 2:35:00 PM on 05-Dec-07"));
}

TEST(PortfolioPage, OnlyTheTraderViewIsRead)
{
    // The view name is compared without regard to case.
    for (const char* view : {"Trader", "trader", "TRADER"}) {
        EXPECT_EQ(parsePortfolioPage(pageWith(kStamp, {}, QString::fromLatin1(view))).end,
                  PageParse::End::Prices)
            << view;
    }
    // Any other view ends the parse with NotTraderView and yields no lines at all, not even the
    // header lines.
    const PageParse standard = parsePortfolioPage(pageWith(kStamp, {}, QStringLiteral("Standard")));
    EXPECT_EQ(standard.end, PageParse::End::NotTraderView);
    EXPECT_TRUE(standard.lines.isEmpty());
}

TEST(PortfolioPage, TimeStampAndTradingWindow)
{
    // inside says whether the stamp falls within 10:00 to 16:30, checked at minute resolution:
    // 16:30:59 is still in, 16:31:00 is out. Day-first slashed dates, written-out month names and
    // 12-hour times with AM/PM are all read. "1/3/2008" gives "01-Mar-08", with the day padded to
    // two digits.
    const struct
    {
        const char* stamp;
        bool inside;
        const char* date;
    } cases[] = {
        {"05/12/2007 16:30:59", true, "05-Dec-07"}, // seconds do not count
        {"05/12/2007 16:31:00", false, "05-Dec-07"}, {"05/12/2007 09:59:59", false, "05-Dec-07"},
        {"05/12/2007 10:00:00", true, "05-Dec-07"},  {"5 December 2007 11:20", true, "05-Dec-07"},
        {"1/3/2008 2:05 PM", true, "01-Mar-08"},
    };
    for (const auto& c : cases) {
        const PageParse p = parsePortfolioPage(pageWith(QString::fromLatin1(c.stamp)));
        EXPECT_EQ(p.end == PageParse::End::Prices, c.inside) << c.stamp;
        EXPECT_EQ(p.dateText, QString::fromLatin1(c.date)) << c.stamp;
    }
    // A late stamp still carries a time text, and it is shown with the seconds zeroed: 16:31:40
    // becomes "4:31:00 PM".
    const PageParse late = parsePortfolioPage(pageWith(QStringLiteral("05/12/2007 16:31:40")));
    EXPECT_EQ(outsideHoursText(late.timeText),
              QStringLiteral("Outside trading hours at 4:31:00 PM. Data not updated."));
    // A stamp that cannot be read as a date and time raises error 13.
    EXPECT_EQ(errorOf([] { parsePortfolioPage(pageWith(QStringLiteral("yesterday"))); }), 13);
}

TEST(PortfolioPage, EachRowTakesItsTypeFromItsOwnDetails)
{
    const struct
    {
        const char* details;
        const char* type; // nothing: the parse raises `error`
        int error;
    } cases[] = {
        {"x('A','B','INDX','ASX')", "I", 0},
        {"x('A','B','indx','ASX')", "I", 0},
        {"x('A','B','EQ','ASX')", "S", 0},
        {"x('A','B','EQ','NZX')", "S", 0}, // another exchange: still its own type
        {"x('A','B','INDX','NZX')", "I", 0},
        {"x('A','B','WNT','ASX')", "S", 0},
        {"x('A','B','EQ')", "S", 0}, // no exchange part at all
        {"x('A','B','INDX')", "I", 0},
        {"x('A')", nullptr, 31004},
    };
    for (const auto& c : cases) {
        // An index row before each case: a type must never carry over from it.
        QList<PortfolioRow> rows = {brokerfixtures::samplePortfolio().last(),
                                    brokerfixtures::samplePortfolio().first()};
        // The first row is the sample's index row. The case row is second, so its line is at index
        // 3, after the two header lines and the index line.
        rows[1].details = QString::fromLatin1(c.details);
        const QString page = pageWith(kStamp, rows);
        EXPECT_EQ(errorOf([&] { parsePortfolioPage(page); }), c.error) << c.details;
        if (c.type) {
            // Field 1 of the comma-separated line is the type.
            EXPECT_EQ(parsePortfolioPage(page).lines.value(3).section(QLatin1Char(','), 1, 1),
                      QString::fromLatin1(c.type))
                << c.details;
        }
    }
}

TEST(PortfolioPage, VolumesAndEmptyCodes)
{
    QList<PortfolioRow> rows = brokerfixtures::samplePortfolio();
    // 1,234,567 in hundreds is 12345.67, and the field keeps only 12345.
    rows[0].volume = QStringLiteral("1,234,567");
    // A code of spaces counts as no code, so that row is dropped and only four lines remain.
    rows[1].code = QStringLiteral("  ");
    // An empty volume is written as 0.
    rows[2].volume.clear();
    const PageParse p = parsePortfolioPage(pageWith(kStamp, rows));
    ASSERT_EQ(p.lines.size(), 4);
    EXPECT_EQ(p.lines[2].section(QLatin1Char(','), 6, 6), QStringLiteral("12345"));
    // The row without a code writes nothing; the next row is found after it.
    EXPECT_TRUE(p.lines[3].startsWith(QLatin1String("XSM,I,")));
    EXPECT_EQ(p.lines[3].section(QLatin1Char(','), 6, 6), QStringLiteral("0"));

    // A volume that is not a number raises error 13 instead of being written as 0.
    rows[0].volume = QStringLiteral("lots");
    EXPECT_EQ(errorOf([&] { parsePortfolioPage(pageWith(kStamp, rows)); }), 13);
}

TEST(PortfolioPage, NoRowsAfterTheTimeStampGivesTheHeaderLines)
{
    // A row marker before the time stamp must not be read as a row.
    QString page = pageWith(kStamp, {});
    // A row marker placed in the title, before the stamp, must give no line, because rows are
    // searched for only after the stamp.
    page.replace(QStringLiteral("<title>"), QStringLiteral("<title>tblDataRow <b>ZZZ</b>"));
    const PageParse p = parsePortfolioPage(page);
    EXPECT_EQ(p.lines, (QStringList{QStringLiteral("ASX"), QStringLiteral("05-Dec-07")}));
}

TEST(PortfolioPage, MissingMarkersStopTheParse)
{
    const QString good = pageWith(kStamp);
    QString noView = good;
    noView.replace(QStringLiteral("View Type:"), QStringLiteral("View:"));
    QString noAsAt = good;
    noAsAt.replace(QStringLiteral("as at"), QStringLiteral("from"));
    QString stampOpen = pageWith(kStamp, {});
    // The page is cut right after the stamp, so the markers that should follow it are missing and
    // the parse raises 31002.
    stampOpen = stampOpen.left(stampOpen.indexOf(kStamp) + kStamp.size());
    QString noBoldEnd = pageWith(kStamp, {brokerfixtures::samplePortfolio().first()});
    noBoldEnd.replace(QStringLiteral("ACM</b>"), QStringLiteral("ACM"));
    QString noCellEnd = pageWith(kStamp, {brokerfixtures::samplePortfolio().first()});
    noCellEnd.replace(QStringLiteral("Trade</a></TD>"), QStringLiteral("Trade</a>"));

    const struct
    {
        const QString* page;
        int error;
    } cases[] = {
        {&noView, 31001},    {&noAsAt, 31006},    {&stampOpen, 31002},
        {&noBoldEnd, 31003}, {&noCellEnd, 31005},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { parsePortfolioPage(*c.page); }), c.error);
    }
    // A page that is not logged in raises 31000 before any other check can report something else.
    EXPECT_EQ(errorOf([] { parsePortfolioPage(brokerfixtures::notLoggedInPage()); }), 31000);
}
