// The program's wait pointer put on its X windows from a thread other than the program's own.
//
// While the program's thread is held up it cannot change a pointer through Qt, whose windows and
// cursors belong to that thread. The X server takes the change from any thread: this unit puts
// the very pointer that Qt shows for Qt::WaitCursor (the themed one, the same server object
// that an override cursor of the program shows) on X windows through Qt's own connection to the
// server, which libxcb lets any thread use. Giving back what Qt had on show is Qt's own work,
// done in the program's thread (busypointer.h).
#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace platform {

class XWaitPointer
{
public:
    // In the program's thread, once its application runs: null on a window system other than X,
    // or when Qt does not give its wait pointer.
    static std::unique_ptr<XWaitPointer> make();

    // From any thread: puts the wait pointer on the X windows `windows` and sends the requests
    // to the server at once. What Qt sends after this call has returned (from any thread) reaches
    // the server after it, so a pointer Qt puts back afterwards is the one that stays. A window
    // that no longer exists is passed over without a word.
    void putOn(const std::vector<quint32>& windows) const;

private:
    XWaitPointer(void* connection, quint32 cursor) : connection_(connection), cursor_(cursor) {}

    void* connection_;
    quint32 cursor_;
};

} // namespace platform
