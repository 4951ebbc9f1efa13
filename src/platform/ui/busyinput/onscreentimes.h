// When each window and control came on screen, and the clicks made before it.
//
// While a handler runs (a window opening over large files, a long load) the program takes no
// input in and the screen stays as it was. A click the user makes meanwhile waits in the window
// system's queue and reaches the program once the handler has returned, at the place it was
// made: by then a window the handler opened may stand there, and the click would act on a
// button the user never saw. So the moment each window and control came on screen (its first
// paint after it was shown, by the window system's clock: serverclock.h) is kept, and a click
// the window system stamped before the control under it, or any window or control it lies in,
// was on screen (or in the same millisecond, which the clock cannot part) does nothing:
// - the press, its release, a double-click made of it, a drag with its button held and a turn
//   of the wheel alike;
// - whether the click comes straight from the window system or was kept during a job and is
//   handed on after it (jobinput.h): the kept click carries its stamp.
// A control shown again after it was hidden counts from its new first paint. In the same way, a
// click on a row of a list or grid does nothing unless the row the screen showed under it when it
// was made stands there still, showing what it showed (paintedrows.h): a list the handler moved
// meanwhile (rows added, taken out, scrolled) takes none of it.
// Keys are left alone: they go where the focus is, and typing ahead into a window that is
// opening is what the user means.
// Where the window system has no such clock (not X) nothing is kept and every click goes on.
#pragma once

class QWidget;

namespace platform {

// Starts the watch over every widget of the program, once (the forms runtime starts it).
void watchOnScreenTimes();

// Whether `widget` has been painted since it was last shown, so that a click made from now on
// may act on it; true where the watch does not run.
bool paintedSinceShown(const QWidget* widget);

} // namespace platform
