/*
 * Each hook is a function-local static, made on the first call and returned by reference, so a
 * subsystem installs one by assigning to it. Until then, each does nothing or chooses no folder.
 */
#include "download/updatehooks.h"

namespace download {

std::function<void()>& importSecurityDetailsHook()
{
    static std::function<void()> hook = [] {};
    return hook;
}

std::function<void()>& importUKSecurityDetailsHook()
{
    static std::function<void()> hook = [] {};
    return hook;
}

std::function<void()>& checkPriceTargetsHook()
{
    static std::function<void()> hook = [] {};
    return hook;
}

std::function<void()>& showAdjListHook()
{
    static std::function<void()> hook = [] {};
    return hook;
}

std::function<std::optional<QString>(int row)>& chooseFolderHook()
{
    static std::function<std::optional<QString>(int)> hook = [](int) {
        return std::optional<QString>();
    };
    return hook;
}

} // namespace download
