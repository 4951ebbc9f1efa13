/*
 * Turns key-notation strings into simulated keystrokes that are delivered later to the active
 * window. sendKeys() records each string in sendKeysLog() and queues it, and a single-shot timer
 * with no delay drains the queue. deliver() runs parse() to get Stroke values. It resolves Alt
 * letter chains against the active window's menu bar, handles unmodified Tab and F1 itself, and
 * passes every other stroke to typeKey(). typeKey() offers the key to the shortcut map first and
 * sends press and release only when no shortcut took it. The queue and the timer are
 * function-local statics shared by every caller.
 */
#include "platform/ui/sendkeys.h"

#include "platform/ui/forms.h"
#include "platform/ui/menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <optional>

// Qt's own entry for typing a key through the shortcut map, as its test library uses it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace platform {

namespace {

// One key to type: a Qt key code, the modifiers held with it, and the text its key event carries,
// which is empty for keys that produce none.
struct Stroke
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// A brace name, its Qt key and the character it types; a text of 0 means the key types no text.
struct NamedKey
{
    const char* name;
    int key;
    char text;
};

// Names match exactly in upper case. Function keys are not listed here; namedStroke parses them by
// number.
constexpr NamedKey namedKeys[] = {
    {"ENTER", Qt::Key_Return, '\r'},
    {"TAB", Qt::Key_Tab, '\t'},
    {"ESC", Qt::Key_Escape, 27},
    {"ESCAPE", Qt::Key_Escape, 27},
    {"HOME", Qt::Key_Home, 0},
    {"END", Qt::Key_End, 0},
    {"UP", Qt::Key_Up, 0},
    {"DOWN", Qt::Key_Down, 0},
    {"LEFT", Qt::Key_Left, 0},
    {"RIGHT", Qt::Key_Right, 0},
    {"PGUP", Qt::Key_PageUp, 0},
    {"PGDN", Qt::Key_PageDown, 0},
    {"DEL", Qt::Key_Delete, 0},
    {"DELETE", Qt::Key_Delete, 0},
    {"INS", Qt::Key_Insert, 0},
    {"INSERT", Qt::Key_Insert, 0},
    {"BS", Qt::Key_Backspace, 8},
    {"BKSP", Qt::Key_Backspace, 8},
    {"BACKSPACE", Qt::Key_Backspace, 8},
};

// Builds the stroke for one character. The key code is the upper-case code point, which equals
// Qt's key code for Latin-1 characters; anything above U+00FF becomes Qt::Key_unknown but keeps
// its text. Ctrl wins over Shift: with Ctrl a letter types its control character, e.g. 'c' gives
// 'C' (0x43) & 0x1F = 0x03, and any other Ctrl character types no text. Shift types the upper-case
// form, and no modifier types the character as given.
Stroke charStroke(QChar c, Qt::KeyboardModifiers modifiers)
{
    Stroke stroke;
    stroke.modifiers = modifiers;
    const QChar upper = c.toUpper();
    stroke.key = upper.unicode() < 256 ? int(upper.unicode()) : int(Qt::Key_unknown);
    if (modifiers & Qt::ControlModifier) {
        if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) {
            stroke.text = QChar(upper.unicode() & 0x1F);
        }
    } else if (modifiers & Qt::ShiftModifier) {
        stroke.text = upper;
    } else {
        stroke.text = c;
    }
    return stroke;
}

std::optional<Stroke> namedStroke(const QString& name, Qt::KeyboardModifiers modifiers)
{
    // A single character inside braces is that character itself, which is how {+}, {~}, {{} and
    // {}} type literal signs.
    if (name.size() == 1) {
        return charStroke(name.front(), modifiers);
    }
    const QString upper = name.toUpper();
    for (const NamedKey& named : namedKeys) {
        if (upper == QLatin1String(named.name)) {
            Stroke stroke;
            stroke.key = named.key;
            stroke.modifiers = modifiers;
            if (named.text) {
                stroke.text = QChar(named.text);
            }
            return stroke;
        }
    }
    // Function keys by number: "F5" gives Qt::Key_F1 + 4. F1 to F16 are accepted; F0, F17 or "FOO"
    // are unknown.
    if (upper.startsWith(QLatin1Char('F'))) {
        bool ok = false;
        const int n = upper.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 16) {
            Stroke stroke;
            stroke.key = Qt::Key_F1 + (n - 1);
            stroke.modifiers = modifiers;
            return stroke;
        }
    }
    return std::nullopt;
}

// The keys of the notation, in order. Unknown names in braces are dropped.
QList<Stroke> parse(const QString& keys)
{
    QList<Stroke> strokes;
    // pending holds the prefixes typed since the last key. group holds the prefixes that stood
    // before an open "(" and apply to every key until ")".
    Qt::KeyboardModifiers pending;
    Qt::KeyboardModifiers group;
    bool inGroup = false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        // Taken before this character is examined, so a prefix applies to the key after it. For
        // example, "+(ab)" gives Shift+A and Shift+B with texts "A" and "B", while "+ab" shifts
        // only the a.
        const Qt::KeyboardModifiers modifiers = pending | group;
        if (c == QLatin1Char('+')) {
            pending |= Qt::ShiftModifier;
            continue;
        }
        if (c == QLatin1Char('^')) {
            pending |= Qt::ControlModifier;
            continue;
        }
        if (c == QLatin1Char('%')) {
            pending |= Qt::AltModifier;
            continue;
        }
        // A "(" inside a group and a ")" outside one are not special and fall through to be typed
        // as characters.
        if (c == QLatin1Char('(') && !inGroup) {
            inGroup = true;
            group = pending;
            pending = {};
            continue;
        }
        if (c == QLatin1Char(')') && inGroup) {
            inGroup = false;
            group = {};
            pending = {};
            continue;
        }
        // Any key ends the prefixes typed before it, but group modifiers stay until ")".
        pending = {};
        if (c == QLatin1Char('~')) {
            // ENTER is in the table, so the dereference always has a value. "~" keeps its
            // prefixes, e.g. "^~" is Ctrl+Enter.
            strokes.append(*namedStroke(QStringLiteral("ENTER"), modifiers));
            continue;
        }
        if (c == QLatin1Char('{')) {
            // "{}}" and "{{}" are the braces themselves.
            qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            // The search starts at i + 2, so the character right after "{" always belongs to the
            // name; this lets "{}}" and "{{}" name a brace.
            if (i + 2 < keys.size() && keys[i + 1] == QLatin1Char('}') &&
                keys[i + 2] == QLatin1Char('}')) {
                close = i + 2;
            }
            if (close < 0) {
                // An unclosed brace ends parsing, and every key after it is dropped.
                break;
            }
            QString inside = keys.mid(i + 1, close - i - 1);
            i = close;
            int count = 1;
            // A trailing " n" is a repeat count: "{DOWN 3}" has blank 4 and count 3, leaving
            // "DOWN". The blank must come after the first character, so "{ }" types a space. A
            // count of 0 adds nothing, and a non-numeric tail leaves the whole text as the name.
            const qsizetype blank = inside.lastIndexOf(QLatin1Char(' '));
            if (blank > 0) {
                bool ok = false;
                const int n = inside.mid(blank + 1).toInt(&ok);
                if (ok && n >= 0) {
                    count = n;
                    inside = inside.left(blank);
                }
            }
            // An unknown name yields no stroke and is skipped along with its count.
            if (auto stroke = namedStroke(inside, modifiers)) {
                for (int k = 0; k < count; ++k) {
                    strokes.append(*stroke);
                }
            }
            continue;
        }
        strokes.append(charStroke(c, modifiers));
    }
    return strokes;
}

QWidget* activeWindowWidget()
{
    // Falls back to the active form's window when Qt reports no active window.
    if (QWidget* window = QApplication::activeWindow()) {
        return window;
    }
    Form* form = Form::activeForm();
    return form ? form->window() : nullptr;
}

QMenuBar* menuBarOf(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    // Only a QMainWindow's menu bar is searched; other windows give no menus to resolve.
    return main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
}

// Returns the first visible, non-separator action whose access key matches without regard to case.
// Disabled actions are returned too, and the callers reject them.
QAction* byAccessKey(const QList<QAction*>& actions, QChar key)
{
    for (QAction* action : actions) {
        if (action->isVisible() && !action->isSeparator() &&
            accessKey(action->text()).toUpper() == key.toUpper()) {
            return action;
        }
    }
    return nullptr;
}

bool isMenuChar(const Stroke& stroke)
{
    // A single letter or digit without Ctrl; only these strokes can pick a menu or a menu item.
    return stroke.text.size() == 1 && stroke.text.front().isLetterOrNumber() &&
           !(stroke.modifiers & Qt::ControlModifier);
}

void deliver(const QString& keys)
{
    // Held as a QPointer, so a menu deleted by a triggered action reads as null.
    QPointer<QMenu> open; // the menu an Alt chain has opened
    for (const Stroke& stroke : parse(keys)) {
        QWidget* window = activeWindowWidget();
        // Alt with a letter starts a new chain from the menu bar. Emitting aboutToShow runs
        // whatever is connected to it, as opening the menu would, but no popup is shown. An Alt
        // letter with no matching enabled menu is dropped, not typed.
        if ((stroke.modifiers & Qt::AltModifier) && isMenuChar(stroke)) {
            open = nullptr;
            QMenuBar* bar = menuBarOf(window);
            QAction* top = bar ? byAccessKey(bar->actions(), stroke.text.front()) : nullptr;
            if (top && top->isEnabled() && top->menu()) {
                emit top->menu()->aboutToShow();
                open = top->menu();
            }
            continue;
        }
        // The next plain letter picks an item of the open menu. A submenu continues the chain, a
        // command is triggered and ends it, and a missing or disabled item ends it without effect.
        if (open && isMenuChar(stroke) && !(stroke.modifiers & Qt::AltModifier)) {
            QAction* item = byAccessKey(open->actions(), stroke.text.front());
            open = nullptr;
            if (item && item->isEnabled()) {
                if (item->menu()) {
                    emit item->menu()->aboutToShow();
                    open = item->menu();
                } else {
                    item->trigger();
                }
            }
            continue;
        }
        // Any other stroke ends the chain, and an Escape that ends an open chain is consumed.
        const bool wasOpen = open;
        open = nullptr;
        if (wasOpen && stroke.key == Qt::Key_Escape) {
            continue;
        }
        if (stroke.key == Qt::Key_F1 && !stroke.modifiers) {
            continue; // help: nothing to show
        }
        if (stroke.key == Qt::Key_Tab && !stroke.modifiers) {
            focusNext(1);
            continue;
        }
        // Keys go to the focused widget only when it is in the active window; otherwise they go to
        // the window itself.
        QWidget* target = QApplication::focusWidget();
        if (!target || (window && target->window() != window)) {
            target = window;
        }
        if (target) {
            // Tab reaches this point only with modifiers, e.g. Shift+Tab, and is sent as
            // Qt::Key_Backtab.
            const int key = stroke.key == Qt::Key_Tab ? int(Qt::Key_Backtab) : stroke.key;
            typeKey(target, key, stroke.modifiers, stroke.text);
        }
    }
}

QStringList& pendingKeys()
{
    static QStringList pending;
    return pending;
}

QTimer& deliveryTimer()
{
    // Created once on first use and kept for the rest of the program.
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, [] {
            // The queue is taken before delivery starts. Strings that handlers queue during
            // delivery therefore wait for the next timer pass instead of changing the list being
            // read.
            const QStringList keys = std::exchange(pendingKeys(), {});
            for (const QString& k : keys) {
                deliver(k);
            }
        });
        return t;
    }();
    return *timer;
}

} // namespace

void sendKeys(const QString& keys)
{
    sendKeysLog().append(keys);
    pendingKeys().append(keys);
    // Several calls in one handler share one pending timer pass and are delivered in call order.
    if (!deliveryTimer().isActive()) {
        deliveryTimer().start();
    }
}

QStringList& sendKeysLog()
{
    static QStringList log;
    return log;
}

bool typeKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // The shortcut or the key press may delete the target. The guard stops further events from
    // being sent to a deleted widget.
    QPointer<QWidget> guard = target;
    // Timestamp 0, no auto-repeat, count 1.
    if (qt_sendShortcutOverrideEvent(target, 0, qtKey, modifiers, text, false, 1)) {
        return true;
    }
    if (!guard) {
        return false;
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
        QCoreApplication::sendEvent(target, &release);
    }
    return false;
}

} // namespace platform
