// Drawing a chart: DrawChart of a ten-year daily security (2,500 bars with volumes, the grid,
// the titles and the price axis) onto an offscreen 1600 x 1000 picture, the display list
// written as it goes, beside the plain read of the same price file. The picture is given a
// drawing width of 2,700 units, so every one of the 2,500 bars stands on it at a spacing of
// one unit. ChartToFileRatio reports how many times the file read the whole chart costs;
// DrawDailyBarChartNotRecorded leaves the display list out.
#include "benchsupport.h"
#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/picturebox.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int Days = 2500;
constexpr int PictureWidth = 1600;
constexpr int PictureHeight = 1000;
constexpr double DrawingWidth = 2700;

struct ChartFixture
{
    QTemporaryDir dir;
    QString folder;

    ChartFixture()
    {
        folder = dir.path() + "/";
        data::rewriteRecords(folder + benchsupport::ChartFile,
                             benchsupport::dailyPrices(Days, 10.0f, 97, 1.0f, true));
    }
};

const ChartFixture& fixture()
{
    static ChartFixture f;
    return f;
}

// The settings of an ordinary daily bar chart with volumes, the grid and an average.
void chartSettings()
{
    benchsupport::dailyChartSettings(fixture().folder);
    frame::ChartDefaults& d = frame::chartDefaults();
    d.Grid = true;
    d.VGSpaceW = true;
    d.MidGrid = 1;
    frame::oscParams().AvOne = true;
}

struct Picture
{
    QWidget parent;
    platform::PictureBox* box;
    painter::ChartTarget target;

    Picture()
    {
        parent.resize(PictureWidth, PictureHeight);
        box = new platform::PictureBox(&parent, "Picture1");
        box->setGeometry(0, 0, PictureWidth, PictureHeight);
        target.Picture1 = box;
        target.pictureSize = [] { return QSizeF(DrawingWidth, PictureHeight); };
        chartSettings();
    }
};

void drawChart(benchmark::State& state, bool recorded)
{
    Picture picture;
    painter::chartModes().NoPlotFile = !recorded;
    painter::DrawChart(picture.target);
    if (painter::painterState().LastIdx != Days - 1) {
        state.SkipWithError("the chart does not hold every bar");
        return;
    }
    for (auto _ : state) {
        painter::DrawChart(picture.target);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Days);
}

void DrawDailyBarChart(benchmark::State& state)
{
    drawChart(state, true);
}

// The same without the display list, which shows what writing the list (and replacing the old
// one safely on disk) adds.
void DrawDailyBarChartNotRecorded(benchmark::State& state)
{
    drawChart(state, false);
}

void PriceFilePlainRead(benchmark::State& state)
{
    const QString path = fixture().folder + benchsupport::ChartFile;
    for (auto _ : state) {
        QByteArray bytes = benchsupport::plainRead(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * Days * data::PriceRecord::Size);
}

void ChartToFileRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Picture picture;
    painter::chartModes().NoPlotFile = false;
    const QString path = fixture().folder + benchsupport::ChartFile;
    Clock::duration chart{};
    Clock::duration read{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QByteArray bytes = benchsupport::plainRead(path);
        benchmark::DoNotOptimize(bytes.data());
        const auto t1 = Clock::now();
        painter::DrawChart(picture.target);
        const auto t2 = Clock::now();
        read += t1 - t0;
        chart += t2 - t1;
    }
    state.counters["ratio"] = read.count() > 0 ? double(chart.count()) / double(read.count()) : 0;
}

} // namespace

BENCHMARK(DrawDailyBarChart)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDailyBarChartNotRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(PriceFilePlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChartToFileRatio)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
