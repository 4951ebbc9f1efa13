/*
 * The Chart Scan 6 window runs the average crossover scan. build lays out the filter boxes, three
 * buttons and the result list, and wires their events. Scan Charts clears the list and turns the
 * boxes into criteria with checkCriteria. When they pass, RunAverageCrossScan refuses unset
 * chart-default averages; otherwise it hands runAverageCrossScan to runListScan, which fills the
 * list and stores the results. The criteria field is rebuilt on each scan and is the state shared
 * by the check and the run.
 */
#include "scans/averagecrossscanwindow.h"

#include "scans/scanwindowframe.h"
#include "scans/scanwindowparts.h"

#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "refdatawindows/classlists.h"

namespace scans {

using platform::MsgButtons;

namespace {

const QString ScanTitle = QStringLiteral("Average Crossover Scan");

} // namespace

// The window is an MDI child form named ChtScan6.
ChtScan6::ChtScan6() : Form(QStringLiteral("ChtScan6"), Kind::MdiChild) {}

ChtScan6& ChtScan6::instance()
{
    // All callers share the one instance kept by formInstance.
    return platform::formInstance<ChtScan6>();
}

void ChtScan6::build()
{
    setCaption(QStringLiteral("Chart Scan 6 - Average Crossover"));
    // No taller than the frame's inner area at its first size: the list is shorter than the design.
    move(0, 0, 8200, 6300);
    QWidget* w = widget();
    Label1 = scanLabel(w, "Label1", QStringLiteral("Stock selection criteria:"), 240, 150, 2400);
    Check1 = scanCheck(w, "Check1", QStringLiteral("By closing price range"), 240, 600, 2400);
    Label4 = scanLabel(w, "Label4", QStringLiteral("Min"), 2760, 620, 450);
    Text1 = scanBox(w, "Text1", QStringLiteral("0.005"), 3240, 600, 800);
    Label5 = scanLabel(w, "Label5", QStringLiteral("Max"), 4200, 620, 450);
    Text2 = scanBox(w, "Text2", QStringLiteral("1.00"), 4680, 600, 800);
    Check4 = scanCheck(w, "Check4", QStringLiteral("Check only Industry Class"), 240, 1020, 2760);
    // The class box starts empty and is disabled by Form_Load until Check4 is ticked.
    Text6 = scanBox(w, "Text6", QString(), 3000, 1020, 600);
    Label13 = scanLabel(w, "Label13", QStringLiteral("stocks"), 3660, 1040, 700);
    Label14 = scanLabel(w, "Label14", QStringLiteral("Code length"), 240, 1460, 1400);
    // "All", or any text other than 3 to 6, turns the code-length filter off (see checkCriteria).
    Text7 = scanBox(w, "Text7", QStringLiteral("All"), 2760, 1440, 600);
    Label15 = scanLabel(w, "Label15", QStringLiteral("All, 3, 4, 5, 6"), 3420, 1460, 1600);

    Command1 = scanButton(w, "Command1", QStringLiteral("Scan Charts"), 6600, 600);
    Command2 = scanButton(w, "Command2", QStringLiteral("Close"), 6600, 1080);
    Command3 = scanButton(w, "Command3", QStringLiteral("Print"), 6600, 1560);

    Label8 = scanLabel(w, "Label8", QStringLiteral("---- Chart List Z ----"), 240, 2160, 3000);
    Label9 = scanLabel(w, "Label9", QStringLiteral("Code"), 240, 2460, 1000);
    Label10 = scanLabel(w, "Label10", QStringLiteral("% Apart"), 1300, 2460, 1000);
    Label11 = scanLabel(w, "Label11", QString(), 2800, 2460, 1000);
    Label12 = scanLabel(w, "Label12", QString(), 4000, 2460, 1000);
    List1 = new platform::ListBox(w, QStringLiteral("List1"));
    List1->place(240, 2760, 7700, 3000);

    Check4->onClick = [this] { Check4_Click(); };
    Text6->onDblClick = [this] { Text6_DblClick(); };
    // The class box filters keys through the shared handler and is checked when it loses focus.
    Text6->onKeyPress = [](int& key) { classBoxKeyPress(key); };
    Text6->onLostFocus = [this] { checkClassBox(*Text6); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { unload(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ChtScan6::Form_Load()
{
    // Form_Load puts the window at the frame's top left and clears the shared task-cancel flag
    // before any scan can run.
    move(0, 0);
    Text6->setEnabled(false);
    frame::TaskCancel() = false;
}

void ChtScan6::Check4_Click()
{
    // A value of 1 means ticked, and only then can the class be typed.
    Text6->setEnabled(Check4->value() == 1);
}

void ChtScan6::Text6_DblClick()
{
    // A double-click on the class box opens the class picker with the scan picker code and passes
    // it both the box and its tick box.
    openClassPicker(refdata::ScanPickerCode, Text6, Check4);
}

bool ChtScan6::checkCriteria()
{
    AverageCrossCriteria& c = criteria;
    // Each check starts with all three filters off, so a filter that is now unticked or invalid
    // does not carry over from an earlier scan.
    c.UsePriceRange = c.ClassOnly = c.UseCodeLength = false;
    // If either reader refuses its boxes, the check fails and the scan does not run.
    if (!readPriceRange(*Check1, *Text1, *Text2, c.MinPrice, c.MaxPrice, c.UsePriceRange) ||
        !readIndustryClass(*Check4, *Text6, c.ClassCode, c.ClassOnly)) {
        return false;
    }
    const QString length = Text7->text();
    // Only the exact texts 3 to 6 turn the code-length filter on. A blank, "All" or any other text
    // leaves it off, with no message.
    if (length == QLatin1String("3") || length == QLatin1String("4") ||
        length == QLatin1String("5") || length == QLatin1String("6")) {
        c.UseCodeLength = true;
        c.CodeLength = length.toInt();
    }
    // The periods are read from the chart defaults at every check, so a change there is used by
    // the next scan. RunAverageCrossScan validates them afterwards.
    c.Av1D = frame::chartDefaults().Av1D;
    c.Av2D = frame::chartDefaults().Av2D;
    return true;
}

void ChtScan6::Command1_Click()
{
    // The list is cleared even when the criteria are refused.
    List1->clear();
    if (checkCriteria()) {
        RunAverageCrossScan();
    }
}

void ChtScan6::RunAverageCrossScan()
{
    // With unset or equal averages the message is shown and nothing is scanned or written.
    if (!averagesSet(criteria)) {
        platform::msgBox(
            QStringLiteral("Averages not set - Set averages in Chart Defaults  and re-try"),
            MsgButtons::OK, ScanTitle);
        return;
    }
    // The outcome holds the text file name and the two lines of the closing message.
    const ListScanOutcome outcome{
        QString(AverageScanTextFile),
        QStringLiteral("The codes have been stored in Chart Scan Results list"),
        QStringLiteral(" The list can be selected for viewing")};
    // An empty name file still leaves list Z and the text file, empty.
    runListScan(*List1, height() - 1600, ScanTitle, outcome,
                [this](const ScanProgress& walk, const ListScanFound& found) {
                    // runListScan supplies the walk's start and at hooks. Only match is set here;
                    // it turns each match into a found row of name record number, code, list row
                    // and text line.
                    MatchProgress<AverageCrossMatch> progress{walk, {}};
                    progress.match = [&found](const AverageCrossMatch& m) {
                        found({m.nameRecNo, m.code, m.listRow(), m.textLine()});
                    };
                    runAverageCrossScan(frame::folders().ChtDataPath, criteria, progress);
                    // runAverageCrossScan has no failure value, so success is always reported; an
                    // empty source simply yields no rows.
                    return true;
                });
}

void ChtScan6::Command3_Click()
{
    // The Windows edition's Chart Scan 5 prints in the chart font as it stands.
    printScanListCommand(*List1, averageCrossListLayout(), false, ScanTitle);
}

} // namespace scans
