// Paths on a case-sensitive file system for data made on a case-blind one.
//
// Data folders made by the Windows edition come in any letter case ("Names.dat", "names.DAT"),
// and the program spells its own files in several ways. Every file operation of the platform
// resolves its path here first: each component is taken exactly when it exists, else as the
// one entry of its folder that matches without case; when there is none (or several), the
// names before it stay as found and the rest of the path as given, so a new file or folder gets
// the spelling the program asks for, in the folder that exists on the disk.
#pragma once

#include "platform/folderlistings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// Resolves a path without regard to case, as far as it exists; see above. An exact hit costs one
// stat; a miss looks in the folder's listing, as folderlistings.h keeps it and says what it
// promises.
QString resolveCase(const QString& path);

// resolveCase for a path that the caller has just found missing as given (lstat(2) said ENOENT):
// the same answer without a second look at the whole path.
QString resolveCaseOfMissing(const QString& path);

// The entries of `folder` (files, folders, hidden ones too) whose names equal `name` without
// case, the exact one included, found as resolveCase finds them. Empty for a missing folder.
QStringList entriesWithoutCase(const QString& folder, const QString& name);

// folder + name, with exactly one "/" between them; an empty folder gives name.
QString joinPath(const QString& folder, const QString& name);

// The folder with a trailing "/" (an empty text stays empty).
QString withTrailingSlash(const QString& folder);

// The folder without its trailing "/" (the root "/" keeps it), as the folder and file lists
// take a folder.
QString withoutTrailingSlash(const QString& folder);

// The folder the environment variable `variable` names, else Lumo's folder in the user's
// configuration folder ($XDG_CONFIG_HOME/lumo, or ~/.config/lumo); ends with "/".
QString settingsFolder(const char* variable);

// The root folder that stands for the Windows edition's drive ("C:"). Defaults to the user's home
// folder with a trailing "/".
QString driveRoot();
void setDriveRoot(const QString& root);

// The drive `path` lies on, as a root folder ending with "/" (what the Windows edition took as the
// first two characters of a path, "C:"): driveRoot() when the path lies under it; else the
// longest of the home folder, the volumes mounted under /media, /run/media and /mnt, and "/"
// that holds the path. A relative path is taken from the current folder.
QString driveOf(const QString& path);

// A folder or file name as the Windows edition stored it ("C:\Revizid\Data\"): backslashes become
// "/", a leading drive letter becomes the drive root. Native paths pass unchanged.
QString fromStored(const QString& text);

// True when a code may become part of a file name: not empty, no "/", "\", ":", NUL or other
// control character (C0, DEL or C1, which the code page's five undefined bytes read as), no
// "..", no leading ".", and no wildcard "*" or "?", so the name can never leave its folder or
// stand for other files.
bool isSafeFileStem(const QString& code);

// The name of a security's file, without a folder: the code without its outer blanks +
// extension. No value when the code could leave its folder (see isSafeFileStem). Every file
// name made from a code is made here.
std::optional<QString> codeFileBaseName(const QString& code, const QString& extension);

// The file of a security in `folder`: folder + codeFileBaseName, resolved without case. No
// value when the code could leave the folder.
std::optional<QString> codeFileName(const QString& folder, const QString& code,
                                    const QString& extension);

} // namespace platform
