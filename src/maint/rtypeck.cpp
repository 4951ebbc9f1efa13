/*
 * Builds a fixed-size top-level dialog with four record-type check boxes, a note and two buttons.
 * Proceed copies the ticks into the shared structure returned by recordTypeChecks(), then closes
 * the dialog, or shows a message and stays open when nothing is ticked. Close only unloads.
 */
#include "maint/rtypeck.h"

#include "frame/helpers.h"
#include "maint/datacheck.h"
#include "platform/ui/dialogs.h"

namespace maint {

using namespace platform;

RTypeCk::RTypeCk() : Form(QStringLiteral("RTypeCk"), Kind::TopLevel) {}

RTypeCk& RTypeCk::instance()
{
    return formInstance<RTypeCk>();
}

void RTypeCk::build()
{
    setCaption(QStringLiteral("Record Types to Check"));
    move(0, 0, 4200, 3300);
    setFixedBorder(true);
    QWidget* w = widget();
    const char* const captions[] = {"Record Type 1", "Record Type 2", "Record Type 4",
                                    "Record Type 5"};
    // These point at the members themselves, so the loop fills Check1 to Check4. Index i takes
    // caption i and the name "Check" plus i + 1. Rows are 360 apart, so Check4's top is 240 + 3 *
    // 360 = 1320.
    QPointer<CheckBox>* boxes[] = {&Check1, &Check2, &Check3, &Check4};
    for (int i = 0; i < 4; ++i) {
        *boxes[i] = new CheckBox(w, QStringLiteral("Check%1").arg(i + 1));
        (*boxes[i])->setText(QString::fromLatin1(captions[i]));
        (*boxes[i])->place(480, 240 + i * 360, 3000, 300);
    }
    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Note: Record Type 3 cannot be checked"));
    Label1->place(480, 1800, 3480, 285);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Proceed"));
    Command1->place(480, 2340, 1440, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(2280, 2340, 1440, 420);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void RTypeCk::Form_Load()
{
    frame::CentreForm(*this);
}

void RTypeCk::Command1_Click()
{
    RecordTypeChecks& checks = recordTypeChecks();
    // A value of 1 means ticked. There is no box for type 3, so Check3 feeds Type4 and Check4
    // feeds Type5.
    checks.Type1 = Check1->value() == 1;
    checks.Type2 = Check2->value() == 1;
    checks.Type4 = Check3->value() == 1;
    checks.Type5 = Check4->value() == 1;
    // The flags are written before this test, so with nothing ticked the shared structure is left
    // with all four false while the dialog stays open.
    if (!checks.Type1 && !checks.Type2 && !checks.Type4 && !checks.Type5) {
        msgBox(QStringLiteral("No Record Types selected"), MsgButtons::OK,
               QStringLiteral("Record Types"));
        return;
    }
    unload();
}

void RTypeCk::Command2_Click()
{
    unload();
}

} // namespace maint
