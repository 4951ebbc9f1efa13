/*
 * Carries out the top-movers scan. ReadNameRecords loads the name file as whole fixed-size
 * records. ScanMovers filters each trimmed code through StockGroupTakes, and EvaluateSecurity
 * compares the last two price records, adding to one shared MoverCounts and giving an entry with
 * its MoveChange. MoverSortOrder orders the entries by change. MoverListing then places the top
 * rises and falls, named through NameLookup, on a twelve-column sheet above the counts.
 * ListedCount turns a typed Top N into the number to list.
 */
#include "markets/movers.h"

#include "data/records.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/strings.h"

#include <algorithm>
#include <cmath>

namespace markets {

namespace {

const QString PriceFormat = QStringLiteral("0.00#");
const QString ChangeFormat = QStringLiteral("0.00 %");

// Every whole name record of the folder's name file; no value when there is no such file or it
// cannot be read.
std::optional<std::vector<data::NameRecord>> ReadNameRecords(const QString& dataFolder)
{
    const QString path = platform::resolveCase(platform::joinPath(dataFolder, data::NamesFileName));
    if (!platform::fileExists(path)) {
        return std::nullopt;
    }
    try {
        const platform::RecordFile file = platform::RecordFile::open(
            path, data::NameRecord::Size, platform::RecordFile::ReadOnly);
        const QByteArray bytes = file.readAll();
        std::vector<data::NameRecord> records;
        // Integer division drops a trailing partial record. For example, bytes for 2.5 records
        // give 2.
        const qsizetype count = bytes.size() / data::NameRecord::Size;
        records.reserve(std::size_t(count));
        for (qsizetype r = 0; r < count; ++r) {
            records.push_back(data::NameRecord::decode(bytes.constData() + r * data::NameRecord::Size));
        }
        return records;
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

// Counts one security and gives its entry when it moved enough to be listed.
std::optional<MoverEntry> EvaluateSecurity(const QString& dataFolder, const QString& code,
                                           MoverCounts& counts)
{
    const std::optional<QString> path = data::priceFileName(dataFolder, code);
    if (!path) {
        return std::nullopt;
    }
    data::PriceRecord last;
    data::PriceRecord before;
    try {
        const platform::RecordFile file = platform::RecordFile::open(
            *path, data::PriceRecord::Size, platform::RecordFile::ReadOnly);
        const qint64 n = file.count();
        // Records are numbered from 1 here: get(n) is the last record and get(n - 1) the one
        // before it.
        if (n < 2) {
            return std::nullopt;
        }
        last = data::PriceRecord::decode(file.get(n).constData());
        before = data::PriceRecord::decode(file.get(n - 1).constData());
    } catch (const platform::RuntimeError&) {
        // A missing price file, or one that cannot be read, counts nowhere.
        return std::nullopt;
    }
    // The volume is tested before the closes, so an untraded security is never also a rise, fall
    // or steady.
    if (last.Volume <= 1) {
        ++counts.Untraded;
        return std::nullopt;
    }
    ++counts.Traded;
    const float latest = last.Close;
    const float previous = before.Close;
    if (latest > previous) {
        ++counts.Rises;
    } else if (latest < previous) {
        ++counts.Falls;
    } else {
        ++counts.Steady;
        return std::nullopt;
    }
    const std::optional<platform::Currency> change = MoveChange(previous, latest);
    // A rise or fall whose change gives no value stays in its count but is not listed.
    if (!change) {
        return std::nullopt;
    }
    return MoverEntry{code, platform::Format(latest, PriceFormat), *change,
                      platform::Format(previous, PriceFormat)};
}

// The cells of one listed entry from `col` on: code, name, previous, latest and change.
void ListEntry(std::array<QString, 12>& row, int col, const MoverEntry& entry,
               const NameLookup& names)
{
    // col is 1-based. Column 1 fills cells 0 to 4, and column 8 fills cells 7 to 11.
    const std::size_t c = std::size_t(col - 1);
    row[c] = entry.Code;
    // A blank code is not looked up, so its name cell stays empty.
    if (!platform::Trim(entry.Code).isEmpty()) {
        row[c + 1] = names.nameOf(platform::Trim(entry.Code));
    }
    row[c + 2] = platform::Format(entry.Previous, PriceFormat);
    row[c + 3] = platform::Format(entry.Latest, PriceFormat);
    row[c + 4] = platform::Format(entry.Change, ChangeFormat);
}

} // namespace

// For example, "ABC" (length 3) is taken by every group except warrants only, and "ABCDEF" (length
// 6) only by all stocks and warrants only. An unknown group takes nothing, and the comparison is
// case-sensitive.
bool StockGroupTakes(const QString& group, qsizetype codeLength)
{
    if (group == AllStocks) {
        return true;
    }
    if (group == FullyPaidShares) {
        return codeLength == 3;
    }
    if (group == NoWarrants) {
        return codeLength < 6;
    }
    if (group == WarrantsOnly) {
        return codeLength == 6;
    }
    return false;
}

std::optional<platform::Currency> MoveChange(float previous, float latest)
{
    float diff = 0;
    double sign = 1;
    if (latest > previous) {
        diff = latest - previous;
    } else if (latest < previous) {
        diff = previous - latest;
        sign = -1;
    }
    // A previous close of 0 would divide by zero.
    if (diff == 0 || previous == 0) {
        return std::nullopt;
    }
    // For example, a previous close of 2.00 and a latest of 2.10 give about 0.1 / 2 = 0.05, so
    // 0.0500.
    const double ratio = sign * (double(diff) / double(previous));
    if (!std::isfinite(ratio)) {
        return std::nullopt;
    }
    const std::optional<platform::Currency> change = platform::tryCCur(ratio);
    // A rise is listed only with a change above 0 and a fall only with one below (a negative
    // previous close gives neither).
    if (!change || (sign > 0 ? change->tenThousandths() <= 0 : change->tenThousandths() >= 0)) {
        return std::nullopt;
    }
    return change;
}

std::vector<qsizetype> MoverSortOrder(const std::vector<platform::Currency>& changes)
{
    const qsizetype n = qsizetype(changes.size());
    // Positions from 1, as the steps are written; index[0] is unused.
    std::vector<qsizetype> index(std::size_t(n + 1));
    for (qsizetype k = 1; k <= n; ++k) {
        index[std::size_t(k)] = k;
    }
    if (n >= 2) {
        // The gap starts at the first power of two at or above n, but at least 4, minus 1, and is
        // then halved each pass. For n = 10: 16 - 1 = 15, then 7, 3 and 1, and the 0 ends the
        // sort.
        qsizetype gap = 4;
        while (gap < n) {
            gap *= 2;
        }
        gap -= 1;
        for (;;) {
            gap /= 2;
            if (gap < 1) {
                break;
            }
            for (qsizetype j = 1; j <= n - gap; ++j) {
                // The sort walks back by the gap and swaps while the later change is not smaller,
                // so equal changes are swapped too. That decides their final order and gives
                // largest first.
                for (qsizetype k = j; k >= 1; k -= gap) {
                    qsizetype& here = index[std::size_t(k)];
                    qsizetype& there = index[std::size_t(k + gap)];
                    // index holds entry numbers from 1, hence the - 1 into changes.
                    if (changes[std::size_t(there - 1)] < changes[std::size_t(here - 1)]) {
                        break;
                    }
                    std::swap(here, there);
                }
            }
        }
    }
    std::vector<qsizetype> order;
    order.reserve(std::size_t(n));
    for (qsizetype k = 1; k <= n; ++k) {
        order.push_back(index[std::size_t(k)] - 1);
    }
    return order;
}

std::optional<MoverScan> ScanMovers(const QString& dataFolder, const QString& group,
                                    const ScanProgress& progress)
{
    const std::optional<std::vector<data::NameRecord>> records = ReadNameRecords(dataFolder);
    if (!records || records->empty()) {
        return std::nullopt;
    }
    // The count is capped so that it fits the qint32 loop and the progress callbacks.
    const qint32 count = qint32(std::min<std::size_t>(records->size(), INT32_MAX));
    if (progress.start) {
        progress.start(count);
    }
    MoverScan scan;
    std::vector<MoverEntry> entries;
    for (qint32 r = 1; r <= count; ++r) {
        // Every name record is reported, including those the group filter then skips.
        if (progress.record) {
            progress.record(r);
        }
        const QString code = platform::Trim((*records)[std::size_t(r - 1)].Code);
        if (!StockGroupTakes(group, code.size())) {
            continue;
        }
        if (std::optional<MoverEntry> entry = EvaluateSecurity(dataFolder, code, scan.counts)) {
            entries.push_back(std::move(*entry));
        }
    }
    // With fewer than two entries there is nothing to order, so sorting is not reported.
    if (entries.size() >= 2 && progress.sorting) {
        progress.sorting();
    }
    std::vector<platform::Currency> changes;
    changes.reserve(entries.size());
    for (const MoverEntry& entry : entries) {
        changes.push_back(entry.Change);
    }
    scan.SortedMovers.reserve(entries.size());
    for (const qsizetype i : MoverSortOrder(changes)) {
        scan.SortedMovers.push_back(entries[std::size_t(i)]);
    }
    return scan;
}

qint32 ListedCount(double topN, qint32 moverCount)
{
    // This also catches a NaN, which gives 0.
    if (!(topN > 0)) {
        return 0;
    }
    // Capping at moverCount + 1 before rounding keeps a huge value in range. nearbyint in the
    // default mode rounds halves to even, so 2.5 gives 2 and 3.5 gives 4. For example, 12.5 with
    // 10 movers gives min(12.5, 11) = 11, then 10.
    const double rounded = std::nearbyint(std::min(topN, double(moverCount) + 1));
    return qint32(std::min(rounded, double(moverCount)));
}

NameLookup NameLookup::read(const QString& dataFolder)
{
    NameLookup lookup;
    if (const std::optional<std::vector<data::NameRecord>> records = ReadNameRecords(dataFolder)) {
        for (const data::NameRecord& record : *records) {
            const QString code = platform::Trim(record.Code);
            // Later records with the same trimmed code are ignored.
            if (!lookup.names_.contains(code)) {
                lookup.names_.insert(code, platform::Trim(record.Name));
            }
        }
    }
    return lookup;
}

QString NameLookup::nameOf(const QString& code) const
{
    // A missing code gives an empty QString.
    return names_.value(code);
}

MoverSheet MoverListing(const MoverScan& scan, qint32 listed, const NameLookup& names)
{
    const std::vector<MoverEntry>& movers = scan.SortedMovers;
    const qint32 moverCount = qint32(movers.size());
    const qint32 topN = std::clamp(listed, 0, moverCount);
    // Each side lists its own movers only. With fewer movers than Top N the Windows edition ran
    // the rises side on into the falls and the falls side into the rises.
    qint32 rises = 0;
    // Movers are sorted largest first, so rises are counted from the front until the first change
    // that is not positive. For example, changes 0.05, 0.02 and -0.01 with topN 3 give 2 rises.
    while (rises < topN && movers[std::size_t(rises)].Change > platform::Currency()) {
        ++rises;
    }
    qint32 falls = 0;
    // Falls are counted from the back in the same way, so the largest fall comes first.
    while (falls < topN &&
           movers[std::size_t(moverCount - 1 - falls)].Change < platform::Currency()) {
        ++falls;
    }
    // For example, 2 rises and 1 fall give t = 2 and 8 rows. Row 3 is empty, and the counts go in
    // rows 4 to 8, at indexes 3 to 7.
    const qint32 t = std::max(rises, falls);
    MoverSheet sheet;
    sheet.rows = t + 6;
    sheet.cells.resize(std::size_t(sheet.rows));
    for (qint32 i = 1; i <= rises; ++i) {
        ListEntry(sheet.cells[std::size_t(i - 1)], 1, movers[std::size_t(i - 1)], names);
    }
    for (qint32 i = 1; i <= falls; ++i) {
        ListEntry(sheet.cells[std::size_t(i - 1)], 8, movers[std::size_t(moverCount - i)], names);
    }
    const MoverCounts& c = scan.counts;
    const std::pair<const char*, qint32> summary[] = {
        {"Rises", c.Rises}, {"Falls", c.Falls}, {"Steady", c.Steady},
        {"Traded", c.Traded}, {"Untraded", c.Untraded}};
    for (int k = 0; k < 5; ++k) {
        std::array<QString, 12>& row = sheet.cells[std::size_t(t + 1 + k)];
        // Indexes 2 and 3 are columns 3 and 4.
        row[2] = QString::fromLatin1(summary[k].first);
        row[3] = QString::number(summary[k].second);
    }
    return sheet;
}

} // namespace markets
