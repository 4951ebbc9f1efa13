#include "tools/samplemarkets.h"

#include "data/records.h"
#include "painter/targetprices.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <vector>

namespace tools {

namespace {

data::PriceRecord latestDay(const QString& dataFolder, const QString& code)
{
    const std::optional<QString> path = data::priceFileName(dataFolder, code);
    const std::vector<data::PriceRecord> records =
        path ? data::readAllRecords<data::PriceRecord>(*path) : std::vector<data::PriceRecord>();
    if (records.empty()) {
        platform::raiseError(5, QStringLiteral("No sample prices for ") + code);
    }
    return records.back();
}

// As the targets window writes a price.
QString targetText(double price)
{
    return platform::Format(price, QStringLiteral("0.00#"));
}

} // namespace

void appendSampleAlertTargets(const QString& programFolder, const QString& dataFolder)
{
    const data::PriceRecord reached = latestDay(dataFolder, QStringLiteral("DNV"));
    const data::PriceRecord risen = latestDay(dataFolder, QStringLiteral("CWL"));
    const data::PriceRecord fallen = latestDay(dataFolder, QStringLiteral("GLX"));
    platform::TextFile targets = platform::TextFile::open(
        platform::joinPath(programFolder, painter::TargetsFileName), platform::TextFile::Append);
    // Within the last day's range, and well behind the last close in each direction, so that
    // the two passed targets still alert after the waiting daily files have been brought in.
    targets.printLine(QStringLiteral("DNV,") +
                      targetText((double(reached.Low) + double(reached.High)) / 2) +
                      QStringLiteral(",U"));
    targets.printLine(QStringLiteral("CWL,") + targetText(double(risen.Close) * 0.8) +
                      QStringLiteral(",U"));
    targets.printLine(QStringLiteral("GLX,") + targetText(double(fallen.Close) * 1.25) +
                      QStringLiteral(",D"));
    targets.close();
}

} // namespace tools
