/*
 * Draws the reversal legend. A box is drawn round the strip first. Then, for each of five rows,
 * the label is printed from x 2 at the row's top, and a vertical key 8 units high is drawn at x
 * 105 in that row's colour-table entry.
 */
#include "chartwin/reversallegend.h"

#include "frame/colours.h"
#include "platform/ui/surface.h"

#include <QString>

namespace chartwin {

void DrawReversalLegend(platform::Surface& strip)
{
    const auto& colours = frame::colourTable().Colours;
    strip.line(0, 0, 112, 50, colours[16], platform::Surface::Shape::Box);
    struct Row
    {
        int top;
        const char* text;
        int entry;
    };
    // Rows start 10 units apart (the first at 1), so the 8-unit keys never touch. The last key, 40
    // to 48, stays inside the 50-unit box.
    static const Row rows[] = {
        {1, " Reversal", 29},          {10, " Key Reversal", 30},  {20, " Hook Reversal", 31},
        {30, " Open-Close Rev.", 32}, {40, " Pivot Point", 33},
    };
    for (const Row& row : rows) {
        strip.setCurrentX(2);
        strip.setCurrentY(row.top);
        strip.print(QString::fromLatin1(row.text));
        strip.line(105, row.top, 105, row.top + 8, colours[std::size_t(row.entry)]);
    }
}

} // namespace chartwin
