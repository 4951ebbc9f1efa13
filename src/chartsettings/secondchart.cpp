/*
 * Runs the Chart 2 dialog, which picks the security for the second chart. The user either types a
 * code, which FindThisCode looks up, or steps through the list in force with the up-down control
 * or the arrow keys. Each successful find or step makes that entry current and snapshots it with
 * keep(). OK draws with the chosen security, while Close turns split screen off and puts back the
 * last snapshot. OpenLists opens the name file and the current chart list around each single
 * operation and closes them when that operation's scope ends.
 */
#include "chartsettings/secondchart.h"

#include "chartsel/selection.h"
#include "chartsettings/chartredraw.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

namespace {

// Opens the name file and the current chart list for one operation.
class OpenLists
{
public:
    // The list file is opened only for a chart list or the scan results, that is, for CurList
    // above FullList.
    OpenLists()
    {
        chartsel::SelectionFiles& files = chartsel::selectionFiles();
        files.openNames();
        const qint16 list = frame::runState().CurList;
        if (list > chartsel::FullList) {
            files.openList(list);
        }
    }
    // The files close on every exit from the scope, including one made by a RuntimeError.
    ~OpenLists() { chartsel::selectionFiles().closeAll(); }
    // A copy would run closeAll a second time when it was destroyed.
    OpenLists(const OpenLists&) = delete;
    OpenLists& operator=(const OpenLists&) = delete;
};

QString listTitle(qint16 list)
{
    // The scan results get a fixed title; any other list uses its fixed name, and both begin with
    // a space to fit the message around them.
    if (list == chartsel::ScanResultsList) {
        return QStringLiteral(" ex Chart Scan");
    }
    return QLatin1Char(' ') + chartsel::listFixedName(list);
}

} // namespace

void Chart2::build()
{
    setCaption(QString());
    move(0, 0, 3300, 1900);
    setFixedBorder(true);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Enter Code for Chart 2"));
    Label1->place(200, 100, 2800, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(200, 420, 1500, 315);
    UpDown1 = new UpDown(w, QStringLiteral("UpDown1"));
    UpDown1->place(1720, 420, 255, 315);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Folder"));
    Command3->place(2100, 400, 950, 355);
    // The Folder button stays hidden and disabled unless Form_Load finds DataService 3.
    Command3->setVisible(false);
    Command3->setEnabled(false);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(200, 1000, 1300, 375);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(1700, 1000, 1300, 375);
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    UpDown1->onDownClick = [this] { UpDown1_DownClick(); };
    UpDown1->onUpClick = [this] { UpDown1_UpClick(); };
    Text1->onKeyPress = [this](int& key) {
        // Enter (13) is consumed by setting the key to 0; the focus moves to OK only when the code
        // was found.
        if (key == 13) {
            key = 0;
            FindThisCode();
            if (CodeFound) {
                Command1->setFocus();
            }
        }
    };
    Text1->onKeyDown = [this](int& keyCode, int shift) {
        Q_UNUSED(shift);
        if (keyCode == 38) { // the Up arrow
            keyCode = 0;
            UpDown1_UpClick();
        } else if (keyCode == 40) { // the Down arrow
            keyCode = 0;
            UpDown1_DownClick();
        }
    };
    Text1->onClick = [this] {
        // Clicking an empty box selects nothing.
        if (!Text1->text().isEmpty()) {
            Text1->selectAll();
        }
    };
}

void Chart2::Form_Load()
{
    if (Form* main = Form::mdiFrame()) {
        // For a main frame at top 0 with height 9000 and this form 1900 high, the top is int(0.9 *
        // 7100) = 6390; a frame at left 0 and width 10000 gives a left of 2000.
        setTop(int(0.9 * (main->top() + main->height() - height())));
        setLeft(int(0.2 * (main->left() + main->width())));
    }
    CodeFound = false;
    if (frame::downloadSettings().DataService == 3) {
        Command3->setVisible(true);
        Command3->setEnabled(true);
    }
    data::CurrentRecords& cur = data::current();
    qint16& list = frame::runState().CurList;
    try {
        // An empty chart list falls back to the whole name file after a beep and a message.
        if (list > chartsel::FullList) {
            OpenLists files;
            if (chartsel::entryCount() < 1) {
                beep();
                msgBox(QStringLiteral(" There are no records in list") + listTitle(list) +
                           QStringLiteral(" for this folder."),
                       MsgButtons::OK, QStringLiteral("Chart Lists"));
                list = chartsel::FullList;
            }
        }
        // The files are opened again because CurList may have just changed, and the first set was
        // closed when its block ended.
        OpenLists files;
        const qint32 count = chartsel::entryCount();
        // A position of 0, or 12 in a list of 10 entries, is reset to 1.
        if (cur.ListPos < 1 || cur.ListPos > count) {
            cur.ListPos = 1;
        }
        // With no entries nothing is made current, and the box shows whatever NameRec already
        // held.
        if (count > 0) {
            chartsel::makeCurrent(chartsel::readEntry(cur.ListPos));
        }
    } catch (const RuntimeError& e) {
        msgBox(e.description(), MsgButtons::OK, QStringLiteral("Chart Selection"));
    }
    showCurrentCode();
    Text1->selectAll();
    // This snapshot is what Close puts back if no later find or step succeeds.
    keep();
}

void Chart2::keep()
{
    const data::CurrentRecords& cur = data::current();
    kept_ = {cur.ListPos, cur.NameRec, cur.ListRec, cur.CurDataFile};
}

void Chart2::showCurrentCode()
{
    Text1->setText(data::current().NameRec.Code);
}

void Chart2::FindThisCode()
{
    // The box as typed, in capitals and padded to the six characters of a stored code: a
    // leading blank finds nothing.
    QString wanted = UCase(Text1->text());
    // Text of six or more characters is kept as typed.
    if (wanted.size() < 6) {
        wanted = wanted.leftJustified(6, QLatin1Char(' '));
    }
    std::optional<chartsel::ListEntry> found;
    try {
        OpenLists files;
        // A blank box skips the lookup and counts as not found.
        if (!Trim(wanted).isEmpty()) {
            found = chartsel::findExactCode(wanted);
        }
        if (!found) {
            // The position is left at the last entry read, where a step down starts from.
            const qint32 count = chartsel::entryCount();
            if (count > 0) {
                const chartsel::ListEntry last = chartsel::readEntry(count);
                // keep() is not called on this path, so Close still restores the last security
                // that was found.
                data::current().ListPos = last.position;
                data::current().NameRec = last.nameRec;
                data::current().ListRec = last.listRec;
            }
        }
    } catch (const RuntimeError&) {
        // A file error is treated as not found and shows the same message.
        found.reset();
    }
    if (!found) {
        msgBox(QStringLiteral("No record on file for that code"), MsgButtons::OK,
               QStringLiteral("Chart Selection"));
        CodeFound = false;
        Text1->setFocus();
        return;
    }
    chartsel::makeCurrent(*found);
    showCurrentCode();
    CodeFound = true;
    keep();
}

void Chart2::step(int direction)
{
    data::CurrentRecords& cur = data::current();
    try {
        OpenLists files;
        const qint32 count = chartsel::entryCount();
        // With an empty list the function returns here, so neither the box nor the snapshot
        // changes.
        if (count < 1) {
            return;
        }
        // The steps wrap with a beep: with 10 entries, stepping down from 10 gives 1, and stepping
        // up from 1 gives 10.
        qint32 position = cur.ListPos + direction;
        if (position > count) {
            position = 1;
            beep();
        } else if (position < 1) {
            position = count;
            beep();
        }
        chartsel::makeCurrent(chartsel::readEntry(position));
    } catch (const RuntimeError& e) {
        msgBox(e.description(), MsgButtons::OK, QStringLiteral("Chart Selection"));
        return;
    }
    showCurrentCode();
    keep();
}

void Chart2::UpDown1_DownClick()
{
    step(1);
    // Only a step down marks the code as found; after a step up, OK looks up the shown code again
    // before drawing.
    CodeFound = true;
}

void Chart2::UpDown1_UpClick()
{
    step(-1);
}

void Chart2::Command1_Click()
{
    // A typed code that was never confirmed is looked up first; if it is not found, OK stops and
    // the focus returns to the box.
    if (!CodeFound) {
        FindThisCode();
        if (!CodeFound) {
            Text1->setFocus();
            return;
        }
    }
    painter::ChartSelection& sel = painter::chartSelection();
    data::CurrentRecords& cur = data::current();
    // Chart types "B" and "C" become "L" when the record type is below 4.
    if ((sel.ChartType == QLatin1String("B") || sel.ChartType == QLatin1String("C")) &&
        cur.NameRec.RecordType < 4) {
        sel.ChartType = QStringLiteral("L");
    }
    cur.ListPos -= 1;
    painter::chartModes().NoPlotFile = false;
    unload();
    showNextChart();
}

void Chart2::Command2_Click()
{
    painter::ChartModes& modes = painter::chartModes();
    // Closing the dialog leaves split screen switched off.
    modes.SplitScreen = false;
    painter::chartState().SplitState = false;
    modes.SplitPart = 0;
    // The security last loaded with success is drawn, not whatever a failed search walked to.
    data::CurrentRecords& cur = data::current();
    // Puts back the snapshot taken by keep(), together with its data file.
    cur.ListPos = kept_.listPos;
    cur.NameRec = kept_.nameRec;
    cur.ListRec = kept_.listRec;
    cur.CurDataFile = kept_.curDataFile;
    // The form is hidden before the redraw is requested and is unloaded after it.
    hide();
    redrawChartOnShow();
    unload();
}

void Chart2::Command3_Click()
{
    const std::function<bool()>& choose = chartsel::dataPathsHook();
    // An empty hook or a false result leaves the dialog as it is; a chosen folder unloads the
    // dialog and shows it again.
    if (choose && choose()) {
        unload();
        show();
    }
}

} // namespace chartsettings
