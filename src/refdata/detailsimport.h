// The import of the downloaded security details: the comma-separated file the maker's download
// program leaves in its input folder becomes the sorted record file, its letter index and the
// column label file in the download program's folder, for the ASX and for London.
//
// An import is all or nothing: the three files are built beside the old ones and replace them
// together once all three are complete, and only then is the download set aside as its .Bak
// file. A failure keeps the previous files and the download, shows the sort's message (title
// "Error") and returns, so the daily update goes on and the next update tries again.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <vector>

namespace refdata {

// The file names of one market.
struct DetailsMarket
{
    QLatin1String input;   // in the input folder
    QLatin1String backup;  // the input once imported
    QLatin1String records; // SecurityDetailsRecords, in the download program's folder
    QLatin1String index;   // the letter index
    QLatin1String labels;  // the column labels
    bool asx;              // AUX and PRN are left out, and only the labels of both markets used
};

const DetailsMarket& asxDetailsMarket();
const DetailsMarket& ukDetailsMarket();

inline constexpr QLatin1String ImportScratchName("TEMP.Tmp");
// The most securities one import takes: the record files are counted in 16 bits.
inline constexpr int MaxImportedSecurities = 32767;

// The display label of a downloaded column name: its label when the name, trimmed and
// upper-cased, is in the label table (the London names only for London), else the name as it
// stands.
QString DetailsColumnLabel(const QString& columnName, bool asx);

// The label file of a header line: " N " and one label a line, CR LF after each.
QByteArray DetailsLabelFile(const QString& header, bool asx);

// The records of the data lines (the header line left out), in download order: a line is a
// record when its first comma has at least two characters before it; the ASX leaves out the
// codes AUX and PRN.
std::vector<QByteArray> DetailsRecordsOfLines(const QStringList& dataLines, bool asx);

// Sorts encoded records by code: records with a blank code go, unless there is only one record;
// equal codes come out in the order the exchange rule gives them.
std::vector<QByteArray> SortDetailsRecords(const std::vector<QByteArray>& records);

// The letter index of sorted encoded records: one line for each first character of the code,
// with the number of the first record that has it.
QByteArray DetailsLetterIndex(const std::vector<QByteArray>& records);


// Imports one market's download from `inFolder` into `systemFolder` (both ending "/"). Does
// nothing when the download is missing. Shows a message and changes nothing when it fails.
// Returns whether the download was imported.
bool ImportDetails(const DetailsMarket& market, const QString& inFolder,
                   const QString& systemFolder);

// The imports the daily update calls, in the program's download folders.
void ImportSecurityDetails();
void ImportUKSecurityDetails();

} // namespace refdata
