// Where the data flows, each path beside the least the hardware needs for the same job, so one
// run gives every ratio, on the wall clock and in processor time: "wall_ratio" and "cpu_ratio",
// with each side's milliseconds per iteration ("path_wall_ms", "ref_wall_ms", "path_cpu_ms",
// "ref_cpu_ms"); with the default 7 repetitions read the medians. Processor time alone hides
// what waits on the disk, the wall clock alone what the rest of the machine takes, so both are
// given: measure on a quiet core (taskset -c N).
// - PriceFilesDecode: 5,000 price files of 2,500 records each decoded into dates, prices and
//   volumes (PriceDay, what charts and scans read), beside a plain read() of the same files
//   (warm cache);
// - PriceFilesDecodeFull: the same files decoded into whole price records (PriceFile::readAll,
//   what the data checks, duplicate dates, merges and adjustments read), beside the same read();
// - PriceFilesLoadBars: the same files loaded as charts (LoadBars, daily bars);
// - DrawChartRecorded: DrawChart of 2,500 daily bars with the display list written, beside the
//   same lines, boxes, dots and texts drawn straight on a QPainter (taken from the picture's
//   own record of what the chart drew);
// - the indicators over 100,000 bars, each beside a one-pass loop of the same indicator written
//   here as a textbook would: RSI 14 with running sums, the slow stochastic 14,3 and ATR 14 in
//   the same arithmetic, momentum 12;
// - CtestBesideTestPrograms: ctest beside running every test program of this build once (its
//   processor time is the test programs', taken from the finished child processes).
#include "benchsupport.h"
#include "data/pricedays.h"
#include "data/records.h"
#include "frame/globals.h"
#include "oscillators/atr.h"
#include "oscillators/momentum.h"
#include "oscillators/rsi.h"
#include "oscillators/stochastic.h"
#include "painter/bars.h"
#include "painter/drawchart.h"
#include "platform/ui/picturebox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <optional>
#include <sys/resource.h>
#include <variant>

namespace {

using WallClock = std::chrono::steady_clock;

// The processor time of the calling thread: what one side costs, whatever else the machine
// runs meanwhile (both sides are single-threaded; the file reads' kernel time is included).
struct ThreadClock
{
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;

    static time_point now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(qint64(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// The processor time of the finished child processes and of theirs (user and system): what a
// side that runs programs costs.
struct ChildrenClock
{
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ChildrenClock, duration>;

    static time_point now()
    {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const auto ns = [](const timeval& t) {
            return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000;
        };
        return time_point(duration(ns(usage.ru_utime) + ns(usage.ru_stime)));
    }
};

template <class Duration> double seconds(Duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Records the two sides of a side-by-side measurement on the wall clock and on `CpuClock`, and
// reports both ratios with each side's times in milliseconds per iteration.
template <class CpuClock = ThreadClock> struct SideBySide
{
    struct Times
    {
        WallClock::duration wall{};
        typename CpuClock::duration cpu{};
    };
    Times path;
    Times reference;

    template <class F> static void time(Times& times, F f)
    {
        const auto cpu0 = CpuClock::now();
        const auto wall0 = WallClock::now();
        f();
        times.wall += WallClock::now() - wall0;
        times.cpu += CpuClock::now() - cpu0;
    }
    template <class F> void timePath(F f) { time(path, f); }
    template <class F> void timeReference(F f) { time(reference, f); }

    void report(benchmark::State& state) const
    {
        const double n = double(state.iterations());
        const auto ratio = [](auto a, auto b) {
            return b.count() > 0 ? seconds(a) / seconds(b) : 0;
        };
        state.counters["wall_ratio"] = ratio(path.wall, reference.wall);
        state.counters["cpu_ratio"] = ratio(path.cpu, reference.cpu);
        state.counters["path_wall_ms"] = seconds(path.wall) * 1000 / n;
        state.counters["ref_wall_ms"] = seconds(reference.wall) * 1000 / n;
        state.counters["path_cpu_ms"] = seconds(path.cpu) * 1000 / n;
        state.counters["ref_cpu_ms"] = seconds(reference.cpu) * 1000 / n;
    }
};

// ---------------------------------------------------------------------------------------------
// Price files

constexpr int FileCount = 5000;
constexpr int FileDays = 2500;

struct PriceFiles
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> codes;
    std::vector<QString> paths;

    PriceFiles()
    {
        folder = dir.path() + "/";
        const QByteArray bytes =
            benchsupport::recordBytes(benchsupport::dailyPrices(FileDays, 10, 97, 1, true));
        for (int i = 0; i < FileCount; ++i) {
            const QString code = QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0'));
            const QString path = folder + code + ".WDT";
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
                qFatal("cannot write %s", qPrintable(path));
            }
            codes.push_back(code);
            paths.push_back(path);
        }
    }
};

const PriceFiles& priceFiles()
{
    static const PriceFiles files;
    return files;
}

void readEveryFile(const PriceFiles& files)
{
    for (const QString& path : files.paths) {
        QByteArray bytes = benchsupport::plainRead(path);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void PriceFilesDecode(benchmark::State& state)
{
    const PriceFiles& files = priceFiles();
    SideBySide<> times;
    for (auto _ : state) {
        times.timeReference([&] { readEveryFile(files); });
        times.timePath([&] {
            for (const QString& path : files.paths) {
                std::vector<data::PriceDay> days = data::readAllPriceDays(path);
                benchmark::DoNotOptimize(days.data());
            }
        });
    }
    times.report(state);
}

void PriceFilesDecodeFull(benchmark::State& state)
{
    const PriceFiles& files = priceFiles();
    SideBySide<> times;
    for (auto _ : state) {
        times.timeReference([&] { readEveryFile(files); });
        times.timePath([&] {
            for (const QString& path : files.paths) {
                std::vector<data::PriceRecord> records =
                    data::readAllRecords<data::PriceRecord>(path);
                benchmark::DoNotOptimize(records.data());
            }
        });
    }
    times.report(state);
}

void PriceFilesLoadBars(benchmark::State& state)
{
    const PriceFiles& files = priceFiles();
    painter::BarRequest request;
    request.ChartType = "B";
    request.Period = "A";
    request.BarSpacing = 1;
    request.BarRoom = FileDays;
    painter::PainterState series;
    SideBySide<> times;
    for (auto _ : state) {
        times.timeReference([&] { readEveryFile(files); });
        times.timePath([&] {
            for (const QString& code : files.codes) {
                painter::LoadBars(files.folder, code, request, series);
                benchmark::DoNotOptimize(series.Bars.data());
            }
        });
    }
    if (series.LastIdx != FileDays - 1) {
        state.SkipWithError("the series does not hold every day");
    }
    times.report(state);
}

// ---------------------------------------------------------------------------------------------
// DrawChart

constexpr int ChartDays = 2500;
constexpr int PictureWidth = 1600;
constexpr int PictureHeight = 1000;
constexpr double DrawingWidth = 2700;

// One drawing step of the picture's record, ready to replay.
struct PenStep
{
    int width;
    int style;
};
struct ShapeStep
{
    enum Kind { Line, Box, Fill, Dot } kind;
    QPointF a, b;
    QColor colour;
};
struct TextStep
{
    QPointF at;
    QColor colour;
    QString text;
};
struct FontStep
{
    QFont font;
};
using Step = std::variant<PenStep, ShapeStep, TextStep, FontStep>;

QColor colourOf(int number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

struct ChartFixture
{
    QTemporaryDir dir;
    QString folder;
    QWidget parent;
    platform::PictureBox* box = nullptr;
    painter::ChartTarget target;
    std::vector<Step> steps;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;

    ChartFixture()
    {
        folder = dir.path() + "/";
        data::rewriteRecords(folder + benchsupport::ChartFile,
                             benchsupport::dailyPrices(ChartDays, 10.0f, 97, 1.0f, true));
        benchsupport::dailyChartSettings(folder);
        frame::ChartDefaults& d = frame::chartDefaults();
        d.Grid = true;
        d.VGSpaceW = true;
        d.MidGrid = 1;
        frame::oscParams().AvOne = true;
        parent.resize(PictureWidth, PictureHeight);
        box = new platform::PictureBox(&parent, "Picture1");
        box->setGeometry(0, 0, PictureWidth, PictureHeight);
        target.Picture1 = box;
        target.pictureSize = [] { return QSizeF(DrawingWidth, PictureHeight); };
        painter::chartModes().NoPlotFile = false;
        box->setRecording(true);
        painter::DrawChart(target);
        box->setRecording(false);
        const QImage image = box->image();
        dotsPerMeterX = image.dotsPerMeterX();
        dotsPerMeterY = image.dotsPerMeterY();
        takeSteps(box->recordedLog());
    }

    // The picture's record as device steps: positions mapped through the chart's user scale.
    void takeSteps(const QStringList& log)
    {
        const double kx = PictureWidth / box->scaleWidth();
        const double ky = PictureHeight / box->scaleHeight();
        const double left = box->scaleLeft();
        const double top = box->scaleTop();
        const auto at = [&](const QString& x, const QString& y) {
            return QPointF(std::floor((x.toDouble() - left) * kx + 0.5),
                           std::floor((y.toDouble() - top) * ky + 0.5));
        };
        static const QRegularExpression textLine(
            QStringLiteral("^text (\\S+) (\\S+) (\\S+) \"(.*)\"$"));
        static const QRegularExpression fontLine(
            QStringLiteral("^font \"(.*)\" (\\S+)( bold)?( italic)?$"));
        QFont font;
        for (const QString& line : log) {
            const QStringList w = line.split(u' ');
            if (w[0] == u"pen") {
                steps.push_back(PenStep{w[2].toInt(), w[4].toInt()});
            } else if (w[0] == u"line" || w[0] == u"box" || w[0] == u"fill") {
                const ShapeStep::Kind kind = w[0] == u"line"  ? ShapeStep::Line
                                             : w[0] == u"box" ? ShapeStep::Box
                                                              : ShapeStep::Fill;
                steps.push_back(
                    ShapeStep{kind, at(w[1], w[2]), at(w[3], w[4]), colourOf(w[5].toInt())});
            } else if (w[0] == u"dot") {
                steps.push_back(ShapeStep{ShapeStep::Dot, at(w[1], w[2]), at(w[1], w[2]),
                                          colourOf(w[3].toInt())});
            } else if (const auto m = fontLine.match(line); m.hasMatch()) {
                font.setFamily(m.captured(1));
                font.setPointSizeF(m.captured(2).toDouble());
                font.setBold(!m.captured(3).isEmpty());
                font.setItalic(!m.captured(4).isEmpty());
                steps.push_back(FontStep{font});
            } else if (const auto m = textLine.match(line); m.hasMatch()) {
                steps.push_back(TextStep{at(m.captured(1), m.captured(2)),
                                         colourOf(m.captured(3).toInt()), m.captured(4)});
            }
        }
    }
};

ChartFixture& chartFixture()
{
    static ChartFixture f;
    return f;
}

// The recorded steps drawn on an image as directly as QPainter allows.
void replay(QImage& image, const std::vector<Step>& steps)
{
    QPainter p(&image);
    PenStep pen{1, 0};
    QColor penColour;
    bool penSet = false;
    QFont font;
    std::optional<QFontMetricsF> metrics;
    const auto setPen = [&](const QColor& colour) {
        if (penSet && colour == penColour) {
            return;
        }
        QPen qpen(colour);
        qpen.setWidth(pen.width);
        qpen.setCosmetic(pen.width == 1);
        if (pen.style == 1) {
            qpen.setStyle(Qt::DashLine);
        } else if (pen.style == 2) {
            qpen.setStyle(Qt::DotLine);
        }
        p.setPen(qpen);
        penColour = colour;
        penSet = true;
    };
    for (const Step& step : steps) {
        if (const auto* s = std::get_if<PenStep>(&step)) {
            pen = *s;
            penSet = false;
        } else if (const auto* s = std::get_if<ShapeStep>(&step)) {
            switch (s->kind) {
            case ShapeStep::Line:
                setPen(s->colour);
                p.drawLine(QLineF(s->a, s->b));
                break;
            case ShapeStep::Box:
                setPen(s->colour);
                p.drawRect(QRectF(s->a, s->b).normalized());
                break;
            case ShapeStep::Fill:
                p.fillRect(QRectF(s->a, s->b).normalized().adjusted(0, 0, 1, 1), s->colour);
                break;
            case ShapeStep::Dot:
                setPen(s->colour);
                p.drawPoint(s->a);
                break;
            }
        } else if (const auto* s = std::get_if<FontStep>(&step)) {
            font = s->font;
            p.setFont(font);
            metrics.emplace(font, &image);
        } else if (const auto* s = std::get_if<TextStep>(&step)) {
            if (!metrics) {
                metrics.emplace(font, &image);
            }
            setPen(s->colour);
            p.drawText(s->at + QPointF(0, metrics->ascent()), s->text);
        }
    }
}

void DrawChartRecorded(benchmark::State& state)
{
    ChartFixture& f = chartFixture();
    if (painter::painterState().LastIdx != ChartDays - 1) {
        state.SkipWithError("the chart does not hold every bar");
        return;
    }
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(f.dotsPerMeterX);
    image.setDotsPerMeterY(f.dotsPerMeterY);
    image.fill(Qt::black);
    painter::chartModes().NoPlotFile = false;
    SideBySide<> times;
    for (auto _ : state) {
        times.timeReference([&] { replay(image, f.steps); });
        times.timePath([&] { painter::DrawChart(f.target); });
        benchmark::ClobberMemory();
    }
    times.report(state);
    state.counters["steps"] = double(f.steps.size());
}

// ---------------------------------------------------------------------------------------------
// Indicators

constexpr int IndicatorBars = 100000;

// A random walk of daily bars, every price above 0.
const std::vector<painter::ChartBar>& indicatorBars()
{
    static const std::vector<painter::ChartBar> bars = [] {
        std::vector<painter::ChartBar> out(IndicatorBars);
        std::uint64_t state = 2024;
        const auto next = [&] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return float(state >> 40) / float(1 << 24);
        };
        float close = 20;
        for (painter::ChartBar& b : out) {
            b.Open = close;
            close = std::max(0.5f, close + (next() - 0.5f) * 0.8f);
            b.Close = close;
            b.High = std::max(b.Open, b.Close) + next() * 0.3f;
            b.Low = std::max(0.01f, std::min(b.Open, b.Close) - next() * 0.3f);
            b.Volume = qint32(100000 + next() * 50000);
        }
        return out;
    }();
    return bars;
}

// Half away from zero, as a textbook rounds.
qint64 rounded(double x)
{
    return qint64(x >= 0 ? x + 0.5 : x - 0.5);
}

// RSI with running sums of the rises and falls over the window.
std::vector<float> referenceRsi(std::span<const painter::ChartBar> bars, int period)
{
    std::vector<float> out(bars.size(), 0.0f);
    const auto rise = [&](std::size_t k) {
        const float before = bars[k - 1].Close;
        const float after = bars[k].Close;
        return before != 0 && before < after ? after - before : 0.0f;
    };
    const auto fall = [&](std::size_t k) {
        const float before = bars[k - 1].Close;
        const float after = bars[k].Close;
        return before != 0 && before > after ? before - after : 0.0f;
    };
    float rises = 0;
    float falls = 0;
    float value = 0;
    for (std::size_t i = std::size_t(period); i < bars.size(); ++i) {
        // The window of bar i ends with the change into bar i - 1.
        if (i == std::size_t(period)) {
            for (std::size_t k = 1; k < i; ++k) {
                rises += rise(k);
                falls += fall(k);
            }
        } else {
            rises += rise(i - 1) - rise(i - std::size_t(period));
            falls += fall(i - 1) - fall(i - std::size_t(period));
        }
        const float averageFall = falls / float(period);
        if (averageFall != 0) {
            value = 100.0f - 100.0f / (1.0f + (rises / float(period)) / averageFall);
        }
        out[i] = value;
    }
    return out;
}

// The slow stochastic with monotonic queues for the window's highest high and lowest low and
// running sums for the smoothing: raw %K, the smoothed %K and its mean, as the panel draws them.
struct StochasticLines
{
    std::vector<qint32> raw, smooth, average;
};

StochasticLines referenceSlowStochastic(std::span<const painter::ChartBar> bars, int p1, int p2)
{
    StochasticLines out{std::vector<qint32>(bars.size(), 0), std::vector<qint32>(bars.size(), 0),
                        std::vector<qint32>(bars.size(), 0)};
    std::deque<std::size_t> highs;
    std::deque<std::size_t> lows;
    std::vector<float> numerators(std::size_t(p2), 0.0f);
    std::vector<float> ranges(std::size_t(p2), 0.0f);
    std::vector<qint64> smoothed(std::size_t(p2), 0);
    float numerator = 0;
    float range = 0;
    qint64 smoothSum = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        while (!highs.empty() && bars[highs.back()].High <= bars[i].High) {
            highs.pop_back();
        }
        highs.push_back(i);
        while (!lows.empty() && bars[lows.back()].Low >= bars[i].Low) {
            lows.pop_back();
        }
        lows.push_back(i);
        if (highs.front() + std::size_t(p1) < i) {
            highs.pop_front();
        }
        if (lows.front() + std::size_t(p1) < i) {
            lows.pop_front();
        }
        if (i <= std::size_t(p1)) {
            continue;
        }
        const float lowest = bars[lows.front()].Low;
        const float distance = bars[i].Close - lowest;
        const float barRange = bars[highs.front()].High - lowest;
        const std::size_t slot = i % std::size_t(p2);
        numerator += distance - numerators[slot];
        range += barRange - ranges[slot];
        numerators[slot] = distance;
        ranges[slot] = barRange;
        out.raw[i] =
            qint32(rounded(barRange != 0 ? distance / barRange * 100.0 : distance * 100.0));
        const qint64 smooth = rounded(range != 0 ? numerator / range * 100.0 : 100.0 * numerator);
        smoothSum += smooth - smoothed[slot];
        smoothed[slot] = smooth;
        out.smooth[i] = qint32(smooth);
        out.average[i] = qint32(rounded(double(smoothSum) / p2));
    }
    return out;
}

// ATR in ten-thousandths: each true range rounded to four decimals, the average
// (previous x N + true range) / (N + 1) rounded likewise.
struct AtrLines
{
    std::vector<float> trueRange;
    std::vector<qint64> average;
};

AtrLines referenceAtr(std::span<const painter::ChartBar> bars, int period)
{
    AtrLines out{std::vector<float>(bars.size(), 0.0f), std::vector<qint64>(bars.size(), 0)};
    const auto fixed = [](float v) { return rounded(double(v) * 10000.0); };
    qint64 sum = 0;
    qint64 previous = 0;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const float close = bars[i - 1].Close;
        const qint64 range = std::max({fixed(bars[i].High - bars[i].Low),
                                       fixed(close - bars[i].Low), fixed(bars[i].High - close)});
        out.trueRange[i] = float(double(range) / 10000);
        if (int(i) <= period) {
            sum += range;
            if (int(i) == period) {
                previous = rounded(double(sum) / period);
            }
            continue;
        }
        previous = rounded(double(previous * period + range) / double(period + 1));
        out.average[i] = previous;
    }
    return out;
}

std::vector<qint32> referenceMomentum(std::span<const painter::ChartBar> bars, int period)
{
    std::vector<qint32> out(bars.size(), 0);
    qint32 value = 0;
    for (std::size_t i = std::size_t(period) + 1; i < bars.size(); ++i) {
        const float now = bars[i].Close;
        const float then = bars[i - std::size_t(period)].Close;
        if (now != 0 && then != 0) {
            value = qint32(rounded((now - then) * 100.0f));
        }
        out[i] = value;
    }
    return out;
}

template <class Path, class Reference>
void indicator(benchmark::State& state, Path path, Reference reference)
{
    const std::span<const painter::ChartBar> bars = indicatorBars();
    SideBySide<> times;
    for (auto _ : state) {
        times.timeReference([&] {
            auto r = reference(bars);
            benchmark::DoNotOptimize(&r);
        });
        times.timePath([&] {
            auto r = path(bars);
            benchmark::DoNotOptimize(&r);
        });
    }
    times.report(state);
}

void Rsi14(benchmark::State& state)
{
    indicator(
        state, [](auto bars) { return oscillators::rsi(bars, 14); },
        [](auto bars) { return referenceRsi(bars, 14); });
}

void SlowStochastic14x3(benchmark::State& state)
{
    indicator(
        state, [](auto bars) { return oscillators::stochasticValues(bars, 4, 14, 3, true, false); },
        [](auto bars) { return referenceSlowStochastic(bars, 14, 3); });
}

void AverageTrueRange14(benchmark::State& state)
{
    indicator(
        state, [](auto bars) { return oscillators::averageTrueRange(bars, 14); },
        [](auto bars) { return referenceAtr(bars, 14); });
}

void Momentum12(benchmark::State& state)
{
    indicator(
        state, [](auto bars) { return oscillators::momentum(bars, 12); },
        [](auto bars) { return referenceMomentum(bars, 12); });
}

// ---------------------------------------------------------------------------------------------
// The test run

// Runs `program` with `arguments` in `folder`; false when it cannot run or fails.
bool run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void CtestBesideTestPrograms(benchmark::State& state)
{
    const QString build = QStringLiteral(LUMO_BUILD_DIR);
    const QStringList programs =
        QDir(build + "/tests").entryList({"*_tests"}, QDir::Files | QDir::Executable);
    if (programs.isEmpty()) {
        state.SkipWithError("no test programs in this build");
        return;
    }
    SideBySide<ChildrenClock> times;
    bool passed = true;
    for (auto _ : state) {
        times.timeReference([&] {
            for (const QString& program : programs) {
                passed = run(build + "/tests/" + program, {}, build + "/tests") && passed;
            }
        });
        times.timePath(
            [&] { passed = run(QStringLiteral(LUMO_CTEST_COMMAND), {}, build) && passed; });
    }
    if (!passed) {
        state.SkipWithError("a test failed");
    }
    times.report(state);
    state.counters["programs"] = double(programs.size());
}

} // namespace

BENCHMARK(PriceFilesDecode)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(2);
BENCHMARK(PriceFilesDecodeFull)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(2);
BENCHMARK(PriceFilesLoadBars)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(2);
BENCHMARK(DrawChartRecorded)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(Rsi14)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(SlowStochastic14x3)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(AverageTrueRange14)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(Momentum12)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(CtestBesideTestPrograms)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);

int main(int argc, char** argv)
{
    return benchsupport::runWithApplication(argc, argv);
}
