// Opening a web page in the user's web browser.
#pragma once

#include <QString>

namespace platform {

// Asks the desktop to open `url` in the user's browser; true when it took the request. Nothing
// more happens when no browser can be opened. In scripted runs nothing is opened: the address
// is only recorded in browserLog().
bool openInBrowser(const QString& url);

// The addresses asked for in scripted runs, in order.
QStringList& browserLog();

} // namespace platform
