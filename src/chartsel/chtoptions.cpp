/*
 * Builds the list dialog and turns its choice into the current chart list. Form_Load fills List1
 * with the full name file, the chart lists under their stored names and the scan results list,
 * stores each item's list number as its item data, and marks every list whose file holds no entry.
 * Command1_Click reads that number back, falls back to the full list for an invalid choice, and
 * records the name and number. It then sets ListChanged, closes the selection files and rewinds
 * ListPos before hiding the dialog.
 */
#include "chartsel/chtoptions.h"

#include "chartsel/chtsel.h"
#include "chartsel/selection.h"
#include "data/current.h"
#include "data/listnames.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace chartsel {

using namespace platform;

void ChtOptions::build()
{
    setCaption(QStringLiteral("Viewing Options"));
    move(0, 0, 4200, 4560);
    setFixedBorder(true);
    QWidget* w = widget();

    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->place(240, 240, 3600, 2760);
    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Current Selection"));
    Label2->place(240, 3120, 3600, 285);
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setBorderStyle(1);
    Label1->place(240, 3420, 3600, 315);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(1320, 3840, 1440, 420);

    List1->onClick = [this] { List1_Click(); };
    List1->onDblClick = [this] { List1_DblClick(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void ChtOptions::Form_Load()
{
    frame::CentreForm(*this);
    List1->addItem(QStringLiteral("Full List as per Name File"));
    // The list number travels as item data, so Command1_Click never has to read it from the text,
    // which may have gained " (Empty)".
    List1->setItemData(List1->newIndex(), FullList);
    const QStringList names = data::readSubListNames();
    for (int i = 0; i < data::ChartListCount; ++i) {
        List1->addItem(names.value(i));
        List1->setItemData(List1->newIndex(), FirstChartList + i);
    }
    List1->addItem(QString(data::ScanResultsListName));
    List1->setItemData(List1->newIndex(), ScanResultsList);

    // A list file of two bytes or less holds no entry.
    for (qint16 list = FirstChartList; list <= ScanResultsList; ++list) {
        const QString path = joinPath(frame::folders().ChtDataPath, listFileName(list));
        bool hasEntries = false;
        if (frame::FileExists(path)) {
            try {
                // A failure to read the length leaves the list marked as empty.
                hasEntries = fileLen(path) > 2;
            } catch (const RuntimeError&) {
            }
        }
        if (!hasEntries) {
            // The item index is taken as list - 1, which relies on the items having been added in
            // list-number order after the full-list item.
            List1->setList(list - 1, List1->list(list - 1) + QStringLiteral(" (Empty)"));
        }
    }
    List1->setListIndex(0);
}

void ChtOptions::List1_Click()
{
    Label1->setText(List1->text());
    Label1->refresh();
}

void ChtOptions::List1_DblClick()
{
    List1_Click();
    Command1->press();
}

void ChtOptions::Command1_Click()
{
    SelectionState& selection = selectionState();
    qint16& curList = frame::runState().CurList;
    const int index = List1->listIndex();
    // No selection gives 0, which then goes through the same range check as an out-of-range
    // number.
    const int list = index >= 0 ? List1->itemData(index) : 0;
    if (list < FullList || list > ScanResultsList) {
        selection.CurListName = List1->list(0);
        curList = FullList;
    } else {
        selection.CurListName = List1->list(index);
        curList = qint16(list);
    }
    selection.ListChanged = true;
    selectionFiles().closeAll();
    data::current().ListPos = 0;
    hide();
    ChtSel& chtSel = ChtSel::instance();
    // It is brought forward only when already loaded and visible, so this step never opens a
    // selection window of its own.
    if (chtSel.isLoaded() && chtSel.visible()) {
        chtSel.bringToTop();
    }
}

} // namespace chartsel
