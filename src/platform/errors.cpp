/*
 * Builds the RuntimeError exceptions that carry an error number, a text and a ready "Error N:
 * text" string for what(). It maps numbers to their standard texts and errno values to error
 * numbers, with ENOENT split between file and folder by looking at the path. The raise functions
 * only construct and throw, so callers pick a number, or an errno and path, and let these build
 * the message.
 */
#include "platform/errors.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace platform {

// Takes its text from errorDescription, so RuntimeError(53) carries "File not found".
RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

// what_ is formatted once and held as a std::string, so the pointer what() returns stays valid for
// as long as the exception lives; 53 gives "Error 53: File not found".
RuntimeError::RuntimeError(int number, const QString& description)
    : number_(number), description_(description),
      what_(QStringLiteral("Error %1: %2").arg(number).arg(description).toStdString())
{
}

QString errorDescription(int number)
{
    switch (number) {
    case 3:
        return QStringLiteral("Return without GoSub");
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case 6:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Out of memory");
    case 9:
        return QStringLiteral("Subscript out of range");
    case 11:
        return QStringLiteral("Division by zero");
    case 13:
        return QStringLiteral("Type mismatch");
    case 14:
        return QStringLiteral("Out of string space");
    case 17:
        return QStringLiteral("Can't perform requested operation");
    case 28:
        return QStringLiteral("Out of stack space");
    case 52:
        return QStringLiteral("Bad file name or number");
    case 53:
        return QStringLiteral("File not found");
    case 54:
        return QStringLiteral("Bad file mode");
    case 55:
        return QStringLiteral("File already open");
    case 57:
        return QStringLiteral("Device I/O error");
    case 58:
        return QStringLiteral("File already exists");
    case 61:
        return QStringLiteral("Disk full");
    case 62:
        return QStringLiteral("Input past end of file");
    case 63:
        return QStringLiteral("Bad record number");
    case 64:
        return QStringLiteral("Bad file name");
    case 67:
        return QStringLiteral("Too many files");
    case 68:
        return QStringLiteral("Device unavailable");
    case 70:
        return QStringLiteral("Permission denied");
    case 71:
        return QStringLiteral("Disk not ready");
    case 74:
        return QStringLiteral("Can't rename with different drive");
    case 75:
        return QStringLiteral("Path/File access error");
    case 76:
        return QStringLiteral("Path not found");
    case 380:
        return QStringLiteral("Invalid property value");
    case 480:
        return QStringLiteral("Can't create AutoRedraw image");
    case 482:
        return QStringLiteral("Printer error");
    case 32755:
        return QStringLiteral("Cancel was selected");
    // Every number not listed, zero and negatives included, falls here.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

void raiseError(int number)
{
    throw RuntimeError(number);
}

void raiseError(int number, const QString& description)
{
    throw RuntimeError(number, description);
}

int errorFromErrno(int err, const QString& path, bool forMkDir)
{
    switch (err) {
    case ENOENT:
        // An empty path cannot be checked, so ENOENT is then always 53.
        if (!path.isEmpty()) {
            // absolutePath resolves a relative path against the current folder. For a missing
            // "/data/old/a.txt", a missing "/data/old" gives 76, while a present one gives 53.
            const QString parent = QFileInfo(path).absolutePath();
            if (!QFileInfo(parent).isDir()) {
                return 76;
            }
        }
        return 53;
    case ENOTDIR:
        return 76;
    case EACCES:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 75;
    case EPERM:
        return 70;
    case EEXIST:
        // A folder name already taken is reported as an access error when making a folder, and as
        // "already exists" otherwise.
        return forMkDir ? 75 : 58;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EIO:
        return 57;
    case ENOMEDIUM:
    case ENXIO:
        return 71;
    case ENODEV:
        return 68;
    case EMFILE:
    case ENFILE:
        return 67;
    case ENAMETOOLONG:
    case EILSEQ:
        return 64;
    case EXDEV:
        return 74;
    case ENOMEM:
        return 7;
    default:
        // Any errno not listed here is reported as a path or file access error.
        return 75;
    }
}

void raiseErrno(int err, const QString& path, bool forMkDir)
{
    // `err` is passed in rather than read here, so callers capture errno before anything else can
    // change it.
    raiseError(errorFromErrno(err, path, forMkDir));
}

} // namespace platform
