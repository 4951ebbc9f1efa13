// Where each dialog of this library is opened from: the chart window's menus, the chart
// selection window's buttons and boxes.
#include "chartsel/selection.h"
#include "chartsettings/anal.h"
#include "chartsettings/chartredraw.h"
#include "chartsettings/chtbands.h"
#include "chartsettings/chtdef.h"
#include "chartsettings/chtfonts.h"
#include "chartsettings/colnew.h"
#include "chartsettings/findate.h"
#include "chartsettings/layoutdialogs.h"
#include "chartsettings/mmaset.h"
#include "chartsettings/multiosc.h"
#include "chartsettings/secondchart.h"
#include "chartsettings/swingset.h"
#include "chartwin/chartdialogs.h"

namespace chartsettings {

namespace {

// Makes a hook that opens form F's single instance and waits until it closes. Each call of the
// hook reaches the same instance.
template <class F> std::function<void()> modal()
{
    return [] { F::instance().showModal(); };
}

} // namespace

// Fills the chart window's dialog slots and the chart selection window's hooks with this library's
// dialogs. Each assignment replaces whatever the slot held before.
void installChartSettingsDialogs()
{
    using chartwin::ChartDialog;
    using chartwin::chartDialog;
    chartDialog(ChartDialog::ChtDef) = modal<ChtDef>();
    chartDialog(ChartDialog::ColNew) = modal<ColNew>();
    chartDialog(ChartDialog::ChtFonts) = modal<ChtFonts>();
    chartDialog(ChartDialog::ChtSp) = modal<ChtSp>();
    chartDialog(ChartDialog::GLSpaces) = modal<GLSpaces>();
    chartDialog(ChartDialog::VHeight) = modal<VHeight>();
    chartDialog(ChartDialog::PLW) = modal<PLW>();
    chartDialog(ChartDialog::BlankSpc) = modal<BlankSpc>();
    chartDialog(ChartDialog::MMASet) = modal<MMASet>();
    chartDialog(ChartDialog::SwingSet) = modal<SwingSet>();
    chartDialog(ChartDialog::MultiOsc) = modal<MultiOsc>();
    // The multi-oscillator hook passes its set number through to showMultiOscillators rather than
    // opening MultiOsc plainly.
    chartwin::multiOscillatorHook() = [](int set) { showMultiOscillators(set); };
    // Without waiting: the chart window stays usable beside it.
    chartDialog(ChartDialog::Chart2) = [] { Chart2::instance().show(); };
    // The selection window's defaults hook opens the same ChtDef dialog as the chart window's
    // menu.
    chartsel::chartDefaultsHook() = modal<ChtDef>();
    chartsel::bandsDialogHook() = modal<ChtBands>();
    chartsel::finishDateHook() = modal<FinDate>();
}

} // namespace chartsettings
