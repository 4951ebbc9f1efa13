// A form's activation and focus: making its window the active one, the Activate, GotFocus,
// LostFocus and Resize events in their order, and the activation passed on to the window
// activated before when the active one goes.
#include "platform/ui/forms.h"

#include "platform/ui/controls.h"
#include "platform/ui/formruntime.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace platform {

using namespace formstate;

namespace {

// Raises a window; the headless platform has no stacking (and says so on every call).
void raiseWindow(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window->raise();
    }
}

void makeActiveWindow(QWidget* window)
{
    raiseWindow(window);
    window->activateWindow();
    if (QApplication::activeWindow() != window) {
        // The window system answers later; the program's own view is set now so that
        // Activate and GotFocus run in order.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }
}

} // namespace

void Form::activateWindow()
{
    if (!loaded_ || !outer()->isVisible()) {
        return;
    }
    if (kind_ == Kind::MdiChild) {
        Form* frame = frameForm();
        if (frame->mdiArea()->activeSubWindow() != sub_) {
            frame->mdiArea()->setActiveSubWindow(sub_);
        }
    } else {
        makeActiveWindow(main_);
    }
    if (loaded_) {
        noteActivated();
    }
}

void Form::bringToTop()
{
    if (!visible()) {
        return;
    }
    if (kind_ == Kind::MdiChild) {
        Form* frame = frameForm();
        if (!QApplication::activeModalWidget()) {
            frame->activateWindow();
        }
        raiseWindow(sub_);
    }
    activateWindow();
}

void Form::noteActivated()
{
    if (!visible()) {
        return;
    }
    if (kind_ == Kind::MdiChild) {
        if (activeChildForm() == this) {
            return;
        }
        activeChildForm() = this;
        refreshFrameMenus();
        fireActivate();
        focusWithinFrame();
        return;
    }
    if (activeTopForm() == this) {
        return;
    }
    activeTopForm() = this;
    activationHistory().removeAll(this);
    activationHistory().append(this);
    fireActivate();
}

// The frame's focus goes into its active child, as on Windows: keys reach the window in front,
// and when the frame is active again (after a modal window, say) the window system gives the
// focus back here. Left where it was, in another child or nowhere, it would go to that child
// or to the first control the frame holds, and their window would take the front.
void Form::focusWithinFrame()
{
    Form* frame = frameForm();
    if (!loaded_ || !sub_ || activeChildForm() != this || !frame || !frame->main_) {
        return;
    }
    QWidget* focus = frame->main_->focusWidget();
    if (focus && (focus == sub_ || sub_->isAncestorOf(focus))) {
        return;
    }
    // A control of the window, as a user's Tab reaches it: the parts of a control (a toolbar's
    // buttons) are not controls of their own.
    const auto takes = [this](QWidget* w) {
        return w && client_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
               w->isEnabled() && w->isVisible() && !w->focusProxy() && controlOf(w);
    };
    QWidget* target = focusControl_;
    if (!takes(target)) {
        target = nullptr;
        for (QWidget* w = client_->nextInFocusChain(); w && w != client_;
             w = w->nextInFocusChain()) {
            if (takes(w)) {
                target = w;
                break;
            }
        }
    }
    (target ? target : sub_.data())->setFocus(Qt::OtherFocusReason);
}

void Form::fireActivate()
{
    if (inShow_) {
        pendingActivate_ = true;
        return;
    }
    dispatch([this] { Form_Activate(); });
}

void Form::noteReported()
{
    reportedSize_ = outer()->size();
    reportedClient_ = clientArea();
    reportedState_ = windowState();
}

void Form::noteGeometry()
{
    if (!loaded_ || inShow_ || building_ || applying_) {
        return;
    }
    const QSize client = clientArea();
    const QSize size = outer()->size();
    const int state = windowState();
    if (size == reportedSize_ && state == reportedState_ && client == reportedClient_) {
        return;
    }
    reportedSize_ = size;
    reportedClient_ = client;
    reportedState_ = state;
    fireResize();
}

void Form::noteLater()
{
    QTimer::singleShot(0, this, [this] { noteGeometry(); });
}

void Form::fireResize()
{
    dispatch([this] { Form_Resize(); });
}

void Form::controlFocusIn(Control* control)
{
    QWidget* widget = control->asWidget();
    if (inShow_ || holdFocus_) {
        pendingFocus_ = widget;
        return;
    }
    if (focusControl_ == widget) {
        return;
    }
    if (QWidget* previous = focusControl_) {
        focusControl_ = nullptr;
        if (auto* old = dynamic_cast<Control*>(previous); old && old->onLostFocus) {
            dispatch(old->onLostFocus);
        }
        // A LostFocus handler that moved the focus elsewhere has had its way.
        QWidget* now = QApplication::focusWidget();
        if (focusControl_ || !now || controlOf(now) != control) {
            return;
        }
    }
    focusControl_ = widget;
    if (control->onGotFocus) {
        dispatch(control->onGotFocus);
    }
}

void Form::controlFocusOut(Control* control, int reason)
{
    QWidget* widget = control->asWidget();
    if (pendingFocus_ == widget) {
        pendingFocus_ = nullptr;
    }
    // Switching to another window, or another MDI child (which clears the focus first), keeps
    // the control's focus within its form: it has not lost it to another control of the form.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    if (QWidget* now = QApplication::focusWidget(); !now || Form::of(now) != this) {
        return;
    }
    if (focusControl_ != widget) {
        return;
    }
    focusControl_ = nullptr;
    if (control->onLostFocus) {
        dispatch(control->onLostFocus);
    }
}

void Form::releaseActivation()
{
    if (activeTopForm() == this) {
        activeTopForm() = nullptr;
    }
    if (activeChildForm() == this) {
        activeChildForm() = nullptr;
    }
}

// The window that was active went away: the one activated before it takes over, as the window
// manager and the MDI area did, unless another has taken the activation already.
void Form::passActivation(bool wasActiveTop, bool wasActiveChild)
{
    if (wasActiveChild && !activeChildForm()) {
        Form* frame = frameForm();
        if (frame && frame->mdiArea() && !frame->closing_) {
            const auto subs = frame->mdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
                Form* form = roots().value(*it);
                if (form && form != this && form->visible()) {
                    form->activateWindow();
                    break;
                }
            }
        }
        refreshFrameMenus();
    }
    if (wasActiveTop && !activeTopForm()) {
        const auto history = activationHistory();
        for (auto it = history.rbegin(); it != history.rend(); ++it) {
            Form* form = *it;
            if (form && form != this && form->visible()) {
                form->activateWindow();
                break;
            }
        }
    }
}

} // namespace platform
