/*
 * Runs the multi-oscillator window. build() makes five hidden panels, a hidden GO button and four
 * menu items. Pressing GO (Command2_Click) reads the chosen set through FillList, gives each
 * oscillator a slice of the window's height and calls drawPanel, which finds the name in
 * SetOscillators, checks the oscillator's values and runs its painter on an OscPane that appends
 * to the chart display list. The grid item turns on an exclusive-or cursor line that the panels'
 * mouse moves drag and a click removes. Close, Print and the window's close box give the screen
 * back to the chart window: they clear OscDrawn and press the chart's redraw button. AnalSet() is
 * one static value, shared by showMultiOscillators and the set switch.
 */
#include "chartsettings/anal.h"

#include "chartsettings/chartredraw.h"
#include "chartsettings/multiosc.h"
#include "chartsettings/multioscsets.h"
#include "chartsettings/rmxpanel.h"
#include "chartwin/chts.h"
#include "chartwin/oscpane.h"
#include "data/current.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "painter/chartselection.h"
#include "painter/displaylist.h"
#include "painter/drawchart.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "print/printchart.h"

#include <QScopeGuard>

#include <algorithm>

namespace chartsettings {

using namespace platform;

namespace {

using platform::MenuEntry;
constexpr MenuKind TopItem = MenuKind::TopItem;

// Each name here is dispatched by the callback in build(). FillList rewrites the "amSAn2" caption
// so that it names whichever set is not on show.
const std::vector<MenuEntry> menuTree = {
    {"amRet", -1, "", TopItem, "&Close", "", 0, false, false},
    {"ampnt", -1, "", TopItem, "&Print", "", 0, false, false},
    {"amSAn2", -1, "", TopItem, "Show &Multi-Oscillator 2", "", 0, false, false},
    {"amGrid", -1, "", TopItem, "Show &Grid", "", 0, false, false},
};

const QString ShowSet1 = QStringLiteral("Show &Multi-Oscillator 1");
const QString ShowSet2 = QStringLiteral("Show &Multi-Oscillator 2");

// build() creates this many panels, and the pen-style loops walk all of them whether they are
// shown or not.
constexpr int PanelCount = 5;
// The colour table index the grid cursor is drawn in.
constexpr int CursorColour = 25;

qint32 colourOf(int index)
{
    return frame::colourTable().Colours[std::size_t(index)];
}

// This is a linear search that returns the first table entry whose name matches and whose code is
// not empty. An entry with an empty code is passed over, so its name counts as unknown. The
// pointer refers into the static table.
const SetOscillator* oscillatorNamed(const QString& name)
{
    for (const SetOscillator& osc : SetOscillators) {
        if (name == QLatin1String(osc.name) && *osc.code) {
            return &osc;
        }
    }
    return nullptr;
}

} // namespace

int& Anal::AnalSet()
{
    // Starts at 1 and outlives any one window, so a reopened window shows the set last chosen.
    static int set = 1;
    return set;
}

void Anal::build()
{
    setCaption(QStringLiteral("Multi-Oscillator"));
    // The frame's size until the frame says otherwise.
    move(0, 0, 9045, 6645);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Loading - wait"));
    for (int i = 0; i < PanelCount; ++i) {
        PictureBox* panel = Picture2.add(i, new PictureBox(w));
        panel->setVisible(false);
        // Only the x coordinate, in the panel's scale units, reaches the cursor logic.
        panel->onMouseMove = [this](int, int, double x, double) { panelMouseMove(x); };
        panel->onClick = [this] { panelClick(); };
    }
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("GO"));
    Command2->setVisible(false);
    Command2->onClick = [this] { Command2_Click(); };
    addMenuTree(*this, menuTree, [this](const QString& name) {
        if (name == QLatin1String("amRet")) {
            amRet_Click();
        } else if (name == QLatin1String("ampnt")) {
            ampnt_Click();
        } else if (name == QLatin1String("amSAn2")) {
            amSAn2_Click();
        } else if (name == QLatin1String("amGrid")) {
            amGrid_Click();
        }
    });
}

void Anal::Form_Load()
{
    chartwin::Chts& chts = chartwin::Chts::instance();
    if (Form* main = Form::mdiFrame()) {
        Q_UNUSED(main);
        const frame::FrameState& f = frame::frameState();
        if (f.MainInnerHeight > 0 && f.MainInnerWidth > 0) {
            // The window takes the frame's inner area only when both of its sizes are known to be
            // positive.
            move(0, 0, int(f.MainInnerWidth), int(f.MainInnerHeight));
        }
    }
    // A loaded chart window sets the width, overriding the frame's width taken just above.
    if (chts.isLoaded()) {
        setWidth(chts.width());
    }
    frame::frameState().CurrentForm = QStringLiteral("Anal");
    painter::chartState().DrawForm = QStringLiteral("ANAL");
    setBackColor(colourOf(17));
    // A bad set number from an earlier opening must not close this one.
    BadSet = false;
}

void Anal::Form_Activate()
{
    // FillList sets BadSet for a set number other than 1 or 2. The window is then closed when it
    // next becomes active.
    if (BadSet) {
        unload();
    }
}

QString Anal::otherSetCaption() const
{
    return AnalSet() == 1 ? ShowSet2 : ShowSet1;
}

void Anal::FillList()
{
    const int set = AnalSet();
    if (set != 1 && set != 2) {
        BadSet = true;
        return;
    }
    if (QAction* item = findMenu(*this, QStringLiteral("amSAn2"))) {
        item->setText(otherSetCaption());
    }
    OscNames = setNames(readSet(set));
    OscCount = int(OscNames.size());
    chartwin::Chts& chts = chartwin::Chts::instance();
    // ChartHeight is the chart pane's height in units, plus the oscillator pane's height when that
    // pane is shown. It stays 0 without a loaded chart window. drawPanel's recording offsets start
    // from it.
    ChartHeight = 0;
    if (chts.isLoaded() && chts.Picture1) {
        ChartHeight = chts.Picture1->unitsHeight();
        if (chts.oscillatorPaneVisible()) {
            ChartHeight += chts.Picture2[0]->unitsHeight();
        }
    }
    setCaption(data::current().NameRec.Code);
}

void Anal::Command2_Click()
{
    setScreenMousePointer(PointerHourglass);
    // All five panels are hidden first, so panels left over from a longer set do not stay on show.
    for (int i = 0; i < PanelCount; ++i) {
        Picture2[i]->setVisible(false);
    }
    FillList();
    if (BadSet) {
        setScreenMousePointer(PointerDefault);
        return;
    }
    painter::ChartModes& modes = painter::chartModes();
    // AutoRedrawMode stays on only while the panels are drawn; every exit path below turns it off.
    modes.AutoRedrawMode = true;
    setCaption(data::current().NameRec.Code + QStringLiteral("        Multi-Oscillator ") +
               QString::number(AnalSet()));
    // With no oscillators in the set, the user is told, this window unloads and the
    // multi-oscillator settings dialog opens modal so that some can be chosen.
    if (OscCount <= 0) {
        modes.AutoRedrawMode = false;
        msgBox(QStringLiteral("No oscillators have been set"));
        unload();
        MultiOsc::instance().showModal();
        return;
    }
    // Panels use the chart window's drawing units, so bar i stands at the same x as under the
    // chart and the recorded panels line up under the chart on the printed page.
    chartwin::Chts& chts = chartwin::Chts::instance();
    const double unitsWidth = chts.isLoaded() && chts.Picture1 ? chts.Picture1->unitsWidth()
                                                              : scaleWidth();
    // This is the chart window's units per pixel. For example, if unitsY(1000) is 15000, a
    // 600-pixel window is 9000 units high, so three oscillators get 3000 units and 200 pixels
    // each. Without the chart window one unit equals one pixel.
    const double unitsPerPixel = chts.isLoaded() ? chts.unitsY(1000) / 1000.0 : 1.0;
    const double totalHeight = widget()->height() * unitsPerPixel;
    const double height = std::max(totalHeight / OscCount, 1.0);
    const int pixelHeight = std::max(widget()->height() / OscCount, 1);
    for (int j = 0; j < OscCount; ++j) {
        PictureBox* panel = Picture2[j];
        panel->setVisible(true);
        panel->setBackColor(colourOf(17));
        panel->setGeometry(0, j * pixelHeight, widget()->width(), pixelHeight);
        panel->scale(0, 0, unitsWidth, height);
    }
    GridOn = 0;
    GridX = 0;
    for (int i = 0; i < PanelCount; ++i) {
        Picture2[i]->setDrawMode(13);
        Picture2[i]->setDrawStyle(0);
        Picture2[i]->setForeColor(colourOf(7));
    }
    // On paper the panels share the room the chart page leaves under the chart, some three
    // fifths of the chart's height, whatever their height on the screen.
    const double pageHeight =
        ChartHeight > 0 ? std::min(height, 0.6 * ChartHeight / OscCount) : height;
    double offset = ChartHeight;
    for (int k = 0; k < OscCount; ++k) {
        // A 3-unit gap precedes each panel. In the example, the panels are recorded at 5003, 6006
        // and 7009.
        offset += 3;
        drawPanel(k, OscNames[k].trimmed(), offset, pageHeight);
        offset += pageHeight;
        // Pending events run between panels, so the window may have been closed by the time the
        // next one is due.
        doEvents();
        if (!isLoaded()) {
            // Closed while the panels were drawn.
            modes.AutoRedrawMode = false;
            setScreenMousePointer(PointerDefault);
            return;
        }
    }
    modes.AutoRedrawMode = false;
    setScreenMousePointer(PointerDefault);
}

void Anal::drawPanel(int index, const QString& name, double listOffset, double pageHeight)
{
    const SetOscillator* osc = oscillatorNamed(name);
    if (!osc) {
        return; // a name the table does not know leaves its panel empty
    }
    QString code = QString::fromLatin1(osc->code);
    const painter::ChartSelection& sel = painter::chartSelection();
    // The RMX panel always takes the daily periods, whatever the chart's period.
    const QString period = code == QLatin1String("RMX") ? QStringLiteral("A") : sel.Period;
    // "ROC and FX" is checked and recorded under "R/F", while its painter is still looked up by
    // the table's code.
    const QString checkedCode = name == QLatin1String("ROC and FX") ? QStringLiteral("R/F") : code;
    if (!chartwin::OscillatorValuesValid(checkedCode, period)) {
        msgBox(checkedCode + chartwin::OscValuesNotValid, MsgButtons::OK, chartwin::OscValuesTitle);
        return;
    }
    painter::ChartModes& modes = painter::chartModes();
    // These settings stay in force after the panel has been drawn.
    if (name == QLatin1String("Stochastic (Fast)")) {
        modes.OscPaneOn = false;
    } else if (name == QLatin1String("Stochastic (Slow)")) {
        modes.OscPaneOn = true;
    } else if (name == QLatin1String("MACD")) {
        painter::chartState().WorkCount = 0;
    }
    // RMX has its own panel painter instead of the oscillator pane's one. A code that has no
    // painter leaves its panel empty.
    const oscillators::OscPainter paint = code == QLatin1String("RMX")
                                              ? &DrawRMXPanel
                                              : oscillators::painterFor(code);
    if (!paint) {
        return;
    }
    painter::DisplayList list;
    if (!modes.NoPlotFile) {
        try {
            // The display list is opened in append mode, so the panel's records follow the chart's
            // records already in the file.
            list = painter::DisplayList::open(frame::folders().ChtDataPath +
                                                  painter::DisplayListFileName,
                                              painter::DisplayListMode::Append);
        } catch (const RuntimeError&) {
            // The panel is drawn without being recorded.
        }
    }
    const painter::PainterState& ps = painter::painterState();
    std::span<const painter::ChartBar> bars;
    // Only bars up to LastIdx inclusive are passed, capped at the number of bars. For example, 300
    // bars with LastIdx 249 give 250 bars, and LastIdx 400 gives all 300. There are no bars when
    // the list is empty or LastIdx is negative.
    if (!ps.Bars.empty() && ps.LastIdx >= 0) {
        bars = std::span<const painter::ChartBar>(
            ps.Bars.data(), std::min<std::size_t>(ps.Bars.size(), std::size_t(ps.LastIdx) + 1));
    }
    PictureBox* panel = Picture2[index];
    oscillators::OscPane pane{*panel, list, bars};
    pane.autoRedraw = true;
    pane.pageHeight = pageHeight;
    pane.period = period;
    // A spacing of zero or less falls back to 2.
    pane.barSpacing = sel.BarSpacing > 0 ? sel.BarSpacing : 2;
    pane.chtRight = ps.PaneRight;
    pane.listOffset = listOffset;
    pane.fontName = frame::chartDefaults().CFont;
    pane.recordType = data::current().NameRec.RecordType;
    pane.oscCode = name == QLatin1String("ROC and FX") ? QStringLiteral("R/F") : code;
    paint(pane);
    if (name == QLatin1String("ROC and FX")) {
        if (const oscillators::OscPainter fx = oscillators::painterFor(QStringLiteral("FX"))) {
            // The FX half is drawn as a superimposed chart; the code goes back even when its
            // drawing fails, or the next chart would be drawn superimposed too.
            frame::frameState().CallerCode = -1;
            const auto resetCaller = qScopeGuard([] { frame::frameState().CallerCode = 0; });
            pane.callerCode = -1;
            fx(pane);
        }
    }
    // The chart selection keeps the code of the last panel drawn.
    painter::chartSelection().OscCode = pane.oscCode;
    list.close();
}

void Anal::amGrid_Click()
{
    // The pens switch to the cursor's mode, dashed style and colour. GridX is still 0, so the
    // first move's erase falls outside the edges and draws nothing.
    GridOn = 1;
    for (int i = 0; i < PanelCount; ++i) {
        Picture2[i]->setDrawMode(7);
        Picture2[i]->setDrawStyle(2);
        Picture2[i]->setForeColor(colourOf(CursorColour));
    }
}

void Anal::drawCursorLine(double x)
{
    const oscillators::OscEdges& edges = oscillators::oscEdges();
    // Lines are drawn only between the oscillator edges, and only across the panels on show.
    if (x < edges.left || x > edges.right) {
        return;
    }
    for (int i = 0; i < PanelCount; ++i) {
        PictureBox* panel = Picture2[i];
        if (panel->visible()) {
            panel->line(x, edges.top, x, edges.bottom);
        }
    }
}

void Anal::panelMouseMove(double x)
{
    if (GridOn != 1) {
        return;
    }
    drawCursorLine(GridX); // drawn a second time in the exclusive-or pen, it goes
    drawCursorLine(x);
    GridX = x;
}

void Anal::panelClick()
{
    // The click erases the line and stops the tracking. The cursor pens stay in force until GO
    // sets the drawing pens again.
    if (GridOn != 1) {
        return;
    }
    drawCursorLine(GridX);
    GridX = 0;
    GridOn = 0;
}

void Anal::handBack()
{
    // The window hides before the chart is redrawn, so the chart window's redraw is not drawn
    // under it; after that the window unloads.
    hide();
    painter::chartModes().OscDrawn = false;
    redrawChartOnShow();
    unload();
}

void Anal::ampnt_Click()
{
    frame::PageLayout& page = frame::pageLayout();
    // Orientation 2 asks for confirmation first, and a No stops before anything is printed.
    if (page.Orient == 2) {
        if (msgBox(QStringLiteral("You have your page orientation set as landscape. This may not "
                                  "print correctly. Do you want to continue ?"),
                   MsgButtons::YesNo, QStringLiteral("Print Chart")) == MsgAnswer::No) {
            return;
        }
    }
    // The chart page command asks for the copies, reports what fails and prints each copy.
    print::PrintChart(*this);
    handBack();
}

void Anal::amRet_Click()
{
    frame::frameState().CurrentForm = QStringLiteral("Chts");
    handBack();
}

void Anal::amSAn2_Click()
{
    painter::chartModes().OscDrawn = true;
    // The set flips, the panels are cleared and GO is pressed, and GO reads the new set through
    // FillList.
    AnalSet() = AnalSet() == 1 ? 2 : 1;
    painter::chartState().DrawForm = QStringLiteral("ANAL");
    for (int i = 0; i < PanelCount; ++i) {
        Picture2[i]->cls();
    }
    Command2->press();
}

void Anal::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    // Only unload mode 0 on a shown window hands back to the chart. The unload itself is never
    // cancelled.
    if (unloadMode == 0 && visible()) {
        hide();
        painter::chartModes().OscDrawn = false;
        redrawChartOnShow();
    }
}

void showMultiOscillators(int set)
{
    Anal::AnalSet() = set;
    // The set number is stored even when a point-and-figure chart returns here without opening the
    // window.
    if (painter::chartSelection().ChartType == QLatin1String("P")) {
        return;
    }
    painter::chartModes().OscDrawn = true;
    painter::chartState().DrawForm = QStringLiteral("ANAL");
    Anal& anal = Anal::instance();
    anal.show();
    for (int i = 0; i < 5; ++i) {
        anal.Picture2[i]->cls();
    }
    doEvents();
    anal.Command2->press();
}

void fitMultiOscillatorWindow()
{
    Anal& anal = Anal::instance();
    const frame::FrameState& f = frame::frameState();
    // This does nothing unless the window is loaded, in the normal window state, and the frame's
    // inner sizes are positive. GO then redraws the panels at the new size.
    if (!anal.isLoaded() || anal.windowState() != 0 || f.MainInnerHeight <= 0 ||
        f.MainInnerWidth <= 0) {
        return;
    }
    anal.setHeight(int(f.MainInnerHeight));
    anal.setWidth(int(f.MainInnerWidth));
    anal.Command2->press();
}

} // namespace chartsettings
