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
//   lets input through again: at the job's own doEvents(), or in the event loop once the job
//   has ended. Each piece meets what the pieces handed on before it left. A click acts only
//   on what it was made on: one whose window, control or menu title has gone or changed under
//   the pointer, or was not on the screen yet when it was made (onscreentimes.h), is dropped.
//   A key goes to the control that had the focus when it was made, and is dropped where that
//   control has lost the focus since; but a key kept behind input that may move the focus (a
//   click, a key, a shortcut), some of which has been handed on, goes where that input left
//   the focus, as typing ahead does (into the box a kept click chose, into a box a kept click
//   opened), unless the control there, or the button Enter or Esc presses there, was greyed
//   when the key was made. A click on a list or grid is aimed at the row the screen showed
//   under the pointer when the user made it (paintedrows.h), not at one the job has put there
//   since, painted or not; it acts only where that row is still under the pointer: the same
//   entry (followed through rows added or taken out above it; by its place in a list filled
//   anew) showing the same texts in its columns as it did. A row scrolled away, another row put
//   in its place, a row whose texts changed, or a row where there was none, takes none of the
//   click: press, release, double-click and a drag with the button held alike. A list scrolled
//   away and back, its row under the pointer again, takes it.
// - a modal box the program shows, at the job's end or in its middle, holds the kept input up
//   rather than losing it: what was aimed at the windows it blocks waits, in order, until no
//   box blocks them, and is then handed on at the next of those places, checked as above. A box
//   that a piece of input opens when it is handed on meets the pieces kept behind it as fresh
//   input: a click aimed at a window the box blocks is dropped, a key goes into the box.
// - input made in the job's last moment, after its last paint and before the screen shows its
//   end or a box it puts up, is judged and kept as input made during the job, by the time the
//   window system stamped it (lateinput.h): never handed to that box.
// - a piece handed on that starts another job: the pieces kept behind it are held through that
//   job (even at its own doEvents()) and through a box it shows at its end, as what is made
//   during it is, and handed on after it.
// - a window asked to close by the window system (its close box, Alt+F4) while a job is under
//   way closes once the job has ended, even where the job lets input through (its doEvents(),
//   a job that lets everything through at its paints): a window closed in the middle of a job,
//   the frame above all, would take away what the job works in. A box the job shows closes as
//   asked.
// Nothing the user does reaches the program while such a job runs: no click, key, menu or
// close of a window acts in the middle of the job, a box it shows answered or not, except at
// the doEvents() the job itself calls.
#pragma once

#include <QtGlobal>

namespace platform {

// A job under way for as long as the object lives (each RepaintPacer holds one): kept input is
// not handed on by an event loop inside it (the loop of a box the job shows), only by the
// job's own doEvents(), and close requests wait for its end; once it has ended, the next pass
// of an event loop hands them on.
class JobUnderWay
{
public:
    JobUnderWay();
    ~JobUnderWay();
    JobUnderWay(const JobUnderWay&) = delete;
    JobUnderWay& operator=(const JobUnderWay&) = delete;

private:
    quint64 heldBefore_;
    int jobDepthBefore_;
};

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
