/*
 * Reads codes out of the check's message lines and rewrites a folder's name file without the
 * listed securities. The rewrite reads every name record through onFile, keeps those that are
 * neither marked nor listed, and writes them back through replaceRecordsThroughScratch.
 */
#include "maint/removelisted.h"

#include "data/records.h"
#include "maint/filejobs.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QSet>

#include <vector>

namespace maint {

std::optional<QString> listedCode(const QString& line)
{
    const QString upper = platform::UCase(line);
    const qsizetype at = upper.indexOf(data::PriceFileExtension);
    if (at < 0) {
        return std::nullopt;
    }
    // The text is cut from the upper-cased line, so leading spaces stay: "  abc.wdt" gives "
    // ABC".
    return upper.left(at);
}

qint32 rewriteNamesWithout(const QString& folder, const QStringList& codes)
{
    const QString namesPath = platform::joinPath(folder, data::NamesFileName);
    QSet<QString> dropped;
    for (const QString& code : codes) {
        // Codes are trimmed but not upper-cased, so a listed code matches only an entry in the
        // same letter case.
        dropped.insert(platform::Trim(code));
    }
    std::vector<data::NameRecord> records;
    onFile(namesPath, [&] { records = data::readAllRecords<data::NameRecord>(namesPath); });
    std::vector<data::NameRecord> kept;
    kept.reserve(records.size());
    for (const data::NameRecord& record : records) {
        if (record.Mark != 1 && !dropped.contains(platform::Trim(record.Code))) {
            kept.push_back(record);
        }
    }
    replaceRecordsThroughScratch(platform::joinPath(folder, data::ScratchFileName1), kept,
                                 namesPath);
    // The count is the difference in sizes, so marked entries and listed entries are counted
    // alike.
    return qint32(records.size() - kept.size());
}

} // namespace maint
