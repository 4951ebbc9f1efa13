/*
 * Returns one ProgramState for the whole program, created on first call.
 */
#include "quotelet/programstate.h"

namespace quotelet {

ProgramState& programState()
{
    static ProgramState state;
    return state;
}

} // namespace quotelet
