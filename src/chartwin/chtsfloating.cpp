// The controls that float over the chart window's price pane: the date-limit frame, the
// oscillator toolbar's frame and the code box are dragged to another place on the pane, the
// toolbar frame hides on a double-click, and Enter in the code box shows the chart of the typed
// code from the current list.
#include "chartwin/chts.h"
#include "chartwin/quickselect.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace chartwin {

namespace {

// Manual drags of the floating controls: a press on a control starts one, and a release over
// the price pane drops the control there. A release anywhere else leaves it where it was.
class FloatingDrag : public QObject
{
public:
    FloatingDrag(Chts& window, platform::Control& source, QWidget* widget)
        : QObject(widget), window_(window), source_(source), widget_(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            pressed_ = true;
            window_.floatingPressed(source_);
            break;
        case QEvent::MouseButtonRelease: {
            if (!pressed_) {
                break;
            }
            pressed_ = false;
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // A click that did not move is no drag.
            if ((at - pressAt_).manhattanLength() < 4) {
                break;
            }
            platform::PictureBox* pane = window_.Picture1.data();
            const QPoint local = pane->mapFromGlobal(at);
            if (pane->rect().contains(local) && pane->width() > 0 && pane->height() > 0) {
                const double x = local.x() * pane->scaleWidth() / pane->width();
                const double y = local.y() * pane->scaleHeight() / pane->height();
                window_.Picture1_DragDrop(source_, x, y);
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            window_.floatingDoubleClicked(source_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    Chts& window_;
    platform::Control& source_;
    QWidget* widget_;
    QPoint pressAt_;
    bool pressed_ = false;
};

} // namespace

void Chts::installFloatingDrags()
{
    new FloatingDrag(*this, *Frame1, Frame1.data());
    new FloatingDrag(*this, *Frame2, Frame2.data());
    new FloatingDrag(*this, *Text2, Text2.data());
    Text2->onKeyPress = [this](int& k) { Text2_KeyPress(k); };
}

void Chts::floatingPressed(platform::Control& source)
{
    if (&source == Text2.data()) {
        Text2_Click();
    }
}

void Chts::floatingDoubleClicked(platform::Control& source)
{
    if (&source == Frame2.data()) {
        Frame2_DblClick();
    }
}

void Chts::Text2_Click()
{
    const QString text = Text2->text();
    if (!text.isEmpty()) {
        Text2->setSelStart(0);
        Text2->setSelLength(int(text.size()));
    }
}

void Chts::Frame2_DblClick()
{
    storeOscToolbarPlace();
    SetTB2();
}

void Chts::Picture1_DragDrop(platform::Control& source, double x, double y)
{
    // The drop point in the window's units, measured from the pane's top left corner.
    const double px = x * Picture1->unitsWidth() / Picture1->scaleWidth();
    const double py = y * Picture1->unitsHeight() / Picture1->scaleHeight();
    if (&source == Frame1.data()) {
        placeFloating(*Frame1, py + Frame1->unitsHeight() / 2, px - Frame1->unitsWidth() / 2);
        Frame1->setVisible(true);
        frame::SaveSetting(QStringLiteral("BDFrame"),
                           platform::Trim(platform::Str(paneTop(*Frame1))) + u',' +
                               platform::Trim(platform::Str(paneLeft(*Frame1))));
        redisplay();
    } else if (&source == Frame2.data()) {
        placeFloating(*Frame2, py + 16, px - 12);
        Frame2->setVisible(true);
        redisplay();
    } else if (&source == Text2.data()) {
        placeFloating(*Text2, py + 18, px - 30);
        const double left = paneLeft(*Text2);
        if (left > 0 && left + Text2->unitsWidth() < Picture1->unitsWidth()) {
            frame::SaveSetting(QStringLiteral("CodeBoxT"),
                               platform::Trim(platform::Str(paneTop(*Text2))));
            frame::SaveSetting(QStringLiteral("CodeBoxL"), platform::Trim(platform::Str(left)));
        }
    }
}

void Chts::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    SetTB(0);
    ResetChartTools();
    const QString typed = Text2->text();
    if (!quickSelectSearched(typed)) {
        return;
    }
    std::optional<qint32> found;
    try {
        found = quickSelectPosition(typed, frame::runState().CurList, frame::folders().ChtDataPath);
    } catch (const platform::RuntimeError&) {
        found.reset();
    }
    if (found) {
        data::current().ListPos = *found - 1;
        ShowNextChart(*this);
        Text2->setText(typed);
        return;
    }
    Text2->setText(QStringLiteral("n/a"));
    Text2->setSelStart(0);
    Text2->setSelLength(3);
}

} // namespace chartwin
