/*
 * Holds the single process-wide cancel flag, starting false.
 */
#include "frame/taskcancel.h"

namespace frame {

bool& TaskCancel()
{
    static bool cancel = false;
    return cancel;
}

} // namespace frame
