// The byte copy a window takes of a file before it rewrites it (names.bak before the name file,
// Temp.WRK before a price file).
#pragma once

#include <QString>

namespace data {

// Copies `source` over `target`. While the copy fails because the device is unavailable (error
// 68), or the drive door is open (71) when `retryDriveDoor` is set, the user is told ("Device
// not available. Try again", "Drive door open", OK only) and the copy is tried again. Any other
// failure is told as the error number followed by " Cannot continue" and ends it. Returns
// whether the copy was made.
bool takeBackupCopy(const QString& source, const QString& target, bool retryDriveDoor);

} // namespace data
