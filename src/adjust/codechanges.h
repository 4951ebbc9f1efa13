// The item handlers of the adjustment run that change which securities exist: a code change
// ("NC") moves a security to its new code, or combines its history with that of the new code's
// existing price file; a delisting ("DC") sets the price file aside and marks the name entry
// for removal. Both work in the item's folder only; the run drops the marked name entries and
// deletes the set-aside files at its end.
//
// No price file is ever lost, nor missing for a moment: a combined history is written and checked
// before either file is set aside, the new code's file is replaced in one step, and a file goes
// aside only once its history is whole under another name. Every change is noted in the run's
// journal first (context.keep), so when a step fails, or the run is cut short, the files are
// put back as they were and the item is left to be tried again.
#pragma once

#include "adjust/runcontext.h"

#include <QLatin1String>

namespace adjust {

inline constexpr QLatin1String SetAsideExtension(".Old");
inline constexpr QLatin1String CombinedScratchFileName("tempdata.wdt");

// The mark that drops a name entry at the end of the run.
inline constexpr qint16 DropMark = 9;

// Code change: column 2 the old code, column 6 the date of the change, column 7 the new code.
ItemResult changeCode(const AdjustItem& item, const QString& folder, RunContext& context);

// Delisting: column 2 the code.
ItemResult delist(const AdjustItem& item, const QString& folder, RunContext& context);

} // namespace adjust
