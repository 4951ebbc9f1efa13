#include "platform/ui/busyinput/jobinput.h"

#include "platform/ui/busyinput/greyedscreen.h"
#include "platform/ui/busyinput/lateinput.h"
#include "platform/ui/busyinput/paintedrows.h"
#include "platform/ui/formruntime.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

namespace {

enum class Kind { None, Pointer, Touch, Key, Close, Shortcut };

// What the window system hands a window as the user's doing; a shortcut that a key matched
// reaches its owner directly.
Kind kindOf(const QObject* receiver, const QEvent* e)
{
    if (e->type() == QEvent::Shortcut) {
        return Kind::Shortcut;
    }
    if (!receiver->isWindowType() || !e->spontaneous()) {
        return Kind::None;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return Kind::Pointer;
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::NativeGesture:
        return Kind::Touch;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return Kind::Key;
    case QEvent::Close:
        return Kind::Close;
    default:
        return Kind::None;
    }
}

// A double-click stands in for the second press of its pair: its release goes with it.
bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::KeyPress;
}

bool isRelease(QEvent::Type type)
{
    return type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease;
}

// A press and its release share one fate: which button or key they are.
int pairingKey(const QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
        e->type() == QEvent::MouseButtonDblClick) {
        return int(static_cast<const QMouseEvent*>(e)->button());
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) {
        return 0;
    }
    const auto* key = static_cast<const QKeyEvent*>(e);
    // Kept apart from the buttons, whose numbers are small powers of two.
    return -1 - int(key->nativeScanCode() ? key->nativeScanCode() : quint32(key->key()));
}

QWidget* widgetOf(const QWindow* window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->windowHandle() == window) {
            return w;
        }
    }
    return nullptr;
}

// While a piece of input made in a job's last moment is judged (lateinput.h): what the screen
// still showed greyed then, and the job's box.
const LateJudging* late = nullptr;

// Whether `object` (a control, a window, a menu title's action) was greyed on the screen as the
// user saw it when making the input being judged, though given back since.
bool greyedAsSeen(const QObject* object)
{
    return late && late->greyed && late->greyed->contains(object);
}

// What a piece of input is aimed at: a control, on a menu bar the menu title, on a list or
// grid the row.
struct Aim
{
    QPointer<QWidget> widget;
    QPointer<QAction> action;
    RowShown row;
    bool disabled = false;

    // Whether the aim found at the same place now, `now`, is this one.
    bool stillFound(const Aim& now) const
    {
        return widget == now.widget && action == now.action && row.sameAs(now.row);
    }
};

QPointF positionOf(const QEvent* e)
{
    const QList<QEventPoint>& points = static_cast<const QPointerEvent*>(e)->points();
    return points.isEmpty() ? QPointF(-1, -1) : points.first().position();
}

// The row of a list or grid under `at` in `viewport`: as the screen showed it when the window
// system stamped input `made`, or, without a stamp, as the list stands now.
RowShown rowAim(QWidget* viewport, QPoint at, std::optional<quint32> made)
{
    const QAbstractItemView* view = viewOfViewport(viewport);
    if (!view) {
        return {};
    }
    if (made) {
        if (std::optional<RowShown> shown = rowShownAt(*view, at, *made)) {
            return *shown;
        }
    }
    return rowShownNow(*view, at);
}

// `type` says whether a row of a list or grid counts: a button's, not a move's or a wheel's,
// which act on no row. With `made`, the time the window system stamped the input, the row is the
// one the screen showed then.
Aim pointerAim(QWidget* top, QPointF position, QEvent::Type type,
               std::optional<quint32> made = std::nullopt)
{
    const QPoint at = position.toPoint();
    Aim aim;
    QWidget* child = top->childAt(at);
    aim.widget = child ? child : top;
    if (auto* bar = qobject_cast<QMenuBar*>(aim.widget.data())) {
        aim.action = bar->actionAt(bar->mapFrom(top, at));
        aim.disabled = !aim.action || !aim.action->isEnabled() || greyedAsSeen(aim.action);
    } else if (child && (isPress(type) || isRelease(type))) {
        aim.row = rowAim(child, child->mapFrom(top, at), made);
    }
    aim.disabled = aim.disabled || !aim.widget->isEnabled() || greyedAsSeen(aim.widget);
    return aim;
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

Aim keyAim(QWidget* top, const QKeyEvent& key)
{
    // The window's own focus, where a key sent to it goes: the window is not active again yet
    // when the box that held the key up has just gone.
    QWidget* focus = top->focusWidget();
    Aim aim;
    aim.widget = focus ? focus : top;
    // A modifier alone does nothing but take a menu bar into its keyboard mode: handed on
    // after the job without the key it went with (which a greyed menu dropped), it would do
    // that.
    aim.disabled = !aim.widget->isEnabled() || greyedAsSeen(aim.widget) || isModifier(key.key()) ||
                   (key.type() == QEvent::KeyPress &&
                    (keyMeetsDisabledButton(aim.widget, key) ||
                     (late && greyedAsSeen(buttonKeyPresses(aim.widget, key)))));
    return aim;
}

// Whether a piece of input may, once handed on, move the focus or open or close a window: what a
// key kept behind it then meets.
bool mayMoveTheFocus(Kind kind, QEvent::Type type)
{
    return kind == Kind::Key || kind == Kind::Shortcut ||
           (kind == Kind::Pointer && type != QEvent::MouseMove && type != QEvent::Wheel);
}

// What is greyed in every window on show as the user sees it now: in a job's last moment, what
// the screen still showed greyed too.
std::shared_ptr<const GreyedScreen> greyedNow()
{
    return GreyedScreen::now(late ? late->greyed.get() : nullptr);
}

// A key that a shortcut took: the action, the control whose access key it is, or the menu
// title of a menu bar's access key.
Aim shortcutAim(QObject* owner, const QShortcutEvent& e)
{
    Aim aim;
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
        aim.widget = bar;
        const QList<QAction*> titles = bar->actions();
        for (QAction* title : titles) {
            if (title->isVisible() && QKeySequence::mnemonic(title->text()) == e.key()) {
                aim.action = title;
                break;
            }
        }
        aim.disabled = !bar->isEnabled() || greyedAsSeen(bar) || !aim.action ||
                       !aim.action->isEnabled() || greyedAsSeen(aim.action);
    } else if (auto* widget = qobject_cast<QWidget*>(owner)) {
        aim.widget = widget;
        aim.disabled = !widget->isEnabled() || greyedAsSeen(widget);
    } else if (auto* action = qobject_cast<QAction*>(owner)) {
        aim.action = action;
        aim.disabled = !action->isEnabled() || greyedAsSeen(action);
    }
    return aim;
}

// A window that a modal window other than itself and its own windows shuts out.
bool blockedByModal(const QWidget* top)
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = top; w; w = w->parentWidget()) {
        if (w == modal) {
            return false;
        }
    }
    return modal != nullptr;
}

// Makes the event that hands a piece of input on. A mouse event is made anew from its values
// when it is handed on: Qt's mouse events share their point with the pointer's running state,
// which every mouse event made after them changes.
std::function<std::unique_ptr<QEvent>()> maker(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* m = static_cast<const QMouseEvent*>(e);
        return [type = m->type(), position = m->position(), scene = m->scenePosition(),
                global = m->globalPosition(), button = m->button(), buttons = m->buttons(),
                modifiers = m->modifiers(), device = QPointer(m->pointingDevice()),
                time = m->timestamp()] {
            auto made = std::make_unique<QMouseEvent>(
                type, position, scene, global, button, buttons, modifiers,
                device ? device.data() : QPointingDevice::primaryPointingDevice());
            made->setTimestamp(time);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    case QEvent::Wheel: {
        const auto* w = static_cast<const QWheelEvent*>(e);
        return [position = w->position(), global = w->globalPosition(), pixels = w->pixelDelta(),
                angle = w->angleDelta(), buttons = w->buttons(), modifiers = w->modifiers(),
                phase = w->phase(), inverted = w->inverted(),
                device = QPointer(w->pointingDevice()), time = w->timestamp()] {
            auto made = std::make_unique<QWheelEvent>(
                position, global, pixels, angle, buttons, modifiers, phase, inverted,
                Qt::MouseEventNotSynthesized,
                device ? device.data() : QPointingDevice::primaryPointingDevice());
            made->setTimestamp(time);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    default: {
        std::shared_ptr<const QEvent> copy(e->clone());
        return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
    }
    }
}

struct KeptInput
{
    QPointer<QObject> receiver;
    Kind kind = Kind::None;
    QEvent::Type type = QEvent::None;
    Aim aim;
    // Where pointer input was made, in its window.
    QPointF position;
    int pairing = 0;
    Qt::MouseButtons buttons;
    std::function<std::unique_ptr<QEvent>()> make;
    // Counts the pieces kept, in the order they came.
    quint64 serial = 0;
    // For a key with input kept before it that may move the focus or open or close a window:
    // what was greyed when the key was made, and how much of such input had been handed on
    // then. Once some of what was kept before it has been handed on, the key goes where that
    // left the focus, unless it meets what was greyed.
    std::shared_ptr<const GreyedScreen> greyedWhenMade;
    quint64 handedOnWhenKept = 0;
};

std::deque<KeptInput>& kept()
{
    static std::deque<KeptInput> list;
    return list;
}

// The fate of each press whose release is still to come, as the job's paints judged it (true:
// kept) and as the handing on after the job found it (true: handed on).
QHash<int, bool>& judgedPresses()
{
    static QHash<int, bool> presses;
    return presses;
}

QHash<int, bool>& deliveredPresses()
{
    static QHash<int, bool> presses;
    return presses;
}

// Whether a press of one of the `held` buttons went the other way: a move with a button held
// goes as the button's press went, or a list would select the row that a dropped click's
// button is dragged onto.
bool heldPressDropped(const QHash<int, bool>& presses, Qt::MouseButtons held)
{
    for (auto press = presses.cbegin(); press != presses.cend(); ++press) {
        if (press.key() > 0 && (held & Qt::MouseButton(press.key())) && !press.value()) {
            return true;
        }
    }
    return false;
}

// Whether the judging passes of a job are under way.
int judging = 0;
// The event that hands a kept piece of input on, while it goes.
const QEvent* delivering = nullptr;
// The serial number of the last piece kept.
quint64 lastKept = 0;
// While a piece is handed on, the last piece kept before it: those behind it meet a box it
// opens as fresh input.
quint64 freshUpTo = 0;
// The jobs under way, and how many were when the piece being handed on went.
int jobsUnderWay = 0;
int jobsAtHandingOn = 0;
// The serial number of the piece being handed on.
quint64 handingOn = 0;
// How many pieces are being handed on, one within another, and how many were when the innermost
// job under way started.
int deliveringDepth = 0;
int jobDepth = 0;
// While a job that a piece handed on started is under way, the last piece kept before it: those
// wait for the job's end, even at its own doEvents().
quint64 heldThroughJob = 0;
// The pieces handed on so far that may move the focus or open or close a window.
quint64 changesHandedOn = 0;
// The window of the last press handed on, and the count above when it went: a click makes its
// window the one that takes keys, as a window manager does.
QPointer<QWidget> pressedWindow;
quint64 pressedAt = 0;

void deliverKeptInputByTimer();

// Whether a job is under way, not counting those under way when the piece of input being handed
// on went: a job that a piece handed on starts counts alone.
bool inJob()
{
    return jobsUnderWay > jobsAtHandingOn;
}

// Whether the window system asks a window other than the modal box on show to close: during a
// job that is kept for the job's end, wherever the job lets events through (its own doEvents()
// too), for a window closed in the middle of a job, the frame above all, would take away what
// the job works in. A box the job shows closes as it is asked to.
bool closeForLater(QObject* receiver, const QEvent* e)
{
    if (kindOf(receiver, e) != Kind::Close) {
        return false;
    }
    const QWidget* top = widgetOf(static_cast<QWindow*>(receiver));
    return top && top != QApplication::activeModalWidget();
}

QTimer& deliveryTimer()
{
    // A timer rather than a posted event: the job's paints let posted events through, but no
    // timer, so the input waits for the first pass of a loop that lets everything through.
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, [] { deliverKeptInputByTimer(); });
        return t;
    }();
    return *timer;
}

// Hands the kept input on once the modal window that holds it up has gone. Nothing runs
// meanwhile, so a box that stays up costs nothing.
class ModalWatch : public QObject
{
public:
    static void waitFor(QWidget* modal)
    {
        static ModalWatch* w = new ModalWatch;
        w->watch(modal);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == modal_ && event->type() == QEvent::Hide) {
            gone();
        }
        return false;
    }

private:
    void watch(QWidget* modal)
    {
        if (modal == modal_) {
            return;
        }
        stop();
        modal_ = modal;
        modal->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, &ModalWatch::gone);
    }
    void stop()
    {
        if (modal_) {
            modal_->removeEventFilter(this);
            disconnect(modal_, nullptr, this, nullptr);
        }
        modal_ = nullptr;
    }
    void gone()
    {
        stop();
        // Armed rather than handed on here: the box's loop has yet to end, and what was held up
        // waits for the next pass of a loop that may hand it on.
        deliveryTimer().start();
    }

    QPointer<QWidget> modal_;
};

void keep(KeptInput input)
{
    // Moves coalesce: only where the pointer went counts.
    if (input.type == QEvent::MouseMove && !kept().empty()) {
        KeptInput& last = kept().back();
        if (last.type == QEvent::MouseMove && last.receiver == input.receiver &&
            last.buttons == input.buttons) {
            last = std::move(input);
            return;
        }
    }
    input.serial = ++lastKept;
    kept().push_back(std::move(input));
    deliveryTimer().start();
}

// Judges one piece of input during a job's paint; true when it is taken out of the way (kept
// for later or dropped).
bool judge(QObject* receiver, QEvent* e)
{
    const Kind kind = kindOf(receiver, e);
    if (kind == Kind::None) {
        return false;
    }
    // A menu the user opened keeps working as a menu does (none opens while a job runs).
    if (QApplication::activePopupWidget()) {
        return false;
    }
    // Touch and pen input left unhandled comes again as mouse input, which is judged; a
    // gesture is dropped.
    if (kind == Kind::Touch) {
        e->ignore();
        return true;
    }
    KeptInput input;
    input.receiver = receiver;
    input.kind = kind;
    input.type = e->type();
    input.pairing = pairingKey(e);
    if (kind == Kind::Shortcut) {
        input.aim = shortcutAim(receiver, *static_cast<const QShortcutEvent*>(e));
    } else {
        QWidget* top = widgetOf(static_cast<QWindow*>(receiver));
        if (!top) {
            return false;
        }
        if (kind == Kind::Pointer) {
            input.position = positionOf(e);
            input.buttons = static_cast<const QSinglePointEvent*>(e)->buttons();
            // Judged against what the screen showed when the user made it, though read later.
            const auto made = quint32(static_cast<const QInputEvent*>(e)->timestamp());
            input.aim = pointerAim(top, input.position, input.type,
                                   made ? std::optional<quint32>(made) : std::nullopt);
            // A click on the job's box made before the box was on the screen was aimed at what
            // stood there before it.
            input.aim.disabled = input.aim.disabled || (late && late->box && top == late->box);
        } else if (kind == Kind::Key) {
            const auto& key = *static_cast<const QKeyEvent*>(e);
            input.aim = keyAim(top, key);
            // Behind a kept click that may yet move the focus (into the box the user clicked),
            // the key is judged once that has been handed on, against what was greyed now.
            const bool followsKept =
                std::any_of(kept().cbegin(), kept().cend(),
                            [](const KeptInput& k) { return mayMoveTheFocus(k.kind, k.type); });
            if (followsKept && !isModifier(key.key())) {
                input.handedOnWhenKept = changesHandedOn;
                input.greyedWhenMade = greyedNow();
            }
        } else {
            input.aim.widget = top;
            input.aim.disabled = !top->isEnabled() || greyedAsSeen(top);
        }
    }
    bool keepIt = !input.aim.disabled || input.greyedWhenMade;
    if (isRelease(input.type)) {
        const auto press = judgedPresses().constFind(input.pairing);
        if (press != judgedPresses().cend()) {
            keepIt = *press;
            judgedPresses().erase(press);
        }
    } else if (isPress(input.type)) {
        judgedPresses().insert(input.pairing, keepIt);
    } else if (input.type == QEvent::MouseMove &&
               heldPressDropped(judgedPresses(), input.buttons)) {
        keepIt = false;
    }
    if (keepIt) {
        input.make = maker(e);
        keep(std::move(input));
        // Made behind a piece being handed on now, it meets the box that piece opens as what
        // the user did after that piece does.
        if (late && late->behindHandedOn) {
            freshUpTo = lastKept;
        }
    }
    // A window asked to close is not closed by whoever asked.
    if (kind == Kind::Close) {
        e->ignore();
    }
    return true;
}

// Sees every event while a job is under way (for its close requests), while a job's pass judges
// input and while kept input is handed on.
class InputWatch : public QObject
{
public:
    static void acquire()
    {
        if (users()++ == 0) {
            QCoreApplication::instance()->installEventFilter(&watch());
        }
    }
    static void release()
    {
        if (--users() == 0) {
            QCoreApplication::instance()->removeEventFilter(&watch());
        }
    }
    // Watches for as long as the object lives.
    class Use
    {
    public:
        Use() { acquire(); }
        ~Use() { release(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
    };

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (judging == 0 && inJob() && closeForLater(receiver, event)) {
            return judge(receiver, event);
        }
        if (delivering) {
            // A kept key matched no shortcut when it was made (the shortcut would have taken
            // it then): handed on, it goes to its control as a key, whatever shortcut stands
            // now.
            if (delivering->type() == QEvent::KeyPress &&
                event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            return false;
        }
        return judging > 0 && judge(receiver, event);
    }

private:
    static InputWatch& watch()
    {
        static InputWatch* w = new InputWatch;
        return *w;
    }
    static int& users()
    {
        static int n = 0;
        return n;
    }
};

// The receivers that the presses of kept keys went to, by key, until their release: none where
// the press was dropped.
QHash<int, QPointer<QObject>>& keyPressesHandedOn()
{
    static QHash<int, QPointer<QObject>> presses;
    return presses;
}

// Whether a kept key goes where the input kept before it left the focus: some of that has been
// handed on.
bool followsHandedOnInput(const KeptInput& item)
{
    return item.greyedWhenMade && changesHandedOn > item.handedOnWhenKept;
}

// The window that takes a key kept behind input that has been handed on: the window a click of
// that input was made in (the window manager makes it the active one), else the one the key was
// made in, unless a box that the input opened stands over it.
QWidget* keyWindowNow(const KeptInput& item)
{
    QWidget* window =
        item.receiver ? widgetOf(static_cast<QWindow*>(item.receiver.data())) : nullptr;
    if (pressedWindow && pressedAt > item.handedOnWhenKept) {
        window = pressedWindow;
    }
    if (window && window->isVisible() && !blockedByModal(window)) {
        return window;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() && !blockedByModal(active) ? active : nullptr;
}

// Where a kept key goes once input kept before it has been handed on: to the focus that input
// left, as typing ahead does, unless the control there, or the button that Enter or Esc
// presses there, was greyed when the key was made or is now.
QObject* keyReceiverAfterKeptInput(const KeptInput& item, const QKeyEvent& key)
{
    QWidget* window = keyWindowNow(item);
    if (!window) {
        return nullptr;
    }
    QWidget* focus = window->focusWidget();
    QWidget* target = focus ? focus : window;
    const auto greyed = [&item](const QWidget* w) {
        return !w->isEnabled() || item.greyedWhenMade->contains(w);
    };
    if (greyed(target)) {
        return nullptr;
    }
    if (key.type() == QEvent::KeyPress) {
        const QWidget* button = buttonKeyPresses(target, key);
        if (button && greyed(button)) {
            return nullptr;
        }
    }
    return window->windowHandle();
}

// Where a kept piece of input goes now, `e` being the event that hands it on: where it was
// made, where that still finds what it was made on, as it was then; a key behind input that
// has been handed on where that input left the focus; none where it is to be dropped.
QObject* receiverNow(const KeptInput& item, const QEvent* e)
{
    if (item.kind == Kind::Shortcut) {
        const Aim now = shortcutAim(item.receiver, *static_cast<const QShortcutEvent*>(e));
        return item.aim.stillFound(now) && !now.disabled ? item.receiver.data() : nullptr;
    }
    if (item.kind == Kind::Key) {
        // A key's release goes as its press went.
        if (isRelease(item.type)) {
            const auto press = keyPressesHandedOn().constFind(item.pairing);
            if (press != keyPressesHandedOn().cend()) {
                QObject* to = *press;
                keyPressesHandedOn().erase(press);
                return to;
            }
        }
        if (followsHandedOnInput(item)) {
            QObject* to = keyReceiverAfterKeptInput(item, *static_cast<const QKeyEvent*>(e));
            if (isPress(item.type)) {
                keyPressesHandedOn().insert(item.pairing, to);
            }
            return to;
        }
    }
    QWidget* top = widgetOf(static_cast<QWindow*>(item.receiver.data()));
    if (!top || !top->isVisible() || blockedByModal(top)) {
        return nullptr;
    }
    if (item.kind == Kind::Close) {
        return item.receiver;
    }
    if (item.type == QEvent::MouseMove) {
        return heldPressDropped(deliveredPresses(), item.buttons) ? nullptr : item.receiver.data();
    }
    if (item.kind == Kind::Pointer && isRelease(item.type)) {
        const auto press = deliveredPresses().constFind(item.pairing);
        if (press != deliveredPresses().cend()) {
            const bool handedOn = *press;
            deliveredPresses().erase(press);
            return handedOn ? item.receiver.data() : nullptr;
        }
    }
    const Aim now = item.kind == Kind::Pointer ? pointerAim(top, item.position, item.type)
                                               : keyAim(top, *static_cast<const QKeyEvent*>(e));
    const bool aimed = !item.aim.disabled && item.aim.stillFound(now) && !now.disabled;
    if (item.kind == Kind::Pointer && isPress(item.type)) {
        deliveredPresses().insert(item.pairing, aimed);
    } else if (item.kind == Kind::Key && isPress(item.type)) {
        keyPressesHandedOn().insert(item.pairing, aimed ? item.receiver.data() : nullptr);
    }
    return aimed ? item.receiver.data() : nullptr;
}

// The window that a kept piece of input goes to, where there is one.
QWidget* windowOf(const KeptInput& item)
{
    if (item.kind != Kind::Shortcut) {
        return widgetOf(static_cast<QWindow*>(item.receiver.data()));
    }
    if (item.aim.widget) {
        return item.aim.widget->window();
    }
    if (item.aim.action) {
        const QList<QObject*> owners = item.aim.action->associatedObjects();
        for (QObject* owner : owners) {
            if (auto* widget = qobject_cast<QWidget*>(owner)) {
                return widget->window();
            }
        }
    }
    return nullptr;
}

void deliverKeptInputByTimer()
{
    // Inside a job the clock's turn comes only in a box the job shows: what was kept waits for
    // the job's own doEvents() or its end.
    if (inJob()) {
        return;
    }
    deliverKeptInput();
}

} // namespace

JobUnderWay::JobUnderWay()
    : heldBefore_(heldThroughJob), jobDepthBefore_(std::exchange(jobDepth, deliveringDepth))
{
    ++jobsUnderWay;
    lateInputJobStarted();
    // Started by a piece of input handed on: what was kept behind that piece waits for the
    // job's end and for a box the job shows to be answered, as what is made during the job does.
    if (delivering) {
        heldThroughJob = lastKept;
        freshUpTo = handingOn;
    }
    // For the close requests that come outside its paints.
    InputWatch::acquire();
}

JobUnderWay::~JobUnderWay()
{
    InputWatch::release();
    --jobsUnderWay;
    heldThroughJob = heldBefore_;
    const int depth = std::exchange(jobDepth, jobDepthBefore_);
    // What the user does from now until the screen shows the job's end is the job's too.
    if (!inJob()) {
        lateInputJobEnded(depth);
    }
    if (!kept().empty()) {
        deliveryTimer().start();
    }
}

void handlePendingJudgingInput()
{
    const InputWatch::Use watching;
    // A job that kept input starts, as it is handed on, judges its own.
    const QEvent* outer = std::exchange(delivering, nullptr);
    ++judging;
    // One pass takes the window system's events in and queues them for the program; the
    // passes that follow hand them on, until nothing more is pending (a few at most: a paint
    // queues no more input).
    constexpr QEventLoop::ProcessEventsFlags flags =
        QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 8 && dispatcher && dispatcher->processEvents(flags); ++pass) {
    }
    --judging;
    delivering = outer;
}

void deliverKeptInput()
{
    // The close requests before `at` wait for the job's end.
    std::size_t at = 0;
    while (at < kept().size()) {
        const KeptInput& next = kept()[at];
        if (inJob() && (next.kind == Kind::Close || next.serial <= heldThroughJob)) {
            ++at;
            continue;
        }
        // A box the program shows (a job's last word, a question in its middle) holds up what
        // is aimed at the windows it blocks, and what came after it, until it has gone.
        if (next.serial > freshUpTo && next.receiver) {
            const QWidget* window = windowOf(next);
            if (window && blockedByModal(window)) {
                ModalWatch::waitFor(QApplication::activeModalWidget());
                return;
            }
        }
        KeptInput item = std::move(kept()[at]);
        kept().erase(kept().begin() + qsizetype(at));
        // A box that a piece of input opens takes the rest as it would take fresh input.
        if (kept().size() > at) {
            deliveryTimer().start();
        }
        // A key typed ahead goes on though the window it was typed in has gone.
        if (!item.receiver && !(item.kind == Kind::Key && followsHandedOnInput(item))) {
            continue;
        }
        const std::unique_ptr<QEvent> event = item.make();
        QObject* receiver = receiverNow(item, event.get());
        if (!receiver) {
            continue;
        }
        if (mayMoveTheFocus(item.kind, item.type)) {
            ++changesHandedOn;
            if (item.kind == Kind::Pointer && isPress(item.type)) {
                pressedWindow = widgetOf(static_cast<QWindow*>(receiver));
                pressedAt = changesHandedOn;
            }
        }
        const InputWatch::Use watching;
        const QEvent* outer = std::exchange(delivering, event.get());
        const quint64 outerFresh = std::exchange(freshUpTo, lastKept);
        const quint64 outerPiece = std::exchange(handingOn, item.serial);
        const int outerJobs = std::exchange(jobsAtHandingOn, jobsUnderWay);
        ++deliveringDepth;
        QCoreApplication::sendEvent(receiver, event.get());
        --deliveringDepth;
        jobsAtHandingOn = outerJobs;
        handingOn = outerPiece;
        freshUpTo = outerFresh;
        delivering = outer;
    }
}

int keptInputCount()
{
    return int(kept().size());
}

void judgeAsJobInput(const LateJudging& lateInput, const std::function<void()>& process)
{
    const InputWatch::Use watching;
    const QEvent* outer = std::exchange(delivering, nullptr);
    const LateJudging* outerLate = std::exchange(late, &lateInput);
    ++judging;
    process();
    --judging;
    late = outerLate;
    delivering = outer;
}

bool judgingAtJobPaint()
{
    return judging > 0;
}

int handingOnDepth()
{
    return deliveringDepth;
}

bool boxWouldBeTheJobs()
{
    return inJob() && deliveringDepth == jobDepth;
}

bool anyJobUnderWay()
{
    return jobsUnderWay > 0;
}

} // namespace platform
