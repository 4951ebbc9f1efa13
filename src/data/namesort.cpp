#include "data/namesort.h"

#include "data/shellsort.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <vector>

namespace data {

using platform::Trim;

namespace {

constexpr int KeyWidth = 12;

struct SortEntry
{
    qint32 recNo = 0;
    QByteArray key;
};

} // namespace

QByteArray nameSortKey(const NameRecord& record, int sortKey)
{
    QString key;
    switch (sortKey) {
    case SortByCode:
        key = Trim(record.Code);
        break;
    case SortByIndustryClass:
        key = Trim(record.IndustryClass) + Trim(record.Code);
        break;
    case SortByGics:
        key = Trim(record.GicsCode) + Trim(record.Code);
        break;
    default:
        key = platform::Format(record.Category, QStringLiteral("000")) +
              platform::NumText(record.RecordType) + Trim(record.Code);
        break;
    }
    return platform::toCp1252(key.left(KeyWidth).leftJustified(KeyWidth, QLatin1Char(' ')));
}

qint32 sortNameScratchFile(const QString& folder, int sortKey)
{
    const QString input = platform::joinPath(folder, ScratchFileName2);
    const std::vector<NameRecord> records = readAllRecords<NameRecord>(input);
    if (records.size() < 2) {
        return qint32(records.size());
    }
    std::vector<SortEntry> index;
    index.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].Mark != 1) {
            index.push_back({qint32(i), nameSortKey(records[i], sortKey)});
        }
    }
    shellSort(index, [](const SortEntry& later, const SortEntry& earlier) {
        return later.key > earlier.key;
    });
    std::vector<NameRecord> sorted;
    sorted.reserve(index.size());
    for (const SortEntry& entry : index) {
        sorted.push_back(records[std::size_t(entry.recNo)]);
    }
    const QString output = platform::joinPath(folder, ScratchFileName1);
    rewriteRecords(output, sorted);
    platform::kill(input);
    platform::name(output, input);
    return qint32(sorted.size());
}

} // namespace data
