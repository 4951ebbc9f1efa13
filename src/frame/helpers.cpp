/*
 * Thin helpers shared by the program's windows. The file tests pass straight to the platform
 * layer, and the date converters cut fixed character positions. The numeric check relies on the
 * platform conversion raising an error. Form centring and the folder change act on screen and
 * process state, and the file-job message maps error numbers onto three fixed texts.
 */
#include "frame/helpers.h"

#include "frame/folders.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace frame {

bool FileExists(const QString& path)
{
    return platform::fileExists(path);
}

bool FileNotEmpty(const QString& path)
{
    return platform::fileNotEmpty(path);
}

QString YmdToShortSlashDate(const QString& date)
{
    // By position, "abcdefgh" gives right(2) "gh", mid(4,2) "ef" and mid(2,2) "cd", so the result
    // is "gh/ef/cd".
    return date.right(2) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.mid(2, 2);
}

QString YmdToSlashDate(const QString& date)
{
    // "abcdefgh" gives "gh/ef/abcd": the same as above, but with the first four characters as the
    // year.
    return date.right(2) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.left(4);
}

QString DmyToPlainDate(const QString& date)
{
    // "ab/cd/efgh" gives right(4) "efgh", mid(3,2) "cd" and left(2) "ab", so the result is
    // "efghcdab"; the slashes are skipped by position, not searched for.
    return date.right(4) + date.mid(3, 2) + date.left(2);
}

bool IsValidNumber(const QString& value)
{
    try {
        // The converted value is discarded; only whether the conversion raises matters.
        platform::CSng(value);
    } catch (const platform::RuntimeError& e) {
        // Only error number 13 makes the answer false; any other RuntimeError is caught here and
        // ignored, so the function still answers true.
        if (e.number() == 13) {
            platform::beep();
            platform::msgBox(QStringLiteral(" Data must be numeric "), platform::MsgButtons::OK,
                             QStringLiteral(" Data Input "));
            return false;
        }
    }
    return true;
}

void CentreForm(platform::Form& form)
{
    form.load();
    // For example, a 9600-wide screen and a 4800-wide form give a Left of 2400.
    const double left = (double(platform::screenWidth()) - form.width()) / 2;
    // A 7200-high screen gives 6984 usable height; a 4800-high form then gets a Top of 1092.
    const double top = (platform::screenHeight() * 0.97 - form.height()) / 2;
    form.move(platform::CLng(left), platform::CLng(top));
    platform::setScreenMousePointer(platform::PointerDefault);
}

void ChangeToProgramFolder()
{
    const QString system = folders().SystemPath;
    try {
        // Left with size minus 1 drops the last character, the folder's final separator, so "abc/"
        // becomes "abc"; a failed change of folder is swallowed.
        platform::chDir(platform::Trim(platform::Left(system, system.size() - 1)));
    } catch (const platform::RuntimeError&) {
    }
}

QString FileJobErrorMessage(int number, const QString& description)
{
    // Three groups of error numbers map to fixed texts; any other number passes the caller's
    // description through.
    switch (number) {
    case 7:
    case 14:
    case 28:
        return QStringLiteral("There is a memory problem. Try closing windows and restarting");
    case 52:
    case 53:
    case 55:
    case 63:
    case 64:
    case 75:
    case 76:
        return QStringLiteral("There is a file access problem. Check directory paths option.");
    case 57:
    case 67:
    case 68:
    case 70:
    case 71:
        return QStringLiteral("There is a device problem. Check and retry");
    default:
        return QStringLiteral("There is an unexpected error - ") + description;
    }
}

} // namespace frame
