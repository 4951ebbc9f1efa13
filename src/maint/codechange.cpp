#include "maint/codechange.h"

#include "data/records.h"
#include "maint/filejobs.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <unistd.h>
#include <vector>

namespace maint {

namespace {

// A code that could name a file outside the folder is refused before any file is looked at,
// and its refusal names the file as the code spells it.
void requireFileCode(const QString& folder, const QString& code)
{
    if (data::priceFileBaseName(code).isEmpty()) {
        throw FileJobError::refusedName(folder + platform::Trim(code), platform::RuntimeError(64));
    }
}

// The price file of a code requireFileCode let through.
QString codeFile(const QString& folder, const QString& code)
{
    return *data::priceFileName(folder, code);
}

// The bytes a combine writes in front of the new code's records.
QByteArray bytesOf(const std::vector<data::PriceRecord>& records)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * data::PriceRecord::Size);
    for (const data::PriceRecord& record : records) {
        bytes += record.encode();
    }
    return bytes;
}

// Puts the old code's records in front of the new code's in the new code's file, in one step.
// A file that already begins with exactly the bytes the combine writes first was combined by a
// change cut short (or holds the old history already): combining it again would put that
// history in twice. Returns whether the file held a history of the old code already.
bool combineInto(const QString& oldFile, const QString& newFile)
{
    std::vector<data::PriceRecord> records;
    onFile(oldFile, [&] {
        records = data::PriceFile::open(oldFile, platform::RecordFile::ReadOnly).readAll();
    });
    QByteArray now;
    onFile(newFile, [&] {
        now = data::PriceFile::open(newFile, platform::RecordFile::ReadOnly).readAllBytes();
    });
    if (now.startsWith(bytesOf(records))) {
        return !records.empty();
    }
    std::vector<data::PriceRecord> added;
    onFile(newFile, [&] { added = data::readAllRecords<data::PriceRecord>(newFile); });
    records.insert(records.end(), added.begin(), added.end());
    onFile(newFile, [&] { data::rewriteRecords(newFile, records); });
    return false;
}

// Takes the old code's name off its price file, whose history the new code's file holds now.
// Like the rename it finishes, this needs no write access to the file itself.
void removeOldName(const QString& oldFile)
{
    onFile(oldFile, [&] {
        if (platform::removeEntry(QFile::encodeName(oldFile)) != 0) {
            platform::raiseErrno(errno, oldFile);
        }
    });
}

// The number of the first entry of the name file of `folder` whose code, trimmed and in upper
// case, equals `code` trimmed and in upper case; 0 when there is none or no name file.
qint32 findNameEntry(const QString& folder, const QString& code)
{
    const QString namesPath = platform::joinPath(folder, data::NamesFileName);
    if (!QFileInfo(platform::resolveCase(namesPath)).isFile()) {
        return 0;
    }
    const QString wanted = platform::UCase(platform::Trim(code));
    qint32 found = 0;
    onFile(namesPath, [&] {
        const data::NameFile names =
            data::NameFile::open(namesPath, platform::RecordFile::ReadOnly);
        const qint32 count = names.count();
        for (qint32 n = 1; n <= count && found == 0; ++n) {
            if (platform::UCase(platform::Trim(names.get(n).Code)) == wanted) {
                found = n;
            }
        }
    });
    return found;
}

} // namespace

bool isUsableCode(const QString& typed)
{
    const QString code = platform::Trim(typed);
    return !code.isEmpty() && code.size() <= 6 && platform::isSafeFileStem(code);
}

bool changeCode(const QString& folder, const QString& oldCode, const QString& newCode,
                CodeChangeWay way, const std::function<void(CodeChangeStep)>& progress)
{
    const auto tell = [&progress](CodeChangeStep step) {
        if (progress) {
            progress(step);
        }
    };
    requireFileCode(folder, oldCode);
    requireFileCode(folder, newCode);
    const QString oldFile = codeFile(folder, oldCode);
    const QString newFile = codeFile(folder, newCode);
    if (platform::UCase(platform::Trim(oldCode)) == platform::UCase(platform::Trim(newCode))) {
        // One file under both codes: removing the old name would lose it.
        throw FileJobError(newFile, platform::RuntimeError(58));
    }
    tell(CodeChangeStep::PriceFiles);
    bool finishing = false;
    if (way == CodeChangeWay::Combine) {
        finishing = combineInto(oldFile, newFile);
    } else {
        onFile(oldFile, [&] { platform::linkOrCopy(oldFile, newFile); });
    }
    tell(CodeChangeStep::NameFile);
    bool found = renameNameEntry(folder, oldCode, newCode);
    if (found) {
        tell(CodeChangeStep::NameEntry);
    } else if (finishing) {
        // The change cut short may have given the entry its new code already.
        found = findNameEntry(folder, newCode) > 0;
    }
    removeOldName(oldFile);
    return found;
}

bool renameNameEntry(const QString& folder, const QString& oldCode, const QString& newCode)
{
    const qint32 n = findNameEntry(folder, oldCode);
    if (n == 0) {
        return false;
    }
    const QString namesPath = platform::joinPath(folder, data::NamesFileName);
    onFile(namesPath, [&] {
        data::NameFile names = data::NameFile::open(namesPath, platform::RecordFile::Existing);
        data::NameRecord record = names.get(n);
        record.Code = platform::UCase(platform::Trim(newCode));
        names.put(n, record);
    });
    return true;
}

} // namespace maint
