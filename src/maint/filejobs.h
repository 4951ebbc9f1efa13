// The file work the maintenance tools share: rewriting a record file through the scratch file
// the tools have always used, runs over the price files of a data folder, and errors that name
// the file they happened on.
//
// None of these ever leaves a file half written: a rewrite puts the whole new content in the
// scratch file, flushes it to the disk and renames it over the old file in one step, so a
// failure or a crash at any moment leaves the old file or the new one, never a damaged one.
#pragma once

#include "data/records.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace maint {

// A run-time error met on one file. The number and the platform's description are the
// error's; `path` names the file as found on disk, for the message.
class FileJobError : public platform::RuntimeError
{
public:
    FileJobError(const QString& path, const platform::RuntimeError& error);
    // The refusal of a name that is no file of its folder (a code that would lead out of it):
    // `path` is kept as given, since looking it up would look outside the folder.
    static FileJobError refusedName(const QString& path, const platform::RuntimeError& error);
    const QString& path() const { return path_; }

private:
    struct AsGiven
    {
    };
    FileJobError(AsGiven, const QString& path, const platform::RuntimeError& error);

    QString path_;
};

// Runs `step`; a run-time error escaping it comes out as a FileJobError naming `path` (one
// that already names a file is passed on as it is).
void onFile(const QString& path, const std::function<void()>& step);

// The text a window shows for a failed file step: the file and what went wrong.
QString fileFailureText(const FileJobError& error);

// Replaces the whole content of `target` with `bytes` through the scratch file `scratch`
// (beside it): the scratch file is emptied, written, flushed and renamed over the target under
// its existing on-disk name. A target that is a symbolic link stays one and the file it leads to
// gets the bytes, through a new file beside that file and no scratch file. A failure removes the
// scratch file again and leaves the target as it was; the error names the file it happened on.
void replaceThroughScratch(const QString& scratch, const QByteArray& bytes, const QString& target);

// The same for whole records.
template <typename Record>
void replaceRecordsThroughScratch(const QString& scratch, const std::vector<Record>& records,
                                  const QString& target)
{
    if (records.size() > std::size_t(data::MaxRecords)) {
        throw FileJobError(target, data::TooManyRecords(target, qint64(records.size())));
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * Record::Size);
    for (const Record& record : records) {
        bytes += record.encode();
    }
    replaceThroughScratch(scratch, bytes, target);
}

// Replaces the price file at `path` with `records` through the price scratch file Temp.Tmp
// beside it.
void replacePriceFile(const QString& path, const std::vector<data::PriceRecord>& records);

// The data folder a user typed or chose, ending with "/": no value unless it is an existing
// folder holding a name file (any letter case). Blanks around the text are ignored.
std::optional<QString> existingDataFolder(const QString& typed);

// Before each name entry of a run over a data folder: its number, the count, and its record.
using NameEntryProgress =
    std::function<void(qint32 recordNo, qint32 count, const data::NameRecord& record)>;

// Runs `job` on the price file of every entry of the name file of `folder`, in name-file order,
// with the entry and the file's path; `onEntry` runs before each entry is looked at. Entries
// without a price file (or whose code could name a file outside the folder) are passed over;
// a missing name file is a run over no entry. Raises what `job` raises, at the first failure.
void forEachPriceFile(const QString& folder, const NameEntryProgress& onEntry,
                      const std::function<void(const data::NameRecord&, const QString&)>& job);

} // namespace maint
