/*
 * Lays out and runs the Chart Scan 2 window. build places the controls and wires their events,
 * Form_Load restores the last criteria from the Scan2_Other setting, and Form_QueryUnload writes
 * them back. Scan Charts clears the list, and checkCriteria reads the controls into criteria and
 * the letters of Criteria. Only when they pass does RunVolumeScan hand runVolumeScan to the shared
 * list-scan runner, which fills List1 from each match. Combo1 sets the source and Check5 the
 * warrant filter as they change, and Print sends the list out in the volume layout.
 */
#include "scans/volumescanwindow.h"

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

using platform::Trim;
using platform::Val;

namespace {

// The leading blank is part of the title passed to the run and to the print.
const QString ScanTitle = QStringLiteral(" Chart Scan 2");

} // namespace

ChtScan2::ChtScan2() : Form(QStringLiteral("ChtScan2"), Kind::MdiChild) {}

ChtScan2& ChtScan2::instance()
{
    return platform::formInstance<ChtScan2>();
}

void ChtScan2::build()
{
    setCaption(QStringLiteral("Chart Scan 2 (Increases in Volume)"));
    // No taller than the frame's inner area at its first size: the list is shorter than the design.
    move(0, 0, 8200, 6300);
    QWidget* w = widget();
    Label1 = scanLabel(w, "Label1", QStringLiteral("Stock selection criteria:"), 240, 150, 2400);
    Combo1 = new platform::ComboBox(w, QStringLiteral("Combo1"), platform::ComboBox::DropDownCombo);
    Combo1->place(2760, 120, 3000, 315);

    Check1 = scanCheck(w, "Check1", QStringLiteral("By closing price range"), 240, 600, 2400);
    Label2 = scanLabel(w, "Label2", QStringLiteral("Min"), 2760, 620, 450);
    Text1 = scanBox(w, "Text1", QStringLiteral("0.005"), 3240, 600, 800);
    Label3 = scanLabel(w, "Label3", QStringLiteral("Max"), 4200, 620, 450);
    Text2 = scanBox(w, "Text2", QStringLiteral("1.00"), 4680, 600, 800);

    Check2 = scanCheck(w, "Check2", QStringLiteral("By increases in volume"), 240, 1020, 2500);
    Text3 = scanBox(w, "Text3", QStringLiteral("600"), 2760, 1020, 600);
    Label4 = scanLabel(w, "Label4", QStringLiteral("% +"), 3420, 1040, 450);
    Label5 = scanLabel(w, "Label5", QStringLiteral("over average volume last"), 2760, 1380, 2500);
    Text5 = scanBox(w, "Text5", QStringLiteral("25"), 5300, 1360, 500);
    Label6 = scanLabel(w, "Label6", QStringLiteral("days"), 5880, 1380, 600);

    Check3 = scanCheck(w, "Check3", QStringLiteral("By +/- in price %"), 240, 1800, 2400);
    Text4 = scanBox(w, "Text4", QStringLiteral("10"), 2760, 1800, 600);
    Label7 = scanLabel(w, "Label7", QStringLiteral("% +/-"), 3420, 1820, 600);

    Check4 = scanCheck(w, "Check4", QStringLiteral("Check only Industry Class"), 240, 2220, 2760);
    Text6 = scanBox(w, "Text6", QString(), 3000, 2220, 600);
    Label13 = scanLabel(w, "Label13", QStringLiteral("stocks"), 3660, 2240, 700);
    Check5 = scanCheck(w, "Check5", QStringLiteral("Do not check warrants"), 240, 2640, 2500);

    Command1 = scanButton(w, "Command1", QStringLiteral("Scan Charts"), 6600, 600);
    Command2 = scanButton(w, "Command2", QStringLiteral("Close"), 6600, 1080);
    Command3 = scanButton(w, "Command3", QStringLiteral("Print"), 6600, 1560);

    Label8 = scanLabel(w, "Label8", QStringLiteral("---- Chart List Z ----"), 240, 3060, 3000);
    Label9 = scanLabel(w, "Label9", QStringLiteral("Code"), 240, 3360, 1000);
    Label10 = scanLabel(w, "Label10", QStringLiteral("L/ Price"), 1300, 3360, 1000);
    Label11 = scanLabel(w, "Label11", QStringLiteral("Vol +"), 2800, 3360, 1000);
    Label12 = scanLabel(w, "Label12", QStringLiteral("% +/-"), 4000, 3360, 1000);
    List1 = new platform::ListBox(w, QStringLiteral("List1"));
    List1->place(240, 3660, 7700, 2100);

    // Each control event goes to its handler. The class box also filters its keys through
    // classBoxKeyPress and is checked on losing focus.
    Combo1->onClick = [this] { Combo1_Click(); };
    Check4->onClick = [this] { Check4_Click(); };
    Check5->onClick = [this] { Check5_Click(); };
    Text6->onDblClick = [this] { Text6_DblClick(); };
    Text6->onKeyPress = [](int& key) { classBoxKeyPress(key); };
    Text6->onLostFocus = [this] { checkClassBox(*Text6); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { unload(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ChtScan2::Form_Load()
{
    move(0, 0);
    // The class box starts disabled; ticking Check4 enables it through Check4_Click.
    Text6->setEnabled(false);
    // Any cancel left from an earlier task is cleared before this window works.
    frame::TaskCancel() = false;
    FillCombos();
    // The first source entry is selected before the stored values are applied.
    Combo1->setListIndex(0);
    const QString stored = frame::GetSetting(QStringLiteral("Scan2_Other"), QString());
    // Without a stored setting, the design defaults stay.
    if (Trim(stored).isEmpty()) {
        return;
    }
    const QStringList f = stored.split(QLatin1Char(','));
    // Fields are 1-based, and a setting with fewer fields gives empty text for the missing ones,
    // so a short setting still loads.
    const auto field = [&f](int i) { return i <= f.size() ? f[i - 1] : QString(); };
    // Field order: 1 Check1, 2 and 3 the minimum and maximum price, 4 Check2, 5 the volume
    // percentage, 6 the day count, 7 Check3, 8 the price percentage, 9 Check4, 10 the class, 11
    // Check5. It must match the order Form_QueryUnload writes.
    applyStoredTick(*Check1, field(1));
    // The prices show with at least two and at most three decimals.
    Text1->setText(platform::Format(field(2), QStringLiteral("0.00#")));
    Text2->setText(platform::Format(field(3), QStringLiteral("0.00#")));
    applyStoredTick(*Check2, field(4));
    Text3->setText(field(5));
    Text5->setText(field(6));
    applyStoredTick(*Check3, field(7));
    Text4->setText(field(8));
    applyStoredTick(*Check4, field(9));
    Text6->setText(field(10));
    applyStoredTick(*Check5, field(11));
}

void ChtScan2::Form_QueryUnload(int&, int)
{
    // The fields are written in the order Form_Load reads them. The day count is saved rounded, as
    // checkCriteria rounds it.
    const QStringList fields = {
        storedTick(*Check1),  storedNumber(*Text1),
        storedNumber(*Text2), storedTick(*Check2),
        storedNumber(*Text3), platform::NumText(platform::Round(Val(Text5->text()))),
        storedTick(*Check3),  storedNumber(*Text4),
        storedTick(*Check4),  storedClass(*Text6),
        storedTick(*Check5),  storedNumber(*Text4)};
    // A setting that cannot be saved does not stop the window from closing.
    try {
        frame::SaveSetting(QStringLiteral("Scan2_Other"), fields.join(QLatin1Char(',')));
    } catch (const platform::RuntimeError&) {
    }
}

void ChtScan2::FillCombos()
{
    scans::FillCombos(*Combo1);
}

void ChtScan2::Combo1_Click()
{
    // The source is set as soon as the choice changes, not read again at scan time.
    chooseScanSource(criteria.source, Combo1->listIndex());
}

void ChtScan2::Check4_Click()
{
    Text6->setEnabled(Check4->value() == 1);
}

void ChtScan2::Check5_Click()
{
    // Set here as the box changes, and read again in checkCriteria before each scan.
    criteria.SkipWarrants = Check5->value() == 1;
}

void ChtScan2::Text6_DblClick()
{
    openClassPicker(refdata::ScanPickerCode, Text6, Check4);
}

// Stops at the first refused criterion and returns what refuseCriterion gives. Values read before
// it stay in criteria, while the use flags of later criteria stay cleared.
bool ChtScan2::checkCriteria()
{
    VolumeCriteria& c = criteria;
    // All use flags and letters are cleared first, so a criterion unticked since the last scan
    // does not stay in force.
    c.UsePriceRange = c.UseVolume = c.UsePriceChange = c.ClassOnly = false;
    Criteria.clear();
    if (!readPriceRange(*Check1, *Text1, *Text2, c.MinPrice, c.MaxPrice, c.UsePriceRange)) {
        return false;
    }
    if (c.UsePriceRange) {
        Criteria += QLatin1Char('A');
    }
    if (Check2->value() == 1) {
        // The letter is added before the values are checked; a refusal ends the check anyway.
        Criteria += QLatin1Char('B');
        c.VolumePercent = float(Val(Text3->text()));
        if (c.VolumePercent <= 0) {
            return refuseCriterion(QStringLiteral("Volume percentage increases invalid"),
                                   QStringLiteral("Volume Percentage Increases"), Text3);
        }
        // A day count below 1 would compare with no average at all.
        const double days = platform::Round(Val(Text5->text()));
        // The day count is rounded first, so 0.4 becomes 0 and is refused; 32767 is the highest
        // count taken.
        if (days < 1 || days > 32767) {
            return refuseCriterion(QStringLiteral("Day count invalid"),
                                   QStringLiteral("Volume Percentage Increases"), Text5);
        }
        c.DayCount = qint32(days);
        c.UseVolume = true;
    }
    if (Check3->value() == 1) {
        Criteria += QLatin1Char('C');
        c.PricePercent = float(Val(Text4->text()));
        // The percentage must be positive. With 0, both the up and the down test of runVolumeScan
        // would let every close pass.
        if (c.PricePercent <= 0) {
            return refuseCriterion(QStringLiteral("Price percentage invalid"),
                                   QStringLiteral("Price Percentage Increases/decreases"), Text4);
        }
        c.UsePriceChange = true;
    }
    if (!readIndustryClass(*Check4, *Text6, c.ClassCode, c.ClassOnly)) {
        return false;
    }
    c.SkipWarrants = Check5->value() == 1;
    // The class and warrant filters add no letter, so at least one of A, B or C must be chosen.
    if (Criteria.isEmpty()) {
        return refuseCriterion(QStringLiteral("No selection made"),
                               QStringLiteral("Selection criteria"), nullptr);
    }
    return true;
}

void ChtScan2::Command1_Click()
{
    // The list is cleared before the check, so refused criteria leave it empty.
    List1->clear();
    if (checkCriteria()) {
        RunVolumeScan();
    }
}

void ChtScan2::RunVolumeScan()
{
    // The text file written and the two lines of the message shown after a run.
    const ListScanOutcome outcome{
        QString(VolumeScanTextFile),
        QStringLiteral("The codes have been stored in Chart Scan Results list"),
        QStringLiteral(" This list can be selected for viewing")};
    runListScan(
        *List1, height() - 1600, ScanTitle, outcome,
        [this](const ScanProgress& walk, const ListScanFound& found) {
            // The runner's progress is reused. Each match is handed on as its name record number,
            // code, list row and text-file line. The scan counts as failed only when runVolumeScan
            // gives no value.
            MatchProgress<VolumeMatch> progress{walk, {}};
            progress.match = [&found](const VolumeMatch& m) {
                found({m.nameRecNo, m.code, m.listRow(), m.textLine()});
            };
            return runVolumeScan(frame::folders().ChtDataPath, criteria, progress).has_value();
        });
}

void ChtScan2::Command3_Click()
{
    // Prints the list rows in the volume-scan layout under the scan title.
    printScanListCommand(*List1, volumeListLayout(), true, ScanTitle);
}

} // namespace scans
