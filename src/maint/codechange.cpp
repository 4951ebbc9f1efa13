#include "maint/codechange.h"

#include "data/records.h"
#include "maint/filejobs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QFileInfo>

#include <vector>

namespace maint {

bool isUsableCode(const QString& typed)
{
    const QString code = platform::Trim(typed);
    return !code.isEmpty() && code.size() <= 6 && platform::isSafeFileStem(code);
}

void renameCodeFile(const QString& oldFile, const QString& newFile)
{
    onFile(oldFile, [&] { platform::name(oldFile, newFile); });
}

void combineCodeFiles(const QString& oldFile, const QString& newFile)
{
    std::vector<data::PriceRecord> records;
    onFile(oldFile, [&] { records = data::readAllRecords<data::PriceRecord>(oldFile); });
    std::vector<data::PriceRecord> added;
    onFile(newFile, [&] { added = data::readAllRecords<data::PriceRecord>(newFile); });
    records.insert(records.end(), added.begin(), added.end());
    onFile(newFile, [&] { data::rewriteRecords(newFile, records); });
    onFile(oldFile, [&] { platform::kill(oldFile); });
}

bool renameNameEntry(const QString& folder, const QString& oldCode, const QString& newCode)
{
    const QString namesPath = platform::joinPath(folder, data::NamesFileName);
    bool found = false;
    if (!QFileInfo(platform::resolveCase(namesPath)).isFile()) {
        return false;
    }
    onFile(namesPath, [&] {
        data::NameFile names = data::NameFile::open(namesPath, platform::RecordFile::Existing);
        const QString wanted = platform::Trim(oldCode);
        const qint32 count = names.count();
        for (qint32 n = 1; n <= count; ++n) {
            data::NameRecord record = names.get(n);
            if (platform::UCase(platform::Trim(record.Code)) == wanted) {
                record.Code = platform::UCase(platform::Trim(newCode));
                names.put(n, record);
                found = true;
                return;
            }
        }
    });
    return found;
}

} // namespace maint
