/*
 * Turns a portfolio page's HTML into a PageParse by walking forward through fixed markers with
 * findMarker, whose positions are 1-based and 0 when a marker is absent. It rejects the login
 * panel, checks the selected view option and reads the price time stamp after "as at". Only inside
 * trading hours does it add one line per security row. A marker it needs but cannot find raises a
 * numbered update error instead of returning.
 */
#include "quotelet/portfoliopage.h"

#include "quotelet/brokerpage.h"
#include "quotelet/updateerrors.h"

#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace quotelet {

namespace {

const QString kLoginPanel = QStringLiteral("Login1_pnlNotLoggedIn");
const QString kViewType = QStringLiteral("View Type:");
const QString kSelected = QStringLiteral("<option selected");
const QString kTagEnd = QStringLiteral(">");
const QString kOptionEnd = QStringLiteral("</option>");
const QString kAsAt = QStringLiteral("as at");
const QString kTagStart = QStringLiteral("<");
const QString kRow = QStringLiteral("tblDataRow");
const QString kBold = QStringLiteral("<b>");
const QString kBoldEnd = QStringLiteral("</b>");
const QString kCell = QStringLiteral("<TD");
const QString kCellEnd = QStringLiteral("</TD>");

// The text of `s` from position `from` up to, not including, position `to` (1-based).
QString between(const QString& s, int from, int to)
{
    // Mid is 1-based and takes a length, so between("abcdef", 2, 5) is "bcd"; equal positions give
    // an empty text.
    return platform::Mid(s, from, to - from);
}

// "S" or "I" from the security details of cell 10; fewer than six parts raises 31004.
QString rowType(const QString& details)
{
    // Splitting on the apostrophe leaves the quoted arguments at odd indexes:
    // "('x','y','EQ','ASX')" gives "(", "x", ",", "y", ",", "EQ", ..., so index 5 holds the third
    // argument, the security type.
    const QStringList parts = details.split(QLatin1Char('\''));
    if (parts.size() < 6) {
        raiseUpdateError(UpdateError::SecurityType);
    }
    const QString securityType = platform::Trim(parts[5]);
    return securityType.compare(QLatin1String("INDX"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("I")
               : QStringLiteral("S");
}

} // namespace

QString eTradeGetValue(const QString& sSource, const QString& sAttribute, bool bRevInstr)
{
    const qsizetype at = bRevInstr ? sSource.lastIndexOf(sAttribute, -1, Qt::CaseInsensitive)
                                   : sSource.indexOf(sAttribute, 0, Qt::CaseInsensitive);
    // An empty attribute would match at index 0, so it counts as absent.
    if (at < 0 || sAttribute.isEmpty()) {
        return {};
    }
    // at + 1 skips one character, which is the whole marker when it is ">"; "1,234" comes back as
    // "1234".
    return sSource.mid(at + 1).remove(QLatin1Char(','));
}

QString eTradeGetSecDetails(const QString& sSource, const QString& sDelimiter)
{
    const qsizetype at = sSource.indexOf(sDelimiter, 0, Qt::CaseInsensitive);
    if (at < 0 || sDelimiter.isEmpty()) {
        return {};
    }
    return sSource.mid(at + sDelimiter.size());
}

PageParse parsePortfolioPage(const QString& sPrices)
{
    if (findMarker(1, sPrices, kLoginPanel) > 0) {
        raiseUpdateError(UpdateError::NotLoggedIn);
    }
    const int v = findMarker(1, sPrices, kViewType);
    if (v == 0) {
        raiseUpdateError(UpdateError::ViewType);
    }

    PageParse parse;
    const int o = findMarker(v, sPrices, kSelected);
    const int g = findMarker(o, sPrices, kTagEnd);
    const int e = findMarker(g, sPrices, kOptionEnd);
    // between(g, e) starts at the option tag's closing ">", so the reverse search lands on that
    // ">" when the option text holds none, and ">Trader" gives "TRADER".
    const QString view = platform::UCase(eTradeGetValue(between(sPrices, g, e), kTagEnd, true));
    if (view != QLatin1String("TRADER")) {
        parse.end = PageParse::End::NotTraderView;
        return parse;
    }

    const int a = findMarker(e, sPrices, kAsAt);
    if (a == 0) {
        raiseUpdateError(UpdateError::NoData);
    }
    const int g2 = findMarker(a, sPrices, kTagEnd);
    const int l = findMarker(g2, sPrices, kTagStart);
    // l is 0 when no "<" follows, which also fails this test.
    if (l < g2) {
        raiseUpdateError(UpdateError::TimeStampStart);
    }
    const double stamp = platform::CDate(eTradeGetValue(between(sPrices, g2, l), kTagEnd, true));
    // Seconds do not count: 16:30:59 is still 16:30.
    const double time = (platform::Hour(stamp) * 3600 + platform::Minute(stamp) * 60) / 86400.0;
    // For 16:30 the day fraction is 0.6875, shown as "4:30:00 PM". Both texts are set before the
    // hours check, so an OutsideHours result still carries them.
    parse.timeText = platform::formatDate(time, QStringLiteral("h:mm:ss AM/PM"));
    parse.dateText = platform::formatDate(stamp, QStringLiteral("dd-mmm-yy"));
    if (!inTradingHours(time)) {
        parse.end = PageParse::End::OutsideHours;
        return parse;
    }

    // Every result with lines starts with the exchange and the date; a page without any row marker
    // ends with just these two.
    parse.lines << QStringLiteral("ASX") << parse.dateText;
    const int firstRow = findMarker(l, sPrices, kRow);
    if (firstRow == 0) {
        return parse;
    }
    int p = firstRow + 7;
    for (;;) {
        const int b = findMarker(p, sPrices, kBold) - 1;
        const int f = findMarker(b, sPrices, kBoldEnd) - 1;
        if (f < b) {
            raiseUpdateError(UpdateError::SecurityStart);
        }
        // b + 4 is the first character after "<b>" and f + 1 is where "</b>" starts: with "<b>" at
        // 100, b is 99 and the code runs from 103 up to the "</b>".
        const QString code = platform::Trim(between(sPrices, b + 4, f + 1));
        int at = f;
        // A row with an empty code gives no line, but the search for the next row marker still
        // continues from f.
        if (!code.isEmpty()) {
            QString last = QStringLiteral("0");
            QString high = last, low = last, open = last, volume = last, details;
            for (int cell = 1; cell <= 10; ++cell) {
                const int cv = findMarker(at, sPrices, kCell);
                const int cw = findMarker(cv, sPrices, kCellEnd);
                if (cw < cv) {
                    raiseUpdateError(UpdateError::SecurityPrices);
                }
                at = cw;
                // The first ">" in a cell closes its "<TD" tag, so the value is the cell's content
                // up to "</TD>", without commas.
                const QString value = eTradeGetValue(between(sPrices, cv, cw), kTagEnd, false);
                switch (cell) {
                case 3:
                    last = value;
                    break;
                case 5:
                    high = value;
                    break;
                case 6:
                    low = value;
                    break;
                case 7:
                    open = value;
                    break;
                case 8:
                    volume = value;
                    break;
                case 10:
                    details = value;
                    break;
                default:
                    break;
                }
            }
            parse.lines << securityLine(code, rowType(details), open, high, low, last,
                                        volumeInHundreds(volume));
        }
        const int u = findMarker(at, sPrices, kRow);
        if (u == 0) {
            break;
        }
        p = u + 7;
    }
    return parse;
}

} // namespace quotelet
