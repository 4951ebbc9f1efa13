// The program-wide variables of the folder windows: which box the folder picker answers into,
// and the mode and outcome of the data folders window.
#pragma once

#include <QtGlobal>

namespace frame {

struct FolderWindowState
{
    qint16 LocateCaller = 0;      // the row of the caller's box the folder picker serves
    bool DataPathsNotify = false; // the data folders window edits the folder list (true) or
                                  //   only switches the current data folder (false)
    bool DataPathChanged = false; // the data folders window switched the current data folder
};

// The one instance; tests reset it with `folderWindowState() = {}`.
inline FolderWindowState& folderWindowState()
{
    static FolderWindowState state;
    return state;
}

} // namespace frame
