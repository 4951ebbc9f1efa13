/*
 * Gives each settings group one function-local static instance, created on first use and shared
 * across the program.
 */
#include "frame/globals.h"

namespace frame {

DownloadSettings& downloadSettings()
{
    static DownloadSettings value;
    return value;
}

ChartDefaults& chartDefaults()
{
    static ChartDefaults value;
    return value;
}

PageLayout& pageLayout()
{
    static PageLayout value;
    return value;
}

OscParams& oscParams()
{
    static OscParams value;
    return value;
}

} // namespace frame
