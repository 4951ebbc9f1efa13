/*
 * Builds the text of both price exports line by line and writes each file whole.
 * WriteClosingPricesFile walks the name file in order, opens each security's price file read-only
 * and takes one record from it: either the last record, or the last one dated on or before the
 * chosen day. WriteStockDataFile reads one price file completely and turns every record into a
 * line. Both first build the file name, tell the caller the path and report progress per record
 * through an optional callback. They encode each line to code page 1252 with a CR LF end, and only
 * then write the collected bytes in one atomic step.
 */
#include "print/textexport.h"

#include "frame/helpers.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/values.h"

#include <QRegularExpression>
#include <QStringList>

namespace print {

using data::NameRecord;
using data::PriceFile;
using data::PriceRecord;
using platform::RecordFile;

namespace {

// Indexed by month number minus one; closingPricesFileName checks the month is 1 to 12 before
// indexing.
const char* const monthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Stored codes and dates can carry padding blanks (codes are held six wide), and these must not
// reach the exported fields; "AAA   " becomes "AAA".
QString withoutBlanks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

// The leading digits of a text as a number, 0 when there are none (a blank date).
qint64 leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    // At most 18 digits are read, so the value fits in a qint64. Stored dates are eight digits, so
    // "19961120" gives 19961120, and dates compare as numbers in calendar order.
    while (digits < trimmed.size() && trimmed[digits].isDigit() && digits < 18) {
        ++digits;
    }
    return digits == 0 ? 0 : trimmed.left(digits).toLongLong();
}

// "yyyymmdd" -> "d/m/yy"; a stored date that is not eight digits is written as it stands.
QString shortDate(const QString& tradeDate)
{
    const QString date = tradeDate.trimmed();
    bool ok = date.size() == 8;
    for (const QChar c : date) {
        ok = ok && c.isDigit();
    }
    if (!ok) {
        return date;
    }
    // For "19961120", the day "20" and month "11" lose any leading zero through toInt and the year
    // keeps its last two digits, giving "20/11/96"; "19960305" gives "5/3/96".
    return QString::number(date.mid(6, 2).toInt()) + QLatin1Char('/') +
           QString::number(date.mid(4, 2).toInt()) + QLatin1Char('/') + date.mid(2, 2);
}

void report(const ExportProgress& progress, qint32 value, qint32 count)
{
    // The progress callback is optional; an empty std::function is skipped.
    if (progress) {
        progress(value, count);
    }
}

} // namespace

QString exportPrice(float value)
{
    return platform::NumText(value);
}

QString closingPriceLine(const QString& code, const PriceRecord& record, bool commaLayout)
{
    // In the comma layout, code "AAA   ", date "19961120" and close 1.25 give "AAA,19961120,1.25";
    // the date stays in yyyymmdd form here, unlike in stockDataLine.
    const QChar separator = commaLayout ? QLatin1Char(',') : QLatin1Char('\t');
    return withoutBlanks(code) + separator + withoutBlanks(record.TradeDate) + separator +
           exportPrice(record.Close);
}

QString stockDataLine(const PriceRecord& record, bool commaLayout)
{
    const QChar separator = commaLayout ? QLatin1Char(',') : QLatin1Char('\t');
    // The volume is written as a whole number through QString::number, not through exportPrice
    // like the four prices.
    return QStringList{shortDate(record.TradeDate), exportPrice(record.Open),
                       exportPrice(record.High), exportPrice(record.Low),
                       exportPrice(record.Close), QString::number(record.Volume)}
        .join(separator);
}

QString closingPricesFileName(const QString& dmy)
{
    // The month sits at positions 3 and 4 of "dd/mm/yyyy" and the year's last two digits at 8 and
    // 9. "20/11/1996" gives "20" + "Nov" + "96" + ".TXT"; a month outside 1 to 12 leaves the month
    // part empty.
    const int month = dmy.mid(3, 2).toInt();
    const QString name = month >= 1 && month <= 12
                             ? QString::fromLatin1(monthAbbreviations[month - 1])
                             : QString();
    return dmy.left(2) + name + dmy.mid(8, 2) + QStringLiteral(".TXT");
}

std::optional<QString> typedDateAsDmy(const QString& text)
{
    // Day first, with "/" (or "-") between the parts, as the date box is filled.
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[/-]")));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 4) {
            return std::nullopt;
        }
        for (const QChar c : part) {
            if (!c.isDigit()) {
                return std::nullopt;
            }
        }
    }
    // Day and month take one or two digits and the year two or four, so "5-3-97" and "05/03/1997"
    // pass, while "123/4/97" is refused before ParseDate sees it.
    if (parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4)) {
        return std::nullopt;
    }
    // The parts are rejoined with "/", so a date typed with "-" reaches ParseDate in the same
    // form; a text ParseDate cannot read gives no value.
    const std::optional<double> date = platform::ParseDate(parts.join(QLatin1Char('/')));
    if (!date) {
        return std::nullopt;
    }
    return platform::formatDate(*date, QStringLiteral("dd/mm/yyyy"));
}

std::optional<QString> latestPriceDate(const QString& dataFolder)
{
    const std::vector<NameRecord> names =
        data::readAllRecords<NameRecord>(dataFolder + data::NamesFileName);
    // The first security whose price file exists and whose last record has a date decides the
    // answer; the securities after it are not opened.
    for (const NameRecord& name : names) {
        const std::optional<QString> path = data::priceFileName(dataFolder, name.Code);
        if (!path || !platform::fileExists(*path)) {
            continue;
        }
        PriceFile prices = PriceFile::open(*path, RecordFile::ReadOnly);
        const qint32 count = prices.count();
        if (count == 0) {
            continue;
        }
        // Record numbers are 1-based, so get(count) is the last record.
        const QString date = prices.get(count).TradeDate.trimmed();
        if (!date.isEmpty()) {
            return frame::YmdToSlashDate(date);
        }
    }
    return std::nullopt;
}

ExportResult WriteClosingPricesFile(const ClosingPricesRequest& request,
                                    const QString& chosenDateDmy,
                                    const std::function<void(const QString& path)>& onPath,
                                    const ExportProgress& progress)
{
    ExportResult result;
    // The name is fixed and onPath is called before the name file is read, so the window can show
    // the target path while the export runs.
    result.fileName = closingPricesFileName(chosenDateDmy);
    result.path = request.miscFolder + result.fileName;
    if (onPath) {
        onPath(result.path);
    }
    // The chosen date as a number, e.g. "19961120" gives 19961120, compared with each record's
    // date in the particular-date search below.
    const qint64 chosen = leadingNumber(request.chosenDateYmd);
    const std::vector<NameRecord> names =
        data::readAllRecords<NameRecord>(request.dataFolder + data::NamesFileName);
    const qint32 count = qint32(names.size());

    QByteArray text;
    // n runs from 1, so the progress callback gets 1-based positions that end at the count.
    for (qint32 n = 1; n <= count; ++n) {
        report(progress, n, count);
        const NameRecord& name = names[std::size_t(n - 1)];
        const std::optional<QString> path = data::priceFileName(request.dataFolder, name.Code);
        if (!path || !platform::fileExists(*path)) {
            continue;
        }
        PriceFile prices = PriceFile::open(*path, RecordFile::ReadOnly);
        std::optional<PriceRecord> taken;
        if (request.useLatestDate) {
            if (prices.count() > 0) {
                taken = prices.get(prices.count());
            }
        } else {
            // From the end: the chosen day, or the last day before it.
            for (qint32 r = prices.count(); r >= 1; --r) {
                // A record with a blank date reads as 0 and is taken if the search reaches it; a
                // security with no record on or before the chosen day gets no line.
                PriceRecord record = prices.get(r);
                if (leadingNumber(record.TradeDate) <= chosen) {
                    taken = std::move(record);
                    break;
                }
            }
        }
        // Securities skipped for a missing price file or no matching record add nothing, so the
        // line count can be below the name count.
        if (taken) {
            text += platform::toCp1252(closingPriceLine(name.Code, *taken, request.commaLayout));
            text += "\r\n";
            ++result.lines;
        }
    }
    // This runs even when no line was collected, so the file is then written with empty text.
    platform::writeFileAtomically(result.path, text);
    return result;
}

QString stockDataFileName(const QString& code)
{
    return code + QStringLiteral("_ohlcv.txt");
}

ExportResult WriteStockDataFile(const QString& priceFile, const QString& miscFolder,
                                const QString& code, bool commaLayout,
                                const std::function<void(const QString& path)>& onPath,
                                const ExportProgress& progress)
{
    ExportResult result;
    result.fileName = stockDataFileName(code);
    result.path = miscFolder + result.fileName;
    if (onPath) {
        onPath(result.path);
    }
    const std::vector<PriceRecord> records =
        PriceFile::open(priceFile, RecordFile::ReadOnly).readAll();
    const qint32 count = qint32(records.size());
    QByteArray text;
    for (qint32 n = 1; n <= count; ++n) {
        report(progress, n, count);
        text += platform::toCp1252(stockDataLine(records[std::size_t(n - 1)], commaLayout));
        text += "\r\n";
        ++result.lines;
    }
    platform::writeFileAtomically(result.path, text);
    return result;
}

} // namespace print
