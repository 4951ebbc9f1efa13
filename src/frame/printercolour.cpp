/*
 * Asks the two printer questions and passes the resulting flags to writePrinterRec. Answering No
 * to the first keeps colour at 0 with whiteAsBlack at 1. A RuntimeError from the write is caught
 * and shown with the printer file's path under the program folder, case-resolved, and the error's
 * description, so the command itself never raises.
 */
#include "frame/printercolour.h"

#include "frame/colours.h"
#include "frame/folders.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

namespace frame {

using namespace platform;

void AskPrinterColours()
{
    const QString title = QStringLiteral("Printer");
    qint16 colour = 0;
    qint16 whiteAsBlack = 1;
    if (msgBox(QStringLiteral(" Do you have a Colour Printer ?"), MsgButtons::YesNo, title) ==
        MsgAnswer::Yes) {
        colour = 1;
        whiteAsBlack = msgBox(QStringLiteral("If you are printing on white paper - print the "
                                             "colour WHITE as BLACK ?"),
                              MsgButtons::YesNo, QStringLiteral("Chart Printing")) == MsgAnswer::Yes
                           ? 1
                           : 0;
    }
    try {
        writePrinterRec(colour, whiteAsBlack);
    } catch (const RuntimeError& e) {
        // The message names the full file path on one line and the error description on the next.
        msgBox(QStringLiteral("Cannot write ") +
                   resolveCase(joinPath(folders().SystemPath, PrinterFileName)) +
                   QLatin1Char('\n') + e.description(),
               MsgButtons::OK, title);
    }
}

} // namespace frame
