// The downloaded security details: the 312-byte records of the details file, its letter index,
// the look-up of one code's record and the split of a record's details into numbered fields.
//
// The import keeps the records sorted by code and rebuilds the letter index beside them after
// every download; nothing here writes either file or creates a missing one. A look-up goes
// through the index: the line of the code's first character gives the record to start from,
// and the records are read from there to the end of the file, so a code is found anywhere after
// its letter's first record.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>

namespace refdata {

// One security of the details file: its code and the rest of its downloaded comma-separated
// line.
struct SecurityDetailsRecord
{
    static constexpr int Size = 312;

    QString Code;    // 6, upper case, blank-padded
    QString Details; // 306, blank-padded

    // `bytes` holds Size bytes.
    static SecurityDetailsRecord decode(const char* bytes);
    // Exactly Size bytes; longer texts are cut to their width.
    QByteArray encode() const;
};

// The ASX details file and its letter index, both in the download program's folder.
inline constexpr QLatin1String SecurityDetailsFileName("SecurityDetails.Mru");
inline constexpr QLatin1String SecurityDetailsIndexName("Sdix1.inx");

// The program-wide values of the security details. Tests reset them with `detailsState() = {}`.
struct DetailsState
{
    // Detail columns counted after the code; the fields array holds this many + 3.
    qint16 DetailFieldCount = 0;
    // The company details grid column the security information window chose for the name
    // file's Other Details; 0 when none.
    qint32 TransferColumn = 0;
};

DetailsState& detailsState();

// Whether the company details can be offered: only for the maker's data services (1 and 3),
// when the download program's folder holds both the details file and its index. Sets
// downloadSettings().DownloadNew to the answer, which the frame and the chart window read.
bool CheckSecurityDetails();

// The detail columns of the ASX download, which the chart's details panels work with.
inline constexpr qint16 AsxDetailFieldCount = 35;

// The record number that the letter index at `indexPath` gives for the first character of
// `code` (trimmed, upper-cased): the first line whose first field, trimmed, begins with that
// character. No value when the index is missing, the code is blank or no line matches. A
// record number field that is empty reads as 0; a line whose number is no number or does not
// fit in 32 bits is passed over, and a file that ends inside a line's two fields ends there.
// Raises only the platform's errors for an index that cannot be read.
std::optional<qint32> LetterIndexRecord(const QString& indexPath, const QString& code);

// The first record, from record `firstRecord` to the last one of the details file at
// `detailsPath`, whose trimmed Code equals `code` exactly. No value when `firstRecord` is below
// 1, the file is missing or no record matches. Raises the platform's errors for a file that
// exists but cannot be read.
std::optional<SecurityDetailsRecord> FindDetailsRecord(const QString& detailsPath,
                                                       qint32 firstRecord, const QString& code);

// The record of `code` (trimmed, upper-cased) through the letter index: LetterIndexRecord, then
// FindDetailsRecord from the record it gives. No value whenever either finds nothing; raises as
// they do.
std::optional<SecurityDetailsRecord>
FindSecurityDetails(const QString& indexPath, const QString& detailsPath, const QString& code);

// The detail fields of one record: exactly `fieldSlots` texts (none when it is below 1), the
// text at index j - 1 being field j. Field 1 is `code`; fields 2, 3, ... are the parts of
// `details` between commas, every other character (blanks included) kept as it stands. Parts
// beyond the last slot are dropped, so an overlong download line never stops a reader; slots
// that no part reaches stay empty.
QStringList SplitDetailFields(const QString& code, const QString& details, int fieldSlots);

} // namespace refdata
