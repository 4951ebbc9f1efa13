/*
 * Loads the oscillator and chart-average settings from the ini file into the shared
 * frame::oscParams() and frame::chartDefaults() records, and derives the compare code in
 * frame::runState() from the compare file path. ReadOscDefaults reads every daily period before
 * any weekly one, then the path, the flags, the multiple moving-average set and the [Charts]
 * values. CheckCompareFile reads the path held in oscParams, so it sees whatever the last reading
 * stored.
 */
#include "oscillators/oscsettings.h"

#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace oscillators {

namespace {

using frame::FlagRule;

// Text that, when read for MMASet, leaves the twelve periods untouched.
const QLatin1String unknownValue("unknown");

bool oscFlag(QLatin1String key, bool defaultValue)
{
    // Exact rule: per the header, only "True" or "False" change the flag; anything else gives
    // defaultValue.
    return frame::readIniFlag(frame::OscDefSection, key, defaultValue, FlagRule::Exact);
}

// Items separated by ","; each numeric item sets its position, any other item leaves it as it
// is but still takes a position. The last item is stored without that test, so a trailing ","
// stores 0. Items past the twelfth are dropped.
void parseMMASet(const QString& text, std::array<qint16, frame::MMASetSize>& periods)
{
    // Skips positions past the array and items int16Of rejects, so those periods keep their
    // values.
    auto store = [&periods](qsizetype n, const QString& item) {
        if (n < frame::MMASetSize) {
            if (const std::optional<qint16> value = frame::int16Of(item)) {
                periods[static_cast<std::size_t>(n)] = *value;
            }
        }
    };
    qsizetype n = 0;
    QString item;
    for (const QChar c : text) {
        if (c == QLatin1Char(',')) {
            // Non-numeric items skip store but still advance n: "10,abc,30" sets periods 0 and 2
            // to 10 and 30 and leaves period 1 as it was.
            if (platform::IsNumeric(item)) {
                store(n, item);
            }
            item.clear();
            ++n;
        } else {
            item.append(c);
        }
    }
    store(n, item);
}

} // namespace

void ReadOscDefaults()
{
    frame::OscParams& p = frame::oscParams();
    for (const frame::OscPeriodKey& period : frame::OscPeriodKeys) {
        // Member pointers in OscPeriodKeys pick each field; all daily keys are read before any
        // weekly key.
        frame::readIniInt16(frame::OscDefSection, period.dailyKey, p.*period.daily);
    }
    for (const frame::OscPeriodKey& period : frame::OscPeriodKeys) {
        frame::readIniInt16(frame::OscDefSection, period.weeklyKey, p.*period.weekly);
    }

    p.CompFile = frame::readIniPath(frame::OscDefSection, frame::OscDefKey::CompFile);
    p.BCCalTp = oscFlag(frame::OscDefKey::BCCalTp, false);
    p.LCalTp = oscFlag(frame::OscDefKey::LCalTp, false);
    p.VCalTp = oscFlag(frame::OscDefKey::VCalTp, false);
    p.CutVols = oscFlag(frame::OscDefKey::CutVols, false);
    p.ShowOsc = oscFlag(frame::OscDefKey::ShowOsc, false);
    p.FXRev = oscFlag(frame::OscDefKey::FXRev, false);
    p.FillIn = oscFlag(frame::OscDefKey::FillIn, false);
    p.RFAve = oscFlag(frame::OscDefKey::RFAve, true);
    p.NoClassicMACD = oscFlag(frame::OscDefKey::NoClassicMACD, false);
    const QString mmaSet = frame::ReadIni(frame::OscDefSection, frame::OscDefKey::MMASet);
    if (mmaSet != unknownValue) {
        parseMMASet(mmaSet, p.MMASet);
    }

    frame::ChartDefaults& c = frame::chartDefaults();
    frame::readIniInt16(frame::ChartsSection, frame::ChartsKey::Av1D, c.Av1D);
    frame::readIniInt16(frame::ChartsSection, frame::ChartsKey::Av2D, c.Av2D);
    frame::readIniInt16(frame::ChartsSection, frame::ChartsKey::Av1W, c.Av1W);
    frame::readIniInt16(frame::ChartsSection, frame::ChartsKey::Av2W, c.Av2W);
    auto chartsFlag = [](QLatin1String key, bool defaultValue) {
        return frame::readIniFlag(frame::ChartsSection, key, defaultValue, FlagRule::Exact);
    };
    // These [Charts] flags land in oscParams, not in chartDefaults.
    p.AvOne = chartsFlag(frame::ChartsKey::AvOne, false);
    p.AvTwo = chartsFlag(frame::ChartsKey::AvTwo, false);
    p.AvCalc = chartsFlag(frame::ChartsKey::AvCalc, false);
    p.ScMethod = chartsFlag(frame::ChartsKey::ScMethod, true);
}

void CheckCompareFile()
{
    QString& code = frame::runState().CompCode;
    // Cleared first so every refusal below leaves the code empty.
    code.clear();
    const QString file = platform::Trim(frame::oscParams().CompFile);
    // The code is the name between the last folder separator and the extension, so a bare
    // file name, found only through the current folder, is refused like a missing file.
    const int slash = platform::InStrRev(file, QStringLiteral("/"));
    if (file.isEmpty() || !frame::FileExists(file) ||
        platform::UCase(platform::Right(file, 4)) != QLatin1String(".WDT") || slash == 0) {
        platform::msgBox(QString::fromLatin1(CompareFileMessage), platform::MsgButtons::OK,
                         QString::fromLatin1(CompareFileTitle));
        return;
    }
    // Positions are 1-based: "C:/data/abc.wdt" has 15 characters and its last slash at 8, so Mid
    // takes 15 - 8 - 4 = 3 characters from 9, giving "ABC".
    code = platform::UCase(platform::Mid(file, slash + 1, file.size() - slash - 4));
}

} // namespace oscillators
