// A user's answer to a real message box, through the X server (realscreen.h). Apart from the
// rest of the real screen's input: the X headers name a macro Expose that Qt's event would meet.
#include "support/realscreen.h"

#include "platform/ui/busyinput/onscreentimes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace testsupport {

class AnswerNextBox::Watch : public QObject
{
public:
    Watch(RealInput& input, int button) : input_(input), button_(button)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Watch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool answered = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (answered || event->type() != QEvent::Expose) {
            return false;
        }
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed()) {
            return false;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box && box->windowHandle() == window && box->isModal()) {
                if (QAbstractButton* button = box->button(QMessageBox::StandardButton(button_))) {
                    // Once the box has been painted, as the user sees it: a click made before
                    // a window is on the screen never acts on it.
                    answered = true;
                    clickOncePainted(button);
                }
            }
        }
        return false;
    }

private:
    // Clicks `button` once it has been painted, looking again at each turn of the box's loop.
    void clickOncePainted(QPointer<QAbstractButton> button)
    {
        QMetaObject::invokeMethod(
            this,
            [this, button] {
                if (!button) {
                    return;
                }
                if (!platform::paintedSinceShown(button)) {
                    clickOncePainted(button);
                    return;
                }
                input_.click(button);
            },
            Qt::QueuedConnection);
    }

    RealInput& input_;
    int button_;
};

AnswerNextBox::AnswerNextBox(RealInput& input, int button) : watch_(new Watch(input, button)) {}

AnswerNextBox::~AnswerNextBox()
{
    delete watch_;
}

bool AnswerNextBox::answered() const
{
    return watch_->answered;
}

} // namespace testsupport
