/*
 * Reads the classification file and fills name-file cells from it, from other rows, and from
 * option names. Every updater writes through setCell, which reports a change only when the new
 * text differs. The updaters combine these reports so the caller knows whether to copy cells back
 * to its grid.
 */
#include "data/classupdates.h"

#include "platform/dates.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace data {

using platform::Trim;

namespace {

constexpr int MaxFields = 10;

bool setCell(QString& cell, const QString& text)
{
    if (cell == text) {
        return false;
    }
    cell = text;
    return true;
}

} // namespace

std::vector<ClassificationLine> readClassificationFile(const QString& path)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    std::vector<ClassificationLine> lines;
    while (!file.eof()) {
        // A missing field comes back from fields.value() as empty text, so a short line gives
        // blanks instead of failing.
        const QStringList fields = file.lineInput().split(QLatin1Char(',')).mid(0, MaxFields);
        ClassificationLine line;
        line.code = fields.value(0);
        line.name = fields.value(1);
        line.gics = fields.value(2);
        lines.push_back(line);
    }
    return lines;
}

bool updateGicsFromClassification(NameCells& row, const std::vector<ClassificationLine>& lines)
{
    const QString code = Trim(row[NameColCode]);
    // Longer codes are looked up by their first three characters, e.g. "ABCXYZ" looks up "ABC".
    const QString key = code.size() > 3 ? code.left(3) : code;
    for (const ClassificationLine& line : lines) {
        if (Trim(line.code) != key) {
            continue;
        }
        bool changed = setCell(row[NameColGics], platform::Format(line.gics, QStringLiteral("0000")));
        if (Trim(row[NameColName]).isEmpty() && code.size() != 6) {
            // setCell stands before `||` so the name is still written when the sector has already
            // changed.
            changed = setCell(row[NameColName], Trim(line.name)) || changed;
        }
        return changed;
    }
    return false;
}

bool updateClassesFromUnderlying(std::vector<NameCells>& rows)
{
    if (rows.size() < 3) {
        return false;
    }
    bool changed = false;
    for (NameCells& row : rows) {
        const QString code = Trim(row[NameColCode]);
        // Only codes longer than three characters take a class from another row, and a filled
        // class cell is never overwritten.
        if (code.size() <= 3 || !Trim(row[NameColClass]).isEmpty()) {
            continue;
        }
        const QString underlying = code.left(3);
        for (const NameCells& source : rows) {
            if (Trim(source[NameColCode]) == underlying) {
                if (!Trim(source[NameColClass]).isEmpty()) {
                    changed = setCell(row[NameColClass], source[NameColClass]) || changed;
                }
                // The search stops at the first row with the matching code, even when that row's
                // class is blank.
                break;
            }
        }
    }
    return changed;
}

bool refreshOptionDetails(NameCells& row)
{
    const QString name = Trim(row[NameColName]);
    if (name.size() <= 11) {
        return false;
    }
    // The name must be longer than the 11 date characters, e.g. "… 27 MAR 2008", and that tail
    // must parse as a date.
    const std::optional<double> date = platform::ParseDate(name.right(11));
    if (!date) {
        return false;
    }
    const QString expiry = platform::formatDate(*date, QStringLiteral("d/m/yy"));
    // CALL is tested first, so a name holding both words gets "OC".
    if (name.contains(QLatin1String("CALL"))) {
        return setCell(row[NameColOther], QStringLiteral("OC") + expiry);
    }
    if (name.contains(QLatin1String("PUT"))) {
        return setCell(row[NameColOther], QStringLiteral("OP") + expiry);
    }
    return false;
}

} // namespace data
