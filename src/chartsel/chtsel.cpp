// The chart selection window's opening and closing: Load and Activate put the selection in
// force on show, "SHOW CHART" and "Close" store it, and the other buttons open the dialogs
// behind them. Its design is in chtsellayout.cpp, the security look-ups and the class stepping
// in chtselsecurity.cpp, the chart controls' events in chtselcontrols.cpp.
#include "chartsel/chtsel.h"

#include "chartsel/chtoptions.h"
#include "chartsel/chtselshared.h"
#include "chartsel/search.h"
#include "data/current.h"
#include "frame/chartsettings.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/runstate.h"
#include "frame/startupsettings.h"
#include "painter/chartselection.h"
#include "platform/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"

#include <QTimer>

namespace chartsel {

using namespace platform;
using namespace chtselshared;

// ---- ChtSel -----------------------------------------------------------------------------------

namespace {

// Pairs a caption of the oscillator list with the code kept for it; the table's order is the
// list's item order.
struct OscillatorItem
{
    const char* item;
    const char* code;
};

// Item 0 stands for no oscillator. Both stochastic items share the code "STO", so a code alone
// cannot tell them apart.
constexpr OscillatorItem OscillatorTable[] = {
    {"(None)", ""},
    {"Average True Range", "ATR"},
    {"Directional Movement", "DM"},
    {"Coppock", "COP"},
    {"ElderRay", "ERY"},
    {"FX", "FX"},
    {"Dorvin Holy Grail", "DHG"},
    {"MACD", "MACD"},
    {"Momentum", "MOM"},
    {"On-Balance Volume", "OBV"},
    {"Parabolic", "PARA"},
    {"ROC", "ROC"},
    {"ROC & FX", "R/F"},
    {"RMO", "RMO"},
    {"RMX", "RMX"},
    {"RSI", "RSI"},
    {"Stochastic", "STO"},
    {"Stochastic(slow)", "STO"},
    {"Volatility", "VTY"},
    {"Williams %R", "WMS"},
};

// A finish date as "d/m/yy"; text that is no date stays as it is, trimmed.
QString shortDate(const QString& text)
{
    const QString trimmed = Trim(text);
    if (const std::optional<double> date = ParseDate(trimmed)) {
        return formatDate(*date, QStringLiteral("d/m/yy"));
    }
    return trimmed;
}

// The oscillator list's item of a kept oscillator code, -1 for a code without one.
int oscillatorIndexOf(const QString& code, bool slow)
{
    // STO is settled first, because the table search would always stop at the first of the two
    // stochastic items.
    if (code == QLatin1String("STO")) {
        return slow ? SlowStochastic : FastStochastic;
    }
    // The search starts at 1, so an empty code never matches "(None)" and gives -1 instead.
    for (int i = 1; i < int(std::size(OscillatorTable)); ++i) {
        if (code == QLatin1String(OscillatorTable[i].code)) {
            return i;
        }
    }
    return -1;
}

} // namespace

const QStringList& ChtSel::oscillatorItems()
{
    // Built once on first use from the same table as the codes, so the captions and the codes stay
    // in step.
    static const QStringList items = [] {
        QStringList list;
        for (const OscillatorItem& item : OscillatorTable) {
            list.append(QString::fromLatin1(item.item));
        }
        return list;
    }();
    return items;
}

QString ChtSel::oscillatorCode(int index)
{
    // An index out of range gives an empty code, the same as "(None)".
    if (index < 0 || index >= int(std::size(OscillatorTable))) {
        return QString();
    }
    return QString::fromLatin1(OscillatorTable[index].code);
}

// ---- opening ----------------------------------------------------------------------------------

void ChtSel::Form_Load()
{
    // Loading is set here and cleared only at the end of Form_Activate.
    Loading = true;
    if (Form* frameForm = Form::mdiFrame(); frameForm && frameForm->isLoaded()) {
        // Places the window just inside the frame's top left, offset by 0.6% of the frame's width
        // and 7.7% of its height.
        move(qRound(float(frameForm->left()) + float(frameForm->width()) * 0.006f),
             qRound(float(frameForm->top()) + float(frameForm->height()) * 0.077f));
    }
    // Command6 is switched on only for data service 3; otherwise it keeps its state from the
    // layout.
    if (frame::downloadSettings().DataService == 3) {
        Command6->setEnabled(true);
        Command6->setVisible(true);
    }
    modes().AutoRedrawMode = false;
    // The main menus stay disabled while this window is open; Command2_Click enables them again.
    frame::DisableMainMenus();

    qint16& curList = frame::runState().CurList;
    if (state().ChtSelFlag == 0) {
        // The first opening takes the chart settings from the file.
        sel().ChartType = frame::readChartType();
        sel().Period = frame::readChartPeriod();
        sel().BandType = frame::readBandType();
        curList = FullList;
        // The chosen type is held in three flags so that setTypeFromRecord can put it back after a
        // record that allowed only a line chart.
        CandleChosen = sel().ChartType == QLatin1String("C");
        LineChosen = sel().ChartType == QLatin1String("L");
        PFChosen = sel().ChartType == QLatin1String("P");
        state().CurListName.clear();
        Label8->setText(FullListLabel);
        const frame::SpacingSetting spacing = frame::readSpacing();
        sel().BarSpacing = spacing.spacing;
        Text3->setText(spacing.text);
        // A stored type other than B, C or P is taken as a line chart and corrected to "L";
        // likewise a period other than W or M becomes "A".
        if (sel().ChartType == QLatin1String("B")) {
            Combo1->setListIndex(0);
        } else if (sel().ChartType == QLatin1String("C")) {
            Combo1->setListIndex(1);
        } else if (sel().ChartType == QLatin1String("P")) {
            Combo1->setListIndex(3);
        } else {
            Combo1->setListIndex(2);
            sel().ChartType = QStringLiteral("L");
        }
        if (sel().Period == QLatin1String("W")) {
            Combo4->setListIndex(1);
        } else if (sel().Period == QLatin1String("M")) {
            Combo4->setListIndex(2);
        } else {
            Combo4->setListIndex(0);
            sel().Period = QStringLiteral("A");
        }
        Combo2->setListIndex(0);
        Combo3->setListIndex(0);
    } else if (sel().OscOn) {
        const int index = oscillatorIndexOf(state().SavedOscCode, painter::chartModes().OscPaneOn);
        if (index >= 0) {
            Combo2->setListIndex(index);
        }
    } else {
        Combo2->setListIndex(0);
    }

    // This runs on every opening, so a band type outside 1 and 2 is reset to 0.
    if (sel().BandType == 1 || sel().BandType == 2) {
        Combo3->setListIndex(sel().BandType);
    } else {
        sel().BandType = 0;
        Combo3->setListIndex(0);
    }
    // Weekly and monthly charts show the weekly average periods in the captions.
    setAverageCaptions(sel().Period == QLatin1String("W") || sel().Period == QLatin1String("M"));
    const frame::OscParams& osc = frame::oscParams();
    if (osc.AvOne) {
        OAve1->setValue(1);
        OAve1->setForeColor(colour(20));
    } else {
        OAve1->setValue(0);
        OAve1->setForeColor(colour(17));
    }
    if (osc.AvTwo) {
        OAve2->setValue(1);
        OAve2->setForeColor(colour(21));
    } else {
        OAve2->setValue(0);
        OAve2->setForeColor(colour(17));
    }

    try {
        // The scan results are not taken up again: they belong to the scan just run.
        if (curList < FullList || curList >= ScanResultsList) {
            curList = FullList;
        }
        if (curList == FullList) {
            Label8->setText(FullListLabel);
            restoreClassStepping();
        } else {
            // Opening the list fills ListRecCount; an empty list falls back to the full name file
            // after a message.
            selectionFiles().openList(curList);
            Label8->setText(listFixedName(curList));
            if (cur().ListRecCount == 0) {
                beep();
                msgBox(QStringLiteral(" There are no records in ") + Label8->text() +
                           QStringLiteral(" for this folder."),
                       MsgButtons::OK, QStringLiteral("Chart Lists"));
                curList = FullList;
                Label8->setText(FullListLabel);
            } else {
                // Stepping walks the name file by record number, which means nothing in a
                // chart list.
                clearClassStepping();
                setClassControls(false);
            }
        }
        // The flag is set before the name file opens, so a later opening skips the settings reads
        // even if the rest of this one fails.
        state().ChtSelFlag = 1;
        selectionFiles().openNames();
        setListRange();
        const qint32 count = entryCount();
        // A position outside 1 to the entry count, such as the 0 the list dialog leaves, is reset
        // to 1.
        if (cur().ListPos < 1 || cur().ListPos > count) {
            cur().ListPos = 1;
        }
        showLoadedEntry(readEntry(cur().ListPos));
        setPeriodFromSelection();
        Text3->setText(QString::number(sel().BarSpacing));
        Text7->setText(frame::runState().UpsideDown ? QStringLiteral("ON") : QStringLiteral("OFF"));
        if (frame::runState().FinDateOn) {
            Text6->setText(shortDate(sel().FinDateText));
        } else {
            Text6->setText(Latest);
            state().FinDateSet = false;
        }
    } catch (const RuntimeError& error) {
        // Error 76 is reported as an invalid charting data path; any other error goes to
        // reportFileError.
        if (error.number() == 76) {
            beep();
            msgBox(QStringLiteral("The directory path ") + frame::folders().ChtDataPath +
                       QStringLiteral(" is invalid. Change to the correct path and try again."),
                   MsgButtons::OK, QStringLiteral("Charting Data Path "));
        } else {
            reportFileError(error);
        }
        // After any failure the files are closed, so none is left open while the window shows.
        selectionFiles().closeAll();
    }
    // The pointer is reset whether the load succeeded or failed.
    setScreenMousePointer(PointerDefault);
}

void ChtSel::Form_Activate()
{
    Loading = true;
    qint16& curList = frame::runState().CurList;
    // The list is reloaded only after the list dialog has changed it; otherwise activation only
    // refreshes the label and the focus.
    if (state().ListChanged) {
        try {
            // Unlike Form_Load, the stepping here is cleared before it is known whether the list
            // holds any records.
            if (curList != FullList) {
                clearClassStepping();
                setClassControls(false);
                selectionFiles().openList(curList);
                Label8->setText(state().CurListName);
                Label8->refresh();
                if (cur().ListRecCount == 0) {
                    beep();
                    msgBox(QStringLiteral(" There are no records in ") + state().CurListName +
                               QStringLiteral(" for this folder.") + QLatin1Char('\n') +
                               QStringLiteral(" At Main Menu click EDIT / Edit Chart Lists to "
                                              "create your special interest list"),
                           MsgButtons::OK,
                           QStringLiteral("Chart Lists  ") + frame::folders().ChtDataPath);
                    curList = FullList;
                    Label8->setText(FullListLabel);
                    state().CurListName = FullListLabel;
                }
            } else {
                Label8->setText(FullListLabel);
                state().CurListName = FullListLabel;
                setClassControls(true);
                // Back on the full list, the dialog is unloaded, so it is built afresh next time.
                ChtOptions::instance().unload();
            }
            selectionFiles().openNames();
            setListRange();
            // A newly chosen list always starts at its first entry, whatever ListPos held.
            cur().ListPos = 1;
            showLoadedEntry(readEntry(1));
            setPeriodFromSelection();
            // A spacing of 0 becomes 3 here, while a missing stored spacing gives 2 in Form_Load.
            if (sel().BarSpacing == 0) {
                sel().BarSpacing = 3;
            }
            Text3->setText(QString::number(sel().BarSpacing));
        } catch (const RuntimeError& error) {
            reportFileError(error);
        }
    }
    // A blank CurListName leaves Label8 as it was set above.
    if (!Trim(state().CurListName).isEmpty()) {
        Label8->setText(state().CurListName);
        Label8->refresh();
    }
    // Cleared even after a failed reload, so the same change is not tried again on the next
    // activation.
    state().ListChanged = false;
    state().ChtSelShown = true;
    Loading = false;
    Text1->setFocus();
    // Home followed by Shift+End selects the whole code in Text1, so typing replaces it.
    sendKeys(QStringLiteral("{HOME}+{END}"));
}

// Shows the entry just read as the list's current one, and the chart type its data allows.
void ChtSel::showLoadedEntry(const ListEntry& entry)
{
    makeCurrent(entry);
    // Setting the bar runs its change, which may step on to the next security of a class.
    setScroll(cur().ListPos);
    // Read after setScroll, because the bar's change may already have moved ListPos.
    Text5->setText(QString::number(cur().ListPos));
    Text1->setText(cur().NameRec.Code);
    Text2->setText(cur().NameRec.Name);
    setTypeFromRecord(cur().NameRec.RecordType);
}

void ChtSel::setTypeFromRecord(qint16 recordType)
{
    // Types 1 to 3 keep a chosen point and figure chart and otherwise force a line chart, leaving
    // the chosen flags alone, so a later type 4 or 5 record restores the user's choice; any other
    // type changes nothing.
    if (recordType >= 1 && recordType <= 3) {
        // No open, high and low on file: only a line or a point and figure chart.
        Combo1->setListIndex(sel().ChartType == QLatin1String("P") ? 3 : 2);
    } else if (recordType == 4 || recordType == 5) {
        if (CandleChosen) {
            Combo1->setListIndex(1);
        } else if (LineChosen) {
            Combo1->setListIndex(2);
        } else if (PFChosen) {
            Combo1->setListIndex(3);
        } else {
            Combo1->setListIndex(0);
        }
        // The caption of the spacing box changes only here, for types 4 and 5.
        Label4->setText(PFChosen ? QStringLiteral("Point Reversal")
                                 : QStringLiteral("Chart Spacing"));
    }
}

void ChtSel::setPeriodFromSelection()
{
    if (sel().Period == QLatin1String("M")) {
        Combo4->setListIndex(2);
    } else if (sel().Period == QLatin1String("W")) {
        Combo4->setListIndex(1);
    } else {
        Combo4->setListIndex(0);
    }
}

void ChtSel::setListRange()
{
    const qint32 count = entryCount();
    Text4->setText(QString::number(count));
    VScroll1->setMin(1);
    VScroll1->setMax(int(count));
}

// Sets the bar's value (running its change when the value differs); a position the bar's range
// cannot hold leaves it where it is.
void ChtSel::setScroll(qint32 position)
{
    // Both bounds are ordered first, because setListRange leaves min 1 above max 0 for a list with
    // no entries.
    if (position >= std::min(VScroll1->min(), VScroll1->max()) &&
        position <= std::max(VScroll1->min(), VScroll1->max())) {
        VScroll1->setValue(int(position));
    }
}

// Shows or hides the class and GICS stepping; hidden controls are disabled too, so that no key
// reaches them. Shown again, each pair is enabled unless the other kind of stepping is ticked.
void ChtSel::setClassControls(bool shown)
{
    for (QWidget* control : {static_cast<QWidget*>(Check16), static_cast<QWidget*>(Text8),
                             static_cast<QWidget*>(Check1), static_cast<QWidget*>(Text9)}) {
        control->setVisible(shown);
    }
    // Example: with Check1 ticked, showing the controls enables Check1 and Text9 but leaves
    // Check16 and Text8 disabled.
    Check16->setEnabled(shown && Check1->value() == 0);
    Text8->setEnabled(shown && Check1->value() == 0);
    Check1->setEnabled(shown && Check16->value() == 0);
    Text9->setEnabled(shown && Check16->value() == 0);
}

void ChtSel::clearClassStepping()
{
    state().ICStepOn = false;
    state().GICSStepOn = false;
    state().ICStepCode.clear();
    state().GICSStepCode.clear();
}

// Shows the stepping in force again when the window opens on the whole name file.
void ChtSel::restoreClassStepping()
{
    // A kind with a blank code is switched off, and a kind with a code switches the other one off,
    // so at most one stays on; when both have codes, IC stepping wins because it is checked first.
    if (state().ICStepOn) {
        if (Trim(state().ICStepCode).isEmpty()) {
            state().ICStepOn = false;
            Check16->setValue(0);
            Text8->clear();
        } else {
            Check16->setValue(1);
            Text8->setText(state().ICStepCode);
            Check1->setValue(0);
            Text9->clear();
            state().GICSStepOn = false;
            state().GICSStepCode.clear();
        }
    }
    if (state().GICSStepOn) {
        if (Trim(state().GICSStepCode).isEmpty()) {
            state().GICSStepOn = false;
            Check1->setValue(0);
            Text9->clear();
        } else {
            Check1->setValue(1);
            Text9->setText(state().GICSStepCode);
            Check16->setValue(0);
            Text8->clear();
            state().ICStepOn = false;
            state().ICStepCode.clear();
        }
    }
}

void ChtSel::resetFinishDate()
{
    frame::runState().FinDateOn = false;
    Text6->setText(Latest);
    state().FinDateSet = false;
}

void ChtSel::setAverageCaptions(bool weekly)
{
    const frame::ChartDefaults& c = frame::chartDefaults();
    OAve1->setText(Str(weekly ? c.Av1W : c.Av1D));
    OAve2->setText(Str(weekly ? c.Av2W : c.Av2D));
}

void ChtSel::reportFileError(const RuntimeError& error)
{
    // TooManyRecords is shown with its own text, without an error number.
    if (dynamic_cast<const data::TooManyRecords*>(&error)) {
        msgBox(error.description(), MsgButtons::OK, SelectTitle);
        return;
    }
    msgBox(QStringLiteral("There is an unexpected error number ") +
               QString::number(error.number()) + QLatin1Char(' ') + error.description(),
           MsgButtons::OK, SelectTitle);
}

// ---- closing ----------------------------------------------------------------------------------

void ChtSel::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The close is called off and Command2 pressed from the event loop once this query has
    // returned; the guard skips the press if the button has gone by then.
    if (unloadMode == CloseBox) {
        // The close box does what "Close" does; pressed once this close has been called off.
        cancel = 1;
        QTimer::singleShot(0, this, [this] {
            if (Command2) {
                Command2->press();
            }
        });
    }
}

void ChtSel::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Every unload closes the selection files, even after OK or Close have already closed them.
    selectionFiles().closeAll();
}

void ChtSel::OK_Click()
{
    selectionFiles().closeAll();
    modes().AutoRedrawMode = false;

    // Combo captions are matched as text, and any caption not matched becomes a line chart.
    const QString type = Combo1->text();
    if (type == QLatin1String("Bar")) {
        sel().ChartType = QStringLiteral("B");
    } else if (type == Candlestick) {
        sel().ChartType = QStringLiteral("C");
    } else if (type == PointAndFigure) {
        sel().ChartType = QStringLiteral("P");
    } else {
        sel().ChartType = QStringLiteral("L");
    }
    const QString period = Combo4->text();
    if (period == QLatin1String("Weekly")) {
        sel().Period = QStringLiteral("W");
    } else if (period == QLatin1String("Monthly")) {
        sel().Period = QStringLiteral("M");
    } else {
        sel().Period = QStringLiteral("A");
    }
    const bool pointAndFigure = sel().ChartType == QLatin1String("P");
    // Point and figure needs a reversal of at least 2; otherwise a text that is no 16-bit number
    // gives 2. For example, 1 on a point and figure chart gives 2.
    if (pointAndFigure && Val(Text3->text()) < 2) {
        sel().BarSpacing = 2;
    } else {
        sel().BarSpacing = frame::int16Of(Text3->text()).value_or(2);
    }
    // Point and figure charts drop the oscillator and the bands; other charts keep the chosen
    // oscillator's code for the next opening.
    if (!pointAndFigure) {
        const QString bands = Combo3->text();
        sel().BandType = bands == QLatin1String("Percentage Bands")  ? 1
                         : bands == QLatin1String("Bollinger Bands") ? 2
                                                                     : 0;
        if (sel().OscOn) {
            state().SavedOscCode = sel().OscCode;
        }
    } else {
        sel().OscOn = false;
        sel().BandType = 0;
    }
    const frame::OscParams& osc = frame::oscParams();
    frame::writeSelectionKeys({sel().ChartType, sel().Period, sel().BarSpacing, sel().BandType,
                               sel().OscOn, frame::runState().CurList, osc.AvOne, osc.AvTwo},
                              frame::SelectionWrite::Show);

    // The window is unloaded and pending events are processed, so it has left the screen before
    // the chart is drawn.
    unload();
    doEvents();
    state().ChtSelShown = false;
    // The chart window steps on by one before it draws.
    cur().ListPos -= 1;
    if (Form* frameForm = Form::mdiFrame(); frameForm && frameForm->isLoaded()) {
        frameForm->bringToTop();
    }
    // Each hook may be unset, and then it is skipped.
    if (showChartHook()) {
        showChartHook()();
    }
}

void ChtSel::Command2_Click()
{
    // The chart window is closed and the list dialog unloaded before the settings are written and
    // the menus are enabled again.
    selectionFiles().closeAll();
    unload();
    if (closeChartWindowHook()) {
        closeChartWindowHook()();
    }
    ChtOptions::instance().unload();
    const frame::OscParams& osc = frame::oscParams();
    frame::writeSelectionKeys({sel().ChartType, sel().Period, sel().BarSpacing, sel().BandType,
                               sel().OscOn, frame::runState().CurList, osc.AvOne, osc.AvTwo},
                              frame::SelectionWrite::Close);
    // Pairs with DisableMainMenus in Form_Load.
    frame::EnableMainMenus();
}

void ChtSel::Command1_Click()
{
    // The dialog's OK only hides it; the change is taken up in Form_Activate when this window
    // becomes active again.
    ChtOptions::instance().showModal();
}

void ChtSel::Command6_Click()
{
    // Nothing changes unless the hook is set and reports success.
    if (!dataPathsHook() || !dataPathsHook()()) {
        return;
    }
    selectionFiles().closeAll();
    frame::runState().CurList = FullList;
    state().CurListName.clear();
    unload();
    // Opened again on the whole name file of the new folder, once this window has gone.
    QTimer::singleShot(0, [] {
        try {
            // A failure to reopen is ignored, and the window simply stays closed.
            ChtSel::instance().show();
        } catch (const RuntimeError&) {
        }
    });
}

void ChtSel::Command7_Click()
{
    // ActionCode becomes 777 even when no chart defaults hook is set.
    modes().ActionCode = 777;
    if (chartDefaultsHook()) {
        chartDefaultsHook()();
    }
}

} // namespace chartsel
