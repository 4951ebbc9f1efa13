/*
 * Turns price records into grid cells and grid rows back into records, drops rows with no data,
 * and orders records by date. priceRecordFromRow decides field by field whether to keep the loaded
 * value or read the cell, using the loaded record and the shown texts each row kept when it was
 * filled. sortedByDate sorts a small index of dates and positions, then moves the records into
 * that order.
 */
#include "data/pricerows.h"

#include "data/shellsort.h"
#include "platform/values.h"

namespace data {

using platform::Str;
using platform::Val;

const std::array<QString, PriceColumnCount>& priceColumnHeadings()
{
    static const std::array<QString, PriceColumnCount> headings = {
        QStringLiteral("Rec"),    QStringLiteral("Date"),   QStringLiteral("Open"),
        QStringLiteral("High"),   QStringLiteral("Low"),    QStringLiteral("Close"),
        QStringLiteral("Volume"), QStringLiteral("Adj.Factor"), QStringLiteral("Adj.Desc."),
    };
    return headings;
}

PriceCells priceCells(const PriceRecord& record, qint32 rowNumber)
{
    PriceCells cells;
    cells[PriceColRec] = Str(rowNumber);
    cells[PriceColDate] = platform::Trim(record.TradeDate);
    cells[PriceColOpen] = Str(record.Open);
    cells[PriceColHigh] = Str(record.High);
    cells[PriceColLow] = Str(record.Low);
    cells[PriceColClose] = Str(record.Close);
    cells[PriceColVolume] = Str(record.Volume);
    cells[PriceColAdjFactor] = Str(record.AdjFactor);
    cells[PriceColAdjDesc] = record.AdjDesc;
    return cells;
}

PriceRecord priceRecordFromRow(const PriceRow& row)
{
    const PriceCells& c = row.cells;
    // Holds only for a row with a loaded record whose cell still has exactly the text it was shown
    // with; for a row without one, every cell is read from its text.
    auto unchanged = [&row](int col) { return row.loaded && row.cells[col] == row.shown[col]; };
    // A price whose stored value needs more digits than its cell shows keeps the stored value as
    // long as the cell is untouched; a typed "12.5" becomes 12.5.
    auto price = [&](int col, float loaded) {
        return unchanged(col) ? loaded : platform::CSng(Val(c[col]));
    };
    PriceRecord r;
    // UpdateFlag and Spare have no column, so they can only come from the loaded record; a row
    // without one keeps the values of a default PriceRecord.
    if (row.loaded) {
        r.UpdateFlag = row.loaded->UpdateFlag;
        r.Spare = row.loaded->Spare;
    }
    // The default record stands in only for a row without a loaded record. For such a row,
    // unchanged is always false, so these values are never used.
    const PriceRecord loaded = row.loaded.value_or(PriceRecord{});
    // The date and description are always taken from the cells, whether or not they changed.
    r.TradeDate = c[PriceColDate];
    r.Open = price(PriceColOpen, loaded.Open);
    r.High = price(PriceColHigh, loaded.High);
    r.Low = price(PriceColLow, loaded.Low);
    r.Close = price(PriceColClose, loaded.Close);
    r.Volume = unchanged(PriceColVolume) ? loaded.Volume
                                         : platform::CLng(Val(c[PriceColVolume])).value();
    r.AdjFactor = price(PriceColAdjFactor, loaded.AdjFactor);
    r.AdjDesc = c[PriceColAdjDesc];
    return r;
}

bool isEmptyPriceRow(const PriceCells& cells)
{
    // Column 1, the row number, is not looked at, so a row showing only its number counts as
    // empty.
    for (int col = PriceColDate; col <= PriceColAdjDesc; ++col) {
        if (!cells[col].isEmpty()) {
            return false;
        }
    }
    return true;
}

std::vector<PriceRecord> priceRecordsFromRows(const std::vector<PriceRow>& rows)
{
    std::vector<PriceRecord> records;
    records.reserve(rows.size());
    for (const PriceRow& row : rows) {
        // For example, the single empty row of an empty file yields no record at all.
        if (!isEmptyPriceRow(row.cells)) {
            records.push_back(priceRecordFromRow(row));
        }
    }
    return records;
}

std::vector<PriceRecord> sortedByDate(std::vector<PriceRecord> records)
{
    struct Entry
    {
        double date;
        std::size_t index;
    };
    std::vector<Entry> index;
    index.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each date text is turned into a number once, here, rather than at every comparison.
        index.push_back({Val(records[i].TradeDate), i});
    }
    shellSort(index, [](const Entry& later, const Entry& earlier) {
        return later.date > earlier.date;
    });
    std::vector<PriceRecord> sorted;
    sorted.reserve(records.size());
    for (const Entry& entry : index) {
        // Each position appears once in the index, so each record is moved out of the by-value
        // argument exactly once.
        sorted.push_back(std::move(records[entry.index]));
    }
    return sorted;
}

} // namespace data
