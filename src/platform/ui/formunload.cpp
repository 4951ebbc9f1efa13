// Closing a form: its QueryUnload and Unload events, the frame's closing with its children
// (which may call the closing off), and the unloading that takes its window away, safely even
// from inside one of its own handlers.
#include "platform/ui/forms.h"

#include "platform/ui/controls.h"
#include "platform/ui/formruntime.h"
#include "platform/ui/runtime.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace platform {

using namespace formstate;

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
    if (loadedList().isEmpty()) {
        formsAllUnloaded();
    }
}

} // namespace platform
