/*
 * Holds the one RunState as a function-local static, built on first use.
 */
#include "frame/runstate.h"

namespace frame {

RunState& runState()
{
    static RunState value;
    return value;
}

} // namespace frame
