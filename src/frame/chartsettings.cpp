/*
 * Reads chart display settings from [Charts] and [Chart Fonts], giving each value a fallback, and
 * writes the selection, the defaults, MMASet, spacing and volume height. Every writer makes a
 * fresh local Writer, which stores each key through WriteIni and collects the names of the keys
 * that failed. The caller therefore gets back only the failures of that one call.
 */
#include "frame/chartsettings.h"

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/values.h"

#include <algorithm>
#include <optional>

namespace frame {

namespace {

// Several readers take a stored value equal to this text as missing: readText, readSpacing,
// fontText and the SL Percent read.
const QLatin1String unknownValue("unknown");

QString readText(QLatin1String key, const QString& missing)
{
    const QString text = ReadIni(ChartsSection, key);
    // An empty stored text is returned as empty; only the exact "unknown" text gets the fallback.
    return text == unknownValue ? missing : text;
}

class Writer
{
public:
    void text(QLatin1String section, QLatin1String key, const QString& value)
    {
        qint16 result = 0;
        WriteIni(section, key, value, result);
        // A result of 0 counts as a failed write; any other result counts as stored.
        if (result == 0) {
            failed_.append(key);
        }
    }
    void number(QLatin1String section, QLatin1String key, qint16 value)
    {
        text(section, key, QString::number(value));
    }
    void flag(QLatin1String section, QLatin1String key, bool value)
    {
        text(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
    }
    const QStringList& failed() const { return failed_; }

private:
    QStringList failed_;
};

} // namespace

QString readChartType()
{
    return readText(ChartsKey::Type, QStringLiteral("B"));
}

QString readChartPeriod()
{
    return readText(ChartsKey::Period, QStringLiteral("A"));
}

qint16 readBandType()
{
    const qint16 bands = int16Of(ReadIni(ChartsSection, ChartsKey::Bands)).value_or(0);
    // A missing key or text that is not a number gives 0, and so does any other number: "3" gives
    // 0.
    return bands == 1 || bands == 2 ? bands : 0;
}

SpacingSetting readSpacing()
{
    const QString text = ReadIni(ChartsSection, ChartsKey::Spacing);
    const double value = platform::Val(text);
    // The range is tested on Val, so "12" or "0" falls back to {"2", 2}, while "3" gives {"3", 3}.
    if (text == unknownValue || value <= 0 || value > 10) {
        return {QStringLiteral("2"), 2};
    }
    return {text, int16Of(text).value_or(2)};
}

qint16 readVHeight()
{
    // The height starts at 0, so a missing key clamps to 1; a stored 5 becomes 3.
    qint16 height = 0;
    readIniInt16(ChartsSection, ChartsKey::VHeight, height);
    return std::clamp<qint16>(height, 1, 3);
}

namespace {

// A font name or size: the value trimmed, `fallback` when missing or empty.
QString fontText(QLatin1String key, const QString& fallback)
{
    const QString text = platform::Trim(ReadIni(ChartFontsSection, key));
    return text.isEmpty() || text == unknownValue ? fallback : text;
}

} // namespace

void readChartDisplaySettings()
{
    ChartDefaults& c = chartDefaults();
    readIniDouble(ChartsSection, ChartsKey::DBlank, c.DBlank);
    readIniDouble(ChartsSection, ChartsKey::VGSpace, c.VGSpace);
    // VGSpaceW is true exactly when the VGSpace read leaves the value at 0.
    c.VGSpaceW = c.VGSpace == 0;
    // The grid dialog writes "True" or "False", which the Windows edition took as -1 and 0;
    // a number (the shipped 0) keeps its own truth.
    const bool midGrid =
        readIniFlag(ChartsSection, ChartsKey::MidGrid, false, FlagRule::TruthValue);
    c.MidGrid = midGrid ? -1 : 0;
    c.Grid = readIniFlag(ChartsSection, ChartsKey::Grid, false, FlagRule::TruthValue);
    c.VHeight = readVHeight();
    readIniSingle(ChartsSection, ChartsKey::WeekFactor, c.WeekFactor);
    // Example: 6 becomes 4.75, while 4 and 5.25 are kept.
    if (c.WeekFactor < 4 || c.WeekFactor > 5.25f) {
        c.WeekFactor = 4.75f;
    }
    c.StopLoss = readIniFlag(ChartsSection, ChartsKey::StopLoss, false, FlagRule::TruthValue);
    const QString slPercent = platform::Trim(ReadIni(ChartsSection, ChartsKey::SLPercent));
    // The text "unknown" gives 0. Text that singleOf rejects leaves SLPercent as it was.
    if (slPercent == unknownValue) {
        c.SLPercent = 0;
    } else if (const std::optional<float> value = singleOf(slPercent)) {
        c.SLPercent = *value;
    }

    c.CFont = fontText(ChartFontsKey::CFont, QStringLiteral("Arial"));
    c.CFontSize = fontText(ChartFontsKey::CFontSize, QStringLiteral("8"));
    c.SFont = fontText(ChartFontsKey::SFont, QStringLiteral("Arial"));
    c.SFontSize = fontText(ChartFontsKey::SFontSize, QStringLiteral("6"));
    // Bold and italic are reset on every read; no key is read for them.
    c.CFontBold = false;
    c.CFontItalic = false;
}

QStringList writeSelectionKeys(const SelectionKeys& keys, SelectionWrite mode)
{
    const bool show = mode == SelectionWrite::Show;
    Writer w;
    // In Close mode, a blank Type or Period is not written, so the stored value stays.
    if (show || !platform::Trim(keys.ChartType).isEmpty()) {
        w.text(ChartsSection, ChartsKey::Type, keys.ChartType);
    }
    if (show || !platform::Trim(keys.Period).isEmpty()) {
        w.text(ChartsSection, ChartsKey::Period, keys.Period);
    }
    if (show || (keys.BarSpacing >= 1 && keys.BarSpacing <= 10)) {
        w.number(ChartsSection, ChartsKey::Spacing, keys.BarSpacing);
    }
    if (show || keys.BandType == 1 || keys.BandType == 2) {
        w.number(ChartsSection, ChartsKey::Bands, keys.BandType);
    }
    // AutoOsc, AvOne and AvTwo are written in both modes.
    w.flag(ChartsSection, ChartsKey::AutoOsc, keys.OscOn);
    const bool listKept = keys.CurList >= 1 && keys.CurList <= 3;
    if (show || listKept) {
        // In Show mode a CurList of 0 writes 1; in Close mode it writes nothing.
        w.number(ChartsSection, ChartsKey::List, listKept ? keys.CurList : qint16(1));
    }
    w.flag(ChartsSection, ChartsKey::AvOne, keys.AvOne);
    w.flag(ChartsSection, ChartsKey::AvTwo, keys.AvTwo);
    return w.failed();
}

QStringList writeChartDefaults()
{
    const OscParams& p = oscParams();
    const ChartDefaults& c = chartDefaults();
    Writer w;
    // Two passes over OscPeriodKeys put all 24 daily keys before all 24 weekly keys.
    for (const OscPeriodKey& period : OscPeriodKeys) {
        w.number(OscDefSection, period.dailyKey, p.*period.daily);
    }
    for (const OscPeriodKey& period : OscPeriodKeys) {
        w.number(OscDefSection, period.weeklyKey, p.*period.weekly);
    }
    w.text(OscDefSection, OscDefKey::CompFile, platform::Trim(p.CompFile));
    w.flag(OscDefSection, OscDefKey::BCCalTp, p.BCCalTp);
    w.flag(OscDefSection, OscDefKey::LCalTp, p.LCalTp);
    w.flag(OscDefSection, OscDefKey::VCalTp, p.VCalTp);
    w.flag(OscDefSection, OscDefKey::CutVols, p.CutVols);
    w.flag(OscDefSection, OscDefKey::ShowOsc, p.ShowOsc);
    w.flag(OscDefSection, OscDefKey::FXRev, p.FXRev);
    w.flag(OscDefSection, OscDefKey::FillIn, p.FillIn);
    w.flag(OscDefSection, OscDefKey::RFAve, p.RFAve);
    w.flag(OscDefSection, OscDefKey::NoClassicMACD, p.NoClassicMACD);
    w.number(ChartsSection, ChartsKey::Av1D, c.Av1D);
    w.number(ChartsSection, ChartsKey::Av2D, c.Av2D);
    w.number(ChartsSection, ChartsKey::Av1W, c.Av1W);
    w.number(ChartsSection, ChartsKey::Av2W, c.Av2W);
    // AvOne, AvTwo, AvCalc and ScMethod come from the oscillator parameters, not from
    // chartDefaults.
    w.flag(ChartsSection, ChartsKey::AvOne, p.AvOne);
    w.flag(ChartsSection, ChartsKey::AvTwo, p.AvTwo);
    w.flag(ChartsSection, ChartsKey::AvCalc, p.AvCalc);
    w.flag(ChartsSection, ChartsKey::ScMethod, p.ScMethod);
    return w.failed();
}

QStringList writeMMASet(const QStringList& periodTexts)
{
    Writer w;
    // Example: {"3","5"} is stored as "3,5". The number of texts is not checked.
    w.text(OscDefSection, OscDefKey::MMASet, periodTexts.join(QLatin1Char(',')));
    return w.failed();
}

QStringList writeSpacing(qint16 spacing)
{
    Writer w;
    // The value is written as given, with no 1 to 10 check; readSpacing falls back to 2 on a bad
    // value.
    w.number(ChartsSection, ChartsKey::Spacing, spacing);
    return w.failed();
}

QStringList writeVHeight(qint16 volumeHeight)
{
    Writer w;
    // The value is not clamped here; readVHeight holds it to 1 to 3 when reading.
    w.number(ChartsSection, ChartsKey::VHeight, volumeHeight);
    return w.failed();
}

} // namespace frame
