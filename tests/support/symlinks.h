// Data files that are symbolic links: making them, reading what they say, the kinds of link a
// user makes to a file kept elsewhere, and a folder's files as read through its links.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <vector>

namespace testsupport {

// What the link `path` says, as written; empty when it is no link.
inline QString linkText(const QString& path)
{
    char text[4096];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(text, size));
}

inline void makeLink(const QString& text, const QString& path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(path).constData()),
              0)
        << path.toStdString();
}

using Files = std::map<QString, QByteArray>;

// The files of a folder (hidden ones too) by name, read through links.
inline Files filesOf(const QString& folder)
{
    Files files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        files[name] = testutil::readBytes(folder + name);
    }
    return files;
}

// Moves the file `path` to `file` and leaves at `path` a link to it that says `text`.
inline void moveBehindLink(const QString& path, const QString& file, const QString& text)
{
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(QFile::rename(path, file)) << path.toStdString() << " to " << file.toStdString();
    makeLink(text, path);
}

// A kind of link from a data folder to a file kept elsewhere.
struct LinkKind
{
    const char* what;
    QString folder; // where the file lies, ending with "/"
    bool absolute;  // the link says the whole path; otherwise the path from the link's folder
};

// A folder on another file system than `folder` that the tests may write in (the shared memory
// one), if there is one.
inline std::optional<QString> folderOnAnotherFileSystem(const QString& folder)
{
    const QString shm = QStringLiteral("/dev/shm");
    struct stat here = {};
    struct stat there = {};
    if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable() ||
        ::stat(QFile::encodeName(folder).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(shm).constData(), &there) != 0 || here.st_dev == there.st_dev) {
        return std::nullopt;
    }
    return shm;
}

// The kinds of link tried from the data folder `data` (ending with "/"): in the same folder,
// absolute and relative into the folder `other` beside it, and absolute into `elsewhere` on
// another file system, when there is one.
inline std::vector<LinkKind> linkKinds(const QString& data, const QString& other,
                                       const std::optional<QString>& elsewhere)
{
    std::vector<LinkKind> kinds = {{"relative, in the same folder", data, false},
                                   {"absolute, into another folder", other, true},
                                   {"relative, into another folder", other, false}};
    if (elsewhere) {
        kinds.push_back({"absolute, onto another file system", *elsewhere, true});
    }
    return kinds;
}

// Moves the file `name` of `data` into the folder of `kind` (under the name "kept-" + `name` in
// the same folder) and links it from `data` as that kind says. Returns the file it lies in now.
inline QString linkAway(const QString& data, const QString& name, const LinkKind& kind)
{
    const QString file = kind.folder + (kind.folder == data ? QStringLiteral("kept-") : QString()) +
                         name;
    const QString text = kind.absolute ? file : QDir(data).relativeFilePath(file);
    moveBehindLink(data + name, file, text);
    return file;
}

} // namespace testsupport
