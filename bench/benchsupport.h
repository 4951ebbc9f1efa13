// What the benchmarks share: a daily price series written through the project's own record
// writer, the plain read of a file that the decoding and drawing are measured against, the page
// faults of what is timed, and the main of the benchmarks that draw (they need an application,
// offscreen unless told otherwise).
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace benchsupport {

// `days` trading days from Monday 5 January 2015, weekends skipped. Opens run in a saw-tooth of
// `wave` steps of 0.05 above `base`, rising by `yearlyRise` every 250 days; highs 0.4 above the
// open, lows 0.3 below; closes 0.1 above, or on every other day 0.2 below when `alternate`.
inline std::vector<data::PriceRecord> dailyPrices(int days, float base, int wave, float yearlyRise,
                                                  bool alternate)
{
    std::vector<data::PriceRecord> prices;
    QDate day(2015, 1, 5);
    for (int i = 0; i < days; ++i) {
        while (day.dayOfWeek() > 5) {
            day = day.addDays(1);
        }
        data::PriceRecord r;
        r.TradeDate = day.toString("yyyyMMdd");
        r.Open = base + float(i % wave) * 0.05f + float(i / 250) * yearlyRise;
        r.High = r.Open + 0.4f;
        r.Low = r.Open - 0.3f;
        r.Close = r.Open + (!alternate || i % 2 == 0 ? 0.1f : -0.2f);
        r.Volume = 100000 + (i % 13) * 2500;
        prices.push_back(r);
        day = day.addDays(1);
    }
    return prices;
}

// Records as a price file holds them, one after another.
inline QByteArray recordBytes(const std::vector<data::PriceRecord>& records)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * data::PriceRecord::Size);
    for (const data::PriceRecord& r : records) {
        bytes += r.encode();
    }
    return bytes;
}

// The name file entry of a share of `code`, as an update or a maintenance job finds one.
inline data::NameRecord shareEntry(const QString& code)
{
    data::NameRecord name;
    name.Code = code;
    name.RecordType = 4;
    name.Reserved = 0.05f;
    name.Category = 1;
    name.Id = "S";
    return name;
}

// The invented security the chart benchmarks draw, and its price file's name.
inline constexpr const char* ChartCode = "ZQX";
inline const QString ChartFile = QStringLiteral("ZQX.WDT");

// An ordinary daily bar chart of ChartCode in `folder`, one unit per bar, with volumes and the
// automatic price scale; the benchmarks add what they measure.
inline void dailyChartSettings(const QString& folder)
{
    frame::folders().ChtDataPath = folder;
    frame::LoadColourScheme("Black");
    frame::ChartDefaults& d = frame::chartDefaults();
    d.CFont = "Arial";
    d.CFontSize = "8";
    d.SFont = "Arial";
    d.SFontSize = "6";
    d.VHeight = 2;
    d.WeekFactor = 4.75f;
    d.DBlank = 10;
    frame::oscParams().ScMethod = true;
    frame::runState().UpsideDown = true;
    frame::runState().ScreenFactorX = 1;
    frame::pageLayout().Cw = 9000;
    frame::pageLayout().Ch = 6000;
    painter::ChartSelection& sel = painter::chartSelection();
    sel.ChartType = "B";
    sel.Period = "A";
    sel.BarSpacing = 1;
    data::NameRecord& name = data::current().NameRec;
    name.Code = ChartCode;
    name.Name = "ZEQUIX RESOURCES";
    name.RecordType = 4;
}


// Folders and download settings for a daily update of the maker's data service: the ASX stocks'
// price files in `data`, the daily files in `download` and the program folder `system`.
inline void dailyUpdateSettings(const QString& system, const QString& data, const QString& download)
{
    frame::Folders& f = frame::folders();
    f.SystemPath = system;
    f.ChtDataPath = data;
    f.DLPath = download;
    f.AsxStkPath() = data;
    frame::DownloadSettings& d = frame::downloadSettings();
    d.DataService = 3;
    d.UpdateAll = true;
    d.VolumeDivisor = 1;
    d.RefreshFreq = 50;
}
// The file's bytes through one open and reads, with no decoding.
inline QByteArray plainRead(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QByteArray bytes(::lseek(fd, 0, SEEK_END), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, done);
        if (got <= 0 && errno != EINTR) {
            break;
        }
        done += got > 0 ? got : 0;
    }
    ::close(fd);
    return bytes;
}

// The page faults of this process so far (or of its ended children): minor ones, a page of memory
// touched for the first time, and major ones, a page that had to be read from the disk. On some
// virtual machines the first touch of a page costs tens of microseconds, fifty to a hundred times
// what it costs on a bare machine, so a time is read beside its faults: the faults times the
// machine's cost of one (firstTouchMicroseconds) is the machine's share, the rest the program's.
struct PageFaults
{
    long minor = 0;
    long major = 0;

    long total() const { return minor + major; }
    PageFaults operator-(const PageFaults& other) const
    {
        return {minor - other.minor, major - other.major};
    }
    PageFaults& operator+=(const PageFaults& other)
    {
        minor += other.minor;
        major += other.major;
        return *this;
    }
};

inline PageFaults pageFaults(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return {usage.ru_minflt, usage.ru_majflt};
}

// What one first touch of a page of fresh memory costs on this machine, in microseconds: the
// median of a few rounds of touching 16 MB of memory just mapped, page by page.
inline double firstTouchMicroseconds()
{
    constexpr std::size_t Bytes = std::size_t(16) << 20;
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        void* block =
            mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            return 0;
        }
        const PageFaults before = pageFaults();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t at = 0; at < Bytes; at += page) {
            static_cast<volatile char*>(block)[at] = 1;
        }
        const auto took = std::chrono::steady_clock::now() - start;
        const long faults = (pageFaults() - before).total();
        munmap(block, Bytes);
        if (faults > 0) {
            rounds.push_back(std::chrono::duration<double, std::micro>(took).count() /
                             double(faults));
        }
    }
    if (rounds.empty()) {
        return 0;
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

// Names the machine's cost of a first touch in the benchmark's opening lines.
inline void addFirstTouchContext()
{
    benchmark::AddCustomContext("first_touch_us_per_page",
                                std::to_string(firstTouchMicroseconds()));
}

// Counts the page faults of a benchmark's timed parts. Made just before the benchmark's loop;
// the loop pauses and resumes its timing through pause() and resume() rather than the state's,
// so that what is left out of the time is left out of the faults too; report() after the loop
// puts the faults of an iteration beside its time as the counters "faults" and "major_faults".
class FaultTally
{
public:
    explicit FaultTally(benchmark::State& state) : state_(state), start_(pageFaults()) {}

    void pause()
    {
        state_.PauseTiming();
        pausedAt_ = pageFaults();
    }
    void resume()
    {
        untimed_ += pageFaults() - pausedAt_;
        state_.ResumeTiming();
    }
    void report()
    {
        const PageFaults timed = pageFaults() - start_ - untimed_;
        state_.counters["faults"] =
            benchmark::Counter(double(timed.total()), benchmark::Counter::kAvgIterations);
        state_.counters["major_faults"] =
            benchmark::Counter(double(timed.major), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    PageFaults start_;
    PageFaults pausedAt_;
    PageFaults untimed_;
};

inline int runWithApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    addFirstTouchContext();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
