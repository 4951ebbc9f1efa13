// File-system operations with the Windows edition's rules: names found without regard to
// case, wildcards on the last component, and failures reported by the forms runtime's error
// numbers.
//
// Every path is resolved without case first (see paths.h). Wildcards "*" and "?" are allowed
// in the last component of a pattern only, and match without case; "*.*" (and any pattern
// ending in ".*") also matches names without a dot. Names starting with "." are hidden: no
// pattern or test finds them. A file is read-only when its owner may not write it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// True when `pattern` names, or matches, at least one plain file (no folders, no hidden
// files; read-only files count). Never raises: a bad name or a missing folder answers false.
bool fileExists(const QString& pattern);

// True when `path` is a plain file (as fileExists) of one byte or more. Never raises and never
// creates the file.
bool fileNotEmpty(const QString& path);

// The names (without folder) of the entries that `pattern` matches, sorted without case: plain
// files, and folders too when `withFolders` is set. A pattern ending with "/" lists the whole
// folder; with `withFolders` that list starts with ".", so it is empty exactly when the folder
// does not exist. A missing folder gives an empty list; never raises.
QStringList dir(const QString& pattern, bool withFolders = false);

// The length in bytes of a file. Raises 53 when it is missing (76 for a missing folder).
qint64 fileLen(const QString& path);

// Copies `source` to `target`, replacing its content in one step (see atomicfile.h): a
// failure leaves the old target as it was. A target that is a symbolic link stays one, and the
// file it leads to gets the content. Raises 53/76 for a missing source, 75 for a read-only
// target, 61 for a full disk, ...; an error met through a link says that the target is a link
// and names the file it leads to.
void fileCopy(const QString& source, const QString& target);

// Replaces the whole content of `target` with `bytes` in one step, as fileCopy does with a
// file's content: the same rules for a link, the same errors.
void replaceContent(const QString& target, const QByteArray& bytes);

// Deletes every plain file that `pattern` matches. Raises 53 when nothing matches (76 for a
// missing folder) and 75 at a read-only file (files before it in name order are deleted).
void kill(const QString& pattern);

// Renames (or moves, within one file system) a file or folder. Raises 53 when the source is
// missing (76 for a missing folder), 58 when an entry of the target's name exists, compared
// without case (a change of the letter case of the name alone is done), 74 across file
// systems.
void name(const QString& oldPath, const QString& newPath);

// Gives the file `source` a second name `target` in the same file system (a hard link), so
// that `source` can afterwards be replaced or renamed while `target` keeps what it holds now;
// where the file system has no such names, `target` becomes a whole copy (written beside it
// and put in place in one step), and so it does where `target` lies on another file system than
// the file. A `source` that is a symbolic link is itself given the second name, so `target` is
// the same link (a copy, where one is made, holds what the link leads to). Raises 58 when an
// entry of the target's name exists (compared without case), 53 for a missing source, the
// mapped error otherwise.
void linkOrCopy(const QString& source, const QString& target);

// Puts the finished file `temp` in place of `target`: flushes it to the disk and renames it
// over the target's existing on-disk name (found without case), in one step. A target that is a
// symbolic link stays one: the file it leads to takes the content, through a new file beside it
// (as fileCopy writes it), and `temp` goes. Raises 53 for a missing `temp`, 75 for a read-only
// target, 74 across file systems (for a target that is no link).
void replaceFile(const QString& temp, const QString& target);

// Creates one folder (a trailing "/" is allowed). Raises 75 when an entry of that name exists
// (compared without case), 76 when its parent folder is missing.
void mkDir(const QString& path);

// Makes `path` the process's current folder; relative names are taken from there afterwards.
// Raises 76 when the folder is missing.
void chDir(const QString& path);

// The process's current folder, ending with "/".
QString curDir();

// Whether the owner may not write `path`. Raises 53 when it is missing.
bool isReadOnly(const QString& path);

// Clears the read-only state of `path` (gives its owner write access). Raises 53 when it is
// missing.
void setNormal(const QString& path);

} // namespace platform
