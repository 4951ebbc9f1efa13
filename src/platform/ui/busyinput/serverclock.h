// The window system's clock: the time the X server stamps every piece of input with.
//
// A click or key reaches the program in the order the server made it, but possibly long after:
// while a handler runs, the program takes no input in. The server's stamp on each piece says
// when the user made it, which the program can set beside the moments its own windows came on
// screen, read from the same clock here.
//
// On a window system other than X (the tests' offscreen screen), or a server without the SYNC
// extension's SERVERTIME counter, there is no such clock and serverTimeNow() gives none.
#pragma once

#include <QtGlobal>

#include <optional>

namespace platform {

// The server's time now, in milliseconds, as it stamps input (it wraps after 49.7 days), once
// the server has carried out every request the program made before: what the program drew has
// reached the screen by that time. A round trip to the server; none where there is no clock.
std::optional<quint32> serverTimeNow();

// Asks the server for its time as it carries out the requests the program has made so far (what
// it drew among them), without waiting for the answer: a paint goes on at once. Gives the
// question, none where there is no clock. Each question is to be answered, or forgotten, once.
std::optional<quint32> askServerTime();
// The answer to `question`, waiting only where it has not come yet; none where the server gave
// none.
std::optional<quint32> serverTimeAnswer(quint32 question);
// Lets the answer to `question` go unread.
void forgetServerTimeAnswer(quint32 question);

// A close request (the window manager's close box, Alt+F4) reaches the program without the time
// the user asked for it; the window manager's message carries it (WM_DELETE_WINDOW's time).
// watchCloseRequests() starts reading it from each such message, once; takeCloseRequestStamp()
// then gives the time of the latest request to the X window `window`, once: none where the
// manager gave no time or nothing was read.
void watchCloseRequests();
std::optional<quint32> takeCloseRequestStamp(quint32 window);

// Whether the server stamped `made` no later than `moment`, on a clock that wraps: within one
// millisecond the clock cannot tell which came first.
inline bool stampedBy(quint32 made, quint32 moment)
{
    return qint32(made - moment) <= 0;
}

} // namespace platform
