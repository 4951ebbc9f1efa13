#include "platform/ui/controls.h"
#include "platform/ui/controlevents.h"
#include "platform/ui/forms.h"

#include <QKeyEvent>

namespace platform {

namespace {

// The form whose scale a control's position is given in: the form when the control sits
// directly on its client area, else none (twips).
Form* scaleForm(const QWidget* control)
{
    QWidget* parent = control->parentWidget();
    Form* form = parent ? Form::of(parent) : nullptr;
    return form && form->widget() == parent ? form : nullptr;
}

double toUnitsX(const QWidget* control, int pixels)
{
    Form* form = scaleForm(control);
    return form ? form->unitsX(pixels) : double(pixels) * twipsPerPixelX();
}

double toUnitsY(const QWidget* control, int pixels)
{
    Form* form = scaleForm(control);
    return form ? form->unitsY(pixels) : double(pixels) * twipsPerPixelY();
}

int toPixelsX(const QWidget* control, double units)
{
    Form* form = scaleForm(control);
    return form ? form->pixelsX(units) : qRound(units / twipsPerPixelX());
}

int toPixelsY(const QWidget* control, double units)
{
    Form* form = scaleForm(control);
    return form ? form->pixelsY(units) : qRound(units / twipsPerPixelY());
}

} // namespace

void controlevents::fire(const QObject* source, const std::function<void()>& handler)
{
    if (handler) {
        Form::dispatchFor(source, handler);
    }
}

// ---- Control ----------------------------------------------------------------------------------

Control::Control(QWidget* self, const QString& name) : self_(self)
{
    if (!name.isEmpty()) {
        self_->setObjectName(name);
    }
}

double Control::unitsLeft() const
{
    return toUnitsX(self_, self_->x());
}

double Control::unitsTop() const
{
    return toUnitsY(self_, self_->y());
}

double Control::unitsWidth() const
{
    return toUnitsX(self_, self_->width());
}

double Control::unitsHeight() const
{
    return toUnitsY(self_, self_->height());
}

void Control::setUnitsLeft(double left)
{
    self_->move(toPixelsX(self_, left), self_->y());
}

void Control::setUnitsTop(double top)
{
    self_->move(self_->x(), toPixelsY(self_, top));
}

void Control::setUnitsWidth(double width)
{
    self_->resize(std::max(toPixelsX(self_, width), 0), self_->height());
}

void Control::setUnitsHeight(double height)
{
    self_->resize(self_->width(), std::max(toPixelsY(self_, height), 0));
}

void Control::place(double left, double top)
{
    self_->move(toPixelsX(self_, left), toPixelsY(self_, top));
}

void Control::place(double left, double top, double width, double height)
{
    self_->setGeometry(toPixelsX(self_, left), toPixelsY(self_, top),
                       std::max(toPixelsX(self_, width), 0), std::max(toPixelsY(self_, height), 0));
}

bool Control::visible() const
{
    return !self_->isHidden();
}

int Control::backColor() const
{
    return colorToNumber(
        self_->palette().color(usesBaseColors() ? QPalette::Base : QPalette::Window));
}

void Control::setBackColor(int color)
{
    QPalette palette = self_->palette();
    palette.setColor(usesBaseColors() ? QPalette::Base : QPalette::Window, colorFromNumber(color));
    self_->setPalette(palette);
    if (!usesBaseColors()) {
        self_->setAutoFillBackground(true);
    }
}

int Control::foreColor() const
{
    return colorToNumber(
        self_->palette().color(usesBaseColors() ? QPalette::Text : QPalette::WindowText));
}

void Control::setForeColor(int color)
{
    QPalette palette = self_->palette();
    palette.setColor(usesBaseColors() ? QPalette::Text : QPalette::WindowText,
                     colorFromNumber(color));
    self_->setPalette(palette);
}

void Control::typedKey(QKeyEvent* event, const std::function<void(QKeyEvent*)>& pass)
{
    QPointer<QWidget> guard = self_;
    int keyCode = keyCodeOf(event);
    if (keyCode != 0 && onKeyDown) {
        const int shift = shiftOf(event);
        Form::dispatchFor(self_, [&] { onKeyDown(keyCode, shift); });
        if (!guard) {
            return;
        }
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    const int ascii = keyAsciiOf(event);
    if (ascii >= 0 && onKeyPress) {
        int keyAscii = ascii;
        Form::dispatchFor(self_, [&] { onKeyPress(keyAscii); });
        if (!guard) {
            return;
        }
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        if (keyAscii != ascii) {
            auto replacement = replacedKey(event, keyAscii);
            pass(replacement.get());
            event->setAccepted(replacement->isAccepted());
            return;
        }
    }
    pass(event);
}

// ---- Frame ------------------------------------------------------------------------------------

Frame::Frame(QWidget* parent, const QString& name) : QGroupBox(parent), Control(this, name)
{
    // A frame hides what lies under it, as the Windows edition's did; a frame floating over a picture
    // would otherwise show its buttons on whatever the picture holds.
    setAutoFillBackground(true);
}

} // namespace platform
