/*
 * Provides the drive, folder and file pickers built on Qt list widgets, with paths checked through
 * POSIX stat and opendir before any list changes. openFolder turns a path into an absolute,
 * case-resolved, cleaned folder or raises a numbered error, and both DirList::setPath and
 * FileList::setPath go through it first. DriveList offers roots from driveRoots, DirList shows the
 * chain from a drive root down to the open folder plus its sub-folders, and FileList lists pattern
 * matches in one folder. Contents are rebuilt with signals blocked, so only real value changes
 * reach the onChange handlers.
 */
#include "platform/ui/filelists.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Raises the drive errors for a root that cannot be listed: 71 without a medium, else 68.
void checkDrive(const QString& root)
{
    // Opening the root is the readability test; the errno after a failure picks the error.
    DIR* dir = ::opendir(QFile::encodeName(root).constData());
    if (!dir) {
        raiseError(errno == ENOMEDIUM ? 71 : 68);
    }
    ::closedir(dir);
}

// The folder `path` names: absolute (from the current folder), found without case, without a
// trailing "/". Raises 76 when it is missing or no folder, and the mapped error (75, 68, 71,
// ...) when it cannot be listed.
QString openFolder(const QString& path)
{
    if (path.isEmpty()) {
        raiseError(76);
    }
    // Relative paths are joined to the current folder; cleanPath then drops "." and ".." steps and
    // any trailing "/".
    QString p = path.startsWith(QLatin1Char('/')) ? path : joinPath(curDir(), path);
    p = resolveCase(QDir::cleanPath(p));
    const QByteArray native = QFile::encodeName(p);
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        const int err = errno;
        // A missing path or a file used as a folder along the way is 76; other errno values go
        // through errorFromErrno.
        raiseError(err == ENOENT || err == ENOTDIR ? 76 : errorFromErrno(err, p));
    }
    if (!S_ISDIR(st.st_mode)) {
        raiseError(76);
    }
    // stat succeeding does not prove the folder can be listed, so it is opened too.
    DIR* dir = ::opendir(native.constData());
    if (!dir) {
        const int err = errno;
        raiseError(err == ENOENT || err == ENOTDIR ? 76 : errorFromErrno(err, p));
    }
    ::closedir(dir);
    return p;
}

// The roots offered as drives, in this order, without repeats.
QStringList driveRoots()
{
    // Every root gets a trailing "/", so "/mnt/usb" and "/mnt/usb/" count as the same root;
    // removeDuplicates keeps the first occurrence, so the order here wins.
    QStringList roots{driveRoot(), withTrailingSlash(QDir::homePath())};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = withTrailingSlash(volume.rootPath());
        if (root.startsWith(QLatin1String("/media/")) ||
            root.startsWith(QLatin1String("/run/media/")) ||
            root.startsWith(QLatin1String("/mnt/"))) {
            roots.append(root);
        }
    }
    roots.append(QStringLiteral("/"));
    roots.removeDuplicates();
    return roots;
}

QString absolute(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) ? path : joinPath(curDir(), path);
}

} // namespace

// ---- DriveList --------------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent, const QString& name) : QComboBox(parent), Control(this, name)
{
    // The items are filled before the signal is connected, so building the list never runs
    // onChange.
    for (const QString& root : driveRoots()) {
        addItem(root);
    }
    const QString start = driveOf(curDir());
    if (findText(start) < 0) {
        addRoot(start);
    }
    setCurrentIndex(findText(start));
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (onChange) {
            Form::dispatchFor(this, onChange);
        }
    });
}

void DriveList::addRoot(const QString& root)
{
    // Blocked so that adding a root never fires currentIndexChanged or onChange.
    QSignalBlocker blocker(this);
    addItem(root);
}

void DriveList::setDrive(const QString& path)
{
    // An exact root is used as given; otherwise the drive of the absolute path is taken.
    QString root = withTrailingSlash(path);
    if (findText(root) < 0) {
        root = driveOf(absolute(path));
    }
    // Checked before any change, so a failing root is neither added nor chosen.
    checkDrive(root);
    if (findText(root) < 0) {
        addRoot(root);
    }
    // currentIndexChanged fires, and onChange runs, only when the index actually differs.
    setCurrentIndex(findText(root));
}

// ---- DirList ----------------------------------------------------------------------------------

DirList::DirList(QWidget* parent, const QString& name) : QListWidget(parent), Control(this, name)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    path_ = QDir::cleanPath(curDir());
    fill();
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const QString target = item->data(Qt::UserRole).toString();
        // Each item carries its full path in UserRole, so the indented display text is never
        // parsed.
        Form::dispatchFor(this, [this, target] { setPath(target); });
    });
}

void DirList::setPath(const QString& path)
{
    // openFolder runs before path_ is assigned, so an error leaves the list as it was.
    const QString folder = openFolder(path);
    const bool changed = folder != path_;
    path_ = folder;
    fill();
    if (changed && onChange) {
        Form::dispatchFor(this, onChange);
    }
}

void DirList::setDrive(const QString& root)
{
    const QString drive = withTrailingSlash(root);
    checkDrive(drive);
    // Example: with the current folder "/home/u/a" on drive "/home/u/", that folder is opened; for
    // any other drive its root is.
    setPath(driveOf(curDir()) == drive ? curDir() : drive);
}

// The drive's root and each folder down to the open one, opened; then its sub-folders.
void DirList::fill()
{
    QSignalBlocker blocker(this);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    // Example: path_ "/home/u/a/b" on drive "/home/u/" gives "/home/u/" at depth 0, "a" at depth
    // 1, "b" at depth 2 (current), and sub-folders of "b" at depth 3, indented two spaces per
    // depth.
    QString folder = QDir::cleanPath(driveOf(path_));
    // A path outside its drive's root is shown from "/" instead.
    if (!path_.startsWith(folder)) {
        folder = QStringLiteral("/");
    }
    auto add = [this](const QString& text, const QString& full, const QIcon& icon, int depth) {
        auto* item = new QListWidgetItem(icon, QString(depth * 2, QLatin1Char(' ')) + text);
        item->setData(Qt::UserRole, full);
        addItem(item);
        return item;
    };
    int depth = 0;
    QListWidgetItem* current = add(withTrailingSlash(folder), folder, open, depth);
    const QStringList parts = path_.mid(folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        folder = joinPath(folder, part);
        current = add(part, folder, open, ++depth);
    }
    const QStringList subFolders =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subFolders) {
        // Hidden folders, whose names start with ".", are left out.
        if (!name.startsWith(QLatin1Char('.'))) {
            add(name, joinPath(path_, name), closed, depth + 1);
        }
    }
    setCurrentItem(current);
}

// ---- FileList ---------------------------------------------------------------------------------

FileList::FileList(QWidget* parent, const QString& name) : ListBox(parent, name)
{
    path_ = QDir::cleanPath(curDir());
    refresh();
}

void FileList::setPath(const QString& path)
{
    // A raise here leaves both the path and the chosen file untouched.
    path_ = openFolder(path);
    {
        QSignalBlocker blocker(this);
        // Clearing the row first makes refresh find no chosen name, so no file stays chosen.
        setCurrentRow(-1);
    }
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileList::refresh()
{
    // The chosen name is captured before the list is cleared, so it can be chosen again
    // afterwards.
    const QString chosen = text();
    QStringList names;
    for (const QString& part : pattern_.split(QLatin1Char(';'))) {
        const QString one = part.trimmed();
        if (!one.isEmpty()) {
            names += dir(joinPath(path_, one));
        }
    }
    // Overlapping patterns such as "*.txt;*.TXT" would list a file twice without this.
    names.removeDuplicates();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QSignalBlocker blocker(this);
    ListBox::clear();
    addItems(names);
    // Signals are blocked here, so choosing the row again runs no Click; a name that is gone gives
    // index -1.
    setCurrentRow(chosen.isEmpty() ? -1 : int(names.indexOf(chosen)));
}

} // namespace platform
