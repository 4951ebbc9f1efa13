// The names this process makes, renames and removes in folders: each function does what the
// system call it stands for does, and once that has succeeded tells the folder listings
// (folderlistings.h), so that a listing kept without the kernel's notices finds the change at
// once. The file layer, and every job that makes, renames or removes names by system calls of its
// own, goes through these.
//
// Paths are native (QFile::encodeName). Each returns what its system call returns, with errno as
// the call left it.
#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace platform {

// open(2). With O_CREAT, a file that was missing is made with O_EXCL, so that only a name this
// call made is told; a name made by another meanwhile, or a symbolic link that leads nowhere, is
// then opened as open(2) with the flags given opens it.
int openMaking(const QByteArray& path, int flags, mode_t mode);

// mkstemp(3): `pattern` becomes the name made.
int makeUniqueFile(QByteArray& pattern);

// renameat2(2) with `flags` (rename(2) without): `from` names nothing afterwards, `to` the entry,
// except for RENAME_EXCHANGE, which leaves both names standing.
int renameEntry(const QByteArray& from, const QByteArray& to, unsigned flags = 0);

// linkat(2) from the current folder to the current folder (`file` may be a descriptor's path in
// /proc/self/fd); `followLinks`: AT_SYMLINK_FOLLOW.
int linkEntry(const QByteArray& file, const QByteArray& to, bool followLinks = false);

// unlink(2).
int removeEntry(const QByteArray& path);

// mkdir(2).
int makeFolder(const QByteArray& path, mode_t mode);

// Makes the folder `path` and every missing folder above it, as QDir::mkpath does; true when the
// folder is there afterwards.
bool makeFolders(const QByteArray& path, mode_t mode = 0777);

} // namespace platform
