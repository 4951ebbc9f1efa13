/*
 * Parses, formats and stores adjustment list items. A line is split at every comma into trimmed
 * cells, and an item is written back as its ItemCells trimmed cells, each followed by a comma. A
 * written line therefore reads back as the same item, with its trailing empty cell dropped. Small
 * pure functions read the meaning of single cells, and the list functions work on whole files:
 * readAdjustList parses every line readAdjustLines returns, and writeAdjustList formats every item
 * for writeAdjustLines.
 */
#include "adjust/adjustlist.h"

#include "platform/atomicfile.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <cmath>

namespace adjust {

namespace {

// Indexed 0 to 11, so a match at index m is month m + 1 in the yyyymmdd result.
const char* const monthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// True only for a non-empty text of ASCII digits; the empty check at the end makes an empty day or
// year fail.
bool isDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return !text.isEmpty();
}

} // namespace

QString AdjustItem::action() const
{
    return platform::Trim(cell(ActionColumn)).toUpper();
}

QString AdjustItem::code() const
{
    return platform::Trim(cell(CodeColumn)).toUpper();
}

AdjIndicator AdjustItem::indicator() const
{
    return indicatorOf(cell(AdjColumn));
}

AdjustItem parseItemLine(const QString& line)
{
    AdjustItem item;
    const QStringList cells = line.split(QLatin1Char(','));
    // Cells past ItemCells are dropped, and a short line leaves its missing cells as empty
    // strings, so any line parses.
    const int used = std::min<int>(int(cells.size()), ItemCells);
    for (int i = 0; i < used; ++i) {
        item.cells[std::size_t(i)] = platform::Trim(cells[i]);
    }
    return item;
}

QString itemLine(const AdjustItem& item)
{
    QString line;
    for (const QString& cell : item.cells) {
        // A comma follows every cell, the last one included, so a blank item is ItemCells commas.
        line += platform::Trim(cell) + QLatin1Char(',');
    }
    return line;
}

AdjIndicator indicatorOf(const QString& cell)
{
    const QString value = platform::Trim(cell).toUpper();
    if (value == QLatin1String("Y")) {
        return AdjIndicator::Process;
    }
    if (value == QLatin1String("N")) {
        return AdjIndicator::Keep;
    }
    if (value == QLatin1String("D")) {
        return AdjIndicator::Delete;
    }
    return AdjIndicator::Other;
}

Market marketOf(const QString& fileCell)
{
    const QString code = platform::Trim(fileCell).toUpper();
    if (code == QLatin1String("IDX")) {
        return Market::AsxIndices;
    }
    if (code == QLatin1String("SFE")) {
        return Market::SydneyFutures;
    }
    if (code == QLatin1String("OPT")) {
        return Market::AsxOptions;
    }
    if (code == QLatin1String("OVS")) {
        return Market::Overseas;
    }
    if (code == QLatin1String("LSE")) {
        return Market::LondonStocks;
    }
    if (code == QLatin1String("LSX")) {
        return Market::LondonIndices;
    }
    if (code == QLatin1String("LIF")) {
        return Market::LondonFutures;
    }
    // Any code not listed, blank included, is an ASX stock item.
    return Market::AsxStocks;
}

frame::DataType dataTypeOf(Market market)
{
    switch (market) {
    case Market::AsxIndices:
        return frame::AsxIdx;
    case Market::SydneyFutures:
        return frame::SfeFut;
    case Market::AsxOptions:
        return frame::AsxOpt;
    case Market::Overseas:
        return frame::WcmOvs;
    case Market::LondonStocks:
        return frame::LsxStk;
    case Market::LondonIndices:
        return frame::LsxIdx;
    case Market::LondonFutures:
        return frame::LifFut;
    // AsxStocks breaks out to share the fallback return below, which also covers a value outside
    // the enum.
    case Market::AsxStocks:
        break;
    }
    return frame::AsxStk;
}

std::optional<QString> itemDateYmd(const QString& cell)
{
    // Checked first so that left, mid and the digit tests work on exact positions: "05MAR09" gives
    // day "05", month "MAR", year "09".
    if (cell.size() != 7) {
        return std::nullopt;
    }
    const QString day = cell.left(2);
    const QString month = cell.mid(2, 3).toUpper();
    const QString year = cell.mid(5, 2);
    if (!isDigits(day) || !isDigits(year)) {
        return std::nullopt;
    }
    for (int m = 0; m < 12; ++m) {
        if (month == QLatin1String(monthNames[m])) {
            const QString mm = QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
            // A day the month does not have (31APR08) is no date either.
            if (!platform::IsDate(day + QLatin1Char('/') + mm + QStringLiteral("/20") + year)) {
                return std::nullopt;
            }
            // For "05MAR09", m is 2, mm is "03", the check is made on 05/03/2009 and the result is
            // "20090305".
            return QStringLiteral("20") + year + mm + day;
        }
    }
    return std::nullopt;
}

double itemNumber(const QString& cell)
{
    return platform::Val(cell);
}

std::optional<double> bonusFactor(double newShares, double heldShares)
{
    // Example: 1 new for every 4 held gives 4 / 5 = 0.8. An N + H of 0 gives infinity or NaN, and
    // N below -H or H of 0 gives a factor at or below 0; all of these are refused.
    const double factor = heldShares / (newShares + heldShares);
    if (!std::isfinite(factor) || factor <= 0) {
        return std::nullopt;
    }
    return factor;
}

QStringList readAdjustLines(const QString& path)
{
    QStringList lines;
    if (!platform::fileExists(path)) {
        return lines;
    }
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    // Reads up to end of file, so an existing empty file gives no lines, as a missing one does.
    while (!file.eof()) {
        lines.append(file.lineInput());
    }
    return lines;
}

std::vector<AdjustItem> readAdjustList(const QString& path)
{
    std::vector<AdjustItem> items;
    for (const QString& line : readAdjustLines(path)) {
        items.push_back(parseItemLine(line));
    }
    return items;
}

void writeAdjustLines(const QString& path, const QStringList& lines)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
}

void writeAdjustList(const QString& path, const std::vector<AdjustItem>& items)
{
    QStringList lines;
    for (const AdjustItem& item : items) {
        lines.append(itemLine(item));
    }
    writeAdjustLines(path, lines);
}

QStringList trimmedForAppend(const QStringList& lines)
{
    // Example: 16000 lines keep those from index 16000 - 10001 = 5999 on, which is 10001 lines;
    // 15999 lines are returned whole.
    if (lines.size() < TrimThreshold) {
        return lines;
    }
    return lines.mid(lines.size() - TrimKeep);
}

} // namespace adjust
