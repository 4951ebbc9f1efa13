// The program-wide values the update window hands to the daily update, and the flag the
// bulletin import raises for the window's "Close".
#pragma once

#include <QString>

namespace download {

struct UpdateHandOff
{
    QString SelectedDLFile;       // the download folder + the selected date's daily file
    QString UpdateDate;           // the date being updated, "d/m/yy"
    bool MoreDatesFollow = false; // further dates of an "Update All" run follow
    bool AdjItemsAdded = false;   // the bulletin import added items to Adjust.Lst
};

// The one instance; tests reset it with `updateHandOff() = {}`.
UpdateHandOff& updateHandOff();

} // namespace download
