/*
 * Maps each UpdateError to its number and fixed English text and raises it through
 * platform::raiseError. errorStatusText formats a number and description for the status line.
 */
#include "quotelet/updateerrors.h"

#include "platform/errors.h"

namespace quotelet {

namespace {

struct ErrorText
{
    int number;
    const char* text;
};

// The first two cases share 31000 with different texts, so the number alone does not tell the two
// broker pages apart.
ErrorText errorText(UpdateError error)
{
    switch (error) {
    case UpdateError::CommSecSession:
        return {31000, "Your CommSec session is not active. Please Login."};
    case UpdateError::NotLoggedIn:
        return {31000, "You must login before you can access this feature."};
    case UpdateError::ViewType:
        return {31001, "Cannot verify Current View type."};
    case UpdateError::TimeStampStart:
        return {31002, "Cannot verify starting point for Real Time prices."};
    case UpdateError::SecurityStart:
        return {31003, "Cannot verify starting point for Security."};
    case UpdateError::SecurityType:
        return {31004, "Cannot verify Security Type."};
    case UpdateError::SecurityPrices:
        return {31005, "Cannot verify starting point for Security prices."};
    case UpdateError::NoData:
        return {31006, "No data to distribute."};
    case UpdateError::DateValue:
        return {31007, "Cannot verify date for Snapshot. Returned value"};
    case UpdateError::DateParts:
        return {31008, "Cannot verify date for Snapshot. Returned value"};
    case UpdateError::NotRetrieved:
        return {31009, "Data not retrieved successfully - please try again."};
    case UpdateError::FormEntry:
        return {31010, "Cannot verify entry point to submit request."};
    case UpdateError::ViewState:
        return {31011, "Cannot verify View State."};
    }
    // Reached only for a value outside the enumerators; it gets 31009's number and text.
    return {31009, "Data not retrieved successfully - please try again."};
}

} // namespace

void raiseUpdateError(UpdateError error, const QString& detail)
{
    const ErrorText e = errorText(error);
    // The fixed text comes first and detail follows it directly.
    platform::raiseError(e.number, QString::fromLatin1(e.text) + detail);
}

QString errorStatusText(int number, const QString& description)
{
    // errorStatusText(31006, "No data to distribute.") gives "Error: 31006 - No data to
    // distribute.".
    return QStringLiteral("Error: ") + QString::number(number) + QStringLiteral(" - ") +
           description;
}

} // namespace quotelet
