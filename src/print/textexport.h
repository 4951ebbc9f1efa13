// The two text exports of price data into the chtmisc folder: the closing prices of every
// security of the name file on one date (DATE.TXT), and every price record of one security.
// Both write whole files in one step, so a failed run leaves the file it would replace.
#pragma once

#include "data/records.h"

#include <QString>

#include <functional>
#include <optional>

namespace print {

// A price as the exports write it: at most 7 significant digits, no zero before the point of a
// value between -1 and 1, no trailing zeros, exponent form for very large or small values.
QString exportPrice(float value);

// One line of the closing-prices file, without its line end: code, date and close.
QString closingPriceLine(const QString& code, const data::PriceRecord& record, bool commaLayout);
// One line of the one-security file, without its line end: date ("d/m/yy"), open, high, low,
// close and volume.
QString stockDataLine(const data::PriceRecord& record, bool commaLayout);

// "dd/mm/yyyy" -> "ddMmmyy.TXT", the closing-prices file of that date ("20Nov96.TXT").
QString closingPricesFileName(const QString& dmy);

// A typed date (day/month/year, two- or four-digit year) as "dd/mm/yyyy"; no value for a text
// that is no date.
std::optional<QString> typedDateAsDmy(const QString& text);

// Moves a progress display: the record number and the record count (a count of 1 or less sets
// no range).
using ExportProgress = std::function<void(qint32 value, qint32 count)>;

struct ClosingPricesRequest
{
    QString dataFolder; // the name file and the price files
    QString miscFolder; // where the file goes
    bool useLatestDate = true;
    bool commaLayout = true;
    QString chosenDateYmd; // "yyyymmdd", a particular date only
};

struct ExportResult
{
    QString fileName; // without its folder
    QString path;     // the folder and the name
    qint32 lines = 0;
};

// The date of the latest prices: the last record of the first security of the name file whose
// price file holds a record with a date, as "dd/mm/yyyy"; no value when there is none.
std::optional<QString> latestPriceDate(const QString& dataFolder);

// Writes the closing-prices file of `chosenDateDmy` (the latest date found, or the particular
// date) and gives its name and path. File errors are raised as the platform's errors;
// `onPath` is told the path before anything is written.
ExportResult WriteClosingPricesFile(const ClosingPricesRequest& request,
                                    const QString& chosenDateDmy,
                                    const std::function<void(const QString& path)>& onPath,
                                    const ExportProgress& progress);

// The one-security file of `code`: "_ohlcv.txt" after the code, so that it never takes the
// place of the chart's notes for that security, which are code + ".txt" in the same folder.
QString stockDataFileName(const QString& code);

// Writes every record of `priceFile` into miscFolder + stockDataFileName(code).
ExportResult WriteStockDataFile(const QString& priceFile, const QString& miscFolder,
                                const QString& code, bool commaLayout,
                                const std::function<void(const QString& path)>& onPath,
                                const ExportProgress& progress);

} // namespace print
