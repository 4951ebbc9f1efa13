#include "markets/targetlist.h"

#include "platform/files.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace markets {

namespace {

const QString ListTitle = QStringLiteral("Varnel Alerts");

TargetEntry Refused(const QString& message, const QString& title)
{
    return TargetEntry{QString(), message, title};
}

} // namespace

QString TargetListLine(const TargetRow& row)
{
    const QString code = platform::Trim(row.code);
    const QString target = platform::Trim(row.target);
    const QString direction = platform::Trim(row.direction);
    if (code.isEmpty() || target.isEmpty() || direction.isEmpty()) {
        return QString();
    }
    return code + QLatin1Char(',') + target + QLatin1Char(',') + direction;
}

void WriteTargetList(const QString& path, const std::vector<TargetRow>& rows)
{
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
    if (text.contains(QLatin1Char(','))) {
        return Refused(QStringLiteral("Commas cannot be used"), ListTitle);
    }
    if (column == 2) {
        if (platform::Trim(text).isEmpty()) {
            return TargetEntry{text, {}, {}};
        }
        if (!platform::IsNumeric(text)) {
            return Refused(QStringLiteral("Must be numeric"), ListTitle);
        }
        return TargetEntry{platform::Format(text, QStringLiteral("0.00#")), {}, {}};
    }
    const QString upper = platform::UCase(text);
    if (column == 3) {
        const QString sense = platform::Trim(upper);
        if (sense != QLatin1String("U") && sense != QLatin1String("D")) {
            return Refused(QStringLiteral("Must be either U or D"), QStringLiteral("Up or Down"));
        }
    }
    return TargetEntry{upper, {}, {}};
}

} // namespace markets
