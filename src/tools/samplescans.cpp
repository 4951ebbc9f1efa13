/*
 * Builds price files and name records for three invented shares, each shaped so one chart scan
 * finds something on its last day. weekdays gives the dates and day turns a close into a bar.
 * volumeJump, parabolicTurn and averagesMeet lay out the three series, and appendScanSamples
 * writes them and adds the shares to the name file.
 */
#include "tools/samplescans.h"

#include "data/records.h"
#include "platform/paths.h"
#include "scans/parabolicscan.h"

#include <QDate>

#include <cmath>
#include <vector>

namespace tools {

namespace {

// `count` weekdays ending on 28 June 2024, oldest first.
std::vector<QString> weekdays(int count)
{
    std::vector<QString> dates;
    QDate day(2024, 6, 28);
    // Walks back one day at a time, keeping Monday to Friday and inserting at the front, so
    // weekdays(3) gives 20240626, 20240627, 20240628.
    while (int(dates.size()) < count) {
        if (day.dayOfWeek() <= 5) {
            dates.insert(dates.begin(), day.toString(QStringLiteral("yyyyMMdd")));
        }
        day = day.addDays(-1);
    }
    return dates;
}

data::PriceRecord day(const QString& date, double close, double spread, qint32 volume)
{
    data::PriceRecord r;
    r.TradeDate = date;
    // A flat bar: open and close are equal, and high and low are the close plus and minus spread,
    // e.g. 1.50 with 0.02 gives 1.52 and 1.48.
    r.Open = float(close);
    r.High = float(close + spread);
    r.Low = float(close - spread);
    r.Close = float(close);
    r.Volume = volume;
    return r;
}

data::NameRecord share(const char* code, const char* name, const char* industryClass)
{
    // Only code, name and industry class differ between shares; the other fields are the same for
    // each.
    data::NameRecord r;
    r.Code = QString::fromLatin1(code);
    r.RecordType = 4;
    r.Category = 1;
    r.Name = QString::fromLatin1(name);
    r.Reserved = 0.05f;
    r.Id = QStringLiteral("S");
    r.IndustryClass = QString::fromLatin1(industryClass);
    r.GicsCode = QStringLiteral("0000");
    return r;
}

// A drifting share that jumps 12 % on the last day on ten times its usual volume.
std::vector<data::PriceRecord> volumeJump()
{
    const std::vector<QString> dates = weekdays(300);
    std::vector<data::PriceRecord> records;
    for (int i = 0; i < 299; ++i) {
        const double close = 0.80 + 0.04 * std::sin(i / 9.0) - 0.0004 * i;
        // Usual volume cycles from 200000 to 230000 over seven days, against 2400000 on the last
        // day.
        records.push_back(day(dates[std::size_t(i)], close, 0.01, 200000 + 5000 * (i % 7)));
    }
    const double previous = records.back().Close;
    records.push_back(day(dates.back(), previous * 1.12, 0.01, 2400000));
    return records;
}

// A share that has climbed for months and whose last day falls through its parabolic stop:
// the smallest fall that turns the stop is found with the scan's own test.
std::vector<data::PriceRecord> parabolicTurn()
{
    const std::vector<QString> dates = weekdays(160);
    std::vector<data::PriceRecord> records;
    // 159 closes climbing a cent a day, from 1.50 to 3.08.
    for (int i = 0; i < 159; ++i) {
        records.push_back(day(dates[std::size_t(i)], 1.50 + 0.01 * i, 0.02, 90000));
    }
    const double last = records.back().Close;
    // Tries falls of 1 to 99 cents for the last day, each on a fresh copy, and keeps the first
    // that parabolicBreak reads as a downward break; if 5 cents is the first, the last close is
    // 3.03.
    for (int cents = 1; cents < 100; ++cents) {
        std::vector<data::PriceRecord> tried = records;
        tried.push_back(day(dates.back(), last - 0.01 * cents, 0.02, 150000));
        std::vector<float> highs;
        std::vector<float> lows;
        for (const data::PriceRecord& r : tried) {
            highs.push_back(r.High);
            lows.push_back(r.Low);
        }
        if (scans::parabolicBreak(highs, lows) == scans::BreakDirection::Down) {
            return tried;
        }
    }
    // When no fall up to 99 cents turns the stop, a fall of 30 cents is appended without the test.
    records.push_back(day(dates.back(), last - 0.30, 0.02, 150000));
    return records;
}

// A share that has stood still long enough for its two chart averages to meet.
std::vector<data::PriceRecord> averagesMeet()
{
    const std::vector<QString> dates = weekdays(120);
    std::vector<data::PriceRecord> records;
    for (int i = 0; i < 120; ++i) {
        // Closes cycle 3.20, 3.21, 3.22, so the series never strays more than a cent from 3.21.
        records.push_back(day(dates[std::size_t(i)], 3.20 + 0.01 * (i % 3), 0.03, 50000));
    }
    return records;
}

} // namespace

void appendScanSamples(const QString& dataFolder)
{
    const QString names = platform::joinPath(dataFolder, data::NamesFileName);
    std::vector<data::NameRecord> records = data::readAllRecords<data::NameRecord>(names);
    records.push_back(share("VLX", "VOLTA LUX MINERALS LTD", "101"));
    records.push_back(share("PRB", "PARBURY TIMBER LIMITED", "140"));
    records.push_back(share("STL", "STILLWATER FOODS LTD", "172"));
    data::rewriteRecords(*data::priceFileName(dataFolder, QStringLiteral("VLX")), volumeJump());
    data::rewriteRecords(*data::priceFileName(dataFolder, QStringLiteral("PRB")), parabolicTurn());
    data::rewriteRecords(*data::priceFileName(dataFolder, QStringLiteral("STL")), averagesMeet());
    // The name file is rewritten only after the three price files.
    data::rewriteRecords(names, records);
}

} // namespace tools
