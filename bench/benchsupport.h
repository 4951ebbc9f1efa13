// What the benchmarks share: a daily price series written through the project's own record
// writer, the plain read of a file that the decoding and drawing are measured against, and the
// main of the benchmarks that draw (they need an application, offscreen unless told otherwise).
#pragma once

#include "data/records.h"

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
