// A form's properties: its caption, position and size, the scale of its client area, its window
// state, colours and border.
#include "platform/ui/forms.h"

#include "platform/errors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace platform {

QString Form::caption() const
{
    // Kept apart from the window title, which the frame merges with a maximised child's.
    return loaded_ ? caption_ : QString();
}

int titleBarWidth(const QString& caption)
{
    if (caption.isEmpty()) {
        return 0;
    }
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 6 * button;
}

void Form::setCaption(const QString& caption)
{
    load();
    caption_ = caption;
    showCaption(caption);
    if (kind_ == Kind::TopLevel && fixedBorder_ && outer()->width() < titleBarWidth(caption)) {
        // Widened about its middle, so a window centred before keeps its place.
        QWidget* out = outer();
        const int before = out->width();
        setOuterSize(before, out->height());
        out->move(std::max(out->x() - (out->width() - before) / 2, screenArea().left()), out->y());
    }
}

void Form::showCaption(const QString& caption)
{
    // A window manager draws the title bar of a window of its own, and Qt gives it the
    // program's name ("Lumo") in place of an empty title; a Windows title bar with no caption
    // shows nothing. A blank shows nothing too. A child's title bar is drawn in the frame,
    // which shows an empty caption as it is (and adds none to the frame's own when maximised).
    outer()->setWindowTitle(caption.isEmpty() && kind_ != Kind::MdiChild ? QStringLiteral(" ")
                                                                         : caption);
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

namespace {

// What the window manager puts around a window (title bar, borders), as far as it is known:
// nothing before the window was first on screen.
QMargins decoration(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

} // namespace

void Form::keepOnScreen()
{
    QWidget* out = outer();
    // A window about to appear for the first time has no decoration yet; the frame window's,
    // which the same window manager draws, tells how much it will take.
    QMargins margins = decoration(out);
    if (margins.isNull()) {
        if (Form* frame = mdiFrame(); frame && frame != this && frame->visible()) {
            margins = decoration(frame->outer());
        }
    }
    const QRect screen = screenArea();
    const int width = out->width() + margins.left() + margins.right();
    const int height = out->height() + margins.top() + margins.bottom();
    // Back from the right and bottom edges first, so that the left and top edges win.
    const int x = std::max(std::min(out->x(), screen.right() + 1 - width), screen.left());
    const int y = std::max(std::min(out->y(), screen.bottom() + 1 - height), screen.top());
    if (x != out->x() || y != out->y()) {
        out->move(x, y);
    }
}

void Form::setOuterSize(int widthPx, int heightPx)
{
    QWidget* out = outer();
    if (kind_ == Kind::TopLevel && fixedBorder_) {
        // A dialog of its own is never so narrow that the window manager cuts its caption: the
        // Linux title fonts set it wider than the design width left room for. (A sizable
        // window's size may mean something, as the page set-up's paper does.)
        widthPx = std::max(widthPx, titleBarWidth(caption_));
    }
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

// The client area's size once the window's layout has settled.
QSize Form::clientArea() const
{
    if (QLayout* layout = outer()->layout()) {
        layout->activate();
    }
    // A frame's inner area is what its scroll bars leave, as on Windows.
    if (QMdiArea* area = mdiArea()) {
        return area->viewport()->size();
    }
    return client_->size();
}

double Form::scaleWidth() const
{
    if (!loaded_) {
        return 0;
    }
    return userScaleWidth_ > 0 ? userScaleWidth_
                               : clientArea().width() * twipsPerPixelX();
}

double Form::scaleHeight() const
{
    if (!loaded_) {
        return 0;
    }
    return userScaleHeight_ > 0 ? userScaleHeight_
                                : clientArea().height() * twipsPerPixelY();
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
        return qRound(units * clientArea().width() / userScaleWidth_);
    }
    return qRound(units / twipsPerPixelX());
}

int Form::pixelsY(double units) const
{
    if (userScaleHeight_ > 0 && loaded_) {
        return qRound(units * clientArea().height() / userScaleHeight_);
    }
    return qRound(units / twipsPerPixelY());
}

double Form::unitsX(int pixels) const
{
    if (userScaleWidth_ > 0 && loaded_) {
        const int w = clientArea().width();
        return w > 0 ? pixels * userScaleWidth_ / w : 0;
    }
    return double(pixels) * twipsPerPixelX();
}

double Form::unitsY(int pixels) const
{
    if (userScaleHeight_ > 0 && loaded_) {
        const int h = clientArea().height();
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
        out->setWindowFlags(windowType());
    } else {
        out->setWindowFlags(windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    if (wasVisible) {
        showAgain();
    }
}

void Form::setOwnedByFrame(bool owned)
{
    ownedByFrame_ = owned && kind_ == Kind::TopLevel;
    QWidget* out = loaded_ ? outer() : nullptr;
    if (!out || out->windowType() == windowType()) {
        return;
    }
    const bool wasVisible = out->isVisible();
    out->setWindowFlags((out->windowFlags() & ~Qt::WindowType_Mask) | windowType());
    if (wasVisible) {
        showAgain();
    }
}

// New window flags take the window off the screen, and the window system's window with it.
void Form::showAgain()
{
    if (ownedByFrame_) {
        belongToFrame();
    }
    outer()->show();
}

Qt::WindowType Form::windowType() const
{
    if (kind_ == Kind::MdiChild) {
        return Qt::SubWindow;
    }
    return ownedByFrame_ ? Qt::Dialog : Qt::Window;
}

} // namespace platform
