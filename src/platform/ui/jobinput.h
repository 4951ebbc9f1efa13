// What the user does while a job runs inside one handler.
//
// A long job (a scan, a sort, a copy of a whole folder) runs inside the handler of the click
// that started it and lets the window system's events in only to paint (repaintpacer.h). The
// user goes on clicking and typing meanwhile, and the screen shows what may be used: the
// buttons the job greys, the menus it disables. So the input is judged as it comes in, at the
// job's paints, against the screen as it stands then, not when the job has ended and given
// its buttons back:
// - input aimed at what is disabled then (a greyed button, a greyed menu title, a window the
//   job disabled, Enter or Esc where the button they press is greyed) is dropped, now and for
//   good;
// - any other input is kept, and handed to the program in the order it came once the program
//   lets input through again: at the job's own doEvents(), in a modal box, or in the event loop
//   once the handler has returned. Even then it acts only on what it was made on: a kept click
//   whose window, control or menu title has gone or changed under the pointer, or a kept key
//   whose control no longer has the focus, is dropped; a window that a modal box blocks takes
//   none of it, as it takes no fresh input.
// Nothing the user does reaches the program while such a job paints: no click, key, menu or
// close of a window acts in the middle of the job.
#pragma once

namespace platform {

// Handles the window system's pending events, judging the user's input as above: what it needs
// to show the windows, the repaints marked since and what the program posted for later. Timers
// and socket notifiers wait.
void handlePendingJudgingInput();

// Hands the program the input kept so far, oldest first, each piece checked as above. The
// event loop does it by itself at its next pass; doEvents() does it first.
void deliverKeptInput();

// The pieces of input kept and not yet handed on (for tests).
int keptInputCount();

} // namespace platform
