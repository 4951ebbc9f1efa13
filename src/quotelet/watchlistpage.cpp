/*
 * Turns a watch-list page's HTML into a PageParse. It checks for the session-ended notice, finds
 * the header table and reads the time and date from its spans. Inside trading hours it also reads
 * the rows between the first row marker and the end of the page. Positions come from findMarker,
 * 1-based and 0 when absent, and feed 0-based mid calls. GetValue and readRow pull values out by
 * marker pairs; snapshotDate and GetMMM shape the date.
 */
#include "quotelet/watchlistpage.h"

#include "quotelet/brokerpage.h"
#include "quotelet/updateerrors.h"

#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <array>
#include <cmath>

namespace quotelet {

namespace {

const QString kSessionEnded = QStringLiteral("Your CommSec session is no longer active");
const QString kHeaderTable = QStringLiteral("CslGridview_Header");
const QString kTableEnd = QStringLiteral("</table>");
const QString kSpan = QStringLiteral("<span");
const QString kTimeLabel = QStringLiteral("lblWatchListTime");
const QString kDateLabel = QStringLiteral("lblWatchListDate");
const QString kSpanEnd = QStringLiteral("</span>");
const QString kRow = QStringLiteral("CslGridView_Content");
const QString kPageEnd = QStringLiteral("</html>");
const QString kCell = QStringLiteral("<td");
const QString kCodeStart = QStringLiteral("</div> <div>");
const QString kCodeEnd = QStringLiteral("</div>");
const QString kValueStart = QStringLiteral("right");
const QString kCellEnd = QStringLiteral("</td>");

// "5/12/2007" becomes "5-Dec-07"; anything else raises 31007 or 31008 with the text as read.
QString snapshotDate(const QString& dateText)
{
    const QStringList parts = dateText.split(QLatin1Char('/'));
    if (dateText.isEmpty() || parts.size() != 3) {
        raiseUpdateError(UpdateError::DateParts, dateText);
    }
    // "5/12/2007" gives the parts "5", "12" and "2007": month 12 is "Dec" and the last two
    // characters of the year are "07", giving "5-Dec-07"; a one-digit year raises 31007.
    const double month = platform::detail::roundHalfEven(platform::Val(parts[1]));
    const QString name = month >= 1 && month <= 12 ? GetMMM(static_cast<int>(month)) : QString();
    const QString year = platform::Right(parts[2], 2);
    if (name.isEmpty() || year.size() != 2) {
        raiseUpdateError(UpdateError::DateValue, dateText);
    }
    return parts[0] + QLatin1Char('-') + name + QLatin1Char('-') + year;
}

struct Row
{
    QString code, type, last, open, high, low, volume;
    double change = 0;
};

Row readRow(const QString& rowText)
{
    const QStringList cells = cutAt(rowText, kCell);
    // Cells past the end read as empty, so a short row gives empty values rather than an
    // out-of-range access.
    const auto cell = [&cells](int i) { return i < cells.size() ? cells[i] : QString(); };
    const auto value = [&cell](int i) { return GetValue(cell(i), kValueStart, kCellEnd, 2); };
    Row row;
    row.code = GetValue(cell(1), kCodeStart, kCodeEnd, 0);
    // An empty value in cell 2 marks an index.
    row.type = value(2).isEmpty() ? QStringLiteral("I") : QStringLiteral("S");
    row.last = value(4);
    row.change = platform::Val(value(5));
    row.open = value(7);
    row.high = value(8);
    row.low = value(9);
    row.volume = value(10);
    return row;
}

QString orZero(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("0") : value;
}

} // namespace

QString GetValue(const QString& sSource, const QString& StartStr, const QString& EndStr,
                 int nOffSet)
{
    const int at = findMarker(1, sSource, StartStr);
    if (at == 0) {
        return {};
    }
    // p is the 1-based start of the value. In "x<b>12</b>" with "<b>", "</b>" and offset 0, at is
    // 2 and p is 5. The end marker is at 7, and mid(4, 2) gives "12".
    const int p = at + static_cast<int>(StartStr.size()) + nOffSet;
    if (p < 1) {
        return {};
    }
    const int e = findMarker(p, sSource, EndStr);
    // e equal to p means an empty value and e of 0 a missing end marker; both give empty text.
    if (e <= p) {
        return {};
    }
    return sSource.mid(p - 1, e - p).remove(QLatin1Char(','));
}

QString GetMMM(int nMonth)
{
    static const std::array<const char*, 12> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (nMonth < 1 || nMonth > 12) {
        return {};
    }
    return QString::fromLatin1(names[nMonth - 1]);
}

PageParse parseWatchListPage(const QString& sPrices)
{
    if (findMarker(1, sPrices, kSessionEnded) > 0) {
        raiseUpdateError(UpdateError::CommSecSession);
    }
    const int h = findMarker(1, sPrices, kHeaderTable);
    if (h == 0) {
        raiseUpdateError(UpdateError::NotRetrieved);
    }
    const int t = findMarker(h, sPrices, kTableEnd);
    if (t < h) {
        raiseUpdateError(UpdateError::NotRetrieved);
    }

    QString timeText;
    QString dateText;
    // mid(h - 1, t - h) is the text from the header marker up to "</table>". Cutting it at "<span"
    // gives each span its own piece, and a later piece with the same label overwrites an earlier
    // one.
    const QStringList pieces = cutAt(sPrices.mid(h - 1, t - h), kSpan);
    for (const QString& piece : pieces) {
        if (findMarker(1, piece, kTimeLabel) > 0) {
            timeText = GetValue(piece, kTimeLabel, kSpanEnd, 2);
        }
        if (findMarker(1, piece, kDateLabel) > 0) {
            dateText = GetValue(piece, kDateLabel, kSpanEnd, 2);
        }
    }

    PageParse parse;
    // The date is read before the hours check, so a bad date raises even outside trading hours.
    parse.dateText = snapshotDate(dateText);
    parse.timeText = timeText;
    if (!inTradingHours(platform::CDate(timeText))) {
        parse.end = PageParse::End::OutsideHours;
        return parse;
    }

    const int c = findMarker(t, sPrices, kRow) + 3;
    const int pageEnd = findMarker(c, sPrices, kPageEnd);
    const int e = pageEnd - 2;
    if (pageEnd == 0 || e < c) {
        raiseUpdateError(UpdateError::NotRetrieved);
    }

    parse.lines << QStringLiteral("ASX") << parse.dateText;
    const QStringList rows = cutAt(sPrices.mid(c - 1, e - c), kRow);
    for (const QString& rowText : rows) {
        const Row row = readRow(rowText);
        if (row.code.isEmpty() || row.last.isEmpty()) {
            continue;
        }
        QString open = row.open;
        // For an index the open is derived: a last of "5000" with a change of 12.5 gives 4987.5 as
        // text.
        if (row.type == QLatin1String("I")) {
            open = platform::CStr(platform::CDbl(row.last) - row.change);
        }
        // orZero writes "0" for a missing open, high or low; last cannot be empty here.
        parse.lines << securityLine(row.code, row.type, orZero(open), orZero(row.high),
                                    orZero(row.low), row.last, volumeInHundreds(row.volume));
    }
    return parse;
}

} // namespace quotelet
