// Where a data file that is a symbolic link really lies.
//
// A user may keep a price file, a name file or a whole history elsewhere and leave a symbolic
// link to it in the data folder. Every job that rewrites such a file rewrites the file the link
// names and leaves the link as it is (see atomicfile.h); what keeps a copy of the file, or says
// where a save failed, needs the same file.
#pragma once

#include <QString>

namespace platform {

// The file that a save to `path` changes: `path` found without case, then, when it is a symbolic
// link (or a chain of them), the file its links name in the end, whether that file exists or
// not (a link's relative text is taken from the link's own folder). Raises 75, saying that
// `path` is a link that never leads to a file, for a chain of links that never ends.
// Defined beside AtomicFile, which follows links in the same way.
QString linkedFile(const QString& path);

} // namespace platform
