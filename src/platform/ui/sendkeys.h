// Keystrokes sent by the program to itself.
//
// sendKeys() queues the keys and returns at once; they are delivered after the current handler
// has returned (at the next pass of the event loop, or a doEvents), to the window active then.
// Notation: plain characters; "+" Shift, "^" Ctrl, "%" Alt before a key or a "(...)" group;
// "~" Enter; braces for special keys and literal signs: {ENTER} {TAB} {ESC} {HOME} {END} {UP}
// {DOWN} {LEFT} {RIGHT} {PGUP} {PGDN} {DEL} {INS} {BS} {F1}..{F12} {+} {%} {^} {~} {{} {}},
// with an optional repeat count ("{DOWN 3}").
//
// Alt+letter chains are resolved against the menus of the active window: "%DD" opens the menu
// whose access key is D and chooses its item with access key D (only enabled, visible ones).
// {TAB} moves the focus to the next control in tab order; {F1} is help and does nothing
// visible; every other key is typed into the focused widget as a real key would be (shortcuts
// first, then the key press and release).
#pragma once

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

class QWidget;

namespace platform {

void sendKeys(const QString& keys);

// Every string sent, in order, for tests.
QStringList& sendKeysLog();

// Types one key into `target` as the keyboard does: the window's shortcuts first, then press
// and release to the widget. Returns true when a shortcut took the key.
bool typeKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString());

} // namespace platform
