/*
 * Checks each price target in a list file against the latest trading day in that security's price
 * file and builds the text of the alerts. FindTargetAlerts reads the list through painter's line
 * reader, finds each code's price file, reads only its last record through LatestDay, and passes
 * the target, direction and that day's low, high and close to TargetAlert. TargetDataFolder
 * chooses which folder the price files are read from.
 */
#include "markets/targetalerts.h"

#include "data/records.h"
#include "painter/targetprices.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/recordfile.h"
#include "platform/strings.h"
#include "platform/values.h"

namespace markets {

namespace {

// Fields a line of the list may have for the check; the first three carry meaning.
constexpr int CheckFields = 5;

// The latest trading day of the price file `path`, or no value when the file holds no record.
std::optional<data::PriceRecord> LatestDay(const QString& path)
{
    // Only the last record is read, found from the file's length: a long history costs nothing.
    const platform::RecordFile file =
        platform::RecordFile::open(path, data::PriceRecord::Size, platform::RecordFile::ReadOnly);
    // With records counted from 1, the count is also the number of the last record, which is the
    // one read below.
    const qint64 count = file.count();
    if (count == 0) {
        return std::nullopt;
    }
    return data::PriceRecord::decode(file.get(count).constData());
}

} // namespace

QString TargetAlert(const QString& code, double target, const QString& direction, double low,
                    double high, double close)
{
    const QString sense = platform::Trim(direction);
    // Both ends count: with a target of 10, a day from 9.5 to 10 touches it.
    const bool touched = low <= target && target <= high;
    QString what;
    if (sense == QLatin1String("U")) {
        if (touched) {
            what = QStringLiteral(" - target reached UP");
        } else if (close > target) {
            what = QStringLiteral(" - target exceeded UP");
        }
    } else if (sense == QLatin1String("D")) {
        if (touched) {
            what = QStringLiteral(" - target reached DOWN");
        } else if (close < target) {
            what = QStringLiteral(" - target exceeded DOWN");
        }
    }
    // The code is trimmed before the text is joined, so "BHP " with a reached "U" target gives
    // "BHP - target reached UP".
    return what.isEmpty() ? QString() : platform::Trim(code) + what;
}

QString TargetDataFolder(qint16 dataService, const QString& asxStkPath,
                         const QString& chtDataPath)
{
    // A set but blank first data-type folder falls back to the current data folder; a folder that
    // is set is returned untrimmed.
    if (dataService == 3 && !platform::Trim(asxStkPath).isEmpty()) {
        return asxStkPath;
    }
    return chtDataPath;
}

std::optional<QString> FindTargetAlerts(const QString& targetsPath, const QString& dataFolder)
{
    if (!platform::fileExists(targetsPath)) {
        // A list that does not exist gives an empty text, not an absent value, so the caller shows
        // nothing and does not treat it as a failure.
        return QString();
    }
    QString alerts;
    try {
        for (const QString& line : painter::ReadTargetLines(targetsPath)) {
            const painter::TargetLineFields split = painter::SplitTargetLine(line, CheckFields);
            if (split.overflow) {
                // Too many fields on one line stops the whole check, and any alerts already
                // gathered are dropped.
                return std::nullopt;
            }
            const QString code = platform::Trim(split.fields.at(0));
            if (code.isEmpty()) {
                continue;
            }
            const std::optional<QString> priceFile = data::priceFileName(dataFolder, code);
            // A code that cannot form a file name, or whose price file does not exist, is skipped
            // without any message.
            if (!priceFile || !platform::fileExists(*priceFile)) {
                continue;
            }
            const std::optional<data::PriceRecord> day = LatestDay(*priceFile);
            if (!day) {
                continue;
            }
            const QString alert = TargetAlert(code, platform::Val(split.fields.at(1)),
                                              split.fields.at(2), day->Low, day->High, day->Close);
            if (!alert.isEmpty()) {
                alerts += alert + QStringLiteral("\r\n");
            }
        }
    } catch (const platform::RuntimeError&) {
        // An error while reading the list or a price file also drops every alert found so far.
        return std::nullopt;
    }
    return alerts;
}

} // namespace markets
