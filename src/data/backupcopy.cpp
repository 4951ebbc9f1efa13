/*
 * Copies a file, showing a message and trying again for the error numbers the caller allows to be
 * retried, and reporting any other error by its number before giving up.
 */
#include "data/backupcopy.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"

namespace data {

bool takeBackupCopy(const QString& source, const QString& target, bool retryDriveDoor)
{
    // Left only when a copy is made or an error is not retried, so a device that stays unavailable
    // keeps asking.
    for (;;) {
        try {
            platform::fileCopy(source, target);
            return true;
        } catch (const platform::RuntimeError& e) {
            if (e.number() == 68) {
                platform::msgBox(QStringLiteral("Device not available. Try again"));
            } else if (e.number() == 71 && retryDriveDoor) {
                platform::msgBox(QStringLiteral("Drive door open"));
            } else {
                platform::msgBox(QString::number(e.number()) + QStringLiteral(" Cannot continue"));
                return false;
            }
        }
    }
}

} // namespace data
