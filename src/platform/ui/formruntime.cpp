/*
 * Turns events of the whole application into forms' events and Enter/Esc button presses.
 * FormRuntime::instance creates the single filter on first use and installs it on the application.
 * Focus changes of controls then go to their form's focus handlers. Key presses at the focus
 * widget press the Default or Cancel button, or, with KeyPreview, run through the form's KeyDown
 * and KeyPress first. A zero-interval timer checks activation, so Activate runs only for the
 * window active once queued activations have come in.
 */
#include "platform/ui/formruntime.h"

#include "platform/savelock.h"
#include "platform/ui/busyinput/busypointer.h"
#include "platform/ui/busyinput/onscreentimes.h"
#include "platform/ui/busyinput/paintedrows.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace platform {

using namespace formstate;

namespace {

// The form's Default (else Cancel) button that is shown, enabled or not as asked.
CommandButton* buttonOf(Form* form, bool wantDefault, bool enabled = true)
{
    if (!form->widget()) {
        return nullptr;
    }
    // findChildren searches the whole widget tree, so a button inside a container counts too; when
    // several qualify, the first in its order wins.
    const auto buttons = form->widget()->findChildren<CommandButton*>();
    for (CommandButton* b : buttons) {
        if ((wantDefault ? b->isDefault() : b->isCancel()) && b->isEnabled() == enabled &&
            b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

// Which of its form's buttons `key` presses at `focus`: the Default button for Enter (unless
// the focus is a button itself, which Enter presses), the Cancel button for Esc; none for other
// keys.
enum class KeyRole { None, Default, Cancel };

KeyRole keyRoleAt(QWidget* focus, const QKeyEvent& key)
{
    // Only the keypad modifier is allowed, so Shift+Enter or Ctrl+Esc presses no button.
    if ((key.modifiers() & ~Qt::KeypadModifier) != 0) {
        return KeyRole::None;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Enter on a focused button presses that button, not the Default one.
        return dynamic_cast<CommandButton*>(controlOf(focus)) ? KeyRole::None : KeyRole::Default;
    }
    return key.key() == Qt::Key_Escape ? KeyRole::Cancel : KeyRole::None;
}

} // namespace

QWidget* buttonKeyPresses(QWidget* focus, const QKeyEvent& key)
{
    const KeyRole role = keyRoleAt(focus, key);
    // The form is looked up only for Enter or Esc; Form::of gives none for a window being deleted.
    Form* form = role == KeyRole::None ? nullptr : Form::of(focus);
    if (!form || !form->isLoaded()) {
        return nullptr;
    }
    const bool wantDefault = role == KeyRole::Default;
    CommandButton* enabled = buttonOf(form, wantDefault);
    // An enabled button wins; a disabled one is still returned so keyMeetsDisabledButton can tell
    // that the key does nothing. Example: the only Default button is disabled, so it is returned
    // and keyMeetsDisabledButton gives true.
    return enabled ? enabled : buttonOf(form, wantDefault, false);
}

bool keyMeetsDisabledButton(QWidget* focus, const QKeyEvent& key)
{
    const QWidget* button = buttonKeyPresses(focus, key);
    return button && !button->isEnabled();
}

FormRuntime& FormRuntime::instance()
{
    // The lambda runs once, on the first call from any form's constructor.
    static FormRuntime* runtime = [] {
        auto* r = new FormRuntime;
        qApp->installEventFilter(r);
        setSaveLockWaitNotice(&showSaveLockWait);
        watchOnScreenTimes();
        watchPaintedRows();
        // Every program with windows shows the wait pointer while a step holds it up.
        startBusyPointer();
        return r;
    }();
    return *runtime;
}

void FormRuntime::windowActivated()
{
    // The timer is made on first need. Each activation restarts it, so a burst of activations
    // leads to a single checkActivation once the event loop is idle.
    if (!activationCheck_) {
        activationCheck_ = new QTimer(this);
        activationCheck_->setSingleShot(true);
        activationCheck_->setInterval(0);
        connect(activationCheck_, &QTimer::timeout, this, [] { checkActivation(); });
    }
    activationCheck_->start();
}

void FormRuntime::runPendingActivation()
{
    // Runs a pending check at once; stopping the timer keeps it from running a second time.
    if (activationCheck_ && activationCheck_->isActive()) {
        activationCheck_->stop();
        checkActivation();
    }
}

void FormRuntime::subWindowActivated(QMdiSubWindow* sub)
{
    if (!sub) {
        return;
    }
    Form* form = roots().value(sub);
    Form* frame = Form::mdiFrame();
    // No Activate for a child while the frame is closing.
    if (form && form->isLoaded() && !(frame && frame->closing_)) {
        form->noteActivated();
    }
}

bool FormRuntime::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (!watched->isWidgetType()) {
            break;
        }
        // A focus event of an inner widget is reported for the composite control that owns it.
        Control* control = controlOf(static_cast<QWidget*>(watched));
        Form* form = control ? Form::of(control->asWidget()) : nullptr;
        if (!form) {
            break;
        }
        if (event->type() == QEvent::FocusIn) {
            form->controlFocusIn(control);
        } else {
            form->controlFocusOut(control, static_cast<QFocusEvent*>(event)->reason());
        }
        break;
    }
    case QEvent::KeyPress:
        // The replacement key sent by keyPress passes through unfiltered; a true result from
        // keyPress swallows the key.
        if (watched->isWidgetType() && event != replayed_) {
            return keyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        }
        break;
    default:
        break;
    }
    return false;
}

void FormRuntime::checkActivation()
{
    QWidget* window = QApplication::activeWindow();
    Form* form = window ? roots().value(window) : nullptr;
    // The form already active is skipped, so a repeated check fires no second Activate.
    if (form && form->isLoaded() && form != activeTopForm()) {
        form->noteActivated();
    }
}

bool FormRuntime::keyPress(QWidget* target, QKeyEvent* event)
{
    // Key events travel up to the parents when ignored: handle them once, at the focus.
    if (target != QApplication::focusWidget()) {
        return false;
    }
    // A QPointer, since the form's handlers may delete it.
    QPointer<Form> form = Form::of(target);
    if (!form || !form->isLoaded()) {
        return false;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == 0;
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (auto* button = dynamic_cast<CommandButton*>(controlOf(target))) {
            button->press();
            return true;
        }
        // A disabled Default button is not pressed; Enter then goes on to KeyPreview.
        if (CommandButton* button = buttonOf(form, true)) {
            button->press();
            return true;
        }
    }
    if (plain && key == Qt::Key_Escape) {
        if (CommandButton* button = buttonOf(form, false)) {
            button->press();
            return true;
        }
    }
    if (!form->keyPreview()) {
        return false;
    }
    QPointer<QWidget> guard = target;
    int keyCode = keyCodeOf(event);
    if (keyCode != 0) {
        const int shift = shiftOf(event);
        form->dispatch([&] { form->Form_KeyDown(keyCode, shift); });
        // The handler gets keyCode by reference: setting it to 0, or losing the target or form,
        // swallows the key.
        if (keyCode == 0 || !guard || !form) {
            return true;
        }
    }
    const int ascii = keyAsciiOf(event);
    // A key that types no character goes on to the widget.
    if (ascii < 0) {
        return false;
    }
    int keyAscii = ascii;
    form->dispatch([&] { form->Form_KeyPress(keyAscii); });
    if (keyAscii == 0 || !guard) {
        return true;
    }
    // A KeyPress handler that changed KeyAscii, say 97 to 65, gets the key re-sent to the target
    // with the new character, and the original key is swallowed.
    if (keyAscii != ascii) {
        auto replacement = replacedKey(event, keyAscii);
        replayed_ = replacement.get();
        QCoreApplication::sendEvent(target, replacement.get());
        replayed_ = nullptr;
        return true;
    }
    return false;
}

// ---- program-wide -----------------------------------------------------------------------------

void runPendingActivation()
{
    FormRuntime::instance().runPendingActivation();
}

bool focusNext(int steps)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return false;
    }
    // Within the focused control's form (an MDI child is not the whole frame), else its window.
    Form* form = Form::of(focus);
    QWidget* scope = form && form->widget() ? form->widget() : focus->window();
    auto takes = [&](QWidget* w) {
        return scope->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
               w->isVisible() && !w->focusProxy();
    };
    QWidget* current = focus;
    for (int i = 0; i < steps; ++i) {
        QWidget* next = current->nextInFocusChain();
        // Walks the focus chain past widgets that cannot take tab focus; arriving back at current
        // means none can, and the walk stops.
        while (next != current && !takes(next)) {
            next = next->nextInFocusChain();
        }
        if (next == current) {
            break;
        }
        current = next;
    }
    if (current != focus) {
        current->setFocus(Qt::TabFocusReason);
    }
    // True whenever some widget had the focus, even if it did not move, as with steps of 0.
    return true;
}

} // namespace platform
