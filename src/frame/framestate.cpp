/*
 * Holds the single FrameState shared by all windows, created on first call.
 */
#include "frame/framestate.h"

namespace frame {

FrameState& frameState()
{
    static FrameState value;
    return value;
}

} // namespace frame
