/*
 * Turns downloaded security details and price files into the cells of the company details grid,
 * and keeps the grid's layout as text. DetailDisplayText and ComputePriceRatios format one row;
 * ComputePriceRatios reads the last close through the same price file look-up that HasPriceFile
 * uses. The name file is read whole for the class table and the scan results list, and rewritten
 * whole by the Other Details transfer.
 */
#include "refdata/companydetails.h"

#include "data/records.h"
#include "platform/files.h"
#include "platform/recordfile.h"
#include "platform/values.h"

#include <QFileInfo>

namespace refdata {

using namespace platform;

namespace {

const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A trimmed eight-character "yyyymmdd" becomes day, month name, then the year's last two digits;
// month 04 puts "Apr" in the middle. Any other length, or a month outside 1 to 12, returns the
// field untouched, blanks included.
QString dateText(const QString& field)
{
    const QString t = Trim(field);
    if (t.size() != 8) {
        return field;
    }
    bool ok = false;
    const int month = t.mid(4, 2).toInt(&ok);
    if (!ok || month < 1 || month > 12) {
        return field;
    }
    return t.right(2) + QLatin1String(MonthNames[month - 1]) + t.mid(2, 2);
}

} // namespace

QString DetailDisplayText(int column, const QString& field, bool groupIssued)
{
    QString text = field;
    // The numeric step runs first, so a zero field in any column, the date column included, is
    // already empty before the text mappings.
    if (IsNumeric(field)) {
        const double value = Val(field);
        if (value == 0) {
            text.clear();
        } else if (column == IssuedColumn) {
            text = Format(value, groupIssued ? QStringLiteral("#,###") : QStringLiteral("#"));
        } else if (column == 26 || column == 27) {
            text = Format(value / 100000, QStringLiteral("0.00#"));
        } else if (column == 33) {
            text = CStr(value / 10000);
        }
    }
    const QString t = Trim(text);
    if (column == 18) {
        if (t == QLatin1String("I")) {
            return QStringLiteral("Interim");
        }
        if (t == QLatin1String("F")) {
            return QStringLiteral("Final");
        }
    } else if (column == 28) {
        return dateText(text);
    } else if (column == 31 || column == 32) {
        if (t == QLatin1String("Y")) {
            return QStringLiteral("YES");
        }
        if (t == QLatin1String("N")) {
            return QStringLiteral("NO");
        }
    }
    return text;
}

bool HasPriceFile(const QString& dataFolder, const QString& code)
{
    const std::optional<QString> path = data::priceFileName(dataFolder, code);
    return path && fileExists(*path);
}

float LastCloseOf(const QString& dataFolder, const QString& code)
{
    const std::optional<QString> path = data::priceFileName(dataFolder, code);
    if (!path || !fileExists(*path)) {
        return 0;
    }
    const RecordFile file = RecordFile::open(*path, data::PriceRecord::Size, RecordFile::ReadOnly);
    const qint64 count = file.count();
    if (count < 1) {
        return 0;
    }
    return data::PriceRecord::decode(file.get(count).constData()).Close;
}

std::optional<PriceRatioCells> ComputePriceRatios(const QString& dataFolder, const QString& code,
                                                  const QString& earnings,
                                                  const QString& dividend,
                                                  QString (*gicsOf)(const QString&))
{
    // These two codes get no value at all, while a code without a price file still gets one with
    // every cell empty.
    if (code == QLatin1String("AUX") || code == QLatin1String("PRN")) {
        return std::nullopt;
    }
    PriceRatioCells cells;
    if (!HasPriceFile(dataFolder, code)) {
        return cells;
    }
    const float dps = float(Val(dividend));
    const float last = LastCloseOf(dataFolder, code);
    cells.lastClose = last;
    if (last > 0) {
        cells.price = Format(last, QStringLiteral("#0.00#"));
    }
    if (dps > 0 && last > 0) {
        // Rounded through float, then to Currency, and shown only if still above zero. A dividend
        // of 0.12 on a close of 2.40 gives 5, shown as 005.0.
        const Currency y = CCur(double(float(dps / last * 100)));
        if (y > Currency()) {
            cells.yield = Format(y, QStringLiteral("000.0"));
        }
    }
    const Currency eps = CCur(Val(earnings));
    if (eps > Currency()) {
        // A price file whose last close is 0, as when it holds no records, shows n/a instead of a
        // quotient.
        if (last == 0) {
            cells.peRatio = QStringLiteral("n/a");
        } else {
            const QString pe = Format(double(last) / eps.toDouble(), QStringLiteral("000.0"));
            // A ratio that formats to 000.0 stays blank. A close of 2.40 on earnings of 0.20 gives
            // 012.0, which is kept.
            if (Val(pe) > 0) {
                cells.peRatio = pe;
            }
        }
    }
    if (code.size() == 3 && gicsOf) {
        cells.gics = Trim(gicsOf(code));
    }
    return cells;
}

std::vector<std::pair<QString, QString>> IndustryClassTable(const QString& namesPath)
{
    std::vector<std::pair<QString, QString>> table;
    for (const data::NameRecord& r : data::readAllRecords<data::NameRecord>(namesPath)) {
        // Every blank is removed, not only the outer ones, before the three-character test.
        const QString code = QString(r.Code).remove(QLatin1Char(' '));
        if (code.size() == 3 && !Trim(r.IndustryClass).isEmpty()) {
            table.emplace_back(code, r.IndustryClass);
        }
    }
    return table;
}

QString IndustryClassOf(const std::vector<std::pair<QString, QString>>& table,
                        const QString& code)
{
    // A longer code matches on its first three characters and a shorter one as it is. The first
    // pair in table order wins.
    const QString key = code.size() == 3 ? code : code.left(3);
    for (const auto& [tableCode, cls] : table) {
        if (tableCode == key) {
            return Trim(cls).isEmpty() ? QString() : Format(cls, QStringLiteral("000"));
        }
    }
    return QString();
}

void WriteScanResultsList(const QString& dataFolder, const QStringList& codes)
{
    // Emptied before the name file is read, so a missing name file or no matching code leaves an
    // empty list.
    const QString listPath = dataFolder + data::chartListFileName(QLatin1Char('Z'));
    data::emptyFile(listPath);
    const std::vector<data::NameRecord> names =
        data::readAllRecords<data::NameRecord>(dataFolder + data::NamesFileName);
    if (names.empty()) {
        return;
    }
    std::vector<data::ChartListRecord> list;
    for (const QString& code : codes) {
        if (code.isEmpty()) {
            continue;
        }
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Codes as passed are compared with trimmed record codes. The first matching record
            // wins, and a code passed twice is listed twice.
            if (Trim(names[k].Code) == code) {
                data::ChartListRecord entry;
                entry.NameRecNo = qint16(k + 1);
                entry.Code = code;
                list.push_back(entry);
                break;
            }
        }
    }
    if (!list.empty()) {
        data::rewriteRecords(listPath, list);
    }
}

int TransferToOtherDetails(const QString& dataFolder,
                           const std::vector<std::pair<QString, QString>>& values)
{
    const QString namesPath = dataFolder + data::NamesFileName;
    std::vector<data::NameRecord> names = data::readAllRecords<data::NameRecord>(namesPath);
    int changed = 0;
    for (data::NameRecord& r : names) {
        const QString code = Trim(r.Code);
        for (const auto& [valueCode, text] : values) {
            // A record takes the first pair with its code, and counts as changed even when its
            // text was already the same.
            if (valueCode == code) {
                r.OtherDetails = Trim(text).left(15);
                ++changed;
                break;
            }
        }
    }
    if (changed > 0) {
        data::rewriteRecords(namesPath, names);
    }
    return changed;
}

QString FormatColumnWidths(const std::vector<int>& widths)
{
    QStringList parts;
    for (const int w : widths) {
        parts.append(QString::number(w));
    }
    return parts.join(QLatin1Char(','));
}

std::vector<std::optional<int>> ParseColumnWidths(const QString& value, int columns)
{
    std::vector<std::optional<int>> widths(std::size_t(std::max(columns, 0)));
    const QStringList entries = value.split(QLatin1Char(','));
    for (int k = 1; k <= columns && k <= entries.size(); ++k) {
        const double w = Val(entries[k - 1]);
        if (w > 0) {
            // Capped at one million before rounding, to keep the conversion in range. Text that
            // Val reads as 0 or less leaves the column without a value; with 3 columns,
            // "2100,,900,50" gives 2100, none, 900.
            widths[std::size_t(k - 1)] = CLng(std::min(w, 1.0e6)).value();
        }
    }
    return widths;
}

QString FormatHiddenColumns(const std::vector<int>& hidden, int columns)
{
    QString text;
    // The comma is left out for whichever entry equals the column count, wherever it stands.
    for (const int col : hidden) {
        text += QLatin1Char(' ') + QString::number(col);
        if (col != columns) {
            text += QLatin1Char(',');
        }
    }
    return text;
}

std::vector<int> ParseHiddenColumns(const QString& value, int columns)
{
    std::vector<int> hidden;
    for (const QString& entry : value.split(QLatin1Char(','))) {
        // Blank entries, like the one after a trailing comma, are skipped. Column 1 is never
        // hidden, as only values above 1 are kept.
        if (Trim(entry).isEmpty()) {
            continue;
        }
        const double col = Val(entry);
        if (col > 1 && col <= columns) {
            hidden.push_back(CLng(col).value());
        }
    }
    return hidden;
}

} // namespace refdata
