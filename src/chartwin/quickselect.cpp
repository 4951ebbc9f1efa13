/*
 * Finds where a typed security code stands in the current list. On list 1 the name file is the
 * list, so the answer is the record number of the first name record whose code matches. On lists 2
 * to 11 the chart list for that letter is read, and each entry is matched through the name record
 * it points to. Both files are read whole into vectors before the search starts.
 */
#include "chartwin/quickselect.h"

#include "data/records.h"
#include "platform/paths.h"
#include "platform/values.h"

namespace chartwin {

// The length is taken after trimming: "  BHP " counts as 3 and is searched, while "A" or a
// seven-letter code is not.
bool quickSelectSearched(const QString& typed)
{
    const qsizetype n = platform::Trim(typed).size();
    return n >= 2 && n <= 6;
}

std::optional<qint32> quickSelectPosition(const QString& typed, qint16 curList,
                                          const QString& dataFolder)
{
    // Only the typed side is upper-cased, so a stored code in lower case never matches.
    const QString code = platform::UCase(platform::Trim(typed));
    // Any other list, such as 12, gets no value before a file is read.
    if (curList < 1 || curList > 11) {
        return std::nullopt;
    }
    const QString folder = platform::withTrailingSlash(dataFolder);
    const std::vector<data::NameRecord> names =
        data::readAllRecords<data::NameRecord>(folder + data::NamesFileName);
    if (curList == 1) {
        for (std::size_t r = 0; r < names.size(); ++r) {
            if (platform::Trim(names[r].Code) == code) {
                // Positions are 1-based: the name record at index 0 is position 1.
                return qint32(r + 1);
            }
        }
        return std::nullopt;
    }
    // With no name records no list entry can point anywhere valid, so the list file is not read.
    if (names.empty()) {
        return std::nullopt;
    }
    // List 2 takes ChartListLetters[0] and list 11 takes ChartListLetters[9].
    const QChar letter = data::ChartListLetters[curList - 2];
    const std::vector<data::ChartListRecord> list =
        data::readAllRecords<data::ChartListRecord>(folder + data::chartListFileName(letter));
    for (std::size_t p = 0; p < list.size(); ++p) {
        const qint32 no = list[p].NameRecNo;
        // An entry pointing outside the name file is passed over.
        if (no < 1 || std::size_t(no) > names.size()) {
            continue;
        }
        if (platform::Trim(names[std::size_t(no - 1)].Code) == code) {
            return qint32(p + 1);
        }
    }
    return std::nullopt;
}

} // namespace chartwin
