/*
 * Holds the rules for the target list: CheckTargetEntry decides what an edited cell stores,
 * CheckTargetLine decides how a loaded line is taken, and TargetListLine and TargetRowFault make
 * and check the saved line of a row. WriteTargetList checks every row before it opens the file,
 * then writes only the rows that TargetListLine does not drop; RemoveTargetList deletes the file
 * when it exists.
 */
#include "markets/targetlist.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/listtext.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace markets {

namespace {

const QString ListTitle = QStringLiteral("Varnel Alerts");

// A refusal stores an empty text, so the edited cell is emptied.
TargetEntry Refused(const QString& message, const QString& title)
{
    return TargetEntry{QString(), message, title};
}

constexpr int LineFields = 3;

// Cells are checked as comma-separated list text, which is how the list file stores them.
QString cellFault(const QString& trimmed)
{
    return platform::listTextFault(trimmed, platform::ListSplit::AtCommas);
}

} // namespace

QString TargetRowFault(const TargetRow& row)
{
    // A row that will not be saved is never refused, even if its other cells contain text the list
    // cannot store.
    if (TargetListLine(row).isEmpty()) {
        return QString();
    }
    // Cells are checked in column order and the first fault found is returned, named by the column
    // heading, such as "the Code ...".
    const std::pair<const char*, const QString*> cells[] = {
        {"Code", &row.code}, {"Target $", &row.target}, {"Up/Down", &row.direction}};
    for (const auto& [heading, text] : cells) {
        if (const QString fault = cellFault(platform::Trim(*text)); !fault.isEmpty()) {
            return QStringLiteral("the %1 %2").arg(QLatin1String(heading), fault);
        }
    }
    return QString();
}

TargetLineCheck CheckTargetLine(const QString& line)
{
    // A blank line is loaded as a blank row and reported as nothing.
    if (platform::isBlankListText(line)) {
        return {};
    }
    const QStringList fields = line.split(QLatin1Char(','));
    const char* names[] = {"code", "target", "direction"};
    // The field contents are checked before the field count, so a line that is both short and
    // unreadable is left out rather than loaded.
    for (int i = 0; i < LineFields && i < fields.size(); ++i) {
        if (const QString fault = cellFault(platform::Trim(fields[i])); !fault.isEmpty()) {
            return {QStringLiteral("the %1 %2, so the line is left out")
                        .arg(QLatin1String(names[i]), fault),
                    false};
        }
    }
    // "BHP,45.5" has 2 fields: it is loaded, but its row drops out when saved because its
    // direction cell is empty.
    if (fields.size() < LineFields) {
        return {QStringLiteral("%1 fields, not %2, so the row is left out when the list is saved")
                    .arg(fields.size())
                    .arg(LineFields),
                true};
    }
    // "BHP,45,U,x" has 4 fields: it is loaded, and only "BHP,45,U" is written back when saved.
    if (fields.size() > LineFields) {
        return {QStringLiteral("%1 fields, not %2; only the first %2 are kept")
                    .arg(fields.size())
                    .arg(LineFields),
                true};
    }
    return {};
}

QString TargetListLine(const TargetRow& row)
{
    const QString code = platform::Trim(row.code);
    const QString target = platform::Trim(row.target);
    const QString direction = platform::Trim(row.direction);
    // A row is saved only when all three cells have text after trimming.
    if (platform::isBlankListText(code) || platform::isBlankListText(target) ||
        platform::isBlankListText(direction)) {
        return QString();
    }
    return code + QLatin1Char(',') + target + QLatin1Char(',') + direction;
}

void WriteTargetList(const QString& path, const std::vector<TargetRow>& rows)
{
    // Every row is checked before the file is opened, so one bad row means nothing is written.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const QString fault = TargetRowFault(rows[i]); !fault.isEmpty()) {
            // Rows are counted from 1 in the message, as the window shows them.
            platform::raiseError(5, QStringLiteral("Row %1: %2").arg(i + 1).arg(fault));
        }
    }
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
    for (const TargetRow& row : rows) {
        const QString line = TargetListLine(row);
        if (!line.isEmpty()) {
            file.printLine(line);
        }
    }
    file.close();
}

void RemoveTargetList(const QString& path)
{
    if (platform::fileExists(path)) {
        platform::kill(path);
    }
}

TargetEntry CheckTargetEntry(int column, const QString& text)
{
    // The comma check looks at the untrimmed text, before any other check.
    if (text.contains(QLatin1Char(','))) {
        return Refused(QStringLiteral("Commas cannot be used"), ListTitle);
    }
    if (const QString fault = cellFault(platform::Trim(text)); !fault.isEmpty()) {
        return Refused(QStringLiteral("This entry cannot be saved in the list: it ") + fault,
                       ListTitle);
    }
    if (column == 2) {
        // A blank target is stored just as it was typed, untrimmed, and is not checked as a
        // number.
        if (platform::Trim(text).isEmpty()) {
            return TargetEntry{text, {}, {}};
        }
        if (!platform::IsNumeric(text)) {
            return Refused(QStringLiteral("Must be numeric"), ListTitle);
        }
        // The format gives at least two decimals and at most three: "2" becomes "2.00" and
        // "1.23456" becomes "1.235".
        return TargetEntry{platform::Format(text, QStringLiteral("0.00#")), {}, {}};
    }
    const QString upper = platform::UCase(text);
    if (column == 3) {
        const QString sense = platform::Trim(upper);
        // The direction is checked after trimming, but the stored text is the upper-cased text
        // with any blanks still in it; this refusal has its own title, "Up or Down".
        if (sense != QLatin1String("U") && sense != QLatin1String("D")) {
            return Refused(QStringLiteral("Must be either U or D"), QStringLiteral("Up or Down"));
        }
    }
    return TargetEntry{upper, {}, {}};
}

} // namespace markets
