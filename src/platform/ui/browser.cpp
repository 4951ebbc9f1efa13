/*
 * Opens an address through the desktop's URL handler, or, while a script is active, only appends
 * it to a log kept for the whole run.
 */
#include "platform/ui/browser.h"

#include "platform/ui/dialogs.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace platform {

QStringList& browserLog()
{
    static QStringList log;
    return log;
}

bool openInBrowser(const QString& url)
{
    if (script().active()) {
        browserLog().append(url);
        return true;
    }
    return QDesktopServices::openUrl(QUrl(url));
}

} // namespace platform
