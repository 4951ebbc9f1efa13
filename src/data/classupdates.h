// Filling the classification columns of the name file window from other data: the GICS
// sector from the classification file the download program leaves in its input folder, the
// industry class of options and warrants from their underlying stock, and the expiry of an
// option from the date at the end of its name.
//
// Each works on the rows' cells only and says whether it changed any; the window puts the
// changed cells back into its grid.
#pragma once

#include "data/namerows.h"

#include <QLatin1String>
#include <QString>

#include <vector>

namespace data {

// The classification file in the download program's input folder.
inline constexpr QLatin1String ClassificationFileName("AsxIndustGroup.Asx.Stk");

// One line of the classification file: its first three comma-separated fields, as they stand.
struct ClassificationLine
{
    QString code;
    QString name;
    QString gics;
};

// Every line of the file in file order (a blank line gives an entry of empty fields; fields
// after the tenth are ignored). Raises the file errors (53 for a missing file).
std::vector<ClassificationLine> readClassificationFile(const QString& path);

// Gives the row the sector of the first line whose trimmed code equals the row's trimmed code,
// cut to its first three characters (options and warrants take their underlying stock's line),
// zero-padded to four digits; and when the row's name is blank and its code is not six
// characters long, that line's trimmed name. A row without a matching line is left as it is.
// True when a cell changed.
bool updateGicsFromClassification(NameCells& row, const std::vector<ClassificationLine>& lines);

// Gives each row whose trimmed code is longer than three characters and whose class cell is
// blank the class of the first row whose trimmed code equals the first three characters of its
// code, when that row has a class. Nothing happens with fewer than three rows. True when a
// cell changed.
bool updateClassesFromUnderlying(std::vector<NameCells>& rows);

// For a name that ends in a date (its last 11 characters, as "27 MAR 2008"), sets the other
// details to "OC" (the name holds "CALL") or "OP" (it holds "PUT") followed by the date as
// "d/m/yy"; exact case. Other rows are left as they are. True when the cell changed.
bool refreshOptionDetails(NameCells& row);

} // namespace data
