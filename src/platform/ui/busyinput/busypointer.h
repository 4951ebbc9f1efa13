// The wait pointer over the program's windows while the program cannot take input.
//
// The program runs on one thread, and the window system's input reaches it only while that
// thread is at an event loop: the loop that waits for events, the loop of a box or modal window
// a handler shows, a long job's paints (repaintpacer.h), which look at the input as it comes.
// A step that keeps the thread away from every loop (a window that opens slowly, a long load, an
// outside program the program waits for, a file sync) leaves the windows frozen under the
// pointer they had, and the user takes them for ready. Which step is slow depends on the user's
// data, so no step is marked by hand: a watch on a thread of its own sees the program's thread
// stay away from its loops for longer than BusyPointerAfterMs, and puts the program's wait
// pointer on all its windows through the window system until the thread is back. At the first
// pass of any loop after it, the program gives back what it had on show: an override pointer
// (setScreenMousePointer), or each window's own (a chart's cross, a text box's I-beam).
//
// - The program's thread waiting idle at a loop is never taken for held up, however long it
//   waits, and an idle program is not woken: the watch sleeps until the thread leaves its wait,
//   and wakes no more than once in BusyPointerAfterMs while the program works (ten times a
//   second while the wait pointer is up).
// - A window the held-up step shows meanwhile (as a slow open shows its window before it has
//   filled it) has the wait pointer too, and so does a window whose pointer the step changes.
// - A box or modal window shown from inside a held-up step takes input: the wait pointer goes
//   as its loop starts, and stays away while it is up. A job that paints at a screen's pace
//   passes a loop at each paint and never shows it.
// - The wait pointer goes however close the thread's return comes to its showing: it is never
//   left on screen once the thread is back at a loop.
// - Only the X window system is watched; on others (the offscreen platform of the tests)
//   nothing is.
#pragma once

namespace platform {

// How long the program's thread may stay away from its loops before the wait pointer shows. A
// step that ends within a quarter of a second still reads as the program's answer to the click,
// and should not flash the pointer (the windows of the sample open in under 20 ms, the longest
// steps of the start take about 0.2 s on a loaded machine); past it, a user who sees nothing
// happen starts to click again, and the pointer must tell them to wait by then.
constexpr int BusyPointerAfterMs = 300;

// Starts the watch for this program: once, in the program's thread, with its application made.
// Does nothing on a window system other than X, and when already started. True when the watch
// runs.
bool startBusyPointer();

} // namespace platform
