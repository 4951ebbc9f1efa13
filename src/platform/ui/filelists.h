// Drive, folder and file list boxes: the small pickers of the folder and file windows.
//
// Drives are the root folders of the file layer (see paths.h: the program's drive root, the home
// folder, volumes mounted under /media, /run/media and /mnt, and "/"), shown as their paths with
// a trailing "/". Folders are read through the file layer's rules: names starting with "." are
// hidden, file patterns match without case. Failures are the forms runtime's device and path
// errors, raised when a path is set from code: 68 a drive that cannot be read (71 when it has
// no medium), 76 a folder that does not exist, 75 a folder that cannot be read. As with every
// control, setting a value from code runs the handler a user's change runs (Change, Click).
#pragma once

#include "platform/ui/controls.h"

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class DriveList : public QComboBox, public Control
{
    Q_OBJECT
public:
    // Starts on the drive of the current folder.
    explicit DriveList(QWidget* parent, const QString& name = QString());

    // The chosen drive's root, ending with "/".
    QString drive() const { return currentText(); }
    // Chooses the drive `path` lies on (a root, or any folder or file on it). Raises 68 when
    // that root cannot be read, 71 when it has no medium; then nothing changes. Runs Change when
    // the drive changes.
    void setDrive(const QString& path);

    // Runs when the drive changes, by the user or by code.
    std::function<void()> onChange;

private:
    void addRoot(const QString& root);
};

class DirList : public QListWidget, public Control
{
    Q_OBJECT
public:
    // Starts at the current folder.
    explicit DirList(QWidget* parent, const QString& name = QString());

    // The open folder, without a trailing "/" (the root "/" keeps it).
    QString path() const { return path_; }
    // Opens a folder (relative to the current folder unless it starts with "/"; found without
    // case). Raises 76 when it does not exist or is no folder, 75 when it cannot be read, 68 or
    // 71 for a device that cannot be read; then nothing changes. The box shows the folders from
    // the drive's root down to the open one, then the open folder's sub-folders. Runs Change
    // when the path changes.
    void setPath(const QString& path);
    // Opens the current folder when it lies on the drive `root`, else the drive's root.
    void setDrive(const QString& root);

    // Runs when the path changes: set from code, or a folder double-clicked by the user.
    std::function<void()> onChange;

private:
    void fill();

    QString path_;
};

// A list of the plain files of one folder (read-only ones included; no folders, no hidden
// files) that match the pattern, sorted without case. ListBox gives List(i), ListCount,
// ListIndex (set from code runs Click), Click and DblClick.
class FileList : public ListBox
{
    Q_OBJECT
public:
    // Starts at the current folder with the pattern "*.*".
    explicit FileList(QWidget* parent, const QString& name = QString());

    // The folder listed, without a trailing "/" (the root "/" keeps it).
    QString path() const { return path_; }
    // Lists another folder (as DirList::setPath, with the same errors); no file is chosen after.
    void setPath(const QString& path);
    // One pattern or several joined by ";" ("*.txt;*.lst"); matched without case. Lists again.
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    // The chosen file's name, "" when none is chosen.
    QString fileName() const { return text(); }
    // Reads the folder again; the chosen file stays chosen while it is listed, without Click.
    void refresh();

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

} // namespace platform
