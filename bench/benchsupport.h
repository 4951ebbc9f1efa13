// What the benchmarks share: a daily price series written through the project's own record
// writer, the plain read of a file that the decoding and drawing are measured against, and the
// main of the benchmarks that draw (they need an application, offscreen unless told otherwise).
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "painter/chartselection.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <fcntl.h>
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

inline int runWithApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
