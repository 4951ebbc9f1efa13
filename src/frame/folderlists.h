// The eight data types and the folder list files ChtPaths.lst and WMPaths.lst.
//
// ChtPaths.lst (in the program folder) holds nine lines: the selector (the row of the data
// type chosen last as the current data folder, " 0" to " 7", or empty), then the folders of the
// eight data types in row order. WMPaths.lst is written beside it for the outside download
// program: the ASX stocks, ASX indices, Sydney futures, overseas and options folders (each,
// when empty, the data folder of the program's drive), the selector, and its own first line
// again. Both are text files with CR LF line ends, rewritten whole in one step, so a failed
// write leaves the old file. Folders written by the Windows edition (backslashes, a drive
// letter) are read in native form.
#pragma once

#include "frame/folders.h"
#include "platform/listtext.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace frame {

struct DataTypeInfo
{
    DataType type;           // the row: the order of the folders everywhere
    const char* description; // what the folder holds
    const char* label;       // the type label
    const char* variable;    // the folder variable's name
};

inline constexpr std::array<DataTypeInfo, DataTypeCount> DataTypes = {{
    {AsxStk, "Australian stocks and warrants", "Asx.Stk", "AsxStkPath"},
    {AsxIdx, "Australian indices", "Asx.Idx", "AsxIdxPath"},
    {SfeFut, "Sydney futures", "Sfe.Fut", "SfeFutPath"},
    {AsxOpt, "Australian put and call options", "Asx.Opt", "AsxOptPath"},
    {WcmOvs, "World commodities, indices and exchange rates", "Wcm.Ovs", "WcmOvsPath"},
    {LsxStk, "London stocks", "Lsx.Stk", "LsxStkPath"},
    {LsxIdx, "London indices", "Lsx.Idx", "LsxIdxPath"},
    {LifFut, "London Liffe futures", "Lif.Fut", "LifFutPath"},
}};

inline constexpr QLatin1String ChtPathsFileName("ChtPaths.lst");
inline constexpr QLatin1String WMPathsFileName("WMPaths.lst");

// The selector text for a row: " 4" for row 4; empty for no row.
QString selectorText(std::optional<int> row);

// The row a selector names: the leading whole number of the text (outer blanks skipped) when
// it is 0 to 7; no row for an empty selector or any other number.
std::optional<int> selectorRow(const QString& selector);

// Reads ChtPaths.lst from the program folder: line 1 is returned as the selector, lines 2 to
// 9 set the data-type folders of rows 0 to 7 (an empty line empties a folder; a stored form
// such as "C:\Revizid\Data\" is read as a native folder). Folders whose lines are missing keep
// their values. A folder line holding what the list cannot store (platform::listTextFault) is
// taken as it stands and, when `faults` is given, reported there. No value, and nothing
// changed, when the file is missing or unreadable. Never raises.
std::optional<QString> readChtPaths(std::vector<platform::ListLineFault>* faults = nullptr);

// Writes ChtPaths.lst: the selector, then the eight data-type folders as held, nine lines.
// Raises the platform's errors (the old file kept), and 5 before anything is written when a
// folder holds what the list could not give back ("The folder for London stocks holds ...").
void writeChtPaths(const QString& selector);

// Writes WMPaths.lst: the ASX stocks, ASX indices, Sydney futures, overseas and options
// folders, each replaced when empty by the drive of the program folder (platform::driveOf) +
// "Revizid/Data/"; then the selector; then the first line again. The London folders are not
// written. Raises as writeChtPaths (the old file kept).
void writeWMPaths(const QString& selector);

} // namespace frame
