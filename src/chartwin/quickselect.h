// The code box's quick selection: where a typed code stands in the current chart list.
//
// It reads the name file and the list file for reading only, into buffers of its own, so a
// search that finds nothing leaves the security on show, its records and the files as they
// were, and a missing list file is never created.
#pragma once

#include <QString>

#include <optional>

namespace chartwin {

// The list position of the first entry whose code, trimmed, is `typed` trimmed and upper-cased,
// in the list `curList` (1 the whole name file, 2 to 11 the chart lists A to K without I) of
// `dataFolder`. No value when the code is not there, the list is empty or another list (the
// scan results) is current. Raises the platform's errors for a file that cannot be read.
std::optional<qint32> quickSelectPosition(const QString& typed, qint16 curList,
                                          const QString& dataFolder);

// Whether a typed code is searched at all: 2 to 6 characters once trimmed.
bool quickSelectSearched(const QString& typed);

} // namespace chartwin
