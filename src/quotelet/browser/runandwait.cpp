#include "quotelet/browser/runandwait.h"

#include "quotelet/updateerrors.h"

#include "platform/errors.h"
#include "platform/process.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>

namespace quotelet {

bool RunAndWait(const QString& program)
{
    const platform::RunResult result = platform::runProgramAndWait(program, {}, QString());
    if (!result.started) {
        platform::msgBox(errorStatusText(result.error, platform::errorDescription(result.error) +
                                                           QStringLiteral(": ") +
                                                           QFileInfo(program).fileName()));
        return false;
    }
    return true;
}

} // namespace quotelet
