/*
 * Does the file work of the name-file check: listing price files, making entries for them, and
 * rewriting the name file sorted. rewriteNameFileSorted backs the file up first, then keys every
 * record not marked for dropping with nameSortKey. It orders those keys with shellSortNameEntries
 * and writes the records in the resulting order.
 */
#include "data/namecheck.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

namespace data {

namespace {

constexpr int LongestCode = 6;
// Two category characters, one type digit and up to six code characters fit within these 12.
constexpr int SortKeyLength = 12;
// The mark of an entry that the next rewrite drops.
constexpr qint16 DropMark = 1;

} // namespace

QStringList priceFileNames(const QString& folder)
{
    return platform::dir(platform::joinPath(folder, QStringLiteral("*") + PriceFileExtension));
}

bool isAddableCode(const QString& stem)
{
    return !stem.isEmpty() && stem.size() <= LongestCode && !stem.contains(QLatin1Char(' ')) &&
           platform::isSafeFileStem(stem);
}

NameRecord newNameEntry(const QString& code)
{
    NameRecord entry;
    entry.Code = platform::UCase(platform::Trim(code)).left(LongestCode);
    entry.RecordType = 4;
    entry.Category = 1;
    entry.Reserved = 0.05f;
    return entry;
}

QByteArray nameSortKey(const NameRecord& record)
{
    const QString key = QString::number(record.Category).rightJustified(2, QLatin1Char(' ')) +
                        QString::number(record.RecordType) + platform::Trim(record.Code);
    return platform::toCp1252(key.leftJustified(SortKeyLength, QLatin1Char(' '), true));
}

void shellSortNameEntries(std::vector<NameSortEntry>& entries)
{
    const qint64 k = qint64(entries.size());
    // Gaps keep the form 2^m - 1. For 10 entries the gap grows 4, 8, 16, becomes 15, and the
    // passes use 7, 3 and 1; fewer than 4 entries give a single pass with gap 1.
    qint64 gap = 4;
    while (gap < k) {
        gap *= 2;
    }
    gap -= 1;
    // 1-based positions, as the sort was written.
    auto key = [&entries](qint64 n) -> const QByteArray& { return entries[std::size_t(n - 1)].key; };
    for (gap /= 2; gap >= 1; gap /= 2) {
        for (qint64 i = 1; i <= k - gap; ++i) {
            for (qint64 j = i; j >= 1; j -= gap) {
                // Equal keys are swapped as well, so the order of equal entries is set by the
                // sort, not by their order in the file.
                if (key(j + gap) > key(j)) {
                    break;
                }
                std::swap(entries[std::size_t(j - 1)], entries[std::size_t(j + gap - 1)]);
            }
        }
    }
}

int rewriteNameFileSorted(const QString& folder)
{
    const QString namesPath = platform::joinPath(folder, NamesFileName);
    platform::fileCopy(namesPath, platform::joinPath(folder, NamesBackupFileName));
    const std::vector<NameRecord> records = readAllRecords<NameRecord>(namesPath);

    std::vector<NameSortEntry> entries;
    entries.reserve(records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r].Mark != DropMark) {
            // recordNo is 1-based; the copy loop subtracts 1 again.
            entries.push_back({qint32(r + 1), nameSortKey(records[r])});
        }
    }
    shellSortNameEntries(entries);

    std::vector<NameRecord> sorted;
    sorted.reserve(entries.size());
    for (const NameSortEntry& entry : entries) {
        sorted.push_back(records[std::size_t(entry.recordNo - 1)]);
    }
    rewriteRecords(namesPath, sorted);
    return int(records.size() - sorted.size());
}

} // namespace data
