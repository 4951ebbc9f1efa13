/*
 * Builds and runs the "Save File" window. build creates the two labels, the folder list, the name
 * box and the two buttons at fixed places, and wires the list's change and both buttons to
 * handlers. Form_Load clears the folder and the answered flag on each load, so an earlier use
 * leaves nothing behind. Each button sets answered_ and writes its answer to CurCode before
 * unloading. Form_QueryUnload writes "CANCEL" only when neither button did.
 */
#include "chartwin/savemeru.h"

#include "data/current.h"
#include "frame/helpers.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/values.h"

namespace chartwin {

using namespace platform;

void SaveMeru::build()
{
    setCaption(QStringLiteral("Save File"));
    // The position given here is replaced when Form_Load centres the form.
    move(0, 0, 4800, 4260);
    window()->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
    Label1 = new Label(widget(), QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Folder"));
    Label1->place(240, 120, 2000, 255);
    Dir1 = new DirList(widget(), QStringLiteral("Dir1"));
    Dir1->place(240, 400, 4200, 2300);
    Label2 = new Label(widget(), QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("File Name"));
    Label2->place(240, 2820, 2000, 255);
    Text1 = new TextBox(widget(), QStringLiteral("Text1"));
    Text1->place(240, 3100, 4200, 315);
    Command1 = new CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Save File"));
    Command1->place(240, 3600, 1900, 420);
    // As the default button, Save File takes the Enter key.
    Command1->setDefault(true);
    Command2 = new CommandButton(widget(), QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(2540, 3600, 1900, 420);
    setFixedBorder(true);

    Dir1->onChange = [this] { Dir1_Change(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void SaveMeru::Form_Load()
{
    folder_.clear();
    answered_ = false;
    frame::CentreForm(*this);
}

void SaveMeru::Form_QueryUnload(int& cancel, int unloadMode)
{
    // cancel is never set, so closing the window is never refused.
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // The close box answers as "Close" does, so the caller never reads an old answer.
    if (!answered_) {
        data::current().CurCode = QStringLiteral("CANCEL");
    }
}

void SaveMeru::Dir1_Change()
{
    // The trailing "/" is added here so Command1_Click only appends the name: "/data/cht" becomes
    // "/data/cht/".
    folder_ = Dir1->path();
    if (!folder_.endsWith(u'/')) {
        folder_ += u'/';
    }
}

void SaveMeru::Command1_Click()
{
    // Set first, so the unload below leaves CurCode alone even when building the answer throws.
    answered_ = true;
    try {
        // A typed name that could leave the chosen folder cannot be taken.
        const QString name = Trim(Text1->text());
        // folder_ stays empty until the list reports a change after load, so the answer may be the
        // bare name. An empty name gives the folder alone, which the Save Chart as command then
        // reports as a bad extension.
        data::current().CurCode =
            name.isEmpty() || isSafeFileStem(name) ? folder_ + name : QStringLiteral("NOGOOD");
    } catch (const RuntimeError&) {
        data::current().CurCode = QStringLiteral("NOGOOD");
    }
    unload();
}

void SaveMeru::Command2_Click()
{
    answered_ = true;
    // Close writes the same "CANCEL" as the close box.
    data::current().CurCode = QStringLiteral("CANCEL");
    unload();
}

} // namespace chartwin
