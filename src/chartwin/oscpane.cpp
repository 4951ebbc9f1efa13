/*
 * Checks an oscillator's period settings and draws the oscillator pane. SelectOscillator starts
 * the path: it clears the plot modes and the drawn-lines file, stops on point-and-figure charts,
 * and either shows the oscillator dialog or calls DrawOscillatorPane. That checks the comparison
 * file for RMX and RMO, the periods through OscillatorValuesValid, the chart selection dialog and
 * the code, before DrawOscillatorNow opens the pane when needed and draws. Periods come from
 * frame::oscParams(), one set for period "A" and the other set otherwise.
 */
#include "chartwin/oscpane.h"

#include "chartsel/oscfrm.h"
#include "chartsel/selection.h"
#include "chartwin/drawnlines.h"
#include "chartwin/stepping.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <initializer_list>

namespace chartwin {

namespace {

struct Limit
{
    qint16 value;
    qint16 low;
};

bool allInRange(std::initializer_list<Limit> limits)
{
    // Every value must lie in low..200, edges included, and an empty list is valid; a StochK of 0
    // against low 1 makes the whole set invalid.
    bool valid = true;
    for (const Limit& limit : limits) {
        if (limit.value < limit.low || limit.value > 200) {
            valid = false;
        }
    }
    return valid;
}

} // namespace

bool OscillatorValuesValid(const QString& code, const QString& period)
{
    const frame::OscParams& p = frame::oscParams();
    const bool daily = period == QLatin1String("A");
    auto one = [](qint16 v) { return allInRange({{v, 1}}); };
    // The second setting of STO and FX may be 0 while the others start at 1; R/F adds the ROC
    // period to the FX pair.
    if (code == QLatin1String("STO")) {
        return daily ? allInRange({{p.StochK, 1}, {p.StochD, 0}})
                     : allInRange({{p.StochKW, 1}, {p.StochDW, 0}});
    }
    if (code == QLatin1String("FX")) {
        return daily ? allInRange({{p.FXF, 1}, {p.FXX, 0}})
                     : allInRange({{p.FXFW, 1}, {p.FXXW, 0}});
    }
    if (code == QLatin1String("R/F")) {
        return daily ? allInRange({{p.FXF, 1}, {p.FXX, 0}, {p.RocP, 1}})
                     : allInRange({{p.FXFW, 1}, {p.FXXW, 0}, {p.RocPW, 1}});
    }
    if (code == QLatin1String("MACD")) {
        return daily ? allInRange({{p.Md1, 1}, {p.Md2, 1}, {p.Md3, 1}})
                     : allInRange({{p.Md1W, 1}, {p.Md2W, 1}, {p.Md3W, 1}});
    }
    struct Single
    {
        const char* code;
        qint16 daily;
        qint16 weekly;
    };
    const Single singles[] = {
        {"RMX", p.RmxP, p.RmxPW},  {"RMO", p.RmoP, p.RmoPW}, {"ROC", p.RocP, p.RocPW},
        {"RSI", p.RsiP, p.RsiPW},  {"WMS", p.WmsA, p.WmsW},  {"ERY", p.ERA, p.ERW},
        {"DM", p.DMA, p.DMW},      {"MOM", p.MMA, p.MMW},    {"COP", p.CopD, p.CopW},
        {"DHG", p.HolyD, p.HolyW}, {"VTY", p.VtyD, p.VtyW},  {"ATR", p.AtrD, p.AtrW},
    };
    for (const Single& s : singles) {
        if (code == QLatin1String(s.code)) {
            return one(daily ? s.daily : s.weekly);
        }
    }
    // Any code not listed, such as PARA or an empty code, passes.
    return true;
}

void DrawOscillatorNow(ChartWindowSide& window, const QString& code)
{
    painter::ChartState& cs = painter::chartState();
    bool chartJustDrawn = false;
    // A hidden pane is laid out first and pending events processed before the chart is drawn for
    // the new layout; chartJustDrawn keeps MACD from drawing the chart twice.
    if (!window.oscillatorPaneVisible()) {
        window.SetPanesWithOscillator();
        platform::doEvents();
        cs.WorkCount = 0;
        painter::DrawChart(window.chartTarget());
        chartJustDrawn = true;
    }
    // WorkCount goes back to 0 before the oscillator is drawn, whether or not the chart was drawn
    // first.
    cs.WorkCount = 0;
    if (code == QLatin1String("MACD") && !chartJustDrawn) {
        // The classic MACD lines go on a freshly drawn price chart.
        painter::DrawChart(window.chartTarget());
    }
    DrawOscillator(window, code);
}

void DrawOscillatorPane(ChartWindowSide& window)
{
    painter::ChartSelection& sel = painter::chartSelection();
    const QString code = sel.OscCode;
    painter::chartState().DrawForm = QStringLiteral("CHTS");
    const bool valid = OscillatorValuesValid(code, sel.Period);
    // The comparison file is checked before the period values and either failure stops with a
    // message; OK or Cancel on the RMO message both stop.
    if (code == QLatin1String("RMX") || code == QLatin1String("RMO")) {
        const QString compFile = frame::oscParams().CompFile;
        if (platform::Trim(compFile).isEmpty() || !frame::FileExists(compFile)) {
            platform::msgBox(compFile + CompareMissingMessage,
                             code == QLatin1String("RMX") ? platform::MsgButtons::OK
                                                          : platform::MsgButtons::OKCancel,
                             CompareTitle);
            return;
        }
    }
    if (!valid) {
        platform::msgBox(code + OscValuesNotValid, platform::MsgButtons::OK, OscValuesTitle);
        return;
    }
    // While the chart selection dialog is shown nothing is drawn and no message is given.
    if (chartsel::selectionState().ChtSelShown) {
        return;
    }
    if (code.isEmpty() || code == QLatin1String("PARA") || code == QLatin1String("PARAV")) {
        return;
    }
    DrawOscillatorNow(window, code);
}

void SelectOscillator(ChartWindowSide& window)
{
    painter::ChartModes& modes = painter::chartModes();
    modes.OscDrawn = false;
    modes.NoPlotFile = false;
    // Old drawn lines are cleared before any oscillator choice; a point-and-figure chart stops
    // right after, with no oscillator.
    EmptyDrawnLines();
    if (painter::chartSelection().ChartType == QLatin1String("P")) {
        return;
    }
    if (frame::oscParams().ShowOsc) {
        // The dialog draws the oscillator itself when its OK is pressed.
        chartsel::OscFrm::instance().showModal();
        platform::doEvents();
        return;
    }
    DrawOscillatorPane(window);
}

bool ChooseRmo()
{
    painter::ChartSelection& sel = painter::chartSelection();
    // Only daily charts take RMO; otherwise OscCode keeps its value and false is returned.
    if (sel.Period != QLatin1String("A")) {
        platform::msgBox(RmoDailyOnlyMessage, platform::MsgButtons::OK, RmoTitle);
        return false;
    }
    sel.OscCode = QStringLiteral("RMO");
    return true;
}

} // namespace chartwin
