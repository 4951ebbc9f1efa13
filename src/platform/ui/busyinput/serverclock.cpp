#include "platform/ui/busyinput/serverclock.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

#include <xcb/sync.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

xcb_connection_t* connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The server's SERVERTIME counter, 0 where it has none.
xcb_sync_counter_t findServerTimeCounter(xcb_connection_t* c)
{
    const xcb_query_extension_reply_t* sync = xcb_get_extension_data(c, &xcb_sync_id);
    if (!sync || !sync->present) {
        return 0;
    }
    free(xcb_sync_initialize_reply(
        c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
    xcb_sync_list_system_counters_reply_t* list =
        xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
    if (!list) {
        return 0;
    }
    // Each counter is laid out as the protocol has it: its id (4 bytes), its resolution (8),
    // the length of its name (2), the name, padded to 4 bytes. The library's own iterator takes
    // the entry for 16 bytes before the name and so misreads every name: read it here.
    const auto* at = reinterpret_cast<const unsigned char*>(list + 1);
    const auto* end = reinterpret_cast<const unsigned char*>(list + 1) + 4 * list->length;
    xcb_sync_counter_t found = 0;
    for (quint32 i = 0; i < list->counters_len && at + 14 <= end; ++i) {
        quint32 id = 0;
        quint16 length = 0;
        std::memcpy(&id, at, 4);
        std::memcpy(&length, at + 12, 2);
        if (at + 14 + length > end) {
            break;
        }
        if (length == 10 && std::memcmp(at + 14, "SERVERTIME", 10) == 0) {
            found = id;
            break;
        }
        at += (14 + length + 3) & ~3u;
    }
    free(list);
    return found;
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Reads the time of each close request from the window manager's message, before the toolkit
// turns the message into a close request without it.
class CloseRequestWatch : public QAbstractNativeEventFilter
{
public:
    explicit CloseRequestWatch(xcb_connection_t* c)
        : protocols_(atomNamed(c, "WM_PROTOCOLS")), deleteWindow_(atomNamed(c, "WM_DELETE_WINDOW"))
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->format == 32 && m->type == protocols_ && m->data.data32[0] == deleteWindow_ &&
            deleteWindow_ != XCB_ATOM_NONE) {
            if (const quint32 time = m->data.data32[1]) {
                stamps.insert(m->window, time);
            } else {
                stamps.remove(m->window);
            }
        }
        return false;
    }

    QHash<quint32, quint32> stamps;

private:
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

CloseRequestWatch* closeRequestWatch = nullptr;

} // namespace

void watchCloseRequests()
{
    static bool started = false;
    if (started || !QCoreApplication::instance()) {
        return;
    }
    started = true;
    if (xcb_connection_t* c = connection()) {
        closeRequestWatch = new CloseRequestWatch(c);
        QCoreApplication::instance()->installNativeEventFilter(closeRequestWatch);
    }
}

std::optional<quint32> takeCloseRequestStamp(quint32 window)
{
    if (!closeRequestWatch) {
        return std::nullopt;
    }
    const auto found = closeRequestWatch->stamps.constFind(window);
    if (found == closeRequestWatch->stamps.cend()) {
        return std::nullopt;
    }
    const quint32 time = found.value();
    closeRequestWatch->stamps.erase(found);
    return time;
}

namespace {

// The connection Qt draws through and the server's SERVERTIME counter on it; no counter where
// there is no clock.
struct Clock
{
    xcb_connection_t* c = nullptr;
    xcb_sync_counter_t counter = 0;
};

const Clock& clock()
{
    // Looked up once the program has its window system: the server and its counters stay as
    // long as the program.
    static Clock found;
    static bool looked = false;
    if (!looked && QCoreApplication::instance()) {
        looked = true;
        found.c = connection();
        found.counter = found.c ? findServerTimeCounter(found.c) : 0;
    }
    return found;
}

} // namespace

std::optional<quint32> askServerTime()
{
    const Clock& clock = platform::clock();
    if (!clock.counter) {
        return std::nullopt;
    }
    // The server answers once it has carried out the program's earlier requests, on the
    // connection Qt draws through.
    return xcb_sync_query_counter(clock.c, clock.counter).sequence;
}

std::optional<quint32> serverTimeAnswer(quint32 question)
{
    const Clock& clock = platform::clock();
    if (!clock.counter) {
        return std::nullopt;
    }
    xcb_sync_query_counter_reply_t* reply =
        xcb_sync_query_counter_reply(clock.c, xcb_sync_query_counter_cookie_t{question}, nullptr);
    if (!reply) {
        return std::nullopt;
    }
    const quint32 time = reply->counter_value.lo;
    free(reply);
    return time;
}

void forgetServerTimeAnswer(quint32 question)
{
    const Clock& clock = platform::clock();
    if (clock.counter) {
        xcb_discard_reply(clock.c, question);
    }
}

std::optional<quint32> serverTimeNow()
{
    const std::optional<quint32> question = askServerTime();
    return question ? serverTimeAnswer(*question) : std::nullopt;
}

} // namespace platform
