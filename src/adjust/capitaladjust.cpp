/*
 * Turns a bonus, split or dividend item of the adjustment list into a four-decimal factor and
 * rescales the security's price history with it. Each handler reads the item's cells and date,
 * stores the date in the program-wide hand-off, works out the factor and reads the price file to
 * find the adjustment record. It then passes everything to applyItemFactor, which rescales the
 * prices, the chart notes and, for bonus issues and splits, the trendlines. A missing piece yields
 * NotDone before any file changes; read and write errors are reported through the run context as
 * Failed.
 */
#include "adjust/capitaladjust.h"

#include "adjust/chartnotes.h"
#include "adjust/handoff.h"
#include "adjust/pricehistory.h"
#include "adjust/trendlines.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace adjust {

using platform::Currency;

namespace {

// A cell's number as a four-decimal amount; a value that does not fit counts as 0.
Currency cellAmount(const QString& cell)
{
    return platform::tryCCur(itemNumber(cell)).value_or(Currency());
}

// Applies `factor` from the last trading day before the ex-date back, with the notes; the
// trendlines too when `trendlines`. Done when the prices were rescaled (a failure with the notes
// or trendlines after that is reported, never a reason to apply the prices again); Failed when
// the price file could not be rewritten, NotDone when there is nothing to adjust.
ItemResult applyItemFactor(const QString& code, const QString& pricePath, qint32 record,
                           Currency factor, const QString& description, bool trendlines,
                           RunContext& context, const std::vector<PriceRecord>& records)
{
    // The description and record are left in the program-wide hand-off, so after a bulk run it
    // holds those of the last item adjusted.
    AdjustHandOff& h = adjustHandOff();
    h.NewAdjDesc = description;
    h.RecNo = record;
    context.show(QStringLiteral("Adjustment :") + code + QStringLiteral("  ") + description);
    try {
        // The price file is noted in the run's journal before it changes, so a failure or an
        // interrupted run can put it back.
        context.keep(pricePath);
        applyAdjustment(pricePath, record, factor.toDouble(), description);
    } catch (const platform::RuntimeError& e) {
        context.problem(code, QStringLiteral("prices not adjusted (") + e.description() +
                                  QLatin1Char(')'));
        return ItemResult::Failed;
    }
    // The record number is 1-based, hence the minus one. The notes limit is that record's trade
    // date, taken from the records read before the rescaling.
    const QString limit = records[std::size_t(record - 1)].TradeDate;
    try {
        if (const std::optional<QString> notes = notesFileName(context.miscFolder, code)) {
            context.keep(*notes);
            rescaleNotes(*notes, limit, factor.toDouble(), context.noteColour);
        }
    } catch (const platform::RuntimeError& e) {
        context.problem(code, QStringLiteral("chart notes not adjusted (") + e.description() +
                                  QLatin1Char(')'));
    }
    if (trendlines) {
        try {
            if (const std::optional<QString> lines = trendlineFileName(context.miscFolder, code)) {
                context.keep(*lines);
                AdjustTrendlines(*lines, factor, h.AdjDateYmd);
            }
        } catch (const platform::RuntimeError& e) {
            context.problem(code, QStringLiteral("trendlines not adjusted (") + e.description() +
                                      QLatin1Char(')'));
        }
    }
    // The result is Done even when the notes or trendlines failed: the prices are already rescaled
    // and must not be rescaled again on a retry.
    return ItemResult::Done;
}

// The price history of `code` and its adjustment record for the ex-date; no record when the
// file is missing or has no day to adjust. Raises the platform's errors of reading.
std::optional<qint32> adjustmentRecord(const QString& pricePath, const QString& exDate,
                                       std::vector<PriceRecord>& records)
{
    if (!platform::fileExists(pricePath)) {
        return std::nullopt;
    }
    records = data::PriceFile::open(pricePath, platform::RecordFile::ReadOnly).readAll();
    return recordBeforeExDate(records, exDate);
}

} // namespace

std::optional<Currency> itemBonusFactor(Currency newShares, Currency heldShares)
{
    // A zero sum is refused as well, so a consolidation written as -2 for 2 gives no factor.
    if (newShares == Currency() || heldShares == Currency() ||
        newShares + heldShares == Currency()) {
        return std::nullopt;
    }
    const std::optional<double> factor = bonusFactor(newShares.toDouble(), heldShares.toDouble());
    if (!factor) {
        return std::nullopt;
    }
    // A factor too large for a four-decimal amount, or one rounding to 0 or below, is refused.
    const std::optional<Currency> rounded = platform::tryCCur(*factor);
    if (!rounded || *rounded <= Currency()) {
        return std::nullopt;
    }
    return rounded;
}

std::optional<Currency> itemDividendFactor(Currency dividend, float close)
{
    // The negated comparison also refuses a NaN close.
    if (!(close > 0) || dividend <= Currency()) {
        return std::nullopt;
    }
    // Example: a 25-cent dividend arrives as 0.25, and on a close of 5.00 the factor is 1 - 0.25 /
    // 5 = 0.95.
    const std::optional<Currency> factor = platform::tryCCur(1 - dividend.toDouble() / close);
    // A dividend so small that the factor rounds to 1 at four decimals is refused, as is one at or
    // above the close.
    if (!factor || *factor <= Currency() || *factor >= Currency(1)) {
        return std::nullopt;
    }
    return factor;
}

ItemResult capitalAdjustment(const AdjustItem& item, const QString& folder, RunContext& context)
{
    const QString code = item.code();
    if (!usableCode(code)) {
        return ItemResult::NotDone;
    }
    const Currency n = cellAmount(item.cell(Value1Column));
    const Currency held = cellAmount(item.cell(Value2Column));
    const std::optional<QString> date = effectiveDate(item);
    if (!date) {
        return ItemResult::NotDone;
    }
    AdjustHandOff& h = adjustHandOff();
    h.AdjDateYmd = *date;
    const std::optional<Currency> factor = itemBonusFactor(n, held);
    if (!factor) {
        return ItemResult::NotDone;
    }
    const QString pricePath = *priceFileOf(folder, code);
    std::vector<PriceRecord> records;
    std::optional<qint32> record;
    try {
        // Fills records with the whole history, which applyItemFactor reads for the notes limit.
        record = adjustmentRecord(pricePath, *date, records);
    } catch (const platform::RuntimeError& e) {
        context.problem(code, QStringLiteral("prices not read (") + e.description() +
                                  QLatin1Char(')'));
        return ItemResult::Failed;
    }
    if (!record) {
        return ItemResult::NotDone;
    }
    // A negative first number marks a consolidation, stored as "ss"; any other ratio is stored as
    // "bi".
    const QString description = n < Currency() ? QStringLiteral("ss") : QStringLiteral("bi");
    return applyItemFactor(code, pricePath, *record, *factor, description, true, context,
                           records);
}

ItemResult dividendAdjustment(const AdjustItem& item, const QString& folder, RunContext& context)
{
    const QString code = item.code();
    if (!usableCode(code)) {
        return ItemResult::NotDone;
    }
    const std::optional<QString> date = effectiveDate(item);
    if (!date) {
        return ItemResult::NotDone;
    }
    AdjustHandOff& h = adjustHandOff();
    h.AdjDateYmd = *date;
    // Column 9 holds cents, so 25 becomes 0.25 dollars. There is no value when the amount does not
    // fit a four-decimal amount.
    const std::optional<Currency> dividend =
        platform::tryCCur(itemNumber(item.cell(Value3Column)) / 100);
    const QString pricePath = *priceFileOf(folder, code);
    std::vector<PriceRecord> records;
    std::optional<qint32> record;
    // Cleared before the read, so an item that stops early leaves 0 rather than the previous
    // item's close.
    h.AdjClose = 0;
    try {
        record = adjustmentRecord(pricePath, *date, records);
    } catch (const platform::RuntimeError& e) {
        context.problem(code, QStringLiteral("prices not read (") + e.description() +
                                  QLatin1Char(')'));
        return ItemResult::Failed;
    }
    // An unusable dividend is only turned away after the price read, so read errors are still
    // reported.
    if (!record || !dividend) {
        return ItemResult::NotDone;
    }
    h.AdjClose = records[std::size_t(*record - 1)].Close;
    const std::optional<Currency> factor = itemDividendFactor(*dividend, h.AdjClose);
    if (!factor) {
        return ItemResult::NotDone;
    }
    // Dividend factors never touch the trendlines, and the description is "dv" followed by the
    // dividend in dollars.
    return applyItemFactor(code, pricePath, *record, *factor,
                           QStringLiteral("dv") + platform::NumText(*dividend), false, context,
                           records);
}

} // namespace adjust
