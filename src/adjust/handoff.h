// The values an adjustment passes from one window to the next: from an adjustment dialog to the
// date confirmation and on to the application of the factor. One program-wide group; the bulk
// run of the adjustment list leaves in it the values of the last item it adjusted.
//
// The adjustment record is kept here rather than in the record number the code look-ups share,
// so a look-up made in another window while a dialog waits never moves the adjustment to
// another day. Tests reset the group by assigning `{}` to adjustHandOff().
#pragma once

#include <QString>

namespace adjust {

struct AdjustHandOff
{
    float AdjNewShares = 0;  // first number of a ratio: new or bonus shares
    float AdjHeldShares = 0; // second number: shares held, or the old shares of a split
    float AdjClose = 0;      // Close of the adjustment record
    QString AdjDateYmd;      // the adjustment date as "yyyymmdd"
    QString AdjKind;         // the asking dialog: "B", "C", "SS", "CC" or "D"
    float NewAdjFactor = 0;  // the factor to apply
    QString NewAdjDesc;      // the description stored with it
    qint32 AdjDateListBase = 0; // the record of the date list's first entry
    qint32 RecNo = 0;           // the adjustment record; 0 while none is chosen
};

AdjustHandOff& adjustHandOff();

} // namespace adjust
