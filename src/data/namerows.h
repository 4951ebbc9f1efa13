// The rows of the name file window: how a name record is shown in the twelve cells of a row,
// how a row is written back as a record, and the rules the window applies to what the user
// types and to the rows before they are saved.
//
// The window's grid is the working copy of the name file. Each row carries, beside its cells,
// the record it was filled from, so that the fields without a column (Reserved, the four band
// settings, Spare) travel with the row through sorts, deletions and the duplicate check and are
// written back unchanged.
#pragma once

#include "data/records.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace data {

// The columns of the name file grid.
enum NameColumn {
    NameColRec = 1, // the row number
    NameColCode,
    NameColType,
    NameColCategory,
    NameColClass, // industry class
    NameColGics,  // GICS sector
    NameColName,
    NameColOther, // other details
    NameColBase,  // the three manual chart settings, hidden at first
    NameColTop,
    NameColPFInc,
    NameColId, // hidden at first
};
inline constexpr int NameColumnCount = 12;

// The texts of one row, by column number (1 to 12).
struct NameCells
{
    std::array<QString, NameColumnCount> text;

    QString& operator[](int col) { return text[std::size_t(col - 1)]; }
    const QString& operator[](int col) const { return text[std::size_t(col - 1)]; }
    bool operator==(const NameCells&) const = default;
};

// A row of the grid and the record it carries.
struct NameRow
{
    NameCells cells;
    NameRecord carried;
};

// The fields of a record without a column (Reserved, the four bands, Spare): what the window
// keeps of the record of each row beside its cells, small for the rows of a whole name file.
struct CarriedFields
{
    float Reserved = 0;
    qint16 BandAbove = 0;
    qint16 BandBelow = 0;
    qint16 Band3 = 0;
    qint16 Band4 = 0;
    QString Spare;

    explicit CarriedFields(const NameRecord& record);
    // A record with these fields and the others empty or 0, which a row is written back with
    // as with the record the fields came from (nameRecordFromCells).
    NameRecord record() const;
};

// The column headings, by column number (index 0 is column 1); two-line headings hold a CR LF.
const std::array<QString, NameColumnCount>& nameColumnHeadings();

// The cells of row `rowNumber` for `record`: the row number and the type, category and chart
// settings as plain numbers without a leading blank (a category outside 0 to 99 as 0; a chart
// setting of 0 as the empty cell); code, name and other details trimmed; the industry class
// and the GICS sector zero-padded to 3 and 4 digits, empty when blank or 0; the Id as stored.
NameCells nameCells(const NameRecord& record, qint32 rowNumber);

// The rows of a name file as the window reads them in, each straight from its record's bytes
// without decoding the record whole: a file of thousands of records makes a string for each
// text it shows once, and the texts that repeat from row to row (types, categories, classes,
// sectors, ids) are one string shared by every row that shows them.
class NameRowReader
{
public:
    // The cells of row `rowNumber` for the NameRecord::Size bytes of a record at `bytes`: the
    // texts nameCells(NameRecord::decode(bytes), rowNumber) gives.
    NameCells cells(const char* bytes, qint32 rowNumber);
    // The record the row carries: its fields without a column as decode gives them; the texts of
    // those with a column are left empty, the row's cells standing for them.
    NameRecord carried(const char* bytes);

private:
    // A text shared by the rows that show it: the one kept under `key`, made by `make` when
    // none is kept yet.
    template <class Make> const QString& shared(quint64 key, Make make);

    QHash<quint64, QString> shared_;
};

// How the class and sector cells are taken when a row becomes a record.
enum class ClassCells {
    AsTheyStand, // the save
    Trimmed,     // the scratch file of the sorts and the duplicate check
};

// The record a row is written as: Mark 0; the code, name, other details and Id trimmed; type
// and category the cells' numeric values rounded to whole numbers (halves to even); the class
// and sector cells as `classCells` says; the chart settings the cells' numeric values (0 for
// an empty cell); every field without a column from `carried`. Texts longer than their field
// are cut when the record is encoded. Raises 6 for a type or category beyond 16 bits.
NameRecord nameRecordFromCells(const NameCells& cells, const NameRecord& carried,
                               ClassCells classCells);

// What the window does with a text typed into a cell: whether it takes it, the text it keeps
// (codes in upper case, classes zero-padded), and the message and title of a refusal.
struct CellEditResult
{
    bool accepted = true;
    QString text;
    QString message;
    QString title;
};
CellEditResult checkNameCellEdit(int col, const QString& text);

// The first row that stops a save: a row with a blank code and a valid type ("Code must be
// entered", column 2), or one with a code and a type outside 1 to 5 ("Record Type must be
// entered", column 3). Rows with neither a code nor a valid type are empty rows and pass.
// Rows are numbered from 1.
struct RowProblem
{
    qint32 row = 0;
    int col = 0;
    QString message;
};
std::optional<RowProblem> checkNameRows(const std::vector<NameRow>& rows);

// The records a save writes: every row with a code, in grid order (classCells AsTheyStand).
std::vector<NameRecord> nameRecordsToSave(const std::vector<NameRow>& rows);

// The records of the duplicate check: the first row of each run of equal trimmed codes
// (compared exactly), written as for the scratch file. The comparison starts from the empty
// code, so rows with an empty code at the top are left out as well. `duplicates` receives the
// number of rows left out.
std::vector<NameRecord> withoutDuplicateCodes(const std::vector<NameRow>& rows,
                                              qint32& duplicates);

// The name in title case: trimmed, the first character after the start and after each blank
// in upper case and every other character in lower case; only blanks separate words.
QString titleCase(const QString& name);

// A warrant: a code of exactly six characters in a category from 80 to 89.
bool isWarrantRow(const NameCells& cells);

// An option the daily update has marked as expired: its trimmed name is "**EXPIRED**".
bool isExpiredOptionRow(const NameCells& cells);
inline constexpr QLatin1String ExpiredOptionName("**EXPIRED**");

// The answers the change commands take: a number from 0 to 99 for a category, 4 or 5 for a
// record type (numbers strictly between -1 and 100, and between 3 and 6).
bool acceptsCategoryAnswer(const QString& answer);
bool acceptsRecordTypeAnswer(const QString& answer);

// The record a row added by hand carries: it comes from no record, so its fields without a
// column are those of a newly made record (Reserved 0.05, bands not set).
NameRecord newRowRecord();

} // namespace data
