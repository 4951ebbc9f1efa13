// The download set-up for the maker's data packages: which of eight packages the user
// receives (the per-user value DLWiz, one "1" or "0" a package) and the folder that keeps each
// of the eight data types, which go to ChtPaths.lst.
#pragma once

#include "frame/folders.h"

#include <QString>

#include <array>
#include <optional>

namespace download {

struct PackageRow
{
    const char* caption;
    frame::DataType type; // the data type whose folder the row shows and saves
};

// The rows as the set-up shows them: the overseas row sits above the futures row although its
// folder comes later in ChtPaths.lst.
inline constexpr std::array<PackageRow, 8> PackageRows = {{
    {"All ASX stocks, warrants", frame::AsxStk},
    {"ASX Indices", frame::AsxIdx},
    {"Overseas Indices etc.", frame::WcmOvs},
    {"SFE Futures", frame::SfeFut},
    {"Put / Call Options", frame::AsxOpt},
    {"London Stocks.", frame::LsxStk},
    {"London Indices", frame::LsxIdx},
    {"London Liffe Futures", frame::LifFut},
}};

inline constexpr const char* PackagesValueName = "DLWiz";
inline constexpr const char* NoPackages = "00000000";

// The packages a stored DLWiz text ticks: character k + 1 "1" ticks row k; a text of another
// length ticks none.
std::array<bool, 8> packagesOf(const QString& stored);
// The text DLWiz stores for the ticks.
QString packagesText(const std::array<bool, 8>& ticks);

// The folder a typed text gives, ending with "/" (a stored form such as "C:\Data" becomes a
// native folder); no value for an empty text.
std::optional<QString> packageFolderOf(const QString& typed);

} // namespace download
