/*
 * Converts package ticks to and from their stored eight-character text and turns a typed package
 * folder into a native path ending with "/". For example, "10100000" ticks rows 0 and 2, and
 * packagesText gives that text back. A stored text of any other length ticks nothing.
 */
#include "download/wizardsettings.h"

#include "platform/paths.h"
#include "platform/values.h"

namespace download {

std::array<bool, 8> packagesOf(const QString& stored)
{
    std::array<bool, 8> ticks{};
    if (stored.size() == 8) {
        for (int k = 0; k < 8; ++k) {
            ticks[std::size_t(k)] = stored[k] == QLatin1Char('1');
        }
    }
    return ticks;
}

QString packagesText(const std::array<bool, 8>& ticks)
{
    QString text;
    for (const bool tick : ticks) {
        text += tick ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}

std::optional<QString> packageFolderOf(const QString& typed)
{
    const QString folder = platform::Trim(typed);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return platform::withTrailingSlash(platform::fromStored(folder));
}

} // namespace download
