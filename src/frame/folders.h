// The program's folders: one program-wide group, set by start-up and the folder windows.
//
// Every folder variable holds an empty text or an absolute folder ending with "/"; one read
// from a settings key that is missing holds "unknown".
#pragma once

#include <QString>

#include <array>

namespace frame {

// The eight data types, in their fixed order: the rows of the data folders window and the
// folder lines 2 to 9 of ChtPaths.lst. Options come before the overseas data.
enum DataType {
    AsxStk = 0, // ASX stocks and warrants
    AsxIdx = 1, // ASX indices
    SfeFut = 2, // Sydney futures
    AsxOpt = 3, // ASX put and call options
    WcmOvs = 4, // overseas data
    LsxStk = 5, // London stocks
    LsxIdx = 6, // London indices
    LifFut = 7, // London futures
};
constexpr int DataTypeCount = 8;

struct Folders
{
    QString SystemPath;    // the program folder
    QString ChtDataPath;   // the current data folder
    QString ChtBackUpPath; // the backup folder
    QString PFMDataPath;   // the portfolio data folder
    QString PFMBackUpPath; // the portfolio backup folder
    QString ChtMiscPath;   // chtmisc under the program folder
    QString ChtSavePath;   // chtsave under the program folder
    QString DLPath;        // the download folder
    QString DLSystemPath;  // the download program's folder
    QString DLInPath;      // the download program's input and output folders
    QString DLOutPath;
    QString MeruDrv; // the root folder the program's folders hang from
    // Source and destination of the backup window: the data folder and the backup folder, one
    // way round or the other.
    QString CopyFromPath;
    QString CopyToPath;
    // AsxStkPath .. LifFutPath, indexed by DataType.
    std::array<QString, DataTypeCount> dataTypePaths;

    QString& AsxStkPath() { return dataTypePaths[AsxStk]; }
    QString& AsxIdxPath() { return dataTypePaths[AsxIdx]; }
    QString& SfeFutPath() { return dataTypePaths[SfeFut]; }
    QString& AsxOptPath() { return dataTypePaths[AsxOpt]; }
    QString& WcmOvsPath() { return dataTypePaths[WcmOvs]; }
    QString& LsxStkPath() { return dataTypePaths[LsxStk]; }
    QString& LsxIdxPath() { return dataTypePaths[LsxIdx]; }
    QString& LifFutPath() { return dataTypePaths[LifFut]; }
};

// The one instance; tests reset it with `folders() = {}`.
Folders& folders();

} // namespace frame
