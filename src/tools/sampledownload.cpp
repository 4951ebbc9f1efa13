#include "sampledownload.h"

#include "data/records.h"
#include "download/updatelist.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <QStringList>

#include <optional>

#include <algorithm>
#include <vector>

namespace tools {

namespace {

struct SampleDay
{
    const char* file;
    const char* date;
};

// The weekdays after the sample data's last day (Friday 28 June 2024).
const SampleDay days[] = {
    {"01JUL24.d", "20240701"},
    {"02JUL24.d", "20240702"},
    {"03JUL24.d", "20240703"},
};

// A new listing that starts trading on the second day.
const char* const newCode = "LRQ";

// Moves in hundredths of a percent, by day and by security: small, fixed, and different
// enough that the charts show the new days.
int moveBp(int day, int security)
{
    static const int moves[] = {120, -80, 45, -150, 210, -35, 95, -60, 15, -110, 70, 160, -20};
    return moves[(security * 5 + day * 3) % 13];
}

QString price(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

QStringList sampleDownloadDays()
{
    QStringList names;
    for (const SampleDay& day : days) {
        names << QLatin1String(day.file);
    }
    return names;
}

namespace {

// One security carried on: its code, record type and the last record written so far.
struct Series
{
    QString code;
    qint16 type;
    data::PriceRecord last;
};

// The securities of a folder's name file that have records, each once.
std::vector<Series> seriesOf(const QString& folder)
{
    std::vector<Series> series;
    QStringList seen;
    for (const data::NameRecord& name :
         data::readAllRecords<data::NameRecord>(platform::joinPath(folder, data::NamesFileName))) {
        const QString code = platform::Trim(name.Code);
        const std::optional<QString> path = data::priceFileName(folder, code);
        if (seen.contains(code) || !path) {
            continue; // a second entry of a security has no file of its own
        }
        seen << code;
        const std::vector<data::PriceRecord> records = data::readAllRecords<data::PriceRecord>(*path);
        if (!records.empty()) {
            series.push_back({code, name.RecordType, records.back()});
        }
    }
    return series;
}

// The lines of day `d` for `series`, which move on to that day.
QStringList dayLines(std::vector<Series>& series, int d)
{
    QStringList lines;
    for (std::size_t s = 0; s < series.size(); ++s) {
        Series& one = series[s];
        data::PriceRecord& last = one.last;
        if (one.type == 3) {
            // Advance/decline: rises and falls of the day.
            const int rises = 600 + 37 * ((d + int(s)) % 7);
            const int falls = 520 + 29 * ((d * 3 + int(s)) % 5);
            lines << QStringLiteral("%1,%2,0,%3,%4,0,%5,0")
                         .arg(one.code, QLatin1String(days[d].date))
                         .arg(rises)
                         .arg(falls)
                         .arg(last.Volume);
            last.Volume = last.Volume + 1000;
            continue;
        }
        const int decimals = one.type == 5 ? 1 : 3;
        const double previous = last.Close;
        const double close = previous * (1 + moveBp(d, int(s)) / 10000.0);
        const double open = previous * (1 + moveBp(d + 1, int(s)) / 40000.0);
        const double high = std::max(open, close) * 1.006;
        const double low = std::min(open, close) * 0.994;
        const qint64 volume = one.type == 2 ? 0 : qint64(last.Volume) * (90 + d * 7) / 100;
        // The second day corrects the first day's volume of the first security.
        const QString corrected = d == 1 && s == 0 ? QString::number(qint64(last.Volume) + 12500)
                                                   : QStringLiteral("0");
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                     .arg(one.code, QLatin1String(days[d].date), price(open, decimals),
                          price(high, decimals), price(low, decimals), price(close, decimals))
                     .arg(volume)
                     .arg(corrected);
        last.Close = float(close);
        last.Volume = qint32(std::max<qint64>(1, volume));
    }
    return lines;
}

void writeLines(const QString& path, const QStringList& lines)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
}

} // namespace

void writeSampleDownloads(const QString& stocksFolder, const QString& indicesFolder,
                          const QString& downloadFolder)
{
    std::vector<Series> stocks = seriesOf(stocksFolder);
    std::vector<Series> indices;
    if (!indicesFolder.isEmpty()) {
        indices = seriesOf(indicesFolder);
    }
    double newClose = 1.85;
    for (int d = 0; d < int(std::size(days)); ++d) {
        const QString stem =
            platform::joinPath(downloadFolder, QLatin1String(days[d].file)).chopped(2);
        QStringList equities = dayLines(stocks, d);
        if (d >= 1) {
            const double close = newClose * (1 + moveBp(d, 3) / 10000.0);
            equities << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,0")
                            .arg(QLatin1String(newCode), QLatin1String(days[d].date),
                                 price(newClose, 3), price(std::max(newClose, close) * 1.01, 3),
                                 price(std::min(newClose, close) * 0.99, 3), price(close, 3))
                            .arg(420000 + d * 35000);
            newClose = close;
        }
        writeLines(stem + QStringLiteral(".dsu"), equities);
        if (!indices.empty()) {
            writeLines(stem + QStringLiteral(".dix"), dayLines(indices, d));
        }
        // The day's own file, which the update window lists.
        writeLines(stem + QStringLiteral(".d"), {});
    }
}

void writeSampleBulletins(const QString& inputFolder)
{
    const QStringList lines = {
        QStringLiteral("NL,%1,ASX.STK,,N,LARQUEN MINERALS LIMITED,050,,,").arg(QLatin1String(newCode)),
        QStringLiteral("DI,BRX,ASX.STK,,N,08JUL24,,,12.5,"),
        QStringLiteral("BI,ACM,ASX.STK,,N,15JUL24,1,10,,"),
        QStringLiteral("NI,KPW,ASX.STK,,N,KESTREL PAPER WORKS GROUP,,,,"),
    };
    platform::TextFile file = platform::TextFile::open(
        platform::joinPath(inputFolder, QStringLiteral("02JUL24.Asx.Btn")), platform::TextFile::Output);
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
}

void writeSampleUpdateList(const QString& programFolder)
{
    download::saveUpdateList(programFolder, {{QStringLiteral("ACM"), QStringLiteral("1"),
                                              QStringLiteral("ACME MINING LIMITED")},
                                             {QStringLiteral("GLX"), QStringLiteral("1"),
                                              QStringLiteral("GALAXA TELECOM LIMITED")},
                                             {QStringLiteral("XSM"), QStringLiteral("99"),
                                              QStringLiteral("SAMPLE ALL ORDINARIES")}});
}

} // namespace tools
