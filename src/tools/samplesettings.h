// The settings of the sample installation that ./run starts Lumo on: the settings file an
// installation ships with, and the sample's folders.
#pragma once

#include <QString>

namespace tools {

// Writes meru.ini in the Windows folder ($LUMO_WINDOWS_DIR): the shipped settings when there is
// no file, else the shipped keys the file lacks (so an older sample gets the oscillator periods
// without losing what was changed in it); then, when the file names no program folder, the
// sample's folders under `root` (its program folder revizid/ with data/, chtbak/, pfdata/,
// pfbak/ and download/) and the maker's data service. Raises the file errors.
void writeSampleSettings(const QString& root);

} // namespace tools
