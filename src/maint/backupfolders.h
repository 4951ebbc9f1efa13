// The folders of the backup window: the folder a source or destination path names, and
// whether two paths are one folder.
#pragma once

#include <QString>

namespace maint {

// A path whose last character (trailing blanks aside) is ":" is a bare drive ("A:"), never
// entered or created.
bool isBareDrive(const QString& path);

// The folder a path names: a bare drive as it stands, any other path without its last
// character (its trailing separator).
QString folderNameOf(const QString& path);

// Whether two folder paths are one folder on disk, whatever links or letter case lead there.
// Paths that do not lead to an existing folder compare by their spelling without case.
bool isSameFolder(const QString& first, const QString& second);

} // namespace maint
