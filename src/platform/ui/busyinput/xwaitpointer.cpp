#include "platform/ui/busyinput/xwaitpointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

namespace platform {

std::unique_ptr<XWaitPointer> XWaitPointer::make()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QPlatformNativeInterface* native = app ? QGuiApplication::platformNativeInterface() : nullptr;
    if (!x11 || !x11->connection() || !native) {
        return nullptr;
    }
    // Qt makes each of its pointers on the server the first time a window shows it, and tells
    // only the pointers it has made: a window of no other use, never shown, shows the wait
    // pointer for a moment (as an override, so that an override already on show does not stand
    // in its way). Windows on show take it too, and theirs back at once.
    {
        QWindow probe;
        probe.create();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
    }
    void* const made = native->nativeResourceForCursor("xcbcursor", QCursor(Qt::WaitCursor));
    const auto cursor = quint32(quintptr(made));
    if (cursor == XCB_CURSOR_NONE) {
        return nullptr;
    }
    return std::unique_ptr<XWaitPointer>(new XWaitPointer(x11->connection(), cursor));
}

void XWaitPointer::putOn(const std::vector<quint32>& windows) const
{
    auto* connection = static_cast<xcb_connection_t*>(connection_);
    const uint32_t cursor = cursor_;
    for (const quint32 window : windows) {
        // Asked for an answer that is then thrown away: a window gone meanwhile gives an error
        // that would otherwise reach Qt's event queue as a fault of Qt's own.
        const xcb_void_cookie_t sent =
            xcb_change_window_attributes_checked(connection, window, XCB_CW_CURSOR, &cursor);
        xcb_discard_reply(connection, sent.sequence);
    }
    xcb_flush(connection);
}

} // namespace platform
