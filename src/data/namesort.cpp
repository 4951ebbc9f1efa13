/*
 * Builds fixed twelve-byte sort keys straight from a name record's bytes and uses them to reorder
 * the name scratch file. sortNameScratchFile reads all of ScratchFileName2 and indexes each record
 * not marked 1 by its position and key. It shellSorts that small index rather than the records,
 * copies each record's bytes in the new order into ScratchFileName1, and only then deletes the
 * input and renames the output to the input's name.
 */
#include "data/namesort.h"

#include "data/shellsort.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace data {

namespace {

// The records stay where they were read: only these entries move during the sort, and recNo
// (counted from 0) finds the record's bytes again afterwards.
struct SortEntry
{
    qint32 recNo = 0;
    NameSortKey key;
};

// The field's bytes without the blanks before and after them: the field's text trimmed, in the
// code page.
std::string_view trimmed(const char* record, NameRecord::TextField field)
{
    std::string_view bytes(record + field.at, std::size_t(field.width));
    while (!bytes.empty() && bytes.front() == ' ') {
        bytes.remove_prefix(1);
    }
    while (!bytes.empty() && bytes.back() == ' ') {
        bytes.remove_suffix(1);
    }
    return bytes;
}

} // namespace

NameSortKey nameSortKey(const char* record, int sortKey)
{
    NameSortKey key;
    // The key starts as all blanks, so a short key ends in blanks and sorts before a longer key
    // that shares its beginning.
    key.fill(' ');
    std::size_t used = 0;
    auto append = [&](std::string_view bytes) {
        // Never copies more than the room left, so bytes past the twelfth are dropped and an
        // append to a full key adds nothing.
        const std::size_t n = std::min(bytes.size(), key.size() - used);
        std::copy_n(bytes.begin(), n, key.begin() + std::ptrdiff_t(used));
        used += n;
    };
    switch (sortKey) {
    // The code alone: nothing goes in front of it.
    case SortByCode:
        break;
    case SortByIndustryClass:
        append(trimmed(record, NameRecord::IndustryClassField));
        break;
    case SortByGics:
        append(trimmed(record, NameRecord::GicsCodeField));
        break;
    default: {
        // Only the numeric fields are decoded here. For example, category 12, type 5 and code XYZ
        // give "012" and "5", then the code, making "0125XYZ".
        const NameRecord numbers = NameRecord::decodeNumbers(record);
        const QByteArray digits = (platform::Format(numbers.Category, QStringLiteral("000")) +
                                   platform::NumText(numbers.RecordType))
                                      .toLatin1();
        append(std::string_view(digits.constData(), std::size_t(digits.size())));
        break;
    }
    }
    append(trimmed(record, NameRecord::CodeField));
    return key;
}

qint32 sortNameScratchFile(const QString& folder, int sortKey,
                           const std::function<void(int)>& progress)
{
    const auto report = [&progress](int value) {
        if (progress) {
            progress(value);
        }
    };
    const QString input = platform::joinPath(folder, ScratchFileName2);
    const QByteArray records = readAllRecordBytes<NameRecord>(input);
    const qint32 count = qint32(records.size() / NameRecord::Size);
    // With fewer than two records there is nothing to order: the file is neither rewritten nor
    // renamed, and progress is not reported.
    if (count < 2) {
        return count;
    }
    auto recordAt = [&records](qint32 i) {
        return records.constData() + qsizetype(i) * NameRecord::Size;
    };
    std::vector<SortEntry> index;
    index.reserve(std::size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        // A record marked 1 gets no entry, so it is absent from the output and from the count
        // returned.
        if (NameRecord::decodeNumbers(recordAt(i)).Mark != 1) {
            index.push_back({i, nameSortKey(recordAt(i), sortKey)});
        }
    }
    report(40);
    // The keys are compared over all twelve bytes as unsigned bytes. The predicate holds when its
    // first entry's key is greater than its second's.
    shellSort(index, [](const SortEntry& later, const SortEntry& earlier) {
        return std::memcmp(later.key.data(), earlier.key.data(), later.key.size()) > 0;
    });
    report(60);
    // Each of the index.size() slots is overwritten by the copy below, so the buffer needs no
    // initial value.
    QByteArray sorted(qsizetype(index.size()) * NameRecord::Size, Qt::Uninitialized);
    char* out = sorted.data();
    for (const SortEntry& entry : index) {
        std::memcpy(out, recordAt(entry.recNo), NameRecord::Size);
        out += NameRecord::Size;
    }
    // The sorted bytes go to the other scratch name first. If that write raises, the input is
    // never deleted and still holds every record.
    const QString output = platform::joinPath(folder, ScratchFileName1);
    rewriteRecordBytes<NameRecord>(output, sorted);
    platform::kill(input);
    platform::name(output, input);
    return qint32(index.size());
}

} // namespace data
