// Drawing the oscillator panels: each panel computed and drawn over 2,500 daily bars into an
// offscreen pane of 1600 x 300 with the display list written, beside the price chart of the
// same security alone (PriceChartAlone). RMO and RMX read a compare index of the same length.
#include "benchsupport.h"
#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/displaylist.h"
#include "painter/drawchart.h"
#include "platform/ui/picturebox.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Days = 2500;
// The logical width the price chart is drawn at through pictureSize, and the width the 1600-pixel
// pane is scaled to in Panel, so both panes share one horizontal scale of 2700 units.
constexpr double DrawingWidth = 2700;

// Built once by fixture(): it writes the chart's price file and a compare index, sets every
// oscillator parameter, lays out a 700-high price pane above a 300-high oscillator pane, and draws
// the chart once.
struct Fixture
{
    QTemporaryDir dir;
    QString folder;
    QWidget parent;
    platform::PictureBox* price = nullptr;
    platform::PictureBox* pane = nullptr;
    painter::ChartTarget target;

    Fixture()
    {
        folder = dir.path() + "/";
        data::rewriteRecords(folder + benchsupport::ChartFile, benchsupport::dailyPrices(Days, 10, 97, 1, true));
        // The compare index has the same Days records as the chart, so RMO and RMX find a value
        // for every bar through CompFile and CompCode.
        data::rewriteRecords(folder + "ZQI.WDT",
                             benchsupport::dailyPrices(Days, 5000, 61, 1, true));
        benchsupport::dailyChartSettings(folder);
        frame::OscParams& p = frame::oscParams();
        // Comma-separated assignments: each line sets several periods that the panels read when
        // they compute.
        p.StochK = 14, p.StochD = 3, p.FXF = 5, p.FXX = 3, p.RocP = 12, p.RocA = 5;
        p.RsiP = 14, p.RmoP = 14, p.RmoA = 5, p.RmxP = 14, p.RmxA = 5;
        p.Md1 = 12, p.Md2 = 26, p.Md3 = 9, p.WmsA = 14, p.ERA = 13, p.DMA = 14, p.DMXA = 14;
        p.MMA = 10, p.CopD = 10, p.HolyD = 20, p.VtyD = 10, p.AtrD = 14;
        p.CompFile = folder + "ZQI.WDT";
        frame::runState().CompCode = "ZQI";
        frame::runState().ScreenFactorY = 1;
        // Makes the chart file the current data file, which the DrawChart calls read.
        data::current().CurDataFile = benchsupport::ChartFile;

        parent.resize(1600, 1000);
        price = new platform::PictureBox(&parent, "Picture1");
        price->setGeometry(0, 0, 1600, 700);
        pane = new platform::PictureBox(&parent, "Picture2");
        pane->setGeometry(0, 700, 1600, 300);
        target.Picture1 = price;
        target.pictureSize = [] { return QSizeF(DrawingWidth, 700); };
        // The first draw fills painterState before any benchmark runs.
        painter::DrawChart(target);
    }
};

Fixture& fixture()
{
    // A function-local static is built on the first call and shared by every benchmark in this
    // file.
    static Fixture f;
    return f;
}

void PriceChartAlone(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        painter::DrawChart(f.target);
        // Keeps the drawing's writes to memory from being optimised away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Days);
}

void Panel(benchmark::State& state, const char* code)
{
    Fixture& f = fixture();
    // Redrawn here, outside the timing, so painterState holds this chart's bars and right edge
    // whichever benchmark ran before.
    painter::DrawChart(f.target);
    const painter::PainterState& ps = painter::painterState();
    // The span below takes Days bars from ps.Bars, so the chart must have drawn all 2,500 of them,
    // its last index being 2,499.
    if (ps.LastIdx != Days - 1) {
        state.SkipWithError("the chart does not hold every bar");
        return;
    }
    // The panel's painter is looked up once, outside the timed loop.
    const oscillators::OscPainter paint = oscillators::painterFor(QLatin1String(code));
    f.pane->scale(0, 0, DrawingWidth, 300);
    for (auto _ : state) {
        // The display list is opened in append mode and closed within each iteration, so opening,
        // writing and closing are all timed.
        painter::DisplayList list = painter::DisplayList::open(
            f.folder + painter::DisplayListFileName, painter::DisplayListMode::Append);
        oscillators::OscPane pane{*f.pane, list,
                                  std::span<const painter::ChartBar>(ps.Bars.data(), Days)};
        pane.chtRight = ps.PaneRight;
        // The panel's display-list entries are offset by the price pane's 700-unit height above
        // it.
        pane.listOffset = 700;
        pane.oscCode = QLatin1String(code);
        paint(pane);
        list.close();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Days);
}

} // namespace

BENCHMARK(PriceChartAlone)->Unit(benchmark::kMillisecond);
// Registers Panel once for each code, with the second argument as the benchmark's name and the
// code passed on as Panel's last parameter.
#define PANEL(code, name) BENCHMARK_CAPTURE(Panel, name, code)->Unit(benchmark::kMillisecond)
PANEL("RSI", RSI);
PANEL("MOM", Momentum);
PANEL("ROC", RateOfChange);
PANEL("MACD", MACD);
PANEL("ERY", ElderRay);
PANEL("ATR", AverageTrueRange);
PANEL("VTY", Volatility);
PANEL("COP", Coppock);
PANEL("DM", DirectionalMovement);
PANEL("OBV", OnBalanceVolume);
PANEL("WMS", WilliamsR);
PANEL("DHG", HolyGrail);
PANEL("STO", Stochastic);
PANEL("FX", FX);
PANEL("RMO", RMO);
PANEL("RMX", RMX);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
