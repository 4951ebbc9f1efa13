// A chart repaint's load on a drawing surface: 10,000 short lines and 2,500 filled boxes on a
// 1600 x 1000 picture in a user scale, drawn through the surface layer, beside the same drawing
// done directly with QPainter on an image of that size. SurfaceOverhead times both in turn and
// reports their ratio; it fails when the layer costs 1.5 times the direct drawing or more.
#include "benchsupport.h"
#include "platform/ui/picturebox.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int pictureWidth = 1600;
constexpr int pictureHeight = 1000;
constexpr double maxRatio = 1.5;

// Two corners and a colour; the colour keeps red in its low byte and blue in its high byte, as the
// QColor conversions in drawDirect read it.
struct Element
{
    int x1, y1, x2, y2;
    int color;
};

// Bars and their volume boxes as a chart draws them: runs of elements in one colour.
struct Scene
{
    std::vector<Element> lines;
    std::vector<Element> boxes;

    Scene()
    {
        // A fixed seed gives every run the same scene, so the timings of separate runs can be
        // compared.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> x(0, pictureWidth - 20);
        std::uniform_int_distribution<int> y(0, pictureHeight - 40);
        std::uniform_int_distribution<int> length(1, 12);
        const int colors[] = {0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x808080, 0x00FFFF};
        for (int i = 0; i < 10000; ++i) {
            const int x1 = x(random);
            const int y1 = y(random);
            // The colour index moves on every 8 elements and wraps after six: elements 0 to 7 take
            // index 0, 8 to 15 take index 1, and 48 returns to index 0.
            const int color = colors[(i / 8) % 6];
            // The end point lies 5 to the left to 6 to the right of the start, and 1 to 12 below
            // it.
            lines.push_back({x1, y1, x1 + length(random) - 6, y1 + length(random), color});
        }
        for (int i = 0; i < 2500; ++i) {
            const int x1 = x(random);
            const int y1 = y(random);
            // Each box spans x1 to x1 + 3 inclusive, which is 4 pixels wide, and 3 to 36 pixels
            // tall in steps of 3.
            boxes.push_back({x1, y1, x1 + 3, y1 + length(random) * 3, colors[(i / 8) % 6]});
        }
    }
};

// The scene is built on the first call and shared afterwards, so both drawings use identical
// elements and its construction stays out of the timings.
const Scene& scene()
{
    static const Scene s;
    return s;
}

void drawDirect(QImage& image)
{
    QPainter painter(&image);
    // No colour equals -1, so the first line sets the pen; after that the pen changes only when a
    // run of one colour ends.
    int color = -1;
    for (const Element& e : scene().lines) {
        if (e.color != color) {
            color = e.color;
            QPen pen(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
            // A cosmetic pen stays one pixel wide whatever transform the painter holds.
            pen.setCosmetic(true);
            painter.setPen(pen);
        }
        painter.drawLine(QLineF(e.x1, e.y1, e.x2, e.y2));
    }
    for (const Element& e : scene().boxes) {
        // The corners are inclusive, hence the +1: x1 = 100 and x2 = 103 give a width of 4.
        painter.fillRect(QRectF(e.x1, e.y1, e.x2 - e.x1 + 1, e.y2 - e.y1 + 1),
                         QColor(e.color & 0xFF, (e.color >> 8) & 0xFF, (e.color >> 16) & 0xFF));
    }
}

void drawSurface(platform::PictureBox& picture)
{
    for (const Element& e : scene().lines) {
        picture.line(e.x1, e.y1, e.x2, e.y2, e.color);
    }
    for (const Element& e : scene().boxes) {
        picture.line(e.x1, e.y1, e.x2, e.y2, e.color, platform::Surface::Shape::BoxFilled);
    }
}

struct Surfaces
{
    QImage image{pictureWidth, pictureHeight, QImage::Format_RGB32};
    platform::PictureBox picture{nullptr};

    Surfaces()
    {
        image.fill(Qt::white);
        picture.resize(pictureWidth, pictureHeight);
        picture.setBackColor(0xFFFFFF);
        picture.scale(0, 0, pictureWidth, pictureHeight);
    }
};

void DirectQPainter(benchmark::State& state)
{
    Surfaces s;
    for (auto _ : state) {
        drawDirect(s.image);
        // ClobberMemory keeps the optimizer from discarding the drawing writes.
        benchmark::ClobberMemory();
    }
    // 12,500 items is 10,000 lines plus 2,500 boxes.
    state.SetItemsProcessed(state.iterations() * 12500);
}

void SurfaceLayer(benchmark::State& state)
{
    Surfaces s;
    for (auto _ : state) {
        drawSurface(s.picture);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 12500);
}

void SurfaceOverhead(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Surfaces s;
    Clock::duration direct{};
    Clock::duration layer{};
    // Each iteration runs both drawings back to back, so they meet the same machine conditions;
    // their times are summed over all iterations.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        drawDirect(s.image);
        const auto t1 = Clock::now();
        drawSurface(s.picture);
        const auto t2 = Clock::now();
        direct += t1 - t0;
        layer += t2 - t1;
    }
    // With sums of 40 ms direct and 52 ms through the layer, the ratio is 1.3 and the benchmark
    // passes; 60 ms gives 1.5 and fails. A zero direct sum gives a ratio of 0 rather than a
    // division by zero.
    const double ratio = direct.count() > 0 ? double(layer.count()) / double(direct.count()) : 0;
    state.counters["ratio"] = ratio;
    if (ratio >= maxRatio) {
        const std::string message = "the surface layer costs " + std::to_string(ratio) +
                                    " times the direct drawing (limit 1.5)";
        state.SkipWithError(message.c_str());
    }
}

} // namespace

BENCHMARK(DirectQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceOverhead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
