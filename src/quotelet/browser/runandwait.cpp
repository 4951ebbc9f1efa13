/*
 * Runs the program without arguments and waits for it; when it cannot start, the error number, its
 * description and the program's file name form one message that is shown and, when asked, handed
 * back.
 */
#include "quotelet/browser/runandwait.h"

#include "quotelet/updateerrors.h"

#include "platform/errors.h"
#include "platform/process.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>

namespace quotelet {

bool RunAndWait(const QString& program, QString* failure)
{
    const platform::RunResult result = platform::runProgramAndWait(program, {}, QString());
    // A program that started counts as run, whatever it returns when it ends.
    if (result.started) {
        return true;
    }
    const QString message =
        errorStatusText(result.error, platform::errorDescription(result.error) +
                                          QStringLiteral(": ") + QFileInfo(program).fileName());
    platform::msgBox(message);
    if (failure != nullptr) {
        *failure = message;
    }
    return false;
}

} // namespace quotelet
