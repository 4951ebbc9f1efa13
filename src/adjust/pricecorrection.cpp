/*
 * Carries out "PC" items. correctPrices checks the code, then gets the values through
 * itemCorrection. itemCorrection reads each key with correctionValue and, under data service 3,
 * scales the values to the price files' units with the volume factors that GetDLVolFactors put in
 * the context earlier. Until it has run, those factors keep whatever values the context holds.
 * correctPrices then finds the date and the price file and applies overseasUnits to overseas
 * codes. It notes the file in the run's journal and rewrites the day with correctDay.
 */
#include "adjust/pricecorrection.h"

#include "adjust/handoff.h"
#include "painter/positions.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <cmath>

namespace adjust {

namespace {

// Any of these ends the value of a key, so the nearest following key wins, including a repeat of
// the same key.
const char* const correctionKeys[] = {"O:", "H:", "L:", "C:", "V:"};

// 10 to the power of a digits value from -4 to 4; no value outside.
std::optional<double> powerOfTen(double digits)
{
    // Whole numbers only: 2.5 or 5 give no value, and each caller falls back to its own default.
    if (digits != std::floor(digits) || digits < -4 || digits > 4) {
        return std::nullopt;
    }
    return std::pow(10.0, digits);
}

bool startsWithNumber(const QString& text)
{
    const QString t = platform::Trim(text);
    if (t.isEmpty()) {
        return false;
    }
    const QChar c = t[0];
    // Only a leading digit, point or sign counts, so text such as "x" after a key gives 0.
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+');
}

qint32 wholeVolume(double volume)
{
    // A volume that tryCLng gives no value for becomes 0, which correctDay treats as not given.
    return platform::tryCLng(volume).value_or(platform::Int32(0));
}

} // namespace

double correctionValue(const QString& cell, const QString& key)
{
    // Example: cell "O:120 C:123 V:5000", key "C:": the text after it is "123 V:5000", which is
    // cut at "V:" to "123 " and read as 123.
    const qsizetype at = cell.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return 0;
    }
    QString text = cell.mid(at + key.size());
    qsizetype end = text.size();
    for (const char* other : correctionKeys) {
        const qsizetype next = text.indexOf(QLatin1String(other), 0, Qt::CaseInsensitive);
        if (next >= 0 && next < end) {
            end = next;
        }
    }
    text = text.left(end);
    return startsWithNumber(text) ? platform::Val(text) : 0;
}

void GetDLVolFactors(RunContext& context)
{
    const QString path =
        platform::joinPath(context.downloadSystemFolder, VolumeDefinitionsFileName);
    // With no folder or no file, the factors keep their current values.
    if (platform::Trim(context.downloadSystemFolder).isEmpty() || !platform::fileExists(path)) {
        return;
    }
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        // Each call reads the next line's first three fields; the second is skipped. Example:
        // "1,x,3" gives 1000, and a first field of 2 gives 0.
        const auto lineFactor = [&file]() -> float {
            const double first = platform::Val(file.inputField());
            file.inputField();
            const double digits = platform::Val(file.inputField());
            if (first != 1) {
                return 0;
            }
            return float(powerOfTen(digits).value_or(1));
        };
        // The stock line comes first and the index line second. Both are stored only after both
        // are read, so a failure on the second line changes neither.
        const float stock = lineFactor();
        const float index = lineFactor();
        context.stockVolumeFactor = stock;
        context.indexVolumeFactor = index;
    } catch (const platform::RuntimeError&) {
        // A short or unreadable file gives no factors: volumes are taken as they stand.
    }
}

OverseasUnits overseasUnits(const QString& downloadSystemFolder, const QString& code)
{
    OverseasUnits units;
    const QString path = platform::joinPath(downloadSystemFolder, OverseasMainFileName);
    if (platform::Trim(downloadSystemFolder).isEmpty() || !platform::fileExists(path)) {
        return units;
    }
    const QByteArray bytes =
        platform::RecordFile::open(path, painter::MainfileRecord::Size,
                                   platform::RecordFile::ReadOnly)
            .readAll();
    // The integer division ignores a trailing partial record.
    const qsizetype count = bytes.size() / painter::MainfileRecord::Size;
    for (qsizetype n = 0; n < count; ++n) {
        const painter::MainfileRecord rec = painter::MainfileRecord::decode(
            bytes.constData() + n * painter::MainfileRecord::Size);
        // The stored code is trimmed and upper-cased; `code` is compared exactly as given. The
        // first matching record ends the search.
        if (platform::Trim(rec.Code).toUpper() != code) {
            continue;
        }
        units.price = powerOfTen(platform::Val(rec.OtherDigits)).value_or(0.01);
        units.volume = powerOfTen(platform::Val(rec.VolumeDigits)).value_or(1);
        break;
    }
    return units;
}

Correction itemCorrection(const AdjustItem& item, const RunContext& context)
{
    const QString cell = item.cell(Value1Column);
    Correction c;
    // Without a colon there can be no key, so the correction stays all 0 and correctPrices does
    // nothing.
    if (!cell.contains(QLatin1Char(':'))) {
        return c;
    }
    double priceScale = 1;
    double volumeScale = 1;
    // Example under service 3: a stock's "C:123" gives 1.23 and an index's "C:45678" gives 4567.8.
    // Overseas values keep a scale of 1 here; correctPrices applies their own units. Outside
    // service 3 the values are taken as they stand.
    if (context.dataService == 3) {
        const Market market = marketOf(item.cell(FileColumn));
        if (market == Market::AsxIndices) {
            priceScale = 0.1;
            volumeScale = context.indexVolumeFactor;
        } else if (market != Market::Overseas) {
            priceScale = 0.01;
            volumeScale = context.stockVolumeFactor;
        }
    }
    const auto price = [&](const char* key) {
        return float(correctionValue(cell, QLatin1String(key)) * priceScale);
    };
    c.open = price("O:");
    c.high = price("H:");
    c.low = price("L:");
    c.close = price("C:");
    // A volume factor of 0 from GetDLVolFactors makes every volume 0, which counts as not given.
    c.volume = wholeVolume(correctionValue(cell, QStringLiteral("V:")) * volumeScale);
    return c;
}

ItemResult correctPrices(const AdjustItem& item, const QString& folder, RunContext& context)
{
    const QString code = item.code();
    if (!usableCode(code)) {
        return ItemResult::NotDone;
    }
    // Set from the raw cell before any check, so an item that stops early still leaves its typed
    // date in the hand-off; it is replaced by the parsed date once effectiveDate succeeds.
    adjustHandOff().AdjDateYmd = platform::Trim(item.cell(NameColumn)).toUpper();
    Correction c = itemCorrection(item, context);
    // A correction with every value 0 would change nothing.
    if (!(c.open > 0 || c.high > 0 || c.low > 0 || c.close > 0 || c.volume > 0)) {
        return ItemResult::NotDone;
    }
    const std::optional<QString> date = effectiveDate(item);
    if (!date) {
        return ItemResult::NotDone;
    }
    adjustHandOff().AdjDateYmd = *date;
    const QString changes = QStringLiteral("Price Changes for ") + code;
    const QString pricePath = *priceFileOf(folder, code);
    if (!platform::fileExists(pricePath)) {
        // The title is shown even when the price file is missing.
        context.show(changes);
        return ItemResult::NotDone;
    }
    bool found = false;
    try {
        // Example: "C:123" for an overseas code whose price digits are -2 gives 1.23. This sits
        // inside the try because reading WMMAIN.OVS can raise.
        if (context.dataService == 3 && marketOf(item.cell(FileColumn)) == Market::Overseas) {
            const OverseasUnits units = overseasUnits(context.downloadSystemFolder, code);
            c.open = float(c.open * units.price);
            c.high = float(c.high * units.price);
            c.low = float(c.low * units.price);
            c.close = float(c.close * units.price);
            c.volume = wholeVolume(c.volume * units.volume);
        }
        // The file is noted in the journal before correctDay replaces it, so a run that is cut
        // short can take the change back.
        context.keep(pricePath);
        found = correctDay(pricePath, *date, c);
    } catch (const platform::RuntimeError& e) {
        context.problem(code, QStringLiteral("prices not corrected (") + e.description() +
                                  QLatin1Char(')'));
        // The error is reported and the item marked Failed.
        return ItemResult::Failed;
    }
    context.show(changes);
    return found ? ItemResult::Done : ItemResult::NotDone;
}

} // namespace adjust
