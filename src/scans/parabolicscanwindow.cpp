/*
 * The Chart Scan 3 window runs the parabolic break scan. build lays out the source combo, the
 * filter boxes, the break-direction ticks and the result list. Form_Load fills the combo and
 * restores the last criteria from the Scan3_Other setting, and Form_QueryUnload writes them back.
 * Scan Charts clears the list and builds criteria with checkCriteria; when they pass, it hands
 * runParabolicScan to runListScan, which fills list Z. The criteria field holds the source choice
 * set by the combo, while each check rebuilds the filters.
 */
#include "scans/parabolicscanwindow.h"

#include "scans/scanwindowframe.h"
#include "scans/scanwindowparts.h"

#include "frame/folders.h"
#include "frame/settings.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "refdatawindows/classlists.h"

namespace scans {

using platform::MsgButtons;
using platform::Trim;

namespace {

const QString ScanTitle = QStringLiteral(" Chart Scan 3");

} // namespace

// The window is an MDI child form named ChtScan3.
ChtScan3::ChtScan3() : Form(QStringLiteral("ChtScan3"), Kind::MdiChild) {}

ChtScan3& ChtScan3::instance()
{
    return platform::formInstance<ChtScan3>();
}

void ChtScan3::build()
{
    setCaption(QStringLiteral("Chart Scan 3 (Stocks breaking Parabolic Indicator)"));
    // No taller than the frame's inner area at its first size: the list is shorter than the design.
    move(0, 0, 8200, 6300);
    QWidget* w = widget();
    Label1 = scanLabel(w, "Label1", QStringLiteral("Stock selection criteria:"), 240, 150, 2400);
    // The combo is a drop-down list, so only its own entries can be chosen.
    Combo1 = new platform::ComboBox(w, QStringLiteral("Combo1"), platform::ComboBox::DropDownList);
    Combo1->place(2760, 120, 3000, 315);

    Check1 = scanCheck(w, "Check1", QStringLiteral("By closing price range"), 240, 600, 2400);
    Label4 = scanLabel(w, "Label4", QStringLiteral("Min"), 2760, 620, 450);
    Text1 = scanBox(w, "Text1", QStringLiteral("0.005"), 3240, 600, 800);
    Label5 = scanLabel(w, "Label5", QStringLiteral("Max"), 4200, 620, 450);
    Text2 = scanBox(w, "Text2", QStringLiteral("1.00"), 4680, 600, 800);
    Check2 = scanCheck(w, "Check2", QStringLiteral("Check only Category"), 240, 1020, 2400);
    Text3 = scanBox(w, "Text3", QString(), 2760, 1020, 600);
    Label2 = scanLabel(w, "Label2", QStringLiteral("stocks"), 3420, 1040, 700);
    Check4 = scanCheck(w, "Check4", QStringLiteral("Check only Industry Class"), 240, 1440, 2760);
    Text6 = scanBox(w, "Text6", QString(), 3000, 1440, 600);
    Label13 = scanLabel(w, "Label13", QStringLiteral("stocks"), 3660, 1460, 700);
    Check3 = scanCheck(w, "Check3", QStringLiteral("Look for break UP"), 240, 1860, 2400);
    Check5 = scanCheck(w, "Check5", QStringLiteral("Look for break DOWN"), 2760, 1860, 2400);
    Check6 = scanCheck(w, "Check6", QStringLiteral("Do not check Warrants"), 240, 2280, 2500);

    Command1 = scanButton(w, "Command1", QStringLiteral("Scan Charts"), 6600, 600);
    Command2 = scanButton(w, "Command2", QStringLiteral("Close"), 6600, 1080);
    Command3 = scanButton(w, "Command3", QStringLiteral("Print"), 6600, 1560);

    Label8 = scanLabel(w, "Label8", QStringLiteral("----  Chart List Z ----"), 240, 2760, 3000);
    Label9 = scanLabel(w, "Label9", QStringLiteral("Code"), 240, 3060, 1000);
    Label10 = scanLabel(w, "Label10", QStringLiteral("L/ Price"), 1300, 3060, 1000);
    Label11 = scanLabel(w, "Label11", QStringLiteral("Up/Down"), 2800, 3060, 1000);
    List1 = new platform::ListBox(w, QStringLiteral("List1"));
    List1->place(240, 3360, 7700, 2400);

    // Choosing a combo entry sets the scan source in the criteria.
    Combo1->onClick = [this] { Combo1_Click(); };
    Check4->onClick = [this] { Check4_Click(); };
    Text6->onDblClick = [this] { Text6_DblClick(); };
    Text6->onKeyPress = [](int& key) { classBoxKeyPress(key); };
    Text6->onLostFocus = [this] { checkClassBox(*Text6); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { unload(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ChtScan3::Form_Load()
{
    // The shared task-cancel flag is cleared before any scan can run.
    move(0, 0);
    Text6->setEnabled(false);
    frame::TaskCancel() = false;
    // The combo's first entry is selected at each opening; the source is not among the stored
    // fields.
    FillCombos();
    Combo1->setListIndex(0);
    const QString stored = frame::GetSetting(QStringLiteral("Scan3_Other"), QString());
    // A blank setting leaves the boxes as build made them.
    if (Trim(stored).isEmpty()) {
        return;
    }
    // At most 20 fields are kept. field is 1-based and gives an empty string past the end, so a
    // setting with fewer fields still loads.
    const QStringList f = stored.split(QLatin1Char(',')).mid(0, 20);
    const auto field = [&f](int i) { return i <= f.size() ? f[i - 1] : QString(); };
    applyStoredTick(*Check1, field(1));
    // The price boxes are shown in the "0.00#" format.
    Text1->setText(platform::Format(field(2), QStringLiteral("0.00#")));
    Text2->setText(platform::Format(field(3), QStringLiteral("0.00#")));
    applyStoredTick(*Check2, field(4));
    Text3->setText(field(5));
    applyStoredTick(*Check4, field(6));
    Text6->setText(field(7));
    applyStoredTick(*Check3, field(8));
    applyStoredTick(*Check5, field(9));
    applyStoredTick(*Check6, field(10));
}

// Ten fields are saved in the order in which Form_Load reads them back.
void ChtScan3::Form_QueryUnload(int&, int)
{
    // The category is kept as its text when it is no number, less any comma.
    const QString category =
        platform::IsNumeric(Text3->text()) ? storedNumber(*Text3) : storedClass(*Text3);
    const QStringList fields = {storedTick(*Check1),
                                storedNumber(*Text1),
                                storedNumber(*Text2),
                                storedTick(*Check2),
                                category,
                                storedTick(*Check4),
                                storedClass(*Text6),
                                storedTick(*Check3),
                                storedTick(*Check5),
                                storedTick(*Check6)};
    // A failed save is swallowed and cancel is left untouched, so the window still closes.
    try {
        frame::SaveSetting(QStringLiteral("Scan3_Other"), fields.join(QLatin1Char(',')));
    } catch (const platform::RuntimeError&) {
    }
}

void ChtScan3::FillCombos()
{
    // The fill is done by the shared scans::FillCombos on this window's combo.
    scans::FillCombos(*Combo1);
}

void ChtScan3::Combo1_Click()
{
    // The selected index is mapped to the scan source choice.
    chooseScanSource(criteria.source, Combo1->listIndex());
}

void ChtScan3::Check4_Click()
{
    Text6->setEnabled(Check4->value() == 1);
}

void ChtScan3::Text6_DblClick()
{
    openClassPicker(refdata::ScanPickerCode, Text6, Check4);
}

bool ChtScan3::checkCriteria()
{
    ParabolicCriteria& c = criteria;
    // The filters start off at each check. The source choice is not reset, because it comes from
    // the combo.
    c.UsePriceRange = c.UseCategory = c.ClassOnly = false;
    if (!readPriceRange(*Check1, *Text1, *Text2, c.MinPrice, c.MaxPrice, c.UsePriceRange)) {
        return false;
    }
    // The category must be numeric with 0 <= value < 100: "12.5" passes, and "100" or "A" is
    // refused with a message that names the box.
    if (Check2->value() == 1) {
        c.CategoryText = Text3->text();
        const bool number = platform::IsNumeric(c.CategoryText);
        const double v = number ? platform::CDbl(c.CategoryText) : -1;
        if (!number || v < 0 || v >= 100) {
            return refuseCriterion(QStringLiteral("Invalid Category"),
                                   QStringLiteral("Category Selected"), Text3);
        }
        c.UseCategory = true;
    }
    if (!readIndustryClass(*Check4, *Text6, c.ClassCode, c.ClassOnly)) {
        return false;
    }
    const bool up = Check3->value() == 1;
    const bool down = Check5->value() == 1;
    // The two ticks give the mode: both give BOTH, one gives UP or DOWN, and neither gives NONE.
    c.BreakMode = up && down ? QStringLiteral("BOTH")
                  : up       ? QStringLiteral("UP")
                  : down     ? QStringLiteral("DOWN")
                             : QStringLiteral("NONE");
    // With neither tick set, a message is shown and no scan runs.
    if (c.BreakMode == QLatin1String("NONE")) {
        platform::msgBox(
            QStringLiteral("Either Look for break UP  or Look for break DOWN need to be selected"),
            MsgButtons::OK, QStringLiteral("Break Parabolic"));
        return false;
    }
    // SkipWarrants is set on every check, so it needs no reset above.
    c.SkipWarrants = Check6->value() == 1;
    return true;
}

void ChtScan3::Command1_Click()
{
    // The list is cleared even when the criteria are refused.
    List1->clear();
    if (checkCriteria()) {
        RunParabolicScan();
    }
}

void ChtScan3::RunParabolicScan()
{
    // The outcome has an empty text-file name and only the list Z message lines.
    const ListScanOutcome outcome{QString(),
                                  QStringLiteral("The codes have been stored in Chart Scan list Z"),
                                  QStringLiteral(" The list can be selected for viewing")};
    runListScan(
        *List1, height() - 1600, ScanTitle, outcome,
        [this](const ScanProgress& walk, const ListScanFound& found) {
            MatchProgress<ParabolicMatch> progress{walk, {}};
            // Each found row has an empty text line.
            progress.match = [&found](const ParabolicMatch& m) {
                found({m.nameRecNo, m.code, m.listRow(), QString()});
            };
            // No value from runParabolicScan (mode NONE, or an empty or unread source) is reported
            // to runListScan as false.
            return runParabolicScan(frame::folders().ChtDataPath, criteria, progress).has_value();
        });
}

void ChtScan3::Command3_Click()
{
    // The list prints with the parabolic layout.
    printScanListCommand(*List1, parabolicListLayout(), true, ScanTitle);
}

} // namespace scans
