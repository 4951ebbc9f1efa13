// What the two broker page parsers share: caseless marker search and cutting on the page text,
// the trading window, the volume in hundreds, and what a parse comes to.
//
// Broker pages are not parsed as documents: the parsers find fixed marker texts by position
// (1-based, 0 for not found, letter case ignored) and cut the text between them.
#pragma once

#include <QString>
#include <QStringList>

namespace quotelet {

// Position of `marker` in `text` at or after `start`, letter case ignored; 0 when it does not
// occur. A start below 1 (a search after a marker that was missing) raises 5.
int findMarker(int start, const QString& text, const QString& marker);

// The pieces of `text` between occurrences of `marker` (letter case ignored); a text without
// the marker is one piece, an empty text none.
QStringList cutAt(const QString& text, const QString& marker);

// True when a time of day (a date value's fraction, or a time alone) lies in the trading
// window, 10:00 to 16:30 with both ends included; the time is taken to the second.
bool inTradingHours(double time);

// The volume text as DistrPrices.Lst holds it: "0" for an empty text, else the number rounded
// to a whole number (halves to even), divided by 100 and truncated. A text that is not a
// number raises 13.
QString volumeInHundreds(const QString& volume);

// How a parse of a broker page ended, when it raised no error.
struct PageParse
{
    enum class End {
        Prices,        // `lines` is the new DistrPrices.Lst
        OutsideHours,  // the page's time lies outside the trading window: nothing is written
        NotTraderView, // the second broker's page shows another view than "Trader"
    };
    End end = End::Prices;
    QStringList lines; // "ASX", the date, then one line per security
    QString timeText;  // the time as the status line shows it
    QString dateText;  // the date as the status line shows it
};

// The status line after a parse.
QString outsideHoursText(const QString& timeText);
QString pricesUpdatedText(const QString& timeText, const QString& dateText);

// One security line: code,type,open,high,low,last,volume,0.
QString securityLine(const QString& code, const QString& type, const QString& open,
                     const QString& high, const QString& low, const QString& last,
                     const QString& volume);

} // namespace quotelet
