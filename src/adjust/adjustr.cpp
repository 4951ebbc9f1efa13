/*
 * Shows the Remove Adjustment window: two locked notes and the Proceed and Close buttons. Proceed
 * takes the data file of the current security from data::current(). It calls
 * removeLatestAdjustment on that file once per pass, until the reported count says nothing is left
 * or the user stops. Close gives the main menus back and unloads the Adjust window, when it is
 * loaded, together with this one.
 */
#include "adjust/adjustr.h"

#include "adjust/manualadjust.h"
#include "adjust/pricehistory.h"
#include "data/current.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace adjust {

AdjustR::AdjustR() : Form(QStringLiteral("AdjustR"), Kind::TopLevel) {}

AdjustR& AdjustR::instance()
{
    return platform::formInstance<AdjustR>();
}

void AdjustR::build()
{
    setCaption(QStringLiteral("Remove Adjustment"));
    setFixedBorder(true);
    move(0, 0, 5100, 3240);
    frame::CentreForm(*this);
    Text1 = new platform::TextArea(widget(), QStringLiteral("Text1"));
    Text1->place(240, 180, 4620, 720);
    Text1->setText(QStringLiteral(
        "This procedure removes the most recent adjustment made to the security."));
    // Locked, so both notes are text the user reads but cannot edit.
    Text1->setLocked(true);
    Text2 = new platform::TextArea(widget(), QStringLiteral("Text2"));
    Text2->place(240, 1020, 4620, 960);
    Text2->setText(QStringLiteral("The corrected trading figures may vary from the original by "
                                  "fractions of a cent due to rounding during calculation"));
    Text2->setLocked(true);
    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Proceed"));
    Command1->place(240, 2280, 1440, 420);
    Command2 = new platform::CommandButton(widget(), QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3420, 2280, 1440, 420);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void AdjustR::Command1_Click()
{
    const data::CurrentRecords& cur = data::current();
    // An empty data file name means no security was chosen; the message sends the user back, and
    // the window stays open.
    if (cur.CurDataFile.isEmpty()) {
        platform::msgBox(QStringLiteral("Choose the stock in the Adjustments for Issues window."),
                         platform::MsgButtons::OK, QStringLiteral("Remove Adjustment"));
        return;
    }
    for (;;) {
        Removal removal;
        try {
            // Each pass removes one more adjustment from the same file.
            removal = removeLatestAdjustment(cur.CurDataFile);
        } catch (const platform::RuntimeError& e) {
            // A failure ends the loop and leaves the window open; the message adds the platform's
            // description of the error.
            platform::msgBox(QStringLiteral("The adjustment could not be removed; the price file "
                                            "is as it was.\n") +
                                 e.description(),
                             platform::MsgButtons::OK, QStringLiteral("Remove Adjustment"));
            return;
        }
        // A count of 0 reports an unadjusted file and closes the window, 1 reports the removal and
        // closes it, and more than 1 asks whether to remove the next.
        if (removal.adjustments == 0) {
            platform::msgBox(QStringLiteral("File has not previously been adjusted"),
                             platform::MsgButtons::OK, QStringLiteral("Remove Adjustments"));
            unload();
            return;
        }
        const QString removed = QStringLiteral("Latest adjustment removed for ") + cur.CurCode;
        if (removal.adjustments == 1) {
            platform::msgBox(removed, platform::MsgButtons::OK,
                             QStringLiteral("Remove Adjustment"));
            unload();
            return;
        }
        if (platform::msgBox(removed + QLatin1Char('\n') +
                                 QStringLiteral("Remove next adjustment ?"),
                             platform::MsgButtons::YesNo, QStringLiteral("Remove Adjustment")) !=
            platform::MsgAnswer::Yes) {
            unload();
            return;
        }
    }
}

void AdjustR::Command2_Click()
{
    // Closing gives the main menus back and also closes the manual adjustment window if it is
    // loaded.
    frame::EnableMainMenus();
    if (Adjust::instance().isLoaded()) {
        Adjust::instance().unload();
    }
    unload();
}

} // namespace adjust
