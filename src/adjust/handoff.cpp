/*
 * Holds the one program-wide hand-off group, created on first use.
 */
#include "adjust/handoff.h"

namespace adjust {

AdjustHandOff& adjustHandOff()
{
    static AdjustHandOff handOff;
    return handOff;
}

} // namespace adjust
