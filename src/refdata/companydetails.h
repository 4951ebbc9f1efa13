// What the company details grid and the security information window compute from the
// downloaded security details: the display of a detail column, the last close of a security,
// its PE ratio and yield, the industry classes of the name file, the scan results list of
// chosen codes, the remembered column layout and the transfer of one column into the name
// file's Other Details.
//
// Columns are the positions in the downloaded details line: 1 the code, 10 the issued shares,
// 14 the earnings per share, 15 the dividend per share, 18 the dividend type, 26 and 27 amounts
// in hundred-thousandths, 28 a date "yyyymmdd", 31 and 32 yes/no indicators and 33 a value in
// ten-thousandths.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace refdata {

inline constexpr int IssuedColumn = 10;
inline constexpr int EarningsColumn = 14;
inline constexpr int DividendColumn = 15;

// A detail field as the windows show it. A number equal to 0 becomes empty; a number in column
// 10 is whole ("#", or "#,###" with `groupIssued`), in 26 and 27 divided by 100000 ("0.00#"),
// in 33 divided by 10000 (plain number text); then column 18 "I"/"F" reads "Interim"/"Final",
// column 28 of eight characters "yyyymmdd" reads "ddMMMyy", columns 31 and 32 "Y"/"N" read
// "YES"/"NO". Anything else stays as it was.
QString DetailDisplayText(int column, const QString& field, bool groupIssued);

// The close of the latest record of `code`'s price file in `dataFolder`; 0 when the file is
// missing, empty, or the code names no file of the folder.
float LastCloseOf(const QString& dataFolder, const QString& code);
// Whether the code has a price file in the folder.
bool HasPriceFile(const QString& dataFolder, const QString& code);

// The four cells "Show Current Price, PE Ratio, Yield and GICS" appends to a row.
struct PriceRatioCells
{
    QString price;
    QString peRatio;
    QString yield;
    QString gics;
    float lastClose = 0;
};

// The cells of one row: `code` trimmed, `earnings` and `dividend` the texts of columns 14 and
// 15, `gicsOf` the GICS look-up of a three-character code. No value for the codes AUX and PRN,
// which are passed over.
std::optional<PriceRatioCells> ComputePriceRatios(const QString& dataFolder, const QString& code,
                                                  const QString& earnings,
                                                  const QString& dividend,
                                                  QString (*gicsOf)(const QString&));

// The (code, industry class) pairs of the name file, in file order, for codes of exactly
// three characters with a class.
std::vector<std::pair<QString, QString>> IndustryClassTable(const QString& namesPath);
// The class shown for `code` (its first three characters): "000"-formatted, or empty.
QString IndustryClassOf(const std::vector<std::pair<QString, QString>>& table,
                        const QString& code);

// Replaces the scan results list of `dataFolder` with the name records of `codes`, in order;
// codes not in the name file are left out. The list is emptied first whatever follows.
void WriteScanResultsList(const QString& dataFolder, const QStringList& codes);

// Puts `values` (code to text) into the Other Details of every name record of `dataFolder`
// with that code (the text trimmed and cut to its 15 characters), rewriting the name file in
// one step. Returns the number of records changed; codes not in the name file change nothing.
int TransferToOtherDetails(const QString& dataFolder,
                           const std::vector<std::pair<QString, QString>>& values);

// The column widths kept for the company details grid: "2100,1500,900".
QString FormatColumnWidths(const std::vector<int>& widths);
// The width each column takes from a kept value: entry k sets column k when it is a number
// above 0 (rounded); other entries, and entries beyond `columns`, change nothing.
std::vector<std::optional<int>> ParseColumnWidths(const QString& value, int columns);
// The hidden columns kept: each number with a leading blank, "," after every entry but one for
// the last column (" 3, 7," or " 3, 12" with 12 columns).
QString FormatHiddenColumns(const std::vector<int>& hidden, int columns);
// The columns a kept value hides: entries above 1 and not above `columns`.
std::vector<int> ParseHiddenColumns(const QString& value, int columns);

} // namespace refdata
