// Paths on a case-sensitive file system for data made on a case-blind one.
//
// Data folders made by the Windows edition come in any letter case ("Names.dat", "names.DAT"),
// and the program spells its own files in several ways. Every file operation of the platform
// resolves its path here first: each component is taken exactly when it exists, else as the
// one entry of its folder that matches without case; when there is none (or several), the
// rest of the path stays as given, so new files get the spelling the program asks for.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// Resolves an existing path without regard to case; see above. An exact hit costs one stat;
// a miss lists the folder once, and the listing is kept up to date by the kernel's notices of
// the names made, removed and renamed in it, by this process or any other on this machine (a
// change that comes without one, as from another machine on a shared folder, or where there are
// no notices, a new modification time of the folder, lists it again). Where there are no
// notices, this process's own changes made through the file layer keep the listing up to date
// too (see FolderChange).
QString resolveCase(const QString& path);

// The entries of `folder` (files, folders, hidden ones too) whose names equal `name` without
// case, the exact one included: from the kept listing, or read now where the kernel gives no
// notices of the folder. Empty for a missing folder.
QStringList entriesWithoutCase(const QString& folder, const QString& name);

// A change this process makes to the entries of one folder (a name made, removed, or renamed
// from or to), for the kept listing of the folder (see resolveCase) to follow where the kernel
// gives no notices of it, rather than listing the whole folder again at the next look-up. Made
// just before the change; done() just after it, with the paths of the entries in the folder that
// the change made, removed or renamed (their last names count; each is taken as it stands on
// disk). A change that is never told of here (one that raised before done()) is found as another
// writer's is: the folder is listed again. Costs nothing where every listing has notices.
class FolderChange
{
public:
    explicit FolderChange(const QString& folder);
    void done(const QStringList& paths);

private:
    QString folder_;
    bool known_ = false;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 seconds_ = 0;
    qint64 nanoseconds_ = 0;
};

// Whether the kernel gives every change to `folder` made after a look at it a later modification
// time than that look saw (Linux 6.13 and later, on XFS, Btrfs, tmpfs and ext4 with the large
// inodes that keep times finer than seconds): only there can the folder's time tell this
// process's own changes from another writer's, so only there do the listings that have no
// notices follow a FolderChange that moves the folder's time, and are trusted by
// entriesWithoutCase without a reading.
bool changesTimedApart(const QString& folder);

// Forgets every cached folder listing (tests that rename behind the cache's back).
void clearPathCache();

// How many times a folder has been listed whole to find names without case, since the start.
int folderListings();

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
