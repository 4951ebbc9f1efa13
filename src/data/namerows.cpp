/*
 * Turns name records into the text cells of the name grid and back, and checks edits and rows
 * before saving. nameCells builds a row from a decoded record. NameRowReader builds the same cells
 * straight from stored bytes, keeping one shared text per distinct type, category, class, sector,
 * Id and Spare value, so repeated values are held once. CarriedFields keeps the fields the grid
 * does not show, and nameRecordFromCells merges them back with the edited cells. The check
 * functions return either the accepted text or the first problem found.
 */
#include "data/namerows.h"

#include "platform/values.h"

#include <algorithm>
#include <cstring>

namespace data {

using platform::Trim;
using platform::Val;

namespace {

// A class or sector code as the grid shows it: zero-padded, empty when blank or 0.
QString classCell(const QString& stored, qsizetype places)
{
    const QString trimmed = Trim(stored);
    // Most codes are a few digits, which the pattern of zeros pads: "7" is "007". Shown so at
    // once, as a name file of 32,000 records is read, and as the pattern shows them.
    qsizetype first = 0;
    // Example: "0045" with 4 places skips two zeros, keeps 2 digits and gives "0045"; "7" with 3
    // places gives "007"; "12345" with 3 places keeps all five digits. All zeros leave no digits
    // and fall through to an empty cell.
    while (first < trimmed.size() && trimmed[first] == QLatin1Char('0')) {
        ++first;
    }
    const qsizetype digits = trimmed.size() - first;
    if (digits > 0 && digits <= 9 &&
        std::all_of(trimmed.begin() + first, trimmed.end(),
                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        QString shown(std::max(places, digits), QLatin1Char('0'));
        std::copy(trimmed.begin() + first, trimmed.end(), shown.end() - digits);
        return shown;
    }
    // Texts with other characters or more than 9 digits are empty when their value is 0, and
    // otherwise go through Format with the zero pattern.
    if (trimmed.isEmpty() || Val(trimmed) == 0) {
        return QString();
    }
    return platform::Format(trimmed, QString(places, QLatin1Char('0')));
}

QString settingCell(float value)
{
    return value == 0 ? QString() : platform::NumText(value);
}

} // namespace

CarriedFields::CarriedFields(const NameRecord& record)
    : Reserved(record.Reserved), BandAbove(record.BandAbove), BandBelow(record.BandBelow),
      Band3(record.Band3), Band4(record.Band4), Spare(record.Spare)
{
}

// Only the carried fields are set and every other field keeps NameRecord's defaults, so the result
// is a base for the grid cells to be merged into.
NameRecord CarriedFields::record() const
{
    NameRecord r;
    r.Reserved = Reserved;
    r.BandAbove = BandAbove;
    r.BandBelow = BandBelow;
    r.Band3 = Band3;
    r.Band4 = Band4;
    r.Spare = Spare;
    return r;
}

const std::array<QString, NameColumnCount>& nameColumnHeadings()
{
    static const std::array<QString, NameColumnCount> headings = {
        QStringLiteral("Rec"),
        QStringLiteral("Code"),
        QStringLiteral("Type"),
        QStringLiteral("Cat."),
        QStringLiteral("Industy\r\nClass"),
        QStringLiteral("GICS\r\nSector"),
        QStringLiteral("Name    (displayed on chart)"),
        QStringLiteral("Other\r\nDetails"),
        QStringLiteral("Base"),
        QStringLiteral("Top"),
        QStringLiteral("PF Inc"),
        QStringLiteral("Id"),
    };
    return headings;
}

NameCells nameCells(const NameRecord& record, qint32 rowNumber)
{
    NameCells cells;
    // Whole numbers, as NumText shows them.
    cells[NameColRec] = QString::number(rowNumber);
    cells[NameColCode] = Trim(record.Code);
    cells[NameColType] = QString::number(record.RecordType);
    // A category outside 0 to 99 is shown as 0; the same range is what checkNameCellEdit accepts.
    const qint16 category =
        record.Category >= 0 && record.Category <= 99 ? record.Category : qint16(0);
    cells[NameColCategory] = QString::number(category);
    cells[NameColClass] = classCell(record.IndustryClass, 3);
    cells[NameColGics] = classCell(record.GicsCode, 4);
    cells[NameColName] = Trim(record.Name);
    cells[NameColOther] = Trim(record.OtherDetails);
    cells[NameColBase] = settingCell(record.ChartBase);
    cells[NameColTop] = settingCell(record.ChartTop);
    cells[NameColPFInc] = settingCell(record.PFIncrement);
    cells[NameColId] = record.Id;
    return cells;
}

namespace {

// What a shared text is made of, under a tag for its kind: its number, or its field's bytes.
enum class SharedText : quint64 { Type = 1, Category, Class, Gics, Id, Spare };

quint64 numberKey(SharedText kind, qint16 value)
{
    // The kind sits in the top byte and the value in the low 16 bits as unsigned, so -1 becomes
    // 65535 and keys of different kinds never collide.
    return quint64(kind) << 56 | quint16(value);
}

quint64 fieldKey(SharedText kind, const char* bytes, NameRecord::TextField field)
{
    quint64 value = 0;
    // A field is at most 7 bytes, so its raw bytes fill only the low bytes and leave the tag byte
    // clear; equal field bytes always give equal keys.
    std::memcpy(&value, bytes + field.at, std::size_t(field.width)); // 7 bytes at most
    return quint64(kind) << 56 | value;
}

} // namespace

template <class Make> const QString& NameRowReader::shared(quint64 key, Make make)
{
    // make runs only on a miss, so each distinct key is turned into text once. The caller copies
    // the cached QString, which shares its data with the cached one.
    auto it = shared_.constFind(key);
    if (it == shared_.constEnd()) {
        it = shared_.insert(key, make());
    }
    return *it;
}

NameCells NameRowReader::cells(const char* bytes, qint32 rowNumber)
{
    const NameRecord numbers = NameRecord::decodeNumbers(bytes);
    // Same 0 to 99 rule as nameCells, so both paths give the same cell for the same record.
    const qint16 category =
        numbers.Category >= 0 && numbers.Category <= 99 ? numbers.Category : qint16(0);
    NameCells cells;
    cells[NameColRec] = QString::number(rowNumber);
    cells[NameColCode] = NameRecord::trimmedText(bytes, NameRecord::CodeField);
    cells[NameColType] = shared(numberKey(SharedText::Type, numbers.RecordType),
                                [&] { return QString::number(numbers.RecordType); });
    cells[NameColCategory] = shared(numberKey(SharedText::Category, category),
                                    [&] { return QString::number(category); });
    cells[NameColClass] =
        shared(fieldKey(SharedText::Class, bytes, NameRecord::IndustryClassField), [&] {
            return classCell(NameRecord::text(bytes, NameRecord::IndustryClassField), 3);
        });
    cells[NameColGics] = shared(fieldKey(SharedText::Gics, bytes, NameRecord::GicsCodeField), [&] {
        return classCell(NameRecord::text(bytes, NameRecord::GicsCodeField), 4);
    });
    cells[NameColName] = NameRecord::trimmedText(bytes, NameRecord::NameField);
    cells[NameColOther] = NameRecord::trimmedText(bytes, NameRecord::OtherDetailsField);
    cells[NameColBase] = settingCell(numbers.ChartBase);
    cells[NameColTop] = settingCell(numbers.ChartTop);
    cells[NameColPFInc] = settingCell(numbers.PFIncrement);
    cells[NameColId] = shared(fieldKey(SharedText::Id, bytes, NameRecord::IdField),
                              [&] { return NameRecord::text(bytes, NameRecord::IdField); });
    return cells;
}

NameRecord NameRowReader::carried(const char* bytes)
{
    NameRecord record = NameRecord::decodeNumbers(bytes);
    // Spare is the one carried text field, and it goes through the cache like the shown codes.
    record.Spare = shared(fieldKey(SharedText::Spare, bytes, NameRecord::SpareField),
                          [&] { return NameRecord::text(bytes, NameRecord::SpareField); });
    return record;
}

NameRecord nameRecordFromCells(const NameCells& cells, const NameRecord& carried,
                               ClassCells classCells)
{
    NameRecord r = carried;
    // Mark is reset to 0, so a saved row is always a live entry, whatever the carried record held.
    r.Mark = 0;
    r.Code = Trim(cells[NameColCode]);
    r.RecordType = platform::CInt(Val(cells[NameColType])).value();
    r.Category = platform::CInt(Val(cells[NameColCategory])).value();
    // Trimmed is what withoutDuplicateCodes passes; nameRecordsToSave keeps the class cells as
    // they stand.
    if (classCells == ClassCells::Trimmed) {
        r.IndustryClass = Trim(cells[NameColClass]);
        r.GicsCode = Trim(cells[NameColGics]);
    } else {
        r.IndustryClass = cells[NameColClass];
        r.GicsCode = cells[NameColGics];
    }
    r.Name = Trim(cells[NameColName]);
    r.OtherDetails = Trim(cells[NameColOther]);
    r.ChartBase = platform::CSng(Val(cells[NameColBase]));
    r.ChartTop = platform::CSng(Val(cells[NameColTop]));
    r.PFIncrement = platform::CSng(Val(cells[NameColPFInc]));
    r.Id = Trim(cells[NameColId]);
    return r;
}

CellEditResult checkNameCellEdit(int col, const QString& text)
{
    CellEditResult result;
    result.text = text;
    // A refusal sets accepted to false and supplies the message and title to show.
    auto refuse = [&result](const char* message, const char* title) {
        result.accepted = false;
        result.message = QString::fromLatin1(message);
        result.title = QString::fromLatin1(title);
    };
    const double value = Val(text);
    switch (col) {
    case NameColCode:
        result.text = platform::UCase(text);
        break;
    case NameColType:
        if (value < 1 || value > 5) {
            refuse("Record Type must be either 1,2,3,4 or 5", "Record Type");
        }
        break;
    case NameColCategory:
        if (value < 0 || value > 99) {
            refuse("Category range 0 - 99", "Category");
        }
        break;
    case NameColClass:
        if (value < 0 || value > 999) {
            refuse("Industry Classification range 0  to 999", "Industry Classification");
        } else {
            // Only an accepted class is reformatted, so "7" is returned as "007".
            result.text = platform::Format(text, QStringLiteral("000"));
        }
        break;
    case NameColName:
    case NameColOther:
        if (Trim(text).contains(QLatin1Char(','))) {
            refuse("Commas NOT to be used in Name or Other Details columns", "Name");
        }
        break;
    default:
        break;
    }
    return result;
}

std::optional<RowProblem> checkNameRows(const std::vector<NameRow>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NameCells& cells = rows[i].cells;
        const bool blankCode = Trim(cells[NameColCode]).isEmpty();
        const double type = Val(cells[NameColType]);
        const bool validType = type >= 1 && type <= 5;
        // A blank code with a valid type, or a code with a type outside 1 to 5, is a problem; a
        // row with both blank, or both filled, passes. Rows are numbered from 1, and only the
        // first problem is returned.
        if (blankCode && validType) {
            return RowProblem{qint32(i + 1), NameColCode, QStringLiteral("Code must be entered")};
        }
        if (!blankCode && !validType) {
            return RowProblem{qint32(i + 1), NameColType,
                              QStringLiteral("Record Type must be entered")};
        }
    }
    return std::nullopt;
}

std::vector<NameRecord> nameRecordsToSave(const std::vector<NameRow>& rows)
{
    std::vector<NameRecord> records;
    records.reserve(rows.size());
    for (const NameRow& row : rows) {
        // Rows with a blank code are left out, and the order of the others is kept.
        if (!Trim(row.cells[NameColCode]).isEmpty()) {
            records.push_back(nameRecordFromCells(row.cells, row.carried, ClassCells::AsTheyStand));
        }
    }
    return records;
}

std::vector<NameRecord> withoutDuplicateCodes(const std::vector<NameRow>& rows,
                                              qint32& duplicates)
{
    std::vector<NameRecord> kept;
    duplicates = 0;
    QString previous;
    // Only neighbouring rows are compared, so the rows must be in code order: codes A, A, B, A
    // keep A, B, A and count one duplicate. previous starts empty, so leading rows with a blank
    // code count as duplicates and are dropped.
    for (const NameRow& row : rows) {
        const QString code = Trim(row.cells[NameColCode]);
        if (code != previous) {
            kept.push_back(nameRecordFromCells(row.cells, row.carried, ClassCells::Trimmed));
        } else {
            ++duplicates;
        }
        previous = code;
    }
    return kept;
}

QString titleCase(const QString& name)
{
    const QString trimmed = Trim(name);
    QString result;
    result.reserve(trimmed.size());
    bool capitaliseNext = true;
    // A character after a blank is upper-cased and every other one lower-cased; inner blanks are
    // kept, so "bhp  GROUP" becomes "Bhp  Group".
    for (const QChar c : trimmed) {
        if (c == QLatin1Char(' ')) {
            result += c;
            capitaliseNext = true;
        } else if (capitaliseNext) {
            result += platform::UCase(QString(c));
            capitaliseNext = false;
        } else {
            result += platform::LCase(QString(c));
        }
    }
    return Trim(result);
}

bool isWarrantRow(const NameCells& cells)
{
    const double category = Val(cells[NameColCategory]);
    // The code is trimmed before its length of 6 is checked.
    return Trim(cells[NameColCode]).size() == 6 && category >= 80 && category <= 89;
}

bool isExpiredOptionRow(const NameCells& cells)
{
    return Trim(cells[NameColName]) == ExpiredOptionName;
}

bool acceptsCategoryAnswer(const QString& answer)
{
    if (!platform::IsNumeric(answer)) {
        return false;
    }
    const double v = Val(answer);
    // Any value in range passes, so 99.5 is accepted as well as 0 to 99.
    return v > -1 && v < 100;
}

bool acceptsRecordTypeAnswer(const QString& answer)
{
    if (!platform::IsNumeric(answer)) {
        return false;
    }
    const double v = Val(answer);
    // Among whole numbers only 4 and 5 pass; a value such as 4.5 also passes the range test.
    return v > 3 && v < 6;
}

NameRecord newRowRecord()
{
    NameRecord r;
    // Reserved is 0.05, as in the entry newNameEntry adds; every other field is blank or 0.
    r.Reserved = 0.05f;
    return r;
}

} // namespace data
