/*
 * Runs the editor for the two multi-oscillator sets: a list of every oscillator name from
 * SetOscillators and two columns of SetSize text boxes. Form_Load fills the list and the boxes
 * from the stored values. The user clicks a box, which records SelectedSet and SelectedBox and
 * marks the sets changed. A double-click in the list then copies the chosen name into that box.
 * When the form is about to unload, both sets are written back through setValueOf and writeSet,
 * but only if SetsChanged is set.
 */
#include "chartsettings/multiosc.h"

#include "chartsettings/multioscsets.h"
#include "frame/helpers.h"
#include "platform/ui/runtime.h"

namespace chartsettings {

using namespace platform;

void MultiOsc::build()
{
    setCaption(QStringLiteral("MultiOsc Setup"));
    move(0, 0, 7600, 4700);
    setFixedBorder(true);
    QWidget* w = widget();
    const char* headings[] = {"Oscillators", "Multi Oscillators 1", "Multi Oscillators 2"};
    for (int i = 0; i < 3; ++i) {
        Label* heading = Label1.add(i, new Label(w));
        heading->setText(QString::fromLatin1(headings[i]));
        // The first heading sits over the list at 200; the others land at 3000 and 5300, the same
        // x as the set 1 and set 2 box columns (700 + set * 2300).
        heading->place(i == 0 ? 200 : 700 + i * 2300, 120, 2200, 255);
    }
    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->place(200, 420, 2700, 3300);
    for (int set = 1; set <= 2; ++set) {
        ControlArray<TextBox>& boxes = set == 1 ? Text1 : Text2;
        for (int i = 0; i < SetSize; ++i) {
            TextBox* box = boxes.add(i, new TextBox(w));
            box->place(700 + set * 2300, 420 + i * 420, 2200, 315);
            // The set and the index are captured by value, so each box reports its own place to
            // Text1_Click or Text2_Click.
            box->onClick = [this, set, i] { set == 1 ? Text1_Click(i) : Text2_Click(i); };
            // Typing into a box reached with the keyboard counts as a change too.
            box->onChange = [this] {
                // Form_Load fills the boxes with loading_ true, so a change raised by that filling
                // never counts as an edit.
                if (!loading_) {
                    SetsChanged = true;
                }
            };
        }
    }
    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("To add or change a selection, click the multi-oscillator "
                                   "item, then double-click the oscillator required from the "
                                   "oscillators list"));
    Label2->setWordWrap(true);
    Label2->place(3000, 2700, 4500, 900);
    List1->onDblClick = [this] { List1_DblClick(); };
}

void MultiOsc::Form_Load()
{
    frame::CentreForm(*this);
    // Set before any box text is written and cleared only after all ten are filled.
    loading_ = true;
    List1->clear();
    for (const SetOscillator& osc : SetOscillators) {
        List1->addItem(QString::fromLatin1(osc.name));
    }
    for (int set = 1; set <= 2; ++set) {
        const QStringList fields = setFields(readSet(set));
        ControlArray<TextBox>& boxes = set == 1 ? Text1 : Text2;
        for (int i = 0; i < SetSize; ++i) {
            // A stored value may hold fewer than SetSize fields: "ATR,DM" fills boxes 0 and 1, and
            // boxes 2 to 4 show "None".
            const QString field = i < fields.size() ? fields[i] : QString();
            boxes[i]->setText(field.isEmpty() ? QStringLiteral("None") : field);
        }
    }
    loading_ = false;
    // SelectedSet 0 makes a double-click in the list do nothing until a box has been clicked.
    SetsChanged = false;
    SelectedSet = 0;
}

void MultiOsc::Text1_Click(int index)
{
    SelectedSet = 1;
    SelectedBox = index;
    Text1[index]->selectAll();
    // A click alone marks the sets changed, so closing afterwards writes both sets even when no
    // name changed.
    SetsChanged = true;
}

void MultiOsc::Text2_Click(int index)
{
    SelectedSet = 2;
    SelectedBox = index;
    Text2[index]->selectAll();
    SetsChanged = true;
}

void MultiOsc::List1_DblClick()
{
    // With no box chosen yet there is no target for the name.
    if (SelectedSet != 1 && SelectedSet != 2) {
        return;
    }
    TextBox* box = (SelectedSet == 1 ? Text1 : Text2)[SelectedBox];
    // The double-click does not set SetsChanged itself; the box click before it already did.
    box->setText(List1->list(List1->listIndex()));
    box->selectAll();
}

void MultiOsc::SaveMOSets()
{
    for (int set = 1; set <= 2; ++set) {
        QStringList texts;
        for (int i = 0; i < SetSize; ++i) {
            texts.append((set == 1 ? Text1 : Text2)[i]->text());
        }
        // Boxes "ATR", "None", "DM", "None", "None" are stored as "ATR,None,DM,None,None";
        // setNames later skips the "None" fields.
        writeSet(set, setValueOf(texts));
    }
}

void MultiOsc::Form_QueryUnload(int& cancel, int unloadMode)
{
    // cancel is never set, so the dialog always closes.
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    if (SetsChanged) {
        SaveMOSets();
        // Cleared so that a later unload without a new click writes nothing.
        SetsChanged = false;
    }
    setScreenMousePointer(PointerDefault);
}

} // namespace chartsettings
