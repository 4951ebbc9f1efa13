/*
 * Turns the grid's row texts into data for the window. percentageSortOrder gives the new row order
 * for the percentage column, and scan1ListZ builds the chart list Z records that the window
 * stores.
 */
#include "scans/pricescanresults.h"

#include "platform/values.h"

#include <utility>

namespace scans {

std::vector<int> percentageSortOrder(const QStringList& percentTexts)
{
    const int n = int(percentTexts.size());
    std::vector<std::pair<int, double>> keys;
    keys.reserve(std::size_t(n) + 1);
    keys.emplace_back(0, 0.0); // entries from 1
    // Keys sit at 1 to n, with a dummy at 0, so an index matches its grid row.
    for (int i = 1; i <= n; ++i) {
        const QString key = platform::Trim(percentTexts[i - 1]).left(12).leftJustified(12, QLatin1Char(' '));
        keys.emplace_back(i, platform::Val(key));
    }
    if (n > 1) {
        int g = 4;
        while (g < n) {
            g *= 2;
        }
        g -= 1;
        for (g /= 2; g >= 1; g /= 2) {
            for (int i = 1; i <= n - g; ++i) {
                for (int j = i; j >= 1; j -= g) {
                    // Only a strictly smaller lower entry ends a pass, so the order is descending
                    // and equal keys still move. Example: texts 5, -3, 12 come out as rows 3, 1,
                    // 2.
                    if (keys[std::size_t(j + g)].second < keys[std::size_t(j)].second) {
                        break;
                    }
                    std::swap(keys[std::size_t(j)], keys[std::size_t(j + g)]);
                }
            }
        }
    }
    std::vector<int> order;
    order.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i) {
        order.push_back(keys[std::size_t(i)].first);
    }
    return order;
}

std::vector<data::ChartListRecord> scan1ListZ(const std::vector<QStringList>& rows, bool fromList)
{
    std::vector<data::ChartListRecord> records;
    for (const QStringList& row : rows) {
        data::ChartListRecord record;
        // A row without that column gives an empty text, which Val reads as 0, so the record
        // number is 0.
        const QString number = row.value(fromList ? 9 : 8);
        // The field is 16-bit: a number it cannot hold raises the overflow error.
        record.NameRecNo = platform::CInt(platform::Val(number));
        record.Code = platform::Trim(row.value(0)).toUpper().left(6);
        records.push_back(record);
    }
    return records;
}

} // namespace scans
