#include "refdata/classes.h"

#include "frame/helpers.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <array>

namespace refdata {

namespace {

// The first group of N fields of the list at `path` whose first field matches `key`.
template <std::size_t N>
std::optional<std::array<QString, N>> findEntry(const QString& path, const QString& key)
{
    if (!frame::FileExists(path)) {
        return std::nullopt;
    }
    const QString wanted = platform::UCase(platform::Trim(key));
    platform::TextFile list = platform::TextFile::open(path, platform::TextFile::Input);
    while (!list.eof()) {
        std::array<QString, N> fields;
        for (QString& field : fields) {
            // A blank last line, or a last line with too few fields, ends the list: the lists
            // are edited by hand and a ragged end must not stop every chart.
            if (list.eof()) {
                return std::nullopt;
            }
            field = list.inputField();
        }
        if (platform::UCase(platform::Trim(fields[0])) == wanted) {
            return fields;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<IndustryClassEntry> readIndustryClasses(const QString& path)
{
    std::vector<IndustryClassEntry> entries;
    if (!frame::FileExists(path)) {
        return entries;
    }
    platform::TextFile list = platform::TextFile::open(path, platform::TextFile::Input);
    while (!list.eof()) {
        IndustryClassEntry entry;
        entry.Id = list.inputField();
        entry.Name = list.inputField();
        entries.push_back(entry);
    }
    return entries;
}

std::optional<IndustryClassEntry> FindIndustryClass(const QString& path, const QString& classId)
{
    const auto fields = findEntry<2>(path, classId);
    if (!fields) {
        return std::nullopt;
    }
    return IndustryClassEntry{(*fields)[0], (*fields)[1]};
}

std::optional<GicsEntry> FindGicsClass(const QString& path, const QString& gicsCode)
{
    const auto fields = findEntry<3>(path, gicsCode);
    if (!fields) {
        return std::nullopt;
    }
    return GicsEntry{(*fields)[0], (*fields)[1], (*fields)[2]};
}

} // namespace refdata
