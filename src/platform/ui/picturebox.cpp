/*
 * Implements drawing controls that keep their picture in a backing RGB32 image. Drawing calls get
 * a QPainter that stays open on the image across calls. Each paint event ends that painter, copies
 * the image to the screen and fills any uncovered part with BackColor. Resizes and shows mark a
 * Paint as due, fired at the next paint event when AutoRedraw is off. WindowCanvas follows its
 * parent's size through an event filter.
 */
#include "platform/ui/picturebox.h"

#include "platform/errors.h"
#include "platform/ui/forms.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>

namespace platform {

namespace {

// Beyond this a picture is refused (480) rather than risk exhausting memory.
constexpr int maxImageSide = 32767;
// RGB32 takes 4 bytes a pixel, so 16384 × 16384 is exactly 1 GiB and still allowed. A 32767-square
// image passes the side check but is refused by this limit.
constexpr qint64 maxImageBytes = qint64(1) << 30;

// Pixels per meter of the screen's logical resolution, so that point sizes on the image come
// out as on the screen.
int screenDotsPerMeterX()
{
    // 1440 twips make an inch. At 15 twips a pixel that is 96 pixels an inch, and 96 / 0.0254
    // rounds to 3780 dots per meter.
    return qRound(1440.0 / twipsPerPixelX() / 0.0254);
}

int screenDotsPerMeterY()
{
    return qRound(1440.0 / twipsPerPixelY() / 0.0254);
}

// A tiny image of the screen's resolution: font metrics depend on nothing else.
QImage& metricsImage()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(screenDotsPerMeterX());
        i.setDotsPerMeterY(screenDotsPerMeterY());
        return i;
    }();
    return image;
}

int buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int buttonsOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int modifierShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

PictureBox::PictureBox(QWidget* parent, const QString& name) : QWidget(parent), Control(this, name)
{
    // Strong focus lets a click give the focus for key events, and tracking sends MouseMove with
    // no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPositions16Bit(true);
    presetBackColor(colorToNumber(palette().color(QPalette::Window)));
}

PictureBox::~PictureBox()
{
    endPainting();
}

void PictureBox::endPainting()
{
    if (painter_.isActive()) {
        painter_.end();
    }
}

void PictureBox::ensureImage()
{
    const QSize need = size().expandedTo(QSize(1, 1));
    if (!image_.isNull() && image_.width() >= need.width() && image_.height() >= need.height()) {
        return;
    }
    // The image never shrinks: a 200 × 100 image on a widget resized to 150 × 300 becomes 200 ×
    // 300, and a zero-sized widget still gets 1 × 1.
    const QSize grown = image_.isNull() ? need : need.expandedTo(image_.size());
    if (grown.width() > maxImageSide || grown.height() > maxImageSide ||
        qint64(grown.width()) * grown.height() * 4 > maxImageBytes) {
        raiseError(480);
    }
    QImage next(grown, QImage::Format_RGB32);
    if (next.isNull()) {
        raiseError(480);
    }
    next.setDotsPerMeterX(screenDotsPerMeterX());
    next.setDotsPerMeterY(screenDotsPerMeterY());
    next.fill(colorFromNumber(backColor()));
    if (!image_.isNull()) {
        // The open painter draws on the old image, so it is ended before that image is read and
        // replaced.
        endPainting();
        QPainter copy(&next);
        copy.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
}

QPainter* PictureBox::devicePainter()
{
    // A hidden picture hears of its resizes only when shown: compare sizes here.
    if (painter_.isActive() && image_.width() >= width() && image_.height() >= height()) {
        return &painter_;
    }
    endPainting();
    ensureImage();
    if (!painter_.begin(&image_)) {
        raiseError(480);
    }
    painterBegun(&painter_);
    return &painter_;
}

double PictureBox::twipsPerDeviceX() const
{
    return twipsPerPixelX();
}

double PictureBox::twipsPerDeviceY() const
{
    return twipsPerPixelY();
}

QPaintDevice* PictureBox::metricsDevice() const
{
    return &metricsImage();
}

void PictureBox::drawn()
{
    // Many drawing calls between two paint events queue a single update(); paintEvent clears the
    // flag.
    if (!updateDue_) {
        updateDue_ = true;
        update();
    }
}

void PictureBox::setAutoRedraw(bool on)
{
    autoRedraw_ = on;
}

void PictureBox::firePaint()
{
    if (inPaint_ || !onPaint) {
        return;
    }
    inPaint_ = true;
    // The Paint handler may destroy the box, in which case inPaint_ is left untouched. A Paint
    // started from within Paint is ignored.
    QPointer<PictureBox> guard = this;
    Form::dispatchFor(this, onPaint);
    if (guard) {
        inPaint_ = false;
    }
}

void PictureBox::refresh()
{
    // Cleared so that the repaint queued below copies the image without running Paint a second
    // time. With AutoRedraw on, only the repaint happens.
    paintDue_ = false;
    if (!autoRedraw_) {
        QPointer<PictureBox> guard = this;
        firePaint();
        if (!guard) {
            return;
        }
    }
    update();
}

void PictureBox::setMousePointer(int pointer)
{
    pointer_ = pointer;
    switch (pointer) {
    case 0:
        unsetCursor();
        break;
    case 2:
        setCursor(Qt::CrossCursor);
        break;
    case 3:
        setCursor(Qt::IBeamCursor);
        break;
    case 11:
        setCursor(Qt::WaitCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

QImage PictureBox::image()
{
    endPainting();
    ensureImage();
    return image_.copy(QRect(QPoint(0, 0), size()));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    updateDue_ = false;
    // Ending the painter flushes what was drawn into image_ before it is copied. It is ended again
    // after Paint, for what that handler drew.
    endPainting();
    if (paintDue_) {
        paintDue_ = false;
        if (!autoRedraw_) {
            QPointer<PictureBox> guard = this;
            firePaint();
            if (!guard) {
                return;
            }
            endPainting();
        }
    }
    QPainter screen(this);
    // Parts outside the image, such as area gained by a resize that nothing has drawn on yet, are
    // filled with BackColor.
    QRegion rest = event->region();
    if (!image_.isNull()) {
        const QRect shown = event->rect() & image_.rect();
        screen.drawImage(shown, image_, shown);
        rest -= image_.rect();
    }
    for (const QRect& r : rest) {
        screen.fillRect(r, colorFromNumber(backColor()));
    }
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    paintDue_ = true;
}

void PictureBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    paintDue_ = true;
}

void PictureBox::fireMouse(const std::function<void(int, int, double, double)>& handler, int button,
                           QMouseEvent* event)
{
    if (!handler) {
        return;
    }
    const int shift = modifierShift(event->modifiers());
    const double x = fromDeviceX(event->position().x());
    const double y = fromDeviceY(event->position().y());
    Form::dispatchFor(this, [&] { handler(button, shift, x, y); });
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    afterDoubleClick_ = false;
    fireMouse(onMouseDown, buttonOf(event->button()), event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    fireMouse(onMouseMove, buttonsOf(event->buttons()), event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    QPointer<PictureBox> guard = this;
    // Click needs the left button released inside the box, not ending a double click. It is
    // decided before MouseUp, whose handler could change the flag or destroy the box.
    const bool click = event->button() == Qt::LeftButton && !afterDoubleClick_ &&
                       rect().contains(event->position().toPoint());
    afterDoubleClick_ = false;
    fireMouse(onMouseUp, buttonOf(event->button()), event);
    if (guard && click && onClick) {
        Form::dispatchFor(this, onClick);
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: DblClick instead of MouseDown, and no Click after.
    afterDoubleClick_ = true;
    // QWidget's default double-click handling calls mousePressEvent, so not calling the base keeps
    // MouseDown from firing for the second press. The flag then keeps the following release from
    // raising Click.
    if (onDblClick) {
        Form::dispatchFor(this, onDblClick);
    }
    event->accept();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    typedKey(event, [this](QKeyEvent* e) { QWidget::keyPressEvent(e); });
}

// ---- WindowCanvas -----------------------------------------------------------------------------

WindowCanvas::WindowCanvas(QWidget* client, const QString& name) : PictureBox(client, name)
{
    presetBackColor(colorToNumber(client->palette().color(QPalette::Window)));
    setGeometry(client->rect());
    client->installEventFilter(this);
    lower();
}

bool WindowCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return PictureBox::eventFilter(watched, event);
}

} // namespace platform
