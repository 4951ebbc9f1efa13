#include "platform/ui/runtime.h"

#include <QApplication>

namespace platform {

namespace {
int beeps = 0;
}

void beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps;
}

void resetBeepCount()
{
    beeps = 0;
}

} // namespace platform
