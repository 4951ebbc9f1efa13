// Input made in a job's last moment: after the job's last paint, before the screen shows that the
// job has ended, or shows the box the job puts up.
//
// A job judges the user's input at its paints (jobinput.h). What the user does after the last of
// them is still in the window system's queue when the job ends or puts up a box, and the next
// event loop to run reads it: often the loop of that box ("The codes have been stored in ...",
// or a question in the job's middle), which would take it as input made on the box: a click
// aimed at the window the box blocks lost, a key typed into the box. Yet the user made it while
// the screen still showed the job at work, its buttons greyed, and no box. So the moment the
// screen shows it is kept: the first paint of the box the job puts up, or, where the job ends
// without one, the program's first paint after the job. Every piece of input that the window
// system stamped before that moment (by the X server's clock, serverclock.h), whenever it reaches
// the program, is judged as input made during the job:
// - dropped where it met what was greyed then (the screen still showed the job's greyed buttons
//   and menus, though the job has given them back), or where it is a click on the box made
//   before the box was on the screen;
// - a click on a row of a list or grid aimed at the row the job's last paint showed under the
//   pointer, though the job moved the list on after that paint (paintedrows.h);
// - else kept, and handed on as jobinput.h says: once the box has been answered, in the order it
//   was made, behind what the job's paints kept. A key goes where the keys went before the box
//   came, though the box took the keyboard at once.
// Input stamped after that moment answers the box, or acts, as fresh input. A close request
// (Alt+F4, a window's close box) is stamped by the window manager's message where it gives a time
// (serverclock.h); one without a time belongs to the job when it comes before that moment.
// A window that input handed on after a job opens (the Print dialog of a click made during a
// scan) is not the job's box: what the user did behind that click meets it as typing ahead does.
// Where the window system has no clock (not X) nothing of this runs.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

class GreyedScreen;

// What the job input's bookkeeping (jobinput.cpp) tells the watch here:
// a job starts; input made before it belongs to the job that ended before it, or to this one.
void lateInputJobStarted();
// The last job under way has ended; `handingOnDepth` pieces of kept input were being handed on,
// one within another, while it ran (a job that a handed-on click starts runs within that click).
void lateInputJobEnded(int handingOnDepth);

// What judging a piece of input made in a job's last moment needs besides the screen as it stands.
struct LateJudging
{
    // What the screen showed greyed then.
    std::shared_ptr<const GreyedScreen> greyed;
    // The job's box: a click on it made before it was on the screen does nothing.
    QPointer<QWidget> box;
    // Whether a piece of kept input is being handed on now that was made before this one: this
    // one then meets a box that piece opens as fresh input, as typing ahead does.
    bool behindHandedOn = false;
};

// What the watch here asks of the job input (jobinput.cpp):
// Runs `process`, the window system's handling of one piece of input, with that input judged as
// a job's paint judges it (kept for later or dropped), against `late` besides the screen as it
// stands.
void judgeAsJobInput(const LateJudging& late, const std::function<void()>& process);
// Whether a job's paint judges the input that comes now.
bool judgingAtJobPaint();
// How many pieces of kept input are being handed on now, one within another.
int handingOnDepth();
// Whether a job is under way, and one that a box shown now belongs to: not one that input handed
// on at the job's own doEvents() opens.
bool boxWouldBeTheJobs();
// Whether any job is under way.
bool anyJobUnderWay();

} // namespace platform
