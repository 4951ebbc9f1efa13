/*
 * Builds and runs the rename window. build places ten label and name-box pairs and wires the
 * boxes' changes and the two buttons; Form_Load fills the boxes from the stored names and then
 * clears the changed flag that filling set. Save stores the ten texts and closes, Cancel only
 * closes, and Form_QueryUnload, run on every close, asks to save only while the flag is set, so
 * after Save it asks nothing.
 */
#include "dataeditors/clnames.h"

#include "data/listnames.h"
#include "data/records.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

namespace data {

namespace {
// What can be typed into a name box.
constexpr int NameMaxLength = 20;
} // namespace

CLNames::CLNames() : Form(QStringLiteral("CLNames"), Kind::MdiChild) {}

CLNames& CLNames::instance()
{
    return platform::formInstance<CLNames>();
}

void CLNames::build()
{
    setCaption(QStringLiteral("Rename Chart Lists"));
    move(0, 0, 4515, 5115);
    for (int i = 0; i < ChartListCount; ++i) {
        // Each row sits 400 units below the one before, and its label sits 45 lower than its box:
        // row 2 is at 980 and its label at 1025.
        const double top = 180 + i * 400;
        platform::Label* label = Label1.add(i, new platform::Label(widget()));
        label->place(180, top + 45, 900, 285);
        // The label takes its letter from ChartListLetters at the same index as its box, so box i
        // holds list i's name.
        label->setText(QStringLiteral("List ") + QChar(ChartListLetters[i]));
        platform::TextBox* box = Text1.add(i, new platform::TextBox(widget()));
        box->place(1140, top, 3000, 315);
        box->setMaxLength(NameMaxLength);
    }
    Command1.add(0, new platform::CommandButton(widget()))->setText(QStringLiteral("Save"));
    Command1[0]->place(720, 4260, 1215, 375);
    Command1.add(1, new platform::CommandButton(widget()))->setText(QStringLiteral("Cancel"));
    Command1[1]->place(2400, 4260, 1215, 375);

    Text1.on(&platform::TextBox::onChange, [this](int i) { Text1_Change(i); });
    Command1.on(&platform::CommandButton::onClick, [this](int i) { Command1_Click(i); });
}

void CLNames::Form_Load()
{
    move(0, 0); // the top left corner of the frame's inner area
    GetSubLists();
    changed_ = false; // filling the boxes has set it
}

void CLNames::GetSubLists()
{
    const QStringList names = readSubListNames();
    // names is read at every index below ChartListCount, so readSubListNames must return at least
    // that many names.
    for (int i = 0; i < ChartListCount; ++i) {
        // A longer name stored by other means is shown in full; only typing is limited.
        Text1[i]->setText(names[i]);
    }
}

void CLNames::SaveSLNames()
{
    QStringList names;
    for (int i = 0; i < ChartListCount; ++i) {
        names.append(Text1[i]->text());
    }
    saveSubListNames(names);
    changed_ = false;
}

void CLNames::Text1_Change(int index)
{
    Q_UNUSED(index);
    // Any edit to any box sets the one flag; which box changed is not kept.
    changed_ = true;
}

void CLNames::Command1_Click(int index)
{
    if (index == 0) {
        SaveSLNames();
    }
    // Both buttons close the window; after Cancel the flag still holds what typing set, so
    // Form_QueryUnload still asks about it.
    unload();
}

void CLNames::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // cancel is never set, so the window closes whatever the answer, and No drops the typed names.
    if (changed_ &&
        platform::msgBox(QStringLiteral("Save changes ?"), platform::MsgButtons::YesNo,
                         QStringLiteral("Sub-List Names")) == platform::MsgAnswer::Yes) {
        SaveSLNames();
    }
}

} // namespace data
