/*
 * Reads and writes the master list of securities, and applies its values to name file rows.
 * makeTables builds a substitution pair on each call, while the look-ups share one pair held by
 * masterListTables. FindMasterListCode fills that shared pair on first use, and
 * ReleaseMasterListTables empties it. FindMasterListCode takes a start record, as readMasterIndex
 * gives it, and reads forward through the code's letter group. writeMasterList produces both files
 * in the layout the readers expect. applyMasterValues and needsMasterLookup decide, per row and
 * protection mask, whether a row is looked up and which of its cells take the values.
 */
#include "data/masterlist.h"

#include "data/namerows.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <cmath>

namespace data {

using platform::Trim;
using platform::Val;

namespace {

// The letters and digits in substitution order.
const char Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int AlphabetSize = 62;

// Maps Alphabet place i to place (17 i + 29) mod 62, so place 0 goes to 29 and place 1 to 46.
// Because 17 and 62 share no factor, every place is hit exactly once, so the map is one-to-one and
// can be inverted below. Characters outside Alphabet keep a 0 entry.
MasterListTables makeTables()
{
    MasterListTables t;
    for (int i = 0; i < AlphabetSize; ++i) {
        const int from = Alphabet[i];
        const int to = Alphabet[(17 * i + 29) % AlphabetSize];
        t.scramble[std::size_t(from)] = qint16(to);
    }
    for (int code = 1; code < int(t.scramble.size()); ++code) {
        if (t.scramble[std::size_t(code)] != 0) {
            t.unscramble[std::size_t(t.scramble[std::size_t(code)])] = qint16(code);
        }
    }
    return t;
}

// Every letter and digit is the image of some letter or digit under the one-to-one map, so '0' has
// a non-zero entry once the tables are built. A zero there means they were never built or have
// been released.
bool tablesEmpty()
{
    return masterListTables().unscramble[std::size_t('0')] == 0;
}

// Bytes 7 to 62 of a stored record through `table`.
QByteArray substituted(QByteArray bytes, const std::array<qint16, 123>& table)
{
    // Starts at index 6, so the 6 code bytes stay as stored; a byte with no non-zero entry,
    // including any byte above 122, passes through unchanged.
    for (qsizetype i = 6; i < bytes.size(); ++i) {
        const int c = static_cast<unsigned char>(bytes[i]);
        if (c < int(table.size()) && table[std::size_t(c)] != 0) {
            bytes[i] = char(table[std::size_t(c)]);
        }
    }
    return bytes;
}

QByteArray field(const QString& text, int width)
{
    return platform::toCp1252(text.left(width).leftJustified(width, QLatin1Char(' ')));
}

} // namespace

MasterListTables& masterListTables()
{
    static MasterListTables tables;
    return tables;
}

void BuildMasterListTables()
{
    masterListTables() = makeTables();
}

void ReleaseMasterListTables()
{
    masterListTables() = {};
}

qint16 UnscrambleChar(qint16 code)
{
    if (code < 1 || code >= qint16(masterListTables().unscramble.size())) {
        return 0;
    }
    return masterListTables().unscramble[std::size_t(code)];
}

std::array<qint16, 26> readMasterIndex(const QString& path)
{
    std::array<qint16, 26> starts{};
    if (!frame::FileExists(path)) {
        return starts;
    }
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    if (file.eof()) {
        return starts;
    }
    // Only the first line counts. Blanks are removed before splitting, so "12, 0,x" gives 12, 0, 0
    // and leaves the rest at 0; fields past the 26th are ignored.
    QString line = file.lineInput();
    line.remove(QLatin1Char(' '));
    const QStringList fields = line.split(QLatin1Char(','));
    for (int i = 0; i < 26 && i < fields.size(); ++i) {
        const QString& f = fields[i];
        const double value = Val(f);
        // The range first: a value beyond any integer must never reach the conversion.
        if (platform::IsNumeric(f) && value >= -32768 && value <= 32767 &&
            value == std::trunc(value)) {
            starts[std::size_t(i)] = qint16(value);
        }
    }
    return starts;
}

void FindMasterListCode(QString& code, QString& type, QString& category, QString& industryClass,
                        QString& name, QString& other, qint16 startRec)
{
    code = platform::UCase(Trim(code));
    const QString path = platform::joinPath(frame::folders().SystemPath, MasterListFileName);
    if (code.isEmpty() || !frame::FileExists(path)) {
        return;
    }
    if (code.size() > 6) {
        platform::raiseError(5);
    }
    if (tablesEmpty()) {
        BuildMasterListTables();
    }
    platform::RecordFile file =
        platform::RecordFile::open(path, MasterRecordSize, platform::RecordFile::Existing);
    const qint64 count = file.count();
    // A start past the last record returns with the outputs untouched rather than cleared.
    if (startRec > count) {
        return;
    }
    // The key is blank-padded like the stored code, so "BHP" matches only a record whose first 6
    // bytes are "BHP" followed by three blanks.
    const QByteArray key = field(code, 6);
    for (qint64 n = startRec; n <= count; ++n) {
        const QByteArray record = file.get(n);
        // Records are grouped by their first character, so a different first byte means the group
        // has ended without a match.
        if (record[0] != key[0]) {
            break;
        }
        if (record.left(6) == key) {
            const QString text =
                platform::fromCp1252(substituted(record, masterListTables().unscramble));
            type = text.mid(6, 1);
            category = text.mid(7, 2);
            industryClass = text.mid(9, 3);
            name = Trim(text.mid(12, 35));
            other = Trim(text.mid(47, 15));
            return;
        }
    }
    type.clear();
    category.clear();
    industryClass.clear();
    name.clear();
    other.clear();
}

QByteArray encodeMasterRecord(const MasterListEntry& entry)
{
    const QByteArray plain = field(entry.code, 6) + field(entry.type, 1) +
                             field(entry.category, 2) + field(entry.industryClass, 3) +
                             field(entry.name, 35) + field(entry.other, 15);
    // Builds fresh tables, so encoding works whether or not the shared pair is built; the widths
    // 6+1+2+3+35+15 make the 62 bytes of a record.
    return substituted(plain, makeTables().scramble);
}

void writeMasterList(const QString& folder, const std::vector<MasterListEntry>& entries)
{
    // Each entry is the 1-based record number of the first code starting with that letter: for
    // codes "AAA", "ABC", "BHP" it is 1 for A, 3 for B and 0 elsewhere. A code starting with a
    // digit or any other character is counted in no letter.
    std::array<qint32, 26> starts{};
    QByteArray records;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString upper = platform::UCase(entries[i].code);
        const QChar first = upper.isEmpty() ? QChar() : upper.at(0);
        if (first >= QLatin1Char('A') && first <= QLatin1Char('Z')) {
            qint32& start = starts[std::size_t(first.unicode() - 'A')];
            if (start == 0) {
                start = qint32(i + 1);
            }
        }
        records += encodeMasterRecord(entries[i]);
    }
    platform::writeFileAtomically(platform::joinPath(folder, MasterListFileName), records);
    QStringList numbers;
    for (qint32 start : starts) {
        numbers << QString::number(start);
    }
    platform::TextFile index = platform::TextFile::open(
        platform::joinPath(folder, MasterIndexFileName), platform::TextFile::Output);
    index.printLine(numbers.join(QLatin1Char(',')));
    index.close();
}

bool applyMasterValues(NameCells& row, const MasterValues& master, const QString& mask)
{
    // A place is open when the mask has "0" there or the row's cell is empty; a mask too short to
    // reach the place counts it as protected.
    auto open = [&mask](int place, const QString& current) {
        return mask.mid(place, 1) == QLatin1String("0") || current.isEmpty();
    };
    bool changed = false;
    auto set = [&changed](QString& cell, const QString& text) {
        if (cell != text) {
            cell = text;
            changed = true;
        }
    };
    const QString type = Trim(row[NameColType]);
    if (Val(master.type) > 0 && (open(0, type) || Val(type) == 0)) {
        set(row[NameColType], Trim(master.type));
    }
    // Example: with mask "10111", row category "5" and master category "07", place 1 is "0", so
    // the cell becomes "7" and the row counts as changed.
    if (!Trim(master.category).isEmpty() && open(1, Trim(row[NameColCategory]))) {
        set(row[NameColCategory], platform::Format(master.category, QStringLiteral("#0")));
    }
    if (Val(master.industryClass) > 0 && open(2, Trim(row[NameColClass]))) {
        set(row[NameColClass], platform::Format(master.industryClass, QStringLiteral("000")));
    }
    if (!Trim(master.name).isEmpty() && open(3, Trim(row[NameColName]))) {
        set(row[NameColName], Trim(master.name));
    }
    if (!Trim(master.other).isEmpty() && open(4, Trim(row[NameColOther]))) {
        set(row[NameColOther], Trim(master.other));
    }
    return changed;
}

bool needsMasterLookup(const NameCells& row, const QString& mask)
{
    if (mask != QLatin1String("11111")) {
        return true;
    }
    for (int col : {NameColType, NameColCategory, NameColClass, NameColName, NameColOther}) {
        if (Trim(row[col]).isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace data
