#include "chartsel/chtsel.h"

#include "chartsel/chartsettings.h"
#include "chartsel/chtoptions.h"
#include "chartsel/search.h"
#include "data/current.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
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

namespace {

const QString Latest = QStringLiteral("LATEST");
const QString PointAndFigure = QStringLiteral("Point & Figure");
const QString Candlestick = QStringLiteral("Candlestick");
const QString SelectTitle = QStringLiteral("Chart Select");

struct OscillatorItem
{
    const char* item;
    const char* code;
};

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
constexpr int FastStochastic = 16;
constexpr int SlowStochastic = 17;

data::CurrentRecords& cur()
{
    return data::current();
}

painter::ChartSelection& sel()
{
    return painter::chartSelection();
}

painter::ChartModes& modes()
{
    return painter::chartModes();
}

SelectionState& state()
{
    return selectionState();
}

bool fullListInForce()
{
    return frame::runState().CurList == FullList;
}

int colour(int entry)
{
    return frame::colourTable().Colours[std::size_t(entry)];
}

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
    if (code == QLatin1String("STO")) {
        return slow ? SlowStochastic : FastStochastic;
    }
    for (int i = 1; i < int(std::size(OscillatorTable)); ++i) {
        if (code == QLatin1String(OscillatorTable[i].code)) {
            return i;
        }
    }
    return -1;
}

Label* labelled(QWidget* parent, const char* name, const QString& caption, double left, double top,
                double width)
{
    auto* label = new Label(parent, QString::fromLatin1(name));
    label->setText(caption);
    label->place(left, top, width, 285);
    return label;
}

} // namespace

const QStringList& ChtSel::oscillatorItems()
{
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
    if (index < 0 || index >= int(std::size(OscillatorTable))) {
        return QString();
    }
    return QString::fromLatin1(OscillatorTable[index].code);
}

void ChtSel::build()
{
    setCaption(QStringLiteral("Chart Selection Menu"));
    move(0, 0, 8400, 6000);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1 = labelled(w, "Label1", QStringLiteral("Code"), 240, 240, 1200);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(240, 540, 1200, 315);
    Label2 = labelled(w, "Label2", QStringLiteral(" Chart Name"), 1560, 240, 3600);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->place(1560, 540, 4200, 315);

    Label8 = new Label(w, QStringLiteral("Label8"));
    Label8->place(240, 1000, 4800, 285);
    Label3 = labelled(w, "Label3", QStringLiteral("Total Charts"), 240, 1380, 1200);
    Text4 = new TextBox(w, QStringLiteral("Text4"));
    Text4->place(1500, 1340, 900, 315);
    Label6 = labelled(w, "Label6", QStringLiteral("This Chart"), 2640, 1380, 1100);
    Text5 = new TextBox(w, QStringLiteral("Text5"));
    Text5->place(3780, 1340, 900, 315);
    VScroll1 = new VScrollBar(w, QStringLiteral("VScroll1"));
    VScroll1->place(5880, 240, 300, 1440);

    Check16 = new CheckBox(w, QStringLiteral("Check16"));
    Check16->setText(QStringLiteral("Industry Class"));
    Check16->place(6360, 240, 1800, 285);
    Text8 = new TextBox(w, QStringLiteral("Text8"));
    Text8->place(6360, 540, 900, 315);
    Check1 = new CheckBox(w, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("GICS"));
    Check1->place(6360, 1000, 1800, 285);
    Text9 = new TextBox(w, QStringLiteral("Text9"));
    Text9->place(6360, 1300, 900, 315);

    Label7 = labelled(w, "Label7", QStringLiteral("Type of Chart"), 240, 1900, 2000);
    Combo1 = new ComboBox(w, QStringLiteral("Combo1"));
    for (const char* item : {"Bar", "Candlestick", "Line", "Point & Figure"}) {
        Combo1->addItem(QString::fromLatin1(item));
    }
    Combo1->place(240, 2200, 2000, 315);
    Label9 = labelled(w, "Label9", QStringLiteral("Period"), 2400, 1900, 1600);
    Combo4 = new ComboBox(w, QStringLiteral("Combo4"));
    for (const char* item : {"Daily", "Weekly", "Monthly"}) {
        Combo4->addItem(QString::fromLatin1(item));
    }
    Combo4->place(2400, 2200, 1600, 315);
    Label10 = labelled(w, "Label10", QStringLiteral("Bands"), 4160, 1900, 2000);
    Combo3 = new ComboBox(w, QStringLiteral("Combo3"));
    for (const char* item : {"(None)", "Percentage Bands", "Bollinger Bands"}) {
        Combo3->addItem(QString::fromLatin1(item));
    }
    Combo3->place(4160, 2200, 2000, 315);
    Label11 = labelled(w, "Label11", QStringLiteral("Oscillators"), 240, 2700, 2400);
    Combo2 = new ComboBox(w, QStringLiteral("Combo2"));
    for (const QString& item : oscillatorItems()) {
        Combo2->addItem(item);
    }
    Combo2->place(240, 3000, 2400, 315);

    Label5 = labelled(w, "Label5", QStringLiteral("Averages"), 2880, 2700, 1200);
    OAve1 = new CheckBox(w, QStringLiteral("OAve1"));
    OAve1->setText(QStringLiteral("14"));
    OAve1->place(2880, 3000, 900, 285);
    OAve2 = new CheckBox(w, QStringLiteral("OAve2"));
    OAve2->setText(QStringLiteral("21"));
    OAve2->place(3840, 3000, 900, 285);

    Label4 = labelled(w, "Label4", QStringLiteral("Chart Spacing"), 240, 3500, 1600);
    Text3 = new TextBox(w, QStringLiteral("Text3"));
    Text3->place(240, 3800, 700, 315);
    UpDown2 = new UpDown(w, QStringLiteral("UpDown2"));
    UpDown2->place(960, 3780, 255, 360);
    Label13 = labelled(w, "Label13", QStringLiteral("Volumes"), 2040, 3500, 1200);
    Text7 = new TextBox(w, QStringLiteral("Text7"));
    Text7->setText(QStringLiteral("ON"));
    Text7->place(2040, 3800, 900, 315);
    Label12 = labelled(w, "Label12", QStringLiteral("Finish Date"), 3360, 3500, 1400);
    Text6 = new TextBox(w, QStringLiteral("Text6"));
    Text6->setText(Latest);
    Text6->place(3360, 3800, 1200, 315);

    auto button = [w](const char* name, const char* caption, double left, double top) {
        auto* b = new CommandButton(w, QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->place(left, top, 1800, 420);
        return b;
    };
    Command1 = button("Command1", "Change List", 240, 4500);
    Command6 = button("Command6", "Change Folder", 2160, 4500);
    Command6->setEnabled(false);
    Command6->setVisible(false);
    Command7 = button("Command7", "Set Defaults", 4080, 4500);
    OK = button("OK", "SHOW CHART", 240, 5100);
    Command2 = button("Command2", "Close", 4080, 5100);

    setKeyPreview(true);

    Text1->onKeyPress = [this](int& key) { Text1_KeyPress(key); };
    Text1->onChange = [this] { Text1_Change(); };
    Text1->onClick = [this] { Text1->selectAll(); };
    Text2->onKeyPress = [this](int& key) { Text2_KeyPress(key); };
    Text2->onClick = [this] { Text2->selectAll(); };
    Text3->onLostFocus = [this] { Text3_LostFocus(); };
    Text6->onClick = [this] { Text6_Click(); };
    Text6->onDblClick = [this] { Text6_DblClick(); };
    Text7->onClick = [this] { Text7_Click(); };
    Text7->onKeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            Text7_Click();
        }
    };
    Text8->onDblClick = [this] { Text8_DblClick(); };
    Text8->onKeyPress = [this](int& key) { Text8_KeyPress(key); };
    Text9->onDblClick = [this] { Text9_DblClick(); };
    Text9->onKeyPress = [this](int& key) { Text9_KeyPress(key); };
    VScroll1->onChange = [this] { VScroll1_Change(); };
    Check1->onClick = [this] { Check1_Click(); };
    Check16->onClick = [this] { Check16_Click(); };
    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Combo3->onClick = [this] { Combo3_Click(); };
    Combo4->onClick = [this] { Combo4_Click(); };
    OAve1->onClick = [this] { OAve1_Click(); };
    OAve2->onClick = [this] { OAve2_Click(); };
    UpDown2->onUpClick = [this] { UpDown2_UpClick(); };
    UpDown2->onDownClick = [this] { UpDown2_DownClick(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    OK->onClick = [this] { OK_Click(); };
}

// ---- opening ----------------------------------------------------------------------------------

void ChtSel::Form_Load()
{
    Loading = true;
    if (Form* frameForm = Form::mdiFrame(); frameForm && frameForm->isLoaded()) {
        move(qRound(float(frameForm->left()) + float(frameForm->width()) * 0.006f),
             qRound(float(frameForm->top()) + float(frameForm->height()) * 0.077f));
    }
    if (frame::downloadSettings().DataService == 3) {
        Command6->setEnabled(true);
        Command6->setVisible(true);
    }
    modes().AutoRedrawMode = false;
    frame::DisableMainMenus();

    qint16& curList = frame::runState().CurList;
    if (state().ChtSelFlag == 0) {
        // The first opening takes the chart settings from the file.
        sel().ChartType = readChartType();
        sel().Period = readChartPeriod();
        sel().BandType = readBandType();
        curList = FullList;
        CandleChosen = sel().ChartType == QLatin1String("C");
        LineChosen = sel().ChartType == QLatin1String("L");
        PFChosen = sel().ChartType == QLatin1String("P");
        state().CurListName.clear();
        Label8->setText(FullListLabel);
        const SpacingSetting spacing = readSpacing();
        sel().BarSpacing = spacing.spacing;
        Text3->setText(spacing.text);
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

    if (sel().BandType == 1 || sel().BandType == 2) {
        Combo3->setListIndex(sel().BandType);
    } else {
        sel().BandType = 0;
        Combo3->setListIndex(0);
    }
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
        state().ChtSelFlag = 1;
        selectionFiles().openNames();
        setListRange();
        const qint32 count = entryCount();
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
        if (error.number() == 76) {
            beep();
            msgBox(QStringLiteral("The directory path ") + frame::folders().ChtDataPath +
                       QStringLiteral(" is invalid. Change to the correct path and try again."),
                   MsgButtons::OK, QStringLiteral("Charting Data Path "));
        } else {
            reportFileError(error);
        }
        selectionFiles().closeAll();
    }
    setScreenMousePointer(PointerDefault);
}

void ChtSel::Form_Activate()
{
    Loading = true;
    qint16& curList = frame::runState().CurList;
    if (state().ListChanged) {
        try {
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
                ChtOptions::instance().unload();
            }
            selectionFiles().openNames();
            setListRange();
            cur().ListPos = 1;
            showLoadedEntry(readEntry(1));
            setPeriodFromSelection();
            if (sel().BarSpacing == 0) {
                sel().BarSpacing = 3;
            }
            Text3->setText(QString::number(sel().BarSpacing));
        } catch (const RuntimeError& error) {
            reportFileError(error);
        }
    }
    if (!Trim(state().CurListName).isEmpty()) {
        Label8->setText(state().CurListName);
        Label8->refresh();
    }
    state().ListChanged = false;
    state().ChtSelShown = true;
    Loading = false;
    Text1->setFocus();
    sendKeys(QStringLiteral("{HOME}+{END}"));
}

// Shows the entry just read as the list's current one, and the chart type its data allows.
void ChtSel::showLoadedEntry(const ListEntry& entry)
{
    makeCurrent(entry);
    // Setting the bar runs its change, which may step on to the next security of a class.
    setScroll(cur().ListPos);
    Text5->setText(QString::number(cur().ListPos));
    Text1->setText(cur().NameRec.Code);
    Text2->setText(cur().NameRec.Name);
    setTypeFromRecord(cur().NameRec.RecordType);
}

void ChtSel::setTypeFromRecord(qint16 recordType)
{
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
    selectionFiles().closeAll();
}

void ChtSel::OK_Click()
{
    selectionFiles().closeAll();
    modes().AutoRedrawMode = false;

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
    if (pointAndFigure && Val(Text3->text()) < 2) {
        sel().BarSpacing = 2;
    } else {
        sel().BarSpacing = frame::int16Of(Text3->text()).value_or(2);
    }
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
    writeSelectionKeys({sel().ChartType, sel().Period, sel().BarSpacing, sel().BandType,
                        sel().OscOn, frame::runState().CurList, osc.AvOne, osc.AvTwo},
                       SelectionWrite::Show);

    unload();
    doEvents();
    state().ChtSelShown = false;
    // The chart window steps on by one before it draws.
    cur().ListPos -= 1;
    if (Form* frameForm = Form::mdiFrame(); frameForm && frameForm->isLoaded()) {
        frameForm->bringToTop();
    }
    if (showChartHook()) {
        showChartHook()();
    }
}

void ChtSel::Command2_Click()
{
    selectionFiles().closeAll();
    unload();
    if (closeChartWindowHook()) {
        closeChartWindowHook()();
    }
    ChtOptions::instance().unload();
    const frame::OscParams& osc = frame::oscParams();
    writeSelectionKeys({sel().ChartType, sel().Period, sel().BarSpacing, sel().BandType,
                        sel().OscOn, frame::runState().CurList, osc.AvOne, osc.AvTwo},
                       SelectionWrite::Close);
    frame::EnableMainMenus();
}

void ChtSel::Command1_Click()
{
    ChtOptions::instance().showModal();
}

void ChtSel::Command6_Click()
{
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
            ChtSel::instance().show();
        } catch (const RuntimeError&) {
        }
    });
}

void ChtSel::Command7_Click()
{
    modes().ActionCode = 777;
    if (chartDefaultsHook()) {
        chartDefaultsHook()();
    }
}

// ---- the security -----------------------------------------------------------------------------

// Puts a found entry on show. Each path sets the chart controls its own way.
void ChtSel::showEntry(const ListEntry& entry, ShowKind kind)
{
    makeCurrent(entry);
    Text1->setText(entry.nameRec.Code);
    Text2->setText(entry.nameRec.Name);
    if (kind == ShowKind::Scroll) {
        Text1->repaint();
        Text2->repaint();
    }
    const qint16 type = entry.nameRec.RecordType;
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
    if (kind == ShowKind::Exact || kind == ShowKind::Step) {
        Combo4->setListIndex(0);
    }
    if (kind == ShowKind::Nearest) {
        Combo2->setListIndex(0);
    }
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
    if (msgBox(QStringLiteral("No record on file for that code - Find nearest code ?"),
               MsgButtons::YesNo, QStringLiteral("Chart Selection")) != MsgAnswer::Yes) {
        return;
    }
    try {
        if (const std::optional<ListEntry> entry = findNearestCode(key)) {
            showEntry(*entry, ShowKind::Nearest);
        } else {
            setScroll(1);
        }
    } catch (const RuntimeError& error) {
        reportFileError(error);
    }
}

void ChtSel::Text1_Change()
{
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
    qint32 position = VScroll1->value();
    if (position > entryCount()) {
        position = 1;
        beep();
    }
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
        selectionFiles().nameRecord(1);
        return;
    } catch (const RuntimeError&) {
    }
    qint16& curList = frame::runState().CurList;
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
    stepClass(StepKind::IndustryClass, cur().ListPos);
}

void ChtSel::FindNextGICSRec()
{
    stepClass(StepKind::Gics, cur().ListPos);
}

void ChtSel::stepClass(StepKind kind, qint32 from)
{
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
    setScreenMousePointer(PointerHourglass);
    check->setValue(1);
    (gics ? state().GICSStepOn : state().ICStepOn) = true;

    qint16& callerCode = frame::frameState().CallerCode;
    const qint16 savedCaller = callerCode;
    callerCode = 67;
    std::function<void()>& picker = gics ? gicsClassPickerHook() : industryClassPickerHook();
    if (picker) {
        picker();
    }
    callerCode = savedCaller;
    if (!check || !box) {
        return; // the window went while the picker was up
    }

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
    stepClass(kind, 1);
    setScreenMousePointer(PointerDefault);
}

void ChtSel::classBoxEnter(StepKind kind)
{
    const bool gics = kind == StepKind::Gics;
    CheckBox* check = gics ? Check1 : Check16;
    TextBox* box = gics ? Text9 : Text8;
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

// ---- the chart controls -----------------------------------------------------------------------

void ChtSel::Combo1_Click()
{
    const int index = Combo1->listIndex();
    CandleChosen = index == 1;
    LineChosen = index == 2;
    PFChosen = index == 3;
    const bool enable = index != 3;
    if (index == 3) {
        Label4->setText(QStringLiteral("Point Reversal"));
        Combo4->setListIndex(0);
        sel().OscOn = false;
        resetFinishDate();
    } else {
        Label4->setText(QStringLiteral("Chart Spacing"));
        if (index == 1 && Val(Text3->text()) < 3) {
            Text3->setText(QStringLiteral("3"));
        }
    }
    for (QWidget* control : {static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo3),
                             static_cast<QWidget*>(OAve1), static_cast<QWidget*>(OAve2)}) {
        control->setEnabled(enable);
    }
}

void ChtSel::Combo4_Click()
{
    if (Combo1->text() == PointAndFigure) {
        return;
    }
    OAve1->setEnabled(true);
    OAve2->setEnabled(true);
    const frame::ChartDefaults& c = frame::chartDefaults();
    const bool daily = Combo4->listIndex() == 0;
    sel().Av1Period = daily ? c.Av1D : c.Av1W;
    sel().Av2Period = daily ? c.Av2D : c.Av2W;
    OAve1->setText(Str(sel().Av1Period));
    OAve2->setText(Str(sel().Av2Period));
}

void ChtSel::Combo3_Click()
{
    if (Combo3->listIndex() == 1 && !Loading && bandsDialogHook()) {
        bandsDialogHook()();
    }
}

void ChtSel::Combo2_Click()
{
    const int index = Combo2->listIndex();
    if (index <= 0) {
        sel().OscOn = false;
        return;
    }
    sel().OscOn = true;
    sel().OscCode = oscillatorCode(index);
    if (index == FastStochastic || index == SlowStochastic) {
        painter::chartModes().OscPaneOn = index == SlowStochastic;
    }
}

void ChtSel::OAve1_Click()
{
    const bool on = OAve1->value() == 1;
    frame::oscParams().AvOne = on;
    OAve1->setForeColor(on ? colour(20) : 0);
}

void ChtSel::OAve2_Click()
{
    const bool on = OAve2->value() == 1;
    frame::oscParams().AvTwo = on;
    OAve2->setForeColor(on ? colour(21) : 0);
}

void ChtSel::Form_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    // Enter on an average box ticks or clears it.
    for (CheckBox* box : {OAve1.data(), OAve2.data()}) {
        if (box && box->hasFocus()) {
            keyAscii = 0;
            box->setValue(box->value() == 1 ? 0 : 1);
            return;
        }
    }
}

void ChtSel::UpDown2_UpClick()
{
    if (Text3->text().isEmpty()) {
        Text3->setText(QStringLiteral("1"));
    }
    const double value = Val(Text3->text()) + 1;
    Text3->setText(value > 10 ? QStringLiteral("1") : CStr(value));
    if (Combo1->text() == Candlestick && Val(Text3->text()) < 3) {
        beep();
        Text3->setText(QStringLiteral("3"));
    }
    Text3->setFocus();
}

void ChtSel::UpDown2_DownClick()
{
    if (Text3->text().isEmpty()) {
        Text3->setText(QStringLiteral("1"));
    }
    const double value = Val(Text3->text()) - 1;
    Text3->setText(value <= 0 ? QStringLiteral("10") : CStr(value));
    if (Combo1->text() == Candlestick && Val(Text3->text()) < 3) {
        beep();
        Text3->setText(QStringLiteral("3"));
    }
    Text3->setFocus();
}

void ChtSel::Text3_LostFocus()
{
    const double value = Val(Text3->text());
    if (value < 1) {
        Text3->setText(QStringLiteral("2"));
    } else if (value > 20) {
        Text3->setText(QStringLiteral("20"));
    }
    if (Combo1->text() == Candlestick && Val(Text3->text()) < 3) {
        beep();
        Text3->setText(QStringLiteral("3"));
    }
}

void ChtSel::Text7_Click()
{
    if (Trim(Text7->text()) != QLatin1String("ON")) {
        Text7->setText(QStringLiteral("ON"));
        frame::runState().UpsideDown = true;
    } else {
        Text7->setText(QStringLiteral("OFF"));
        frame::runState().UpsideDown = false;
    }
}

void ChtSel::Text6_Click()
{
    if (Combo1->text() == PointAndFigure) {
        resetFinishDate();
        return;
    }
    if (UCase(Trim(Text6->text())) == Latest) {
        // Without the finish-date dialog no date can be chosen, so no limit is put in force.
        if (finishDateHook()) {
            frame::runState().FinDateOn = true;
            finishDateHook()();
        }
    } else {
        resetFinishDate();
    }
}

void ChtSel::Text6_DblClick()
{
    resetFinishDate();
}

} // namespace chartsel
