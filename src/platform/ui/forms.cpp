#include "platform/ui/forms.h"

#include "platform/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

QList<Form*>& loadedList()
{
    static QList<Form*> forms;
    return forms;
}

QPointer<Form>& frameForm()
{
    static QPointer<Form> frame;
    return frame;
}

// The program's active frame or top-level form, as its Activate saw it.
QPointer<Form>& activeTopForm()
{
    static QPointer<Form> form;
    return form;
}

// Frame and top-level forms in the order they were last activated, newest last.
QList<QPointer<Form>>& activationHistory()
{
    static QList<QPointer<Form>> history;
    return history;
}

QPointer<Form>& activeChildForm()
{
    static QPointer<Form> form;
    return form;
}

// The outer windows and client areas of loaded forms.
QHash<const QObject*, Form*>& roots()
{
    static QHash<const QObject*, Form*> map;
    return map;
}

// Outer windows of forms unloaded from inside their own handler, waiting to be deleted.
QSet<const QObject*>& doomedRoots()
{
    static QSet<const QObject*> set;
    return set;
}

std::function<void(int, const QString&)>& unhandledErrorHandler()
{
    static std::function<void(int, const QString&)> handler;
    return handler;
}

void reportUnhandledError(int number, const QString& description)
{
    if (unhandledErrorHandler()) {
        unhandledErrorHandler()(number, description);
        return;
    }
    if (script().active()) {
        if (script().onUnscripted) {
            script().onUnscripted(
                QStringLiteral("unhandled run-time error %1: %2").arg(number).arg(description));
        }
        return;
    }
    msgBox(QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description));
    endProgram();
}

void runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const RuntimeError& e) {
        reportUnhandledError(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        reportUnhandledError(7, errorDescription(7));
    } catch (const std::exception& e) {
        reportUnhandledError(51, QString::fromLocal8Bit(e.what()));
    }
}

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

// The control a focus event concerns: composite controls hand their focus to an inner widget.
Control* controlOf(QWidget* widget)
{
    QWidget* w = widget;
    while (w->parentWidget() && w->parentWidget()->focusProxy() == w) {
        w = w->parentWidget();
    }
    return dynamic_cast<Control*>(w);
}

CommandButton* buttonOf(Form* form, bool wantDefault)
{
    if (!form->widget()) {
        return nullptr;
    }
    const auto buttons = form->widget()->findChildren<CommandButton*>();
    for (CommandButton* b : buttons) {
        if ((wantDefault ? b->isDefault() : b->isCancel()) && b->isEnabled() && b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

} // namespace

// Watches every event of the application for what the forms need from all widgets: focus
// changes of controls (GotFocus/LostFocus), the Default and Cancel buttons, KeyPreview.
class FormRuntime : public QObject
{
public:
    static FormRuntime& instance()
    {
        static FormRuntime* runtime = [] {
            auto* r = new FormRuntime;
            qApp->installEventFilter(r);
            return r;
        }();
        return *runtime;
    }

    // The window system told that a window became active. Requests it has queued may arrive
    // late and out of date (a window shown earlier, then the one shown after it): the
    // Activate runs for the window that is active once they have all come in.
    void windowActivated()
    {
        if (!activationCheck_) {
            activationCheck_ = new QTimer(this);
            activationCheck_->setSingleShot(true);
            activationCheck_->setInterval(0);
            connect(activationCheck_, &QTimer::timeout, this, [] { checkActivation(); });
        }
        activationCheck_->start();
    }

    void runPendingActivation()
    {
        if (activationCheck_ && activationCheck_->isActive()) {
            activationCheck_->stop();
            checkActivation();
        }
    }

    static void subWindowActivated(QMdiSubWindow* sub)
    {
        if (!sub) {
            return;
        }
        Form* form = roots().value(sub);
        Form* frame = Form::mdiFrame();
        if (form && form->isLoaded() && !(frame && frame->closing_)) {
            form->noteActivated();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (!watched->isWidgetType()) {
                break;
            }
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
            if (watched->isWidgetType() && event != replayed_) {
                return keyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void checkActivation()
    {
        QWidget* window = QApplication::activeWindow();
        Form* form = window ? roots().value(window) : nullptr;
        if (form && form->isLoaded() && form != activeTopForm()) {
            form->noteActivated();
        }
    }

    bool keyPress(QWidget* target, QKeyEvent* event)
    {
        // Key events travel up to the parents when ignored: handle them once, at the focus.
        if (target != QApplication::focusWidget()) {
            return false;
        }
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
            if (keyCode == 0 || !guard || !form) {
                return true;
            }
        }
        const int ascii = keyAsciiOf(event);
        if (ascii < 0) {
            return false;
        }
        int keyAscii = ascii;
        form->dispatch([&] { form->Form_KeyPress(keyAscii); });
        if (keyAscii == 0 || !guard) {
            return true;
        }
        if (keyAscii != ascii) {
            auto replacement = replacedKey(event, keyAscii);
            replayed_ = replacement.get();
            QCoreApplication::sendEvent(target, replacement.get());
            replayed_ = nullptr;
            return true;
        }
        return false;
    }

    QEvent* replayed_ = nullptr;
    QTimer* activationCheck_ = nullptr;
};

// ---- Form ----------------------------------------------------------------------------------

Form::Form(const QString& name, Kind kind) : kind_(kind)
{
    setObjectName(name);
    FormRuntime::instance();
    if (kind == Kind::MdiFrame) {
        frameForm() = this;
    }
}

Form::~Form()
{
    if (loaded_) {
        depth_ = 0;
        finishUnload();
    }
    if (doomed_) {
        delete doomed_.data();
    }
}

Form* Form::mdiFrame()
{
    return frameForm();
}

Form* Form::activeChild()
{
    return activeChildForm();
}

Form* Form::activeForm()
{
    return activeTopForm();
}

Form* Form::of(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (doomedRoots().contains(o)) {
            return nullptr;
        }
        if (Form* form = roots().value(o)) {
            return form;
        }
    }
    return nullptr;
}

void Form::dispatch(const std::function<void()>& handler)
{
    ++depth_;
    runGuarded(handler);
    leaveHandler();
}

void Form::dispatchFor(const QObject* source, const std::function<void()>& handler)
{
    for (const QObject* o = source; o; o = o->parent()) {
        if (doomedRoots().contains(o)) {
            return;
        }
        if (Form* form = roots().value(o)) {
            form->dispatch(handler);
            return;
        }
    }
    runGuarded(handler);
}

void Form::leaveHandler()
{
    if (--depth_ == 0 && doomed_) {
        // Qt may still be inside an event of the window below our handler: delete it from the
        // event loop.
        doomed_->deleteLater();
        doomed_ = nullptr;
    }
}

QWidget* Form::outer() const
{
    if (sub_) {
        return sub_;
    }
    return main_;
}

QWidget* Form::window() const
{
    return outer();
}

QMdiArea* Form::mdiArea() const
{
    return kind_ == Kind::MdiFrame ? qobject_cast<QMdiArea*>(client_.data()) : nullptr;
}

void Form::createWindow()
{
    QWidget* out = nullptr;
    if (kind_ == Kind::MdiChild) {
        Form* frame = frameForm();
        sub_ = new QMdiSubWindow;
        client_ = new QWidget;
        // A maximised child paints no frame of its own, so whatever its title bar left behind
        // while the window was changing state would show through an unpainted client area.
        client_->setAutoFillBackground(true);
        sub_->setWidget(client_);
        frame->mdiArea()->addSubWindow(sub_);
        sub_->hide();
        out = sub_;
    } else {
        main_ = new QMainWindow;
        if (kind_ == Kind::MdiFrame) {
            main_->setAnimated(false);
            auto* area = new QMdiArea;
            area->setFrameShape(QFrame::NoFrame);
            connect(area, &QMdiArea::subWindowActivated, this,
                    [](QMdiSubWindow* sub) { FormRuntime::subWindowActivated(sub); });
            client_ = area;
        } else {
            client_ = new QWidget;
        }
        main_->setCentralWidget(client_);
        out = main_;
    }
    out->setObjectName(objectName());
    out->setAttribute(Qt::WA_DeleteOnClose, false);
    out->installEventFilter(this);
    if (kind_ == Kind::MdiChild) {
        // The client area is watched too: a maximised or restored MDI child keeps its outer
        // size while its title bar comes or goes, and only the client area tells.
        client_->installEventFilter(this);
    }
    roots().insert(out, this);
    roots().insert(client_, this);
}

void Form::load()
{
    if (loaded_) {
        return;
    }
    if (kind_ == Kind::MdiChild) {
        Form* frame = frameForm();
        if (!frame) {
            raiseError(5, QStringLiteral("No MDI frame for %1").arg(objectName()));
        }
        frame->load();
    }
    createWindow();
    loaded_ = true;
    loadedList().append(this);
    userScaleWidth_ = userScaleHeight_ = 0;
    caption_.clear();
    topMenus_.clear();
    shownOnce_ = false;
    focusControl_ = nullptr;
    pendingFocus_ = nullptr;
    building_ = true;
    dispatch([this] { build(); });
    building_ = false;
    if (!loaded_) {
        return;
    }
    if (kind_ == Kind::MdiFrame) {
        refreshFrameMenus();
    }
    noteReported();
    dispatch([this] { Form_Load(); });
}

void Form::show()
{
    if (kind_ == Kind::MdiChild && frameForm() && !frameForm()->visible()) {
        frameForm()->show();
    }
    if (!loaded_) {
        load();
        if (!loaded_) {
            return;
        }
    }
    if (visible()) {
        bringToTop();
        return;
    }
    const bool first = !shownOnce_;
    inShow_ = true;
    pendingActivate_ = false;
    pendingFocus_ = nullptr;
    if (kind_ == Kind::MdiChild) {
        showSubWindow();
    } else {
        main_->show();
    }
    inShow_ = false;
    if (!loaded_) {
        return;
    }
    shownOnce_ = true;
    if (first) {
        noteReported();
        fireResize();
    } else {
        noteGeometry();
    }
    if (!loaded_ || !outer()->isVisible()) {
        return;
    }
    if (pendingActivate_) {
        pendingActivate_ = false;
        fireActivate();
    }
    if (!loaded_ || !outer()->isVisible()) {
        return;
    }
    // Activation lands the focus: GotFocus waits until Activate has run.
    holdFocus_ = true;
    activateWindow();
    holdFocus_ = false;
    if (!loaded_) {
        return;
    }
    if (QWidget* focus = pendingFocus_) {
        pendingFocus_ = nullptr;
        QWidget* now = QApplication::focusWidget();
        auto* control = dynamic_cast<Control*>(focus);
        if (control && now && controlOf(now) == control) {
            controlFocusIn(control);
        }
    }
}

void Form::showSubWindow()
{
    Form* frame = frameForm();
    if (frame->outer()->isVisible() && !QApplication::activeModalWidget()) {
        frame->activateWindow();
    }
    sub_->show();
    frame->mdiArea()->setActiveSubWindow(sub_);
}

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
    } else {
        if (activeTopForm() == this) {
            return;
        }
        activeTopForm() = this;
        activationHistory().removeAll(this);
        activationHistory().append(this);
    }
    fireActivate();
}

void Form::fireActivate()
{
    if (inShow_) {
        pendingActivate_ = true;
        return;
    }
    dispatch([this] { Form_Activate(); });
}

namespace {

QSize clientSize(QWidget* outer, QWidget* client)
{
    if (QLayout* layout = outer->layout()) {
        layout->activate();
    }
    return client->size();
}

} // namespace

void Form::noteReported()
{
    reportedSize_ = outer()->size();
    reportedClient_ = clientSize(outer(), client_);
    reportedState_ = windowState();
}

void Form::noteGeometry()
{
    if (!loaded_ || inShow_ || building_ || applying_) {
        return;
    }
    const QSize client = clientSize(outer(), client_);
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

void Form::showModal()
{
    if (visible()) {
        raiseError(400, QStringLiteral("Form already displayed; can't show modally"));
    }
    load();
    if (!loaded_) {
        return;
    }
    ++modalDepth_;
    if (main_) {
        main_->setWindowModality(Qt::ApplicationModal);
    }
    const std::size_t logIndex = dialogLog().size();
    dialogLog().push_back({QStringLiteral("window"), caption(), objectName(), MsgButtons::OK,
                           MsgIcon::None, QString()});
    show();
    if (loaded_ && visible()) {
        if (script().active()) {
            showModalScripted();
        } else {
            QEventLoop loop;
            modalLoop_ = &loop;
            loop.exec(QEventLoop::DialogExec);
            modalLoop_ = nullptr;
        }
    }
    if (logIndex < dialogLog().size()) {
        dialogLog()[logIndex].answer =
            loaded_ ? QStringLiteral("hidden") : QStringLiteral("unloaded");
    }
    --modalDepth_;
    if (loaded_ && main_) {
        main_->setWindowModality(Qt::NonModal);
    }
}

void Form::showModalScripted()
{
    auto entry = script().take(QStringLiteral("window"), objectName());
    if (entry && entry->work) {
        entry->work(*this);
    }
    if (loaded_ && visible()) {
        if (entry && script().onUnscripted) {
            script().onUnscripted(
                QStringLiteral("modal window %1 left open by its script").arg(objectName()));
        }
        hide();
    }
}

void Form::hide()
{
    if (!loaded_ || !outer()->isVisible()) {
        return;
    }
    const bool wasActiveTop = activeTopForm() == this;
    const bool wasActiveChild = activeChildForm() == this;
    releaseActivation();
    outer()->hide();
    if (modalLoop_) {
        modalLoop_->quit();
    }
    passActivation(wasActiveTop, wasActiveChild);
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

bool Form::unload()
{
    return closeWith(Code);
}

bool Form::runQueryUnload(int mode)
{
    int cancel = 0;
    dispatch([&] { Form_QueryUnload(cancel, mode); });
    return cancel == 0;
}

bool Form::runUnload()
{
    int cancel = 0;
    dispatch([&] { Form_Unload(cancel); });
    return cancel == 0;
}

bool Form::closeWith(int mode)
{
    if (!loaded_) {
        return true;
    }
    if (closing_) {
        return false;
    }
    if (kind_ == Kind::MdiFrame) {
        return closeFrame(mode);
    }
    closing_ = true;
    const bool ok = runQueryUnload(mode) && loaded_ && runUnload();
    closing_ = false;
    if (ok && loaded_) {
        finishUnload();
    }
    return !loaded_;
}

bool Form::closeFrame(int mode)
{
    closing_ = true;
    bool ok = runQueryUnload(mode);
    QList<Form*> children;
    for (auto it = loadedList().rbegin(); it != loadedList().rend(); ++it) {
        if ((*it)->kind_ == Kind::MdiChild) {
            children.append(*it);
        }
    }
    for (Form* child : children) {
        if (!ok) {
            break;
        }
        if (child->loaded_ && !child->closing_) {
            child->closing_ = true;
            ok = child->runQueryUnload(FrameClosing);
            child->closing_ = false;
        }
    }
    for (Form* child : children) {
        if (!ok) {
            break;
        }
        if (child->loaded_ && !child->closing_) {
            child->closing_ = true;
            ok = child->runUnload();
            child->closing_ = false;
            if (ok && child->loaded_) {
                child->finishUnload();
            }
        }
    }
    if (ok) {
        ok = runUnload();
    }
    closing_ = false;
    if (ok && loaded_) {
        finishUnload();
    } else if (!activeChildForm()) {
        passActivation(false, true);
    }
    return !loaded_;
}

void Form::finishUnload()
{
    const bool wasActiveTop = activeTopForm() == this;
    const bool wasActiveChild = activeChildForm() == this;
    releaseActivation();
    if (kind_ == Kind::MdiFrame) {
        // Children loaded while the frame closed go with it.
        const auto forms = loadedList();
        for (Form* form : forms) {
            if (form->kind_ == Kind::MdiChild) {
                form->finishUnload();
            }
        }
    }
    loaded_ = false;
    loadedList().removeAll(this);
    if (modalLoop_) {
        modalLoop_->quit();
    }
    const auto timers = client_->findChildren<Timer*>();
    for (Timer* timer : timers) {
        timer->setEnabled(false);
    }
    QWidget* out = outer();
    out->removeEventFilter(this);
    out->hide();
    roots().remove(out);
    roots().remove(client_);
    focusControl_ = nullptr;
    pendingFocus_ = nullptr;
    topMenus_.clear();
    if (depth_ > 0) {
        // Unloaded from inside one of its own handlers: the controls stay until it returns.
        doomedRoots().insert(out);
        connect(out, &QObject::destroyed, [out] { doomedRoots().remove(out); });
        if (doomed_) {
            doomed_->deleteLater();
        }
        doomed_ = out;
    } else {
        // Events its widgets send while they go belong to no form.
        doomedRoots().insert(out);
        delete out;
        doomedRoots().remove(out);
    }
    main_ = nullptr;
    sub_ = nullptr;
    client_ = nullptr;
    passActivation(wasActiveTop, wasActiveChild);
    activationHistory().removeAll(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (!loaded_) {
        return false;
    }
    if (watched == client_ && watched != outer()) {
        if (event->type() == QEvent::Resize) {
            // Sent while the window lays itself out: the Resize event waits until that is done.
            noteLater();
        }
        return false;
    }
    if (watched != outer()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Close:
        // The close box: the close events decide; we hide and destroy the window ourselves.
        event->ignore();
        closeWith(CloseBox);
        return true;
    case QEvent::Resize:
        noteGeometry();
        break;
    case QEvent::WindowStateChange:
        // Reported before the window has taken its new shape (an MDI child's title bar moves
        // into the frame's menu bar afterwards): the Resize event waits until the shape is final.
        noteLater();
        break;
    case QEvent::WindowActivate:
        if (kind_ != Kind::MdiChild) {
            FormRuntime::instance().windowActivated();
        }
        break;
    default:
        break;
    }
    return false;
}

// ---- menus of the frame ----------------------------------------------------------------------

void Form::attachTopMenu(QAction* menu)
{
    topMenus_.append(menu);
    if (kind_ == Kind::TopLevel && main_) {
        main_->menuBar()->addAction(menu);
    } else {
        refreshFrameMenus();
    }
}

void Form::refreshFrameMenus()
{
    Form* frame = frameForm();
    if (!frame || !frame->loaded_ || !frame->main_) {
        return;
    }
    Form* child = activeChildForm();
    // A child whose menus are all hidden (popup menus only) leaves the frame its own bar.
    const bool childMenus =
        child && child->loaded_ &&
        std::any_of(child->topMenus_.cbegin(), child->topMenus_.cend(),
                    [](const QPointer<QAction>& menu) { return menu && menu->isVisible(); });
    QList<QAction*> wanted;
    for (const auto& action : childMenus ? child->topMenus_ : frame->topMenus_) {
        if (action) {
            wanted.append(action);
        }
    }
    QMenuBar* bar = frame->main_->menuBar();
    // Compared element by element: this Qt's list equality passes memcmp a null pointer for
    // two empty lists, which the sanitizer build rightly stops at.
    if (std::ranges::equal(bar->actions(), wanted)) {
        return;
    }
    const auto shown = bar->actions();
    for (QAction* action : shown) {
        bar->removeAction(action);
    }
    bar->addActions(wanted);
}

// ---- properties -------------------------------------------------------------------------------

QString Form::caption() const
{
    // Kept apart from the window title, which the frame merges with a maximised child's.
    return loaded_ ? caption_ : QString();
}

void Form::setCaption(const QString& caption)
{
    load();
    caption_ = caption;
    outer()->setWindowTitle(caption);
}

int Form::left() const
{
    return loaded_ ? outer()->x() * twipsPerPixelX() : 0;
}

int Form::top() const
{
    return loaded_ ? outer()->y() * twipsPerPixelY() : 0;
}

int Form::width() const
{
    return loaded_ ? outer()->width() * twipsPerPixelX() : 0;
}

int Form::height() const
{
    return loaded_ ? outer()->height() * twipsPerPixelY() : 0;
}

void Form::setLeft(int twips)
{
    move(twips, top());
}

void Form::setTop(int twips)
{
    move(left(), twips);
}

void Form::setWidth(int twips)
{
    load();
    setOuterSize(qRound(double(twips) / twipsPerPixelX()), outer()->height());
}

void Form::setHeight(int twips)
{
    load();
    setOuterSize(outer()->width(), qRound(double(twips) / twipsPerPixelY()));
}

void Form::move(int left, int top)
{
    load();
    outer()->move(qRound(double(left) / twipsPerPixelX()), qRound(double(top) / twipsPerPixelY()));
}

void Form::move(int left, int top, int width, int height)
{
    move(left, top);
    setOuterSize(qRound(double(width) / twipsPerPixelX()),
                 qRound(double(height) / twipsPerPixelY()));
}

void Form::setOuterSize(int widthPx, int heightPx)
{
    QWidget* out = outer();
    const QSize size(std::max(widthPx, 0), std::max(heightPx, 0));
    applying_ = true;
    if (fixedBorder_) {
        out->setFixedSize(size);
    } else {
        out->resize(size);
    }
    applying_ = false;
    noteGeometry();
}

double Form::scaleWidth() const
{
    if (!loaded_) {
        return 0;
    }
    return userScaleWidth_ > 0 ? userScaleWidth_
                               : clientSize(outer(), client_).width() * twipsPerPixelX();
}

double Form::scaleHeight() const
{
    if (!loaded_) {
        return 0;
    }
    return userScaleHeight_ > 0 ? userScaleHeight_
                                : clientSize(outer(), client_).height() * twipsPerPixelY();
}

void Form::setScale(double width, double height)
{
    userScaleWidth_ = width;
    userScaleHeight_ = height;
}

void Form::setTwipsScale()
{
    userScaleWidth_ = userScaleHeight_ = 0;
}

int Form::pixelsX(double units) const
{
    if (userScaleWidth_ > 0 && loaded_) {
        return qRound(units * clientSize(outer(), client_).width() / userScaleWidth_);
    }
    return qRound(units / twipsPerPixelX());
}

int Form::pixelsY(double units) const
{
    if (userScaleHeight_ > 0 && loaded_) {
        return qRound(units * clientSize(outer(), client_).height() / userScaleHeight_);
    }
    return qRound(units / twipsPerPixelY());
}

double Form::unitsX(int pixels) const
{
    if (userScaleWidth_ > 0 && loaded_) {
        const int w = clientSize(outer(), client_).width();
        return w > 0 ? pixels * userScaleWidth_ / w : 0;
    }
    return double(pixels) * twipsPerPixelX();
}

double Form::unitsY(int pixels) const
{
    if (userScaleHeight_ > 0 && loaded_) {
        const int h = clientSize(outer(), client_).height();
        return h > 0 ? pixels * userScaleHeight_ / h : 0;
    }
    return double(pixels) * twipsPerPixelY();
}

int Form::windowState() const
{
    if (!loaded_) {
        return 0;
    }
    const Qt::WindowStates state = outer()->windowState();
    if (state & Qt::WindowMinimized) {
        return 1;
    }
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return 2;
    }
    return 0;
}

void Form::setWindowState(int state)
{
    if (state < 0 || state > 2) {
        raiseError(380);
    }
    load();
    QWidget* out = outer();
    Qt::WindowStates states =
        out->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == 1) {
        states |= Qt::WindowMinimized;
    } else if (state == 2) {
        states |= Qt::WindowMaximized;
    }
    applying_ = true;
    out->setWindowState(states);
    applying_ = false;
    noteGeometry();
}

bool Form::enabled() const
{
    return loaded_ && outer()->isEnabled();
}

void Form::setEnabled(bool enabled)
{
    load();
    outer()->setEnabled(enabled);
}

bool Form::visible() const
{
    return loaded_ && outer()->isVisible();
}

void Form::setVisible(bool visible)
{
    if (visible) {
        show();
    } else {
        hide();
    }
}

int Form::backColor() const
{
    if (!loaded_) {
        return 0;
    }
    if (QMdiArea* area = mdiArea()) {
        return colorToNumber(area->background().color());
    }
    return colorToNumber(client_->palette().color(QPalette::Window));
}

void Form::setBackColor(int color)
{
    load();
    if (QMdiArea* area = mdiArea()) {
        area->setBackground(colorFromNumber(color));
        return;
    }
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, colorFromNumber(color));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
}

void Form::setFixedBorder(bool fixed)
{
    load();
    fixedBorder_ = fixed;
    QWidget* out = outer();
    if (fixed) {
        out->setFixedSize(out->size());
    } else {
        out->setMinimumSize(0, 0);
        out->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::setControlBox(bool shown)
{
    load();
    QWidget* out = outer();
    const bool wasVisible = out->isVisible();
    if (shown) {
        out->setWindowFlags(sub_ ? Qt::SubWindow : Qt::Window);
    } else {
        out->setWindowFlags((sub_ ? Qt::SubWindow : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint);
    }
    if (wasVisible) {
        out->show();
    }
}

// ---- program-wide -----------------------------------------------------------------------------

void runPendingActivation()
{
    FormRuntime::instance().runPendingActivation();
}

QList<Form*> loadedForms()
{
    return loadedList();
}

void setUnhandledErrorHandler(std::function<void(int, const QString&)> handler)
{
    unhandledErrorHandler() = std::move(handler);
}

namespace {

int twipsPerPixel(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = 96;
    if (screen) {
        dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    }
    return dpi > 0 ? qRound(1440.0 / dpi) : 15;
}

QSize screenPixels()
{
    const QString fixed = qEnvironmentVariable("LUMO_SCREEN");
    const QStringList parts =
        fixed.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (parts.size() == 2) {
        bool okW = false;
        bool okH = false;
        const int w = parts[0].trimmed().toInt(&okW);
        const int h = parts[1].trimmed().toInt(&okH);
        if (okW && okH && w > 0 && h > 0) {
            return QSize(w, h);
        }
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace

int twipsPerPixelX()
{
    return twipsPerPixel(true);
}

int twipsPerPixelY()
{
    return twipsPerPixel(false);
}

int screenWidth()
{
    return screenPixels().width() * twipsPerPixelX();
}

int screenHeight()
{
    return screenPixels().height() * twipsPerPixelY();
}

QColor colorFromNumber(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int colorToNumber(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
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
    return true;
}

} // namespace platform
