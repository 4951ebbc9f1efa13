// The Form base class: the forms runtime's state, the run-time error guard around every
// handler, and a form's window from its load through its show, modal show and hide.
// Activation and focus are in formactivation.cpp, closing and unloading in
// formunload.cpp, a form's properties in formgeometry.cpp.
#include "platform/ui/forms.h"

#include "platform/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/formruntime.h"
#include "platform/ui/runtime.h"

#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace formstate {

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

// The control a focus event concerns: composite controls hand their focus to an inner widget.
Control* controlOf(QWidget* widget)
{
    QWidget* w = widget;
    while (w->parentWidget() && w->parentWidget()->focusProxy() == w) {
        w = w->parentWidget();
    }
    return dynamic_cast<Control*>(w);
}

} // namespace formstate

using namespace formstate;

namespace {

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

} // namespace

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
    if (depth_ == modalDepthBase_ && closeAfterHandler_) {
        // The close box clicked while the handler ran, as from the event loop.
        closeAfterHandler_ = false;
        QTimer::singleShot(0, this, [this] {
            if (loaded_ && depth_ == modalDepthBase_) {
                ++depth_;
                closeWith(CloseBox);
                leaveHandler();
            }
        });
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
        main_ = new QMainWindow(nullptr, windowType());
        if (kind_ == Kind::MdiFrame) {
            main_->setAnimated(false);
            auto* area = new QMdiArea;
            area->setFrameShape(QFrame::NoFrame);
            // As on Windows, a child reaching past the frame's area (a wide window in a small
            // frame) can be scrolled to rather than being cut off out of reach.
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            connect(area, &QMdiArea::subWindowActivated, this,
                    [](QMdiSubWindow* sub) { FormRuntime::subWindowActivated(sub); });
            client_ = area;
        } else {
            client_ = new QWidget;
        }
        main_->setCentralWidget(client_);
        out = main_;
    }
    showCaption(QString());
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
        if (kind_ == Kind::TopLevel) {
            keepOnScreen();
            if (ownedByFrame_) {
                belongToFrame();
            }
        }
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

// The window system keeps a window above its transient parent.
void Form::belongToFrame()
{
    Form* frame = frameForm();
    if (!frame || frame == this || !frame->main_ || !frame->main_->isVisible()) {
        return;
    }
    main_->winId();
    QWindow* window = main_->windowHandle();
    QWindow* owner = frame->main_->windowHandle();
    if (window && owner && window->transientParent() != owner) {
        window->setTransientParent(owner);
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
            // The form's own handlers under way below its modal loop, if any, do not hold up its
            // close box: closing it is what ends the loop.
            const int outerModalDepth = std::exchange(modalDepthBase_, depth_);
            loop.exec(QEventLoop::DialogExec);
            modalDepthBase_ = outerModalDepth;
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
        // The window goes only once the event that closed it has returned, as after an unload
        // from one of its own handlers: an MDI child's title bar goes on using itself after its
        // close button's click.
        event->ignore();
        if (depth_ > modalDepthBase_) {
            // One of the form's own handlers is under way below this close: a job that lets the
            // user's doing through between its steps. Closed now, the form would go from under
            // the job; it closes once that handler has returned.
            closeAfterHandler_ = true;
            return true;
        }
        ++depth_;
        closeWith(CloseBox);
        leaveHandler();
        return true;
    case QEvent::Resize:
        // A resize by the window system reaches us before the window's own layout has placed
        // its children (a frame's client area still has its old size), and a Resize handler
        // that redraws lets other events run: run while the layout is half done, that took
        // the program down. The handler runs once the window has its new shape; a size set
        // from code is reported where it is set.
        noteLater();
        break;
    case QEvent::WindowStateChange:
        // Reported before the window has taken its new shape (an MDI child's title bar moves
        // into the frame's menu bar afterwards): the Resize event waits until the shape is final.
        noteLater();
        break;
    case QEvent::WindowActivate:
        if (kind_ == Kind::MdiFrame && activeChildForm()) {
            // Sent before the activation gives the frame its focus back. The active child's
            // controls may have lost it to nothing meanwhile (a running job turns them off):
            // the frame's first control would take it then, in another child, and that child
            // would come to the front over the one at work.
            activeChildForm()->focusWithinFrame();
        }
        if (kind_ != Kind::MdiChild) {
            FormRuntime::instance().windowActivated();
        }
        break;
    default:
        break;
    }
    return false;
}

// ---- program-wide -----------------------------------------------------------------------------

QList<Form*> loadedForms()
{
    return loadedList();
}

void setUnhandledErrorHandler(std::function<void(int, const QString&)> handler)
{
    unhandledErrorHandler() = std::move(handler);
}

} // namespace platform
