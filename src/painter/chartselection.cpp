/*
 * Gives the one program-wide ChartSelection and ChartModes, each made on first use.
 */
#include "painter/chartselection.h"

namespace painter {

ChartSelection& chartSelection()
{
    static ChartSelection selection;
    return selection;
}

ChartModes& chartModes()
{
    static ChartModes modes;
    return modes;
}

} // namespace painter
