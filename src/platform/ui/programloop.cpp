#include "platform/ui/programloop.h"

#include "platform/ui/formruntime.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

bool& loopRunning()
{
    static bool running = false;
    return running;
}

// The window a window manager's close would reach: the active frame or top-level window, else
// the newest one on show.
QWindow* activeWindow()
{
    Form* form = Form::activeForm();
    if (!form || !form->isLoaded() || !form->visible()) {
        form = nullptr;
        const QList<Form*> forms = loadedForms();
        for (auto it = forms.crbegin(); it != forms.crend() && !form; ++it) {
            if ((*it)->kind() != Form::Kind::MdiChild && (*it)->visible()) {
                form = *it;
            }
        }
    }
    QWidget* window = form ? form->window() : nullptr;
    return window ? window->windowHandle() : nullptr;
}

// A test's stand-in for the window manager, on an inherited socket (see programloop.h).
class WindowManagerLink
{
public:
    explicit WindowManagerLink(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read)
    {
        // The programs this one starts do not talk to the test.
        ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readable(); });
        send("ready " + QByteArray::number(qint64(::getpid())) + '\n');
    }
    ~WindowManagerLink() { ::close(fd_); }
    WindowManagerLink(const WindowManagerLink&) = delete;
    WindowManagerLink& operator=(const WindowManagerLink&) = delete;

private:
    void send(const QByteArray& line)
    {
        qsizetype done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(fd_, line.constData() + done, size_t(line.size() - done));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return;
            }
            done += n;
        }
    }

    void readable()
    {
        char buffer[256];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            return;
        }
        if (n <= 0) {
            notifier_.setEnabled(false);
            return;
        }
        pending_.append(buffer, n);
        qsizetype end = 0;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QByteArray command = pending_.left(end).trimmed();
            pending_.remove(0, end + 1);
            if (command == "close") {
                if (QWindow* window = activeWindow()) {
                    window->close();
                }
            }
        }
    }

    int fd_;
    QSocketNotifier notifier_;
    QByteArray pending_;
};

std::unique_ptr<WindowManagerLink> linkFromEnvironment()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("LUMO_WINDOW_MANAGER", &ok);
    if (!ok || fd < 0 || ::fcntl(fd, F_GETFD) < 0) {
        return nullptr;
    }
    return std::make_unique<WindowManagerLink>(fd);
}

} // namespace

void formsAllUnloaded()
{
    if (loopRunning()) {
        QCoreApplication::exit(0);
    }
}

int runProgram()
{
    int code = 0;
    if (!loadedForms().isEmpty()) {
        // Only the forms decide; Qt's own rule would end the program whenever the last window
        // on show went, a loaded form hidden or not.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const std::unique_ptr<WindowManagerLink> link = linkFromEnvironment();
        loopRunning() = true;
        code = QApplication::exec();
        loopRunning() = false;
    }
    runEndProgramCleanups();
    return code;
}

} // namespace platform
