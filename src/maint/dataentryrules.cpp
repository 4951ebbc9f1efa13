/*
 * Implements the entry rules as free functions with no state of their own. entryLayout turns a
 * record type into the boxes to enable and the first one to focus, saveRefusal checks the typed
 * texts before a save, and enteredRecord builds the record that is appended. enteredTotal serves
 * both the advance/decline check and enteredTotalText, so the total the box shows and the total
 * the check demands are worked out the same way.
 */
#include "maint/dataentryrules.h"

#include "platform/dates.h"
#include "platform/values.h"

namespace maint {

using platform::Val;

// Starts from all five boxes enabled with no first box, then narrows by type. Types 1 and 2 keep
// only close (type 1 also volume) and start in box 5. Type 3 drops open, takes the advance/decline
// captions and starts in box 3. Types 4 and 5 keep all boxes and start in box 2. Other types keep
// firstBox 0.
EntryLayout entryLayout(qint16 recordType)
{
    EntryLayout layout;
    switch (recordType) {
    case 1:
        layout.open = layout.high = layout.low = false;
        layout.firstBox = 5;
        break;
    case 2:
        layout.open = layout.high = layout.low = layout.volume = false;
        layout.firstBox = 5;
        break;
    case 3:
        layout.open = false;
        layout.advanceDecline = true;
        layout.firstBox = 3;
        break;
    case 4:
    case 5:
        layout.firstBox = 2;
        break;
    default:
        break;
    }
    return layout;
}

bool hasTwoDateSeparators(const QString& text)
{
    return text.count(QLatin1Char('/')) + text.count(QLatin1Char('-')) == 2;
}

// Weekday gives 1 for Sunday and 7 for Saturday. From a Friday the next day is a Saturday, so this
// returns Friday+3, a Monday. From a Saturday the next day is a Sunday, so it returns Saturday+2.
double NextEntryDate(double date)
{
    const double next = date + 1;
    switch (platform::Weekday(next)) {
    case 1: // Sunday
        return date + 2;
    case 7: // Saturday
        return date + 3;
    default:
        return next;
    }
}

// Val reads each text's leading number: a previous total of 1200 with rises "35" and falls "20"
// gives 1215.
double enteredTotal(qint32 previousTotal, const QString& rises, const QString& falls)
{
    return double(previousTotal) + Val(rises) - Val(falls);
}

QString enteredTotalText(qint32 previousTotal, const QString& rises, const QString& falls)
{
    return platform::NumText(enteredTotal(previousTotal, rises, falls));
}

std::optional<EntryRefusal> saveRefusal(qint16 recordType, const EntryTexts& texts,
                                        qint32 previousTotal)
{
    const QString dataEntry = QStringLiteral("Data Entry");
    switch (recordType) {
    case 1:
    case 2:
        // Tests the text itself, not its number, so only an empty box or the exact text "0" is
        // refused.
        if (texts.close.isEmpty() || texts.close == QLatin1String("0")) {
            return EntryRefusal{QStringLiteral(" Close should not be 0\nUse previous close "),
                                dataEntry};
        }
        return std::nullopt;
    case 3:
        // Rises are in the high box and falls in the low box. With a previous total of 1200, rises
        // 35 and falls 20, a typed total of 1215 passes and 1214 is refused.
        if (enteredTotal(previousTotal, texts.high, texts.low) != Val(texts.close)) {
            return EntryRefusal{
                QStringLiteral("Cumulative total must equal\nPrevious total + Rises - Falls"),
                QStringLiteral("Advance/Decline Edit")};
        }
        return std::nullopt;
    case 4:
    case 5:
        // Volume is not checked for these types.
        if (Val(texts.open) == 0 || Val(texts.high) == 0 || Val(texts.low) == 0 ||
            Val(texts.close) == 0) {
            return EntryRefusal{QStringLiteral("Data should not be 0\nUse previous close "),
                                dataEntry};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

data::PriceRecord enteredRecord(const QString& dateKey, const EntryTexts& texts)
{
    data::PriceRecord r;
    r.TradeDate = dateKey;
    r.Open = platform::CSng(Val(texts.open));
    r.High = platform::CSng(Val(texts.high));
    r.Low = platform::CSng(Val(texts.low));
    r.Close = platform::CSng(Val(texts.close));
    // value() takes the whole number out of the rounded result, which fills the 32-bit volume
    // field.
    r.Volume = platform::CLng(Val(texts.volume)).value();
    // The text fields are filled with blanks to their full widths of 14, 1 and 3.
    r.AdjFactor = 0;
    r.AdjDesc = QString(14, QLatin1Char(' '));
    r.UpdateFlag = QStringLiteral(" ");
    r.Spare = QStringLiteral("   ");
    return r;
}

std::optional<qint32> cumulativeTotalOf(float close)
{
    // tryCLng gives no value rather than raising, so a total out of range reaches the caller as an
    // empty optional.
    const std::optional<platform::Int32> total = platform::tryCLng(double(close));
    if (!total) {
        return std::nullopt;
    }
    return total->value();
}

} // namespace maint
