// Painting a long run's progress at a screen's pace.
//
// A job that runs inside one event handler (a scan walking thousands of securities, a check
// walking every file) changes its window's controls after each unit of work: a row added, a
// label set, a bar moved. Painting after every unit costs far more than the work itself once
// the units come by the thousand, and no screen shows more than a few dozen frames a second.
// So the job calls RepaintPacer::step() after each unit: the waiting repaints are done only
// when a frame's time has passed since the last ones, and paintNow() does them at once (at the
// start, and after the last unit so that the window shows where the job ended). A job that shows
// a window (its progress window) paints with paintShown(), which first lets the window system
// put that window on the screen, or it would stay an empty frame until the job has ended.
//
// Only repaints are done, with what the window system needs to show the windows and what the
// program itself posted for later, unless the job asks for more: no input and no timer reaches
// the program while such a job goes on. The user's input is judged at each paint against the
// screen as it stands (busyinput/jobinput.h): what is aimed at a greyed button or a disabled menu
// is dropped for good, the rest is handled once the program lets input through again, at the
// earliest when the handler has returned; a clock's tick waits as long. So a job paints once
// more at its end, before it gives back the controls it greyed, and what the user did up to
// then is judged against them greyed. A job that lets the user work on meanwhile (its window's
// buttons disabled) lets every pending event through at its paints instead, as often as a
// screen shows it rather than after every unit.
//
// The time is read from one clock that tests replace (setPaintClock), so a test decides when
// a frame's time has passed without waiting for it.
#pragma once

#include "platform/ui/busyinput/jobinput.h"

#include <QtGlobal>

#include <functional>

class QWidget;

namespace platform {

// Milliseconds from any fixed start; never goes back.
using PaintClock = std::function<qint64()>;

// Replaces the clock every pacer reads; an empty function gives back the steady clock.
void setPaintClock(PaintClock clock);
qint64 paintClockNow();

// Does the repaints that are waiting now, what the window system needs to show the windows (a
// window just shown, uncovered or resized) and what the program posted for later. Input is
// judged and kept or dropped; timers wait.
void paintPending();

class RepaintPacer
{
public:
    // The least time between two paints: a little over two frames of a 60 Hz screen, which
    // still reads as a list that grows smoothly.
    static constexpr qint64 FrameMs = 40;

    // What a paint lets through.
    enum class LetThrough { Repaints, AllEvents };

    // `beforePaint`, when given, runs just before each paint: a window brings up to date there
    // what only matters on screen, such as the scroll position that keeps the newest row in
    // view, instead of after every unit of work. The first frame's time counts from here.
    explicit RepaintPacer(std::function<void()> beforePaint = {},
                          LetThrough letThrough = LetThrough::Repaints);

    // The longest paintShown() waits for the window system to put a window on the screen.
    static constexpr qint64 ShownWaitMs = 250;

    // After a unit of work: paints when a frame's time has passed since the last paint. True
    // when it painted.
    bool step();
    // Paints now.
    void paintNow();
    // Paints now, once `window`, just shown, is on the screen: a window manager maps a new
    // window and has it exposed only after a round trip, and a paint before then leaves an
    // empty frame until the job has ended. Waits no longer than ShownWaitMs of the steady
    // clock for it (a window that stays off the screen, as in a minimised frame, is left).
    void paintShown(const QWidget* window);
    // The paints done so far.
    int paints() const { return paints_; }

private:
    // What the user did meanwhile waits for the job's end, a box the job shows answered or not.
    JobUnderWay job_;
    std::function<void()> beforePaint_;
    LetThrough letThrough_;
    qint64 lastPaint_;
    int paints_ = 0;
};

} // namespace platform
