// Small runtime services of the windows layer: the beep and its counter.
#pragma once

namespace platform {

// Sounds the bell and counts it, so tests can see that a beep happened.
void beep();
int beepCount();
void resetBeepCount();

} // namespace platform
