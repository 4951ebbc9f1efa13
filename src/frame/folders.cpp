/*
 * Holds the single program-wide Folders value, created on first call.
 */
#include "frame/folders.h"

namespace frame {

Folders& folders()
{
    static Folders value;
    return value;
}

} // namespace frame
