/*
 * Helpers for the backup window's folder paths. They treat a path ending in ":" as a drive, strip
 * trailing separators, and compare two folders first by their canonical paths on disk and
 * otherwise by spelling.
 */
#include "maint/backupfolders.h"

#include "platform/paths.h"
#include "platform/values.h"

#include <QFileInfo>

namespace maint {

bool isBareDrive(const QString& path)
{
    return platform::RTrim(path).endsWith(QLatin1Char(':'));
}

QString folderNameOf(const QString& path)
{
    // For example, "C:\Data\" gives "C:\Data", while "A:" is returned unchanged.
    return isBareDrive(path) ? path : path.left(path.size() - 1);
}

bool isSameFolder(const QString& first, const QString& second)
{
    auto resolved = [](const QString& path) {
        return platform::resolveCase(platform::withTrailingSlash(platform::Trim(path)));
    };
    const QString a = resolved(first);
    const QString b = resolved(second);
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the disk comparison is used
    // only when both folders exist.
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty()) {
        return canonicalA == canonicalB;
    }
    // An empty path never matches, not even another empty one.
    return !a.isEmpty() && platform::withoutTrailingSlash(a).compare(
                               platform::withoutTrailingSlash(b), Qt::CaseInsensitive) == 0;
}

} // namespace maint
