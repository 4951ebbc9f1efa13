// The chart selection window's security: the look-up by code and by name, the position in the
// list in force, and the stepping through an industry class or a GICS code.
#include "chartsel/chtsel.h"

#include "chartsel/chtselshared.h"
#include "chartsel/search.h"
#include "frame/framestate.h"
#include "frame/runstate.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace chartsel {

using namespace platform;
using namespace chtselshared;

// ---- the security -----------------------------------------------------------------------------

// Puts a found entry on show. Each path sets the chart controls its own way.
void ChtSel::showEntry(const ListEntry& entry, ShowKind kind)
{
    // makeCurrent comes first, so anything reading cur() afterwards, such as Text1_Change copying
    // ListPos into Text5, sees the new entry.
    makeCurrent(entry);
    Text1->setText(entry.nameRec.Code);
    Text2->setText(entry.nameRec.Name);
    if (kind == ShowKind::Scroll) {
        // A scroll move repaints the two boxes at once, so they follow the bar as it moves.
        Text1->repaint();
        Text2->repaint();
    }
    const qint16 type = entry.nameRec.RecordType;
    // Record types 1 to 3 always chart as Line. Types 4 and 5 take the stored chart type ("C",
    // "L", "P", else bar), but a step forces bar and a scroll leaves the type list alone. Other
    // types leave it too.
    if (type >= 1 && type <= 3) {
        Combo1->setListIndex(2);
    } else if ((type == 4 || type == 5) && kind != ShowKind::Scroll) {
        int index = 0;
        if (kind != ShowKind::Step) {
            const QString& chartType = sel().ChartType;
            index = chartType == QLatin1String("C")   ? 1
                    : chartType == QLatin1String("L") ? 2
                    : chartType == QLatin1String("P") ? 3
                                                      : 0;
        }
        Combo1->setListIndex(index);
    }
    // An exact find and a class step reset the period to Daily; a nearest find resets the
    // oscillator to "(None)".
    if (kind == ShowKind::Exact || kind == ShowKind::Step) {
        Combo4->setListIndex(0);
    }
    if (kind == ShowKind::Nearest) {
        Combo2->setListIndex(0);
    }
    // The spacing is put back to 2 if it lies outside 1 to 20, and the bar is moved to the entry.
    // A scroll skips both steps, because the bar is already there.
    if (kind != ShowKind::Scroll) {
        const double spacing = Val(Text3->text());
        if (spacing < 1 || spacing > 20) {
            Text3->setText(QStringLiteral("2"));
        }
        setScroll(entry.position);
    }
    if (kind == ShowKind::Exact) {
        OK->setFocus();
    }
}

void ChtSel::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    // Errors from reopening or reading the files are reported and end the look-up, leaving the
    // security on show current.
    const QString key = codeKey(Text1->text());
    try {
        CheckNameFileOpen();
        if (const std::optional<ListEntry> entry = findExactCode(key)) {
            showEntry(*entry, ShowKind::Exact);
            return;
        }
    } catch (const RuntimeError& error) {
        reportFileError(error);
        return;
    }
    // Any answer other than Yes leaves the security on show current.
    if (msgBox(QStringLiteral("No record on file for that code - Find nearest code ?"),
               MsgButtons::YesNo, QStringLiteral("Chart Selection")) != MsgAnswer::Yes) {
        return;
    }
    try {
        if (const std::optional<ListEntry> entry = findNearestCode(key)) {
            showEntry(*entry, ShowKind::Nearest);
        } else {
            // When no nearest code is found, the bar is put back to position 1.
            setScroll(1);
        }
    } catch (const RuntimeError& error) {
        reportFileError(error);
    }
}

void ChtSel::Text1_Change()
{
    // Text5 is created after Text1, so this guard covers changes made before Text5 exists.
    if (Text5) {
        Text5->setText(Str(cur().ListPos));
    }
}

void ChtSel::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    // A search by name runs only on the whole name file, and only when a name is typed. Any other
    // list gets the explanation instead.
    if (fullListInForce()) {
        if (!Trim(Text2->text()).isEmpty()) {
            Search::instance().showModal();
        }
        return;
    }
    msgBox(QStringLiteral("You have ") + UCase(Trim(Label8->text())) +
               QStringLiteral(" selected.\r\nSearch by NAME only available when using FULL LIST"),
           MsgButtons::OK, QStringLiteral("Search by Name"));
}

void ChtSel::VScroll1_Change()
{
    // A position past the last entry wraps to 1 with a beep.
    qint32 position = VScroll1->value();
    if (position > entryCount()) {
        position = 1;
        beep();
    }
    // While stepping is on, the bar position becomes the starting point of a class search instead
    // of the entry shown. Industry class is checked first.
    if (fullListInForce() && state().ICStepOn) {
        stepClass(StepKind::IndustryClass, position);
    } else if (fullListInForce() && state().GICSStepOn) {
        stepClass(StepKind::Gics, position);
    } else {
        try {
            showEntry(readEntry(position), ShowKind::Scroll);
        } catch (const RuntimeError& error) {
            reportFileError(error);
        }
    }
}

void ChtSel::CheckNameFileOpen()
{
    try {
        // Reading record 1 is the probe: if it succeeds, the files are left as they are.
        selectionFiles().nameRecord(1);
        return;
    } catch (const RuntimeError&) {
    }
    qint16& curList = frame::runState().CurList;
    // A chart list from FirstChartList to ScanResultsList is reopened, and one with no entries
    // gives way to the whole name file. Any other list number becomes the whole name file. The
    // name file is reopened in every case.
    if (curList >= FirstChartList && curList <= ScanResultsList) {
        selectionFiles().openList(curList);
        Label8->setText(listFixedName(curList));
        if (cur().ListRecCount <= 0) {
            curList = FullList;
            Label8->setText(FullListLabel);
        }
    } else {
        curList = FullList;
    }
    selectionFiles().openNames();
    setClassControls(curList == FullList);
    setListRange();
}

// ---- class and GICS stepping ------------------------------------------------------------------

void ChtSel::FindNextICRec()
{
    // The search starts at the current position; the header says the current entry is included.
    stepClass(StepKind::IndustryClass, cur().ListPos);
}

void ChtSel::FindNextGICSRec()
{
    stepClass(StepKind::Gics, cur().ListPos);
}

void ChtSel::stepClass(StepKind kind, qint32 from)
{
    // Stepping does nothing unless the whole name file is in force.
    if (!fullListInForce()) {
        return;
    }
    const bool gics = kind == StepKind::Gics;
    std::optional<ListEntry> found;
    try {
        found = findNextInClass(kind, gics ? state().GICSStepCode : state().ICStepCode, from);
    } catch (const RuntimeError&) {
        // A name file that cannot be read ends the step where it stands.
        return;
    }
    if (found) {
        showEntry(*found, ShowKind::Step);
        return;
    }
    // When nothing is found, the matching check box is unticked, its flag turned off and its code
    // and box cleared.
    if (gics) {
        msgBox(QStringLiteral("No records on file for that GICS classification"), MsgButtons::OK,
               QStringLiteral("GICS Classification"));
        Check1->setValue(0);
        state().GICSStepOn = false;
        state().GICSStepCode.clear();
        Text9->clear();
    } else {
        msgBox(QStringLiteral("No records on file for that Industry classification or group"),
               MsgButtons::OK, QStringLiteral("Industry Classification"));
        Check16->setValue(0);
        state().ICStepOn = false;
        state().ICStepCode.clear();
        Text8->clear();
    }
    // The security on show stays current; the bar goes back to it when a move led here.
    setScroll(cur().ListPos);
}

void ChtSel::classBoxDblClick(StepKind kind)
{
    const bool gics = kind == StepKind::Gics;
    CheckBox* check = gics ? Check1 : Check16;
    TextBox* box = gics ? Text9 : Text8;
    // The check and the flag are set before the picker runs. They are undone below if the picker
    // leaves the box empty.
    setScreenMousePointer(PointerHourglass);
    check->setValue(1);
    (gics ? state().GICSStepOn : state().ICStepOn) = true;

    qint16& callerCode = frame::frameState().CallerCode;
    const qint16 savedCaller = callerCode;
    // CallerCode is set to 67 only while the picker runs, then restored.
    callerCode = 67;
    std::function<void()>& picker = gics ? gicsClassPickerHook() : industryClassPickerHook();
    if (picker) {
        picker();
    }
    callerCode = savedCaller;
    // QPointer becomes null if the window was destroyed while the picker was up.
    if (!check || !box) {
        return; // the window went while the picker was up
    }

    // An empty box after the picker means nothing was chosen. The tick, the flag and the code are
    // undone, and focus returns to the box.
    if (Trim(box->text()).isEmpty()) {
        setScreenMousePointer(PointerDefault);
        if (gics) {
            msgBox(QStringLiteral("GICS Classification invalid"), MsgButtons::OK, SelectTitle);
        } else {
            msgBox(QStringLiteral("Industry Classification invalid"), MsgButtons::OK,
                   QStringLiteral("Analysis"));
        }
        check->setValue(0);
        (gics ? state().GICSStepOn : state().ICStepOn) = false;
        (gics ? state().GICSStepCode : state().ICStepCode).clear();
        box->setFocus();
        return;
    }
    (gics ? state().GICSStepCode : state().ICStepCode) = Trim(box->text());
    // The trimmed code is stored and the search starts from position 1, so it covers the file from
    // its start.
    stepClass(kind, 1);
    setScreenMousePointer(PointerDefault);
}

void ChtSel::classBoxEnter(StepKind kind)
{
    const bool gics = kind == StepKind::Gics;
    CheckBox* check = gics ? Check1 : Check16;
    TextBox* box = gics ? Text9 : Text8;
    // Enter on an empty box only unticks the check box.
    if (Trim(box->text()).isEmpty()) {
        check->setValue(0);
        return;
    }
    setScreenMousePointer(PointerHourglass);
    check->setValue(1);
    (gics ? state().GICSStepOn : state().ICStepOn) = true;
    (gics ? state().GICSStepCode : state().ICStepCode) = Trim(box->text());
    stepClass(kind, 1);
    setScreenMousePointer(PointerDefault);
}

void ChtSel::Text8_DblClick()
{
    classBoxDblClick(StepKind::IndustryClass);
}

void ChtSel::Text8_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        classBoxEnter(StepKind::IndustryClass);
    }
}

void ChtSel::Text9_DblClick()
{
    classBoxDblClick(StepKind::Gics);
}

void ChtSel::Text9_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        classBoxEnter(StepKind::Gics);
    }
}

void ChtSel::Check1_Click()
{
    // The two kinds of stepping exclude each other. Ticking one disables the other's check box and
    // box. Unticking clears its own code, flag and box, and enables the other again.
    if (Check1->value() == 0) {
        Text9->clear();
        state().GICSStepOn = false;
        state().GICSStepCode.clear();
        Check16->setEnabled(true);
        Text8->setEnabled(true);
    } else {
        Check16->setEnabled(false);
        Text8->setEnabled(false);
    }
}

void ChtSel::Check16_Click()
{
    if (Check16->value() == 0) {
        Text8->clear();
        state().ICStepOn = false;
        state().ICStepCode.clear();
        Check1->setEnabled(true);
        Text9->setEnabled(true);
    } else {
        Check1->setEnabled(false);
        Text9->setEnabled(false);
    }
}

} // namespace chartsel
