// The forms runtime's own state and its watch over the whole application, shared by the files of
// the forms and not for their users: the loaded forms, the frame and the active forms, the
// windows that belong to forms, and the event filter that turns focus changes and keys into the
// forms' events.
#pragma once

#include "platform/ui/forms.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QMdiSubWindow;
class QTimer;

namespace platform {

class Control;

namespace formstate {

QList<Form*>& loadedList();
QPointer<Form>& frameForm();
// The program's active frame or top-level form, as its Activate saw it.
QPointer<Form>& activeTopForm();
// Frame and top-level forms in the order they were last activated, newest last.
QList<QPointer<Form>>& activationHistory();
QPointer<Form>& activeChildForm();
// The outer windows and client areas of loaded forms.
QHash<const QObject*, Form*>& roots();
// Outer windows of forms unloaded from inside their own handler, waiting to be deleted.
QSet<const QObject*>& doomedRoots();
// The control a focus event concerns: composite controls hand their focus to an inner widget.
Control* controlOf(QWidget* widget);

} // namespace formstate

// The Default or Cancel button of its form that `key`, typed with the focus at `focus`, presses
// as Enter or Esc: the one shown, enabled if one is; none for other keys.
QWidget* buttonKeyPresses(QWidget* focus, const QKeyEvent& key);
// Whether `key`, typed with the focus at `focus`, is the Enter or Esc that presses its form's
// Default or Cancel button, and that button is disabled: the key then does nothing.
bool keyMeetsDisabledButton(QWidget* focus, const QKeyEvent& key);

// A settings save waits for another program's hold on its lock (true) or has stopped waiting
// (false): the program seems frozen meanwhile, so the wait pointer shows over every window.
void showSaveLockWait(bool waiting);

// The last loaded form has gone: ends the program's loop when it runs (programloop.h).
void formsAllUnloaded();
// Runs the functions registered with atEndProgram, as every end of the program does.
void runEndProgramCleanups();

// Watches every event of the application for what the forms need from all widgets: focus
// changes of controls (GotFocus/LostFocus), the Default and Cancel buttons, KeyPreview.
class FormRuntime : public QObject
{
public:
    static FormRuntime& instance();

    // The window system told that a window became active. Requests it has queued may arrive
    // late and out of date (a window shown earlier, then the one shown after it): the
    // Activate runs for the window that is active once they have all come in.
    void windowActivated();
    void runPendingActivation();
    static void subWindowActivated(QMdiSubWindow* sub);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void checkActivation();
    bool keyPress(QWidget* target, QKeyEvent* event);

    QEvent* replayed_ = nullptr;
    QTimer* activationCheck_ = nullptr;
};

} // namespace platform
