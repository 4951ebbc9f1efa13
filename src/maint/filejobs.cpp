#include "maint/filejobs.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QFileInfo>

namespace maint {

FileJobError::FileJobError(const QString& path, const platform::RuntimeError& error)
    : FileJobError(AsGiven{}, platform::resolveCase(path), error)
{
}

FileJobError::FileJobError(AsGiven, const QString& path, const platform::RuntimeError& error)
    : RuntimeError(error.number(), error.description()), path_(path)
{
}

FileJobError FileJobError::refusedName(const QString& path, const platform::RuntimeError& error)
{
    return FileJobError(AsGiven{}, path, error);
}

void onFile(const QString& path, const std::function<void()>& step)
{
    try {
        step();
    } catch (const FileJobError&) {
        throw;
    } catch (const platform::RuntimeError& e) {
        throw FileJobError(path, e);
    }
}

QString fileFailureText(const FileJobError& error)
{
    return QStringLiteral("Cannot change ") + error.path() + QLatin1Char('\n') +
           error.description() + QStringLiteral(" (error ") + QString::number(error.number()) +
           QLatin1Char(')');
}

void replaceThroughScratch(const QString& scratch, const QByteArray& bytes, const QString& target)
{
    if (QFileInfo(platform::resolveCase(target)).isSymLink()) {
        // The file a link leads to gets the bytes through a new file of its own beside it. A
        // scratch file here would only be copied there, and one that a kill left after the copy
        // would stay for good: the next run may find nothing left to change.
        onFile(target, [&] { platform::replaceContent(target, bytes); });
        return;
    }
    onFile(scratch, [&] {
        // The scratch file need not survive a crash on its own: replaceFile flushes it before
        // it takes the target's place.
        platform::AtomicFile out(scratch);
        out.setDurable(false);
        out.open();
        out.write(bytes);
        out.commit();
    });
    try {
        platform::replaceFile(scratch, target);
    } catch (const platform::RuntimeError& e) {
        try {
            platform::kill(scratch);
        } catch (const platform::RuntimeError&) {
        }
        throw FileJobError(target, e);
    }
}

void replacePriceFile(const QString& path, const std::vector<data::PriceRecord>& records)
{
    replaceRecordsThroughScratch(
        platform::joinPath(QFileInfo(path).absolutePath(), data::PriceScratchFileName), records,
        path);
}

std::optional<QString> existingDataFolder(const QString& typed)
{
    const QString folder = platform::withTrailingSlash(platform::Trim(typed));
    if (folder.isEmpty() || !QFileInfo(platform::resolveCase(folder)).isDir() ||
        !QFileInfo(platform::resolveCase(folder + data::NamesFileName)).isFile()) {
        return std::nullopt;
    }
    // The program keeps its folders absolute and as spelt on disk.
    return platform::withTrailingSlash(QFileInfo(platform::resolveCase(folder)).absoluteFilePath());
}

void forEachPriceFile(const QString& folder, const NameEntryProgress& onEntry,
                      const std::function<void(const data::NameRecord&, const QString&)>& job)
{
    const QString namesPath = platform::joinPath(folder, data::NamesFileName);
    std::vector<data::NameRecord> names;
    onFile(namesPath, [&] { names = data::readAllRecords<data::NameRecord>(namesPath); });
    const qint32 count = qint32(names.size());
    for (qint32 i = 1; i <= count; ++i) {
        const data::NameRecord& name = names[std::size_t(i - 1)];
        if (onEntry) {
            onEntry(i, count, name);
        }
        const std::optional<QString> path = data::priceFileName(folder, name.Code);
        if (path && QFileInfo(*path).isFile()) {
            job(name, *path);
        }
    }
}

} // namespace maint
