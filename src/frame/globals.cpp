#include "frame/globals.h"

namespace frame {

RegistryNames& registryNames()
{
    static RegistryNames names;
    return names;
}

RunState& runState()
{
    static RunState value;
    return value;
}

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

FrameState& frameState()
{
    static FrameState value;
    return value;
}

} // namespace frame

#include "frame/folders.h"

namespace frame {

Folders& folders()
{
    static Folders value;
    return value;
}

} // namespace frame

namespace frame {

bool& TaskCancel()
{
    static bool cancel = false;
    return cancel;
}

} // namespace frame
