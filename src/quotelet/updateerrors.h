// The numbered errors of an update, 31000 to 31011, each with its fixed text. The update shows
// every error it meets as "Error: " & number & " - " & text in the status line.
#pragma once

#include <QString>

namespace quotelet {

enum class UpdateError {
    CommSecSession, // 31000, the first broker ended the session
    NotLoggedIn,    // 31000, the second broker shows its login panel
    ViewType,       // 31001
    TimeStampStart, // 31002
    SecurityStart,  // 31003
    SecurityType,   // 31004
    SecurityPrices, // 31005
    NoData,         // 31006
    DateValue,      // 31007, the date text follows the fixed text
    DateParts,      // 31008, likewise
    NotRetrieved,   // 31009
    FormEntry,      // 31010
    ViewState,      // 31011
};

// Raises the error as a platform::RuntimeError; `detail` is appended to the fixed text.
[[noreturn]] void raiseUpdateError(UpdateError error, const QString& detail = QString());

// The status line of a failed update.
QString errorStatusText(int number, const QString& description);

} // namespace quotelet
