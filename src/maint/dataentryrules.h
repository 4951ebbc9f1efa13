// The rules of typing daily records in by hand: which value boxes a record type takes, the
// date box's check, the next weekday proposed, the checks before a record is saved and the
// record saved.
#pragma once

#include "data/records.h"

#include <QString>

#include <optional>

namespace maint {

// The value boxes of a record type, in the order open, high, low, close, volume: which are
// enabled, whether the captions are those of an advance/decline series ("Rises", "Falls",
// "Cum.Total"), and the first box to type into (2 open ... 5 close; 0 none).
struct EntryLayout
{
    bool open = true;
    bool high = true;
    bool low = true;
    bool close = true;
    bool volume = true;
    bool advanceDecline = false;
    int firstBox = 0;
};
EntryLayout entryLayout(qint16 recordType);

// The date box's own check: exactly two separators, each "/" or "-", anywhere in the text.
bool hasTwoDateSeparators(const QString& text);

// The weekday after `date`: the next day, or the Monday after a Friday, Saturday or Sunday.
// Public holidays are not skipped.
double NextEntryDate(double date);

// The cumulative total an advance/decline entry must carry: the last one plus the rises less
// the falls (the leading numbers of the texts, 0 for none).
double enteredTotal(qint32 previousTotal, const QString& rises, const QString& falls);
// The same as the box shows it: the number without a leading blank.
QString enteredTotalText(qint32 previousTotal, const QString& rises, const QString& falls);

// What the texts of the value boxes are: open, high (rises), low (falls), close (total),
// volume.
struct EntryTexts
{
    QString open, high, low, close, volume;
};

// A message refusing a save: its two lines joined by a line feed, and its title.
struct EntryRefusal
{
    QString text;
    QString title;
};

// Why the entry may not be saved for `recordType`, or no value when it may: a close-and-volume
// or close-only entry needs a close that is neither empty nor "0"; an advance/decline entry a
// total equal to the last total plus rises less falls; an open/high/low/close entry four
// non-zero prices. Other record types are never refused.
std::optional<EntryRefusal> saveRefusal(qint16 recordType, const EntryTexts& texts,
                                        qint32 previousTotal);

// The record a save appends: the date key "yyyymmdd", the prices as 32-bit floats of the
// texts' leading numbers, the volume rounded to a whole number (halves to even), no adjustment
// and blank flags. Raises 6 (Overflow) for a price or volume too large to store.
data::PriceRecord enteredRecord(const QString& dateKey, const EntryTexts& texts);

// The last cumulative total of a series as a whole number (halves to even); no value for one
// outside 32 bits.
std::optional<qint32> cumulativeTotalOf(float close);

} // namespace maint
