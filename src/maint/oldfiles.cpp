/*
 * The set-aside step resolves both file names through data::priceFileName and
 * platform::codeFileName, then runs each file operation through onFile, which turns its failures
 * into FileJobError. The listing and deleting helpers call the platform functions directly.
 * deleteFiles tries every name and counts only the ones that were actually deleted.
 */
#include "maint/oldfiles.h"

#include "data/records.h"
#include "maint/filejobs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QFileInfo>

#include <optional>

namespace maint {

void setAsideAsOld(const QString& folder, const QString& code)
{
    const std::optional<QString> price = data::priceFileName(folder, code);
    const std::optional<QString> old = platform::codeFileName(folder, code, OldFileExtension);
    if (!price || !old || !QFileInfo(*price).isFile()) {
        return;
    }
    // The old file is deleted before the rename, which frees the target name for the price file.
    if (QFileInfo(*old).isFile()) {
        onFile(*old, [&] { platform::kill(*old); });
    }
    // The new name uses the price file's own folder and the trimmed code, so code " abc " becomes
    // "abc.Old" beside the price file.
    const QString newName = platform::joinPath(QFileInfo(*price).absolutePath(),
                                               platform::Trim(code) + OldFileExtension);
    onFile(*price, [&] { platform::name(*price, newName); });
}

QStringList oldFileNames(const QString& folder)
{
    return platform::dir(platform::joinPath(folder, QStringLiteral("*") + OldFileExtension));
}

int deleteFiles(const QString& folder, const QStringList& names)
{
    int deleted = 0;
    for (const QString& name : names) {
        const QString file = platform::Trim(name);
        // A name holding a wildcard would stand for other files as well.
        if (file.isEmpty() || file.contains(QLatin1Char('*')) || file.contains(QLatin1Char('?'))) {
            continue;
        }
        // Each name is tried on its own. A RuntimeError skips that name without stopping the rest,
        // and only successful deletes are counted.
        try {
            platform::kill(platform::joinPath(folder, file));
            ++deleted;
        } catch (const platform::RuntimeError&) {
        }
    }
    return deleted;
}

} // namespace maint
