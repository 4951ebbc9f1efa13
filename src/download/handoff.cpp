/*
 * Gives the single UpdateHandOff, a function-local static built on first use.
 */
#include "download/handoff.h"

namespace download {

UpdateHandOff& updateHandOff()
{
    static UpdateHandOff handOff;
    return handOff;
}

} // namespace download
