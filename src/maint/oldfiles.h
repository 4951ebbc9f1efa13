// Price files set aside as ".Old" files: the data check's removal sets them aside under the
// security's code, and the old-files window lists them and deletes the ones not wanted.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace maint {

// The extension of a price file set aside.
inline constexpr QLatin1String OldFileExtension(".Old");

// Sets the price file of `code` in `folder` aside: an ".Old" file of that code (any letter
// case) is deleted, then the price file is renamed to the trimmed code + ".Old". A code that
// names no safe file (see data::priceFileName) and a missing price file are passed over; an
// ".Old" file is deleted only when a price file takes its place. Raises maint::FileJobError.
void setAsideAsOld(const QString& folder, const QString& code);

// The ".Old" files of `folder` (plain files, extension in any letter case) by name, sorted
// without case. Never raises.
QStringList oldFileNames(const QString& folder);

// Deletes the files `names` of `folder` one by one; a file that cannot be deleted (read-only,
// gone, in use) is passed over. Returns how many were deleted.
int deleteFiles(const QString& folder, const QStringList& names);

} // namespace maint
