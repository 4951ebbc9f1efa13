// Picture boxes: controls that are drawing surfaces, and a window's client area as one.
//
// A PictureBox draws into a backing image (RGB32) that its paint event copies to the screen, so
// nothing drawn is ever lost. What it promises:
// - The Surface drawing model over the control's whole area; scale mode twips at first, one
//   twip = 1 / twipsPerPixelX() of a pixel. Positions are 16-bit: one outside -32768..32767
//   raises 6, as the painters' handlers expect.
// - AutoRedraw True: no Paint event. AutoRedraw False: Paint runs when the Windows edition would
// have
//   lost the drawing (the picture shown or resized) at its next repaint, and at once on
//   refresh().
// - A growing picture keeps its image and fills the new area with BackColor. The image grows at
//   the first drawing after the resize; an image that cannot be allocated raises 480 there.
// - Events: MouseDown, MouseMove, MouseUp (button 1 left, 2 right, 4 middle; for MouseMove the
//   buttons held; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in scale units), Click after the left
//   button's release, DblClick; KeyDown and KeyPress while focused (a click gives the focus).
//   A double click runs MouseDown, MouseUp, Click, DblClick, MouseUp.
// - Left, Top, Width, Height in the container's scale (the Control geometry).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/surface.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace platform {

class PictureBox : public QWidget, public Control, public Surface
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, const QString& name = QString());
    ~PictureBox() override;

    // The drawing colours are the surface's (BackColor clears the picture).
    using Surface::backColor;
    using Surface::foreColor;
    using Surface::setBackColor;
    using Surface::setForeColor;

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on);
    // With AutoRedraw False runs Paint now; then repaints from the image.
    void refresh();

    // 0 default, 1 arrow, 2 cross, 3 I-beam, 11 hourglass (others: the arrow).
    int mousePointer() const { return pointer_; }
    void setMousePointer(int pointer);

    // What is drawn, at the control's size (for tests and copies).
    QImage image();

    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseMove;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onPaint;

protected:
    // Surface.
    QPainter* devicePainter() override;
    QSize deviceSize() const override { return size(); }
    double twipsPerDeviceX() const override;
    double twipsPerDeviceY() const override;
    QPaintDevice* metricsDevice() const override;
    void drawn() override;

    // QWidget.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void endPainting();
    void ensureImage();
    void firePaint();
    void fireMouse(const std::function<void(int, int, double, double)>& handler, int button,
                   QMouseEvent* event);

    QImage image_;
    QPainter painter_;
    bool autoRedraw_ = false;
    bool paintDue_ = false;
    bool updateDue_ = false;
    bool inPaint_ = false;
    bool afterDoubleClick_ = false;
    int pointer_ = 0;
};

// A window's client area as a drawing surface: a picture box without a border that always
// fills its parent (the form's widget()) and lies under the window's other controls. The
// window's drawing events are the canvas's (Paint, mouse), in the canvas's scale.
class WindowCanvas : public PictureBox
{
    Q_OBJECT
public:
    explicit WindowCanvas(QWidget* client, const QString& name = QString());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
