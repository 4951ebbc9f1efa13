// The two settings that decide which bulletin items the bulletin import adds to the adjustment
// list: whether dividend items come in, and with which ADJ indicator (`Divs`), and whether new
// listings with short names are left out (`NoShortNames`). They live in the download settings
// group and in the [Adjustments] keys "Divs" and "NoShortNames" of meru.ini; start-up reads
// them, the options dialog of the adjustment list changes and saves them.
#pragma once

#include <QChar>

#include <array>
#include <optional>

namespace adjust {

// One choice of `Divs`, as the options dialog offers it from the top down.
struct DivsChoice
{
    int divs;
    const char* caption;
};

inline constexpr std::array<DivsChoice, 4> DivsChoices = {{
    {1, "Do not include dividends in list"},
    {2, "Include dividends - Set ADJ indicator to Y"},
    {3, "Include dividends - Set ADJ indicator to N"},
    {4, "Include dividends - Set ADJ indicator to D"},
}};

// The choice the options dialog shows for a `Divs` value: the value itself from 1 to 4, else 3.
int shownDivsChoice(int divs);

// The ADJ indicator a dividend item gets at the bulletin import: no value when dividend items
// are not added (1), 'Y' for 2, 'D' for 4, 'N' for 3 and every other value.
std::optional<QChar> dividendIndicator(int divs);

// Writes the two keys as they stand in the download settings group: "Divs" as the bare number,
// then "NoShortNames" as "True" or "False". Failures are not reported.
void saveAdjustmentOptions();

} // namespace adjust
