/*
 * Helpers behind the Watchlists window with no state of their own. They turn the broker setting
 * into a choice, derive the hand-off folder from the download folder, turn one prices-file line
 * into six grid cells, and convert column widths to and from their saved text.
 */
#include "snapshots/watchlistprices.h"

#include "platform/strings.h"
#include "platform/values.h"

namespace snapshots {

using platform::Trim;

namespace {

// Only the first fifteen fields of a line and the first ten saved widths are kept. The code reads
// line fields only up to the seventh and widths only up to the sixth.
constexpr int lineFieldsHeld = 15;
constexpr int widthFieldsHeld = 10;
const QString outFolder = QStringLiteral("/out/");

} // namespace

bool secondBrokerChosen(const QString& setting)
{
    const QString value = Trim(setting);
    // The numeric test also accepts forms such as "01" or "1.0", which equal 1.
    return value == QLatin1String("1") || (platform::IsNumeric(value) && platform::Val(value) == 1);
}

QString handOffFolder(const QString& downloadFolder)
{
    const QString folder = Trim(downloadFolder);
    // "...\download\Out\" or ".../download/Out/": the Out folder with a separator each side.
    QString last = folder.right(5).toLower();
    last.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (last != outFolder) {
        return QString();
    }
    return Trim(folder.left(folder.size() - 5));
}

QString watchPriceText(const QString& field)
{
    if (field.isEmpty()) {
        return field;
    }
    return platform::Format(field, QStringLiteral("#####.00#"));
}

std::array<QString, WatchColumns> watchRow(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() > lineFieldsHeld) {
        fields.resize(lineFieldsHeld);
    }
    auto field = [&fields](int n) { return fields.value(n - 1); };
    // Field 2 is skipped and field 7 is the volume. For example, "125" becomes "12500", while text
    // that is not a number is kept as it is.
    QString volume = field(7);
    if (platform::IsNumeric(volume)) {
        volume = platform::CStr(platform::Val(volume) * 100);
    }
    return {field(1),
            watchPriceText(field(3)),
            watchPriceText(field(4)),
            watchPriceText(field(5)),
            watchPriceText(field(6)),
            volume};
}

std::array<int, WatchColumns> watchColumnWidths(const QString& saved, int defaultWidth)
{
    std::array<int, WatchColumns> widths;
    widths.fill(defaultWidth);
    if (Trim(saved) == QLatin1String("0")) {
        return widths;
    }
    QStringList fields = saved.split(QLatin1Char(','));
    if (fields.size() > widthFieldsHeld) {
        fields.resize(widthFieldsHeld);
    }
    for (int c = 0; c < WatchColumns; ++c) {
        const QString field = fields.value(c);
        // For example, saved "1200,abc,0,900.6" gives 1200, default, default and 901, and the
        // default for the two fields that are missing.
        if (platform::IsNumeric(field) && platform::Val(field) > 0) {
            widths[size_t(c)] = int(platform::Round(std::min(platform::Val(field), 1.0e6)));
        }
    }
    return widths;
}

QString watchColumnWidthsText(const std::array<int, WatchColumns>& widths)
{
    QStringList parts;
    for (int w : widths) {
        parts.append(QString::number(w));
    }
    return parts.join(QLatin1Char(','));
}

} // namespace snapshots
