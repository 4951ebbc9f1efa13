/*
 * Draws lines, boxes, points and text on a paint device in a coordinate scale the caller chooses,
 * and can record each operation as text. Coordinates pass through a cached Transform built from
 * the scale mode (user, twips or pixel) and deviceSize(). devicePixel() rounds them to device
 * pixels, and they reach the QPainter that devicePainter() returns. Pen, composition mode and font
 * are set on that painter only when they differ from what was last set, so painterBegun() must be
 * called for each new painter. Every drawing call moves the current position that lineTo() and
 * print() continue from.
 */
#include "platform/ui/surface.h"

#include "platform/errors.h"
#include "platform/ui/forms.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Device positions stay well inside what the paint engines handle; anything this far out is off
// every device anyway.
constexpr double deviceLimit = 1e7;

// The nearest device pixel, halves up: floor(v + 0.5) by truncation, which is quicker than
// std::floor on plain x86-64.
double devicePixel(double v)
{
    if (!(v > -deviceLimit)) { // NaN too
        v = -deviceLimit;
    } else if (v > deviceLimit) {
        v = deviceLimit;
    }
    // Halves go up on both sides of zero. 2.5 gives r 3.0 and 3; -2.5 gives r -2.0 and -2; -2.7
    // gives r -2.2, which truncates to -2, above r, so the result is -3.
    const double r = v + 0.5;
    const double t = double(static_cast<long long>(r));
    return t > r ? t - 1 : t;
}

// Maps draw modes 1 to 16 to raster operations. Modes 11 and 13, and any value outside the range,
// fall to plain source-over drawing.
QPainter::CompositionMode compositionOf(int drawMode)
{
    switch (drawMode) {
    case 1:
        return QPainter::RasterOp_ClearDestination;
    case 2:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3:
        return QPainter::RasterOp_NotSourceAndDestination;
    case 4:
        return QPainter::RasterOp_NotSource;
    case 5:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 6:
        return QPainter::RasterOp_NotDestination;
    case 7:
        return QPainter::RasterOp_SourceXorDestination;
    case 8:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9:
        return QPainter::RasterOp_SourceAndDestination;
    case 10:
        return QPainter::RasterOp_NotSourceXorDestination;
    case 12:
        return QPainter::RasterOp_NotSourceOrDestination;
    case 14:
        return QPainter::RasterOp_SourceOrNotDestination;
    case 15:
        return QPainter::RasterOp_SourceOrDestination;
    case 16:
        return QPainter::RasterOp_SetDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// Mode 11 draws nothing when raster operations are on. Mode 13 is the copy mode used for clearing
// and for text.
constexpr int nopMode = 11;
constexpr int copyMode = 13;

QStringList textLines(const QString& text)
{
    // CRLF is listed first so it counts as one break. A trailing break yields an empty last line,
    // e.g. "a\n" gives two lines.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

bool multiLine(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

Surface::Surface()
{
    // Starts from the default QFont and keeps its family and point size as the reported font name
    // and size.
    fontName_ = font_.family();
    fontSize_ = font_.pointSizeF();
}

Surface::~Surface() = default;

// ---- scale ------------------------------------------------------------------------------------

void Surface::setScaleMode(int mode)
{
    if (mode != UserScale && mode != TwipsScale && mode != PixelScale) {
        raiseError(380);
    }
    // Entering user scale from another mode keeps the current extent, so the picture does not
    // change: pixel scale on a 400-pixel-wide device gives width_ 400, with the origin at 0. The
    // fixed modes always have their origin at 0.
    if (mode == UserScale) {
        if (mode_ != UserScale) {
            width_ = scaleWidth();
            height_ = scaleHeight();
            left_ = top_ = 0;
        }
    } else {
        left_ = top_ = 0;
    }
    mode_ = mode;
    transform_.valid = false;
}

double Surface::scaleLeft() const
{
    // Only a user scale has an origin; twips and pixel scales start at 0.
    return mode_ == UserScale ? left_ : 0;
}

double Surface::scaleTop() const
{
    return mode_ == UserScale ? top_ : 0;
}

double Surface::scaleWidth() const
{
    switch (mode_) {
    case UserScale:
        return width_;
    case TwipsScale:
        // In twips, the extent is the device width times twips per device pixel.
        return deviceSize().width() * twipsPerDeviceX();
    default:
        return deviceSize().width();
    }
}

double Surface::scaleHeight() const
{
    switch (mode_) {
    case UserScale:
        return height_;
    case TwipsScale:
        return deviceSize().height() * twipsPerDeviceY();
    default:
        return deviceSize().height();
    }
}

void Surface::setScaleLeft(double left)
{
    // Switching first captures the current extent, so setting one value leaves the others as they
    // were.
    setScaleMode(UserScale);
    left_ = left;
}

void Surface::setScaleTop(double top)
{
    setScaleMode(UserScale);
    top_ = top;
}

void Surface::setScaleWidth(double width)
{
    // A zero extent is rejected because transform() divides by it.
    if (width == 0) {
        raiseError(380);
    }
    setScaleMode(UserScale);
    width_ = width;
}

void Surface::setScaleHeight(double height)
{
    if (height == 0) {
        raiseError(380);
    }
    setScaleMode(UserScale);
    height_ = height;
}

void Surface::scale(double x1, double y1, double x2, double y2)
{
    // Reversed corners are allowed. scale(0, 100, 100, 0) gives height_ -100 and a negative ky, so
    // y grows upward.
    if (x1 == x2 || y1 == y2) {
        raiseError(380);
    }
    mode_ = UserScale;
    left_ = x1;
    top_ = y1;
    width_ = x2 - x1;
    height_ = y2 - y1;
    transform_.valid = false;
}

const Surface::Transform& Surface::transform() const
{
    // A user scale follows the drawing area's size; the others depend on the resolution only.
    if (mode_ == UserScale && transform_.valid && deviceSize() != transform_.size) {
        transform_.valid = false;
    }
    if (!transform_.valid) {
        switch (mode_) {
        case UserScale: {
            transform_.size = deviceSize();
            // Device pixels per unit: a 400-pixel width with width_ 100 gives kx 4.
            transform_.kx = transform_.size.width() / width_;
            transform_.ky = transform_.size.height() / height_;
            break;
        }
        case TwipsScale:
            // With 15 twips per device pixel, kx is 1/15.
            transform_.kx = 1 / twipsPerDeviceX();
            transform_.ky = 1 / twipsPerDeviceY();
            break;
        default:
            transform_.kx = transform_.ky = 1;
            break;
        }
        transform_.valid = true;
    }
    return transform_;
}

double Surface::toDeviceX(double x) const
{
    return (x - scaleLeft()) * transform().kx;
}

double Surface::toDeviceY(double y) const
{
    return (y - scaleTop()) * transform().ky;
}

double Surface::fromDeviceX(double px) const
{
    const double kx = transform().kx;
    // A zero factor, as from a user scale on an empty device, maps every device position to the
    // origin instead of dividing by zero.
    return kx == 0 ? scaleLeft() : scaleLeft() + px / kx;
}

double Surface::fromDeviceY(double py) const
{
    const double ky = transform().ky;
    return ky == 0 ? scaleTop() : scaleTop() + py / ky;
}

void Surface::deviceChanged() const
{
    // The transform and the font metrics both depend on the device, so both are rebuilt on next
    // use.
    transform_.valid = false;
    metrics_.reset();
}

void Surface::keepUnits(QSize from, QSize to)
{
    // Scales the user extent with the device so a unit keeps its size in pixels. For example,
    // growing from 200 to 400 pixels wide turns width_ 100 into 200. An empty old size is skipped
    // to avoid dividing by zero.
    if (mode_ == UserScale && from.width() > 0 && from.height() > 0) {
        width_ = width_ * to.width() / from.width();
        height_ = height_ * to.height() / from.height();
    }
    transform_.valid = false;
}

// ---- colours and pen --------------------------------------------------------------------------

void Surface::setBackColor(int color)
{
    // Only the low 24 bits form a colour. Setting it clears the surface and, through cls(), resets
    // the current position.
    backColor_ = color & 0xFFFFFF;
    cls();
}

void Surface::setDrawWidth(int width)
{
    if (width < 1 || width > 32767) {
        raiseError(380);
    }
    drawWidth_ = width;
}

void Surface::setDrawStyle(int style)
{
    if (style < 0 || style > 6) {
        raiseError(380);
    }
    drawStyle_ = style;
}

void Surface::setDrawMode(int mode)
{
    if (mode < 1 || mode > 16) {
        raiseError(380);
    }
    drawMode_ = mode;
}

void Surface::painterBegun(QPainter* painter)
{
    // A new painter carries none of the cached state, so pen, mode and font are marked unset. A
    // mode of -1 never equals a real draw mode, so the next applyMode sets one.
    painter_ = painter;
    penValid_ = false;
    painterMode_ = -1;
    painterFont_ = -1;
}

void Surface::applyPen(QPainter* painter, int color, bool forText)
{
    // Text always uses a solid one-pixel pen, whatever the draw width and style.
    const int width = forText ? 1 : drawWidth_;
    int style = forText ? 0 : drawStyle_;
    if (width > 1 && style >= 1 && style <= 4) {
        style = 0; // dashes only at width 1
    }
    // Skips the change when this painter already has the same colour, width and style.
    if (penValid_ && painter == painter_ && penColor_ == color && penWidth_ == width &&
        penStyle_ == style) {
        return;
    }
    QPen pen(colorFromNumber(color));
    pen.setWidth(width);
    // A one-pixel pen is cosmetic, so it stays one device pixel wide under any painter transform.
    pen.setCosmetic(width == 1);
    // A 1-pixel line covers both its ends; wider lines end round and boxes keep square corners.
    pen.setCapStyle(width == 1 ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Style 5 draws no outline. Styles 0 and 6 take no branch and stay solid.
    if (style == 5) {
        pen.setStyle(Qt::NoPen);
    } else if (style >= 1 && style <= 4) {
        const double u = dashUnit();
        if (u == 1) {
            static const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                  Qt::DashDotDotLine};
            pen.setStyle(styles[style - 1]);
        } else {
            // Other dash units scale the same dash and gap lengths, e.g. style 1 with unit 2 gives
            // dashes of 8 and gaps of 4.
            QList<qreal> pattern;
            switch (style) {
            case 1:
                pattern = {4, 2};
                break;
            case 2:
                pattern = {1, 2};
                break;
            case 3:
                pattern = {4, 2, 1, 2};
                break;
            default:
                pattern = {4, 2, 1, 2, 1, 2};
                break;
            }
            for (qreal& p : pattern) {
                p *= u;
            }
            pen.setDashPattern(pattern);
        }
    }
    painter->setPen(pen);
    painter_ = painter;
    penValid_ = true;
    penColor_ = color;
    penWidth_ = width;
    penStyle_ = style;
}

void Surface::applyMode(QPainter* painter, int mode)
{
    // With raster operations off, every mode draws as copy.
    if (!rasterOps_) {
        mode = copyMode;
    }
    if (painterMode_ == mode && painter == painter_) {
        return;
    }
    painter->setCompositionMode(compositionOf(mode));
    painterMode_ = mode;
}

void Surface::overflow()
{
    raiseError(6);
}

// ---- drawing ----------------------------------------------------------------------------------

void Surface::line(double x1, double y1, double x2, double y2, std::optional<int> color,
                   Shape shape)
{
    check16(x1, y1);
    check16(x2, y2);
    // An explicit colour is masked to 24 bits; without one, the fore colour is used.
    const int c = color ? (*color & 0xFFFFFF) : foreColor_;
    QPainter* painter = devicePainter();
    if (logging()) {
        logShape(shape == Shape::Line  ? "line"
                 : shape == Shape::Box ? "box"
                                       : "fill",
                 x1, y1, x2, y2, c);
    }
    // The current position moves to the end point even when mode 11 then draws nothing.
    currentX_ = x2;
    currentY_ = y2;
    if (drawMode_ == nopMode && rasterOps_) {
        return;
    }
    const Transform& t = transform();
    const double left = scaleLeft();
    const double top = scaleTop();
    // Endpoints are rounded to whole device pixels before drawing.
    const double ax = devicePixel((x1 - left) * t.kx);
    const double ay = devicePixel((y1 - top) * t.ky);
    const double bx = devicePixel((x2 - left) * t.kx);
    const double by = devicePixel((y2 - top) * t.ky);
    applyMode(painter, drawMode_);
    switch (shape) {
    case Shape::Line:
        applyPen(painter, c, false);
        painter->drawLine(QLineF(ax, ay, bx, by));
        break;
    case Shape::Box:
        applyPen(painter, c, false);
        // min and abs make the box the same whatever the corner order.
        painter->drawRect(
            QRectF(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay)));
        break;
    case Shape::BoxFilled:
        // The filled box is one pixel larger each way so it covers both end pixels: ax 10 and bx
        // 12 give width 3, pixels 10 to 12. It uses fillRect, so pen width and style do not apply.
        painter->fillRect(QRectF(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + 1,
                                 std::abs(by - ay) + 1),
                          colorFromNumber(c));
        break;
    }
    drawn();
}

void Surface::lineTo(double x2, double y2, std::optional<int> color, Shape shape)
{
    line(currentX_, currentY_, x2, y2, color, shape);
}

void Surface::pset(double x, double y, std::optional<int> color)
{
    check16(x, y);
    const int c = color ? (*color & 0xFFFFFF) : foreColor_;
    QPainter* painter = devicePainter();
    if (logging()) {
        logPen();
        const QPointF at = logPoint(x, y);
        writeLog(QStringLiteral("dot %1 %2 %3")
                     .arg(logNumber(at.x()), logNumber(at.y()), QString::number(c)));
    }
    currentX_ = x;
    currentY_ = y;
    if (drawMode_ == nopMode && rasterOps_) {
        return;
    }
    applyMode(painter, drawMode_);
    applyPen(painter, c, false);
    painter->drawPoint(QPointF(devicePixel(toDeviceX(x)), devicePixel(toDeviceY(y))));
    drawn();
}

void Surface::clearDevice(const QColor& color)
{
    QPainter* painter = devicePainter();
    // Clearing always copies, so the draw mode cannot change it, and it fills the whole device
    // regardless of the scale.
    applyMode(painter, copyMode);
    const QPaintDevice* device = painter->device();
    painter->fillRect(QRect(0, 0, device->width(), device->height()), color);
}

void Surface::cls()
{
    clearDevice(colorFromNumber(backColor_));
    if (logging()) {
        writeLog(QStringLiteral("cls %1").arg(backColor_));
    }
    // The current position returns to the scale origin.
    currentX_ = scaleLeft();
    currentY_ = scaleTop();
    drawn();
}

// ---- text -------------------------------------------------------------------------------------

void Surface::fontChanged()
{
    // The new serial tells applyFont that the painter's font is stale, and the metrics are rebuilt
    // on next use.
    ++fontSerial_;
    metrics_.reset();
}

void Surface::setFontName(const QString& name)
{
    fontName_ = name;
    font_.setFamily(name);
    fontChanged();
}

void Surface::setFontSize(double points)
{
    // Written as a negated test so NaN is rejected too. Accepted sizes are above 0 and up to 2048
    // points.
    if (!(points > 0 && points <= 2048)) {
        raiseError(380);
    }
    fontSize_ = points;
    font_.setPointSizeF(points);
    fontChanged();
}

void Surface::setFontBold(bool bold)
{
    font_.setBold(bold);
    fontChanged();
}

void Surface::setFontItalic(bool italic)
{
    font_.setItalic(italic);
    fontChanged();
}

const QFontMetricsF& Surface::metrics() const
{
    if (!metrics_) {
        // Built lazily for metricsDevice() and kept until the font or the device changes.
        metrics_.emplace(font_, metricsDevice());
    }
    return *metrics_;
}

void Surface::applyFont(QPainter* painter)
{
    if (painterFont_ == fontSerial_ && painter == painter_) {
        return;
    }
    painter->setFont(font_);
    painterFont_ = fontSerial_;
}

double Surface::textWidth(const QString& text) const
{
    // abs keeps widths positive on a reversed scale.
    const double kx = std::abs(transform().kx);
    if (kx == 0) {
        return 0;
    }
    const QFontMetricsF& fm = metrics();
    double widest = 0;
    if (multiLine(text)) {
        for (const QString& line : textLines(text)) {
            widest = std::max(widest, fm.horizontalAdvance(line));
        }
    } else {
        widest = fm.horizontalAdvance(text);
    }
    // Converts device advance to scale units: 80 pixels at kx 4 is 20 units.
    return widest / kx;
}

double Surface::textHeight(const QString& text) const
{
    const double ky = std::abs(transform().ky);
    if (ky == 0) {
        return 0;
    }
    // Counts lines the way textLines does, so a trailing break adds a line. "a\nb" with line
    // spacing 16 at 15 twips per pixel (ky 1/15) gives 2 × 16 × 15 = 480.
    const qsizetype lines = multiLine(text) ? textLines(text).size() : 1;
    return double(lines) * metrics().lineSpacing() / ky;
}

void Surface::print(const QString& text, bool newline)
{
    drawText(text);
    // With a newline, x returns to the left edge and y moves down by the height of all the text's
    // lines. Without one, x advances by the widest line.
    if (newline) {
        currentX_ = scaleLeft();
        currentY_ += textHeight(text);
    } else {
        currentX_ += textWidth(text);
    }
    drawn();
}

void Surface::printMeasured(const QString& text, double width)
{
    drawText(text);
    // Advances by the caller's width instead of measuring the text.
    currentX_ += width;
    drawn();
}

void Surface::drawText(const QString& text)
{
    check16(currentX_, currentY_);
    QPainter* painter = devicePainter();
    if (logging()) {
        // The font line is written only when it differs from the last one logged.
        QString font = QStringLiteral("font \"%1\" %2").arg(fontName_, logNumber(fontSize_));
        if (font_.bold()) {
            font += QStringLiteral(" bold");
        }
        if (font_.italic()) {
            font += QStringLiteral(" italic");
        }
        if (font != loggedFont_) {
            loggedFont_ = font;
            writeLog(font);
        }
        const QPointF at = logPoint(currentX_, currentY_);
        writeLog(QStringLiteral("text %1 %2 %3 \"%4\"")
                     .arg(logNumber(at.x()), logNumber(at.y()), QString::number(foreColor_), text));
    }
    // Empty text is still logged but draws nothing.
    if (!text.isEmpty()) {
        applyMode(painter, copyMode);
        applyPen(painter, foreColor_, true);
        applyFont(painter);
        const QFontMetricsF& fm = metrics();
        const double x = devicePixel(toDeviceX(currentX_));
        // The current position is the top of the text, so the baseline sits one ascent below it,
        // and further lines follow at the line spacing.
        const double y = devicePixel(toDeviceY(currentY_)) + fm.ascent();
        if (multiLine(text)) {
            const QStringList lines = textLines(text);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                painter->drawText(QPointF(x, y + double(i) * fm.lineSpacing()), lines[i]);
            }
        } else {
            painter->drawText(QPointF(x, y), text);
        }
    }
}

// ---- recording --------------------------------------------------------------------------------

void Surface::setRecording(bool on)
{
    recording_ = on;
    // Starting a recording clears the log and forgets the last pen and font, so the first entries
    // restate them. Stopping keeps the log.
    if (on) {
        log_.clear();
        restartLogState();
    }
}

void Surface::restartLogState()
{
    loggedPen_.clear();
    loggedFont_.clear();
}

void Surface::writeLog(const QString& line)
{
    if (recording_) {
        log_.append(line);
    }
}

void Surface::logPen()
{
    const QString pen = QStringLiteral("pen width %1 style %2 mode %3")
                            .arg(drawWidth_)
                            .arg(drawStyle_)
                            .arg(drawMode_);
    // The pen line is written only when width, style or mode has changed since the last one.
    if (pen != loggedPen_) {
        loggedPen_ = pen;
        writeLog(pen);
    }
}

void Surface::logShape(const char* kind, double x1, double y1, double x2, double y2, int color)
{
    logPen();
    const QPointF a = logPoint(x1, y1);
    const QPointF b = logPoint(x2, y2);
    // Written as the kind, both points and the colour number, e.g. "box 0 0 10 5 255".
    writeLog(QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(QLatin1String(kind), logNumber(a.x()), logNumber(a.y()), logNumber(b.x()),
                      logNumber(b.y()), QString::number(color)));
}

QString Surface::logNumber(double value)
{
    // Rounds to hundredths, e.g. 3.14159 gives 3.14, and prints up to 15 significant digits, so
    // 2.0 prints as "2".
    double v = std::round(value * 100) / 100;
    if (v == 0) {
        v = 0; // no "-0"
    }
    return QString::number(v, 'g', 15);
}

} // namespace platform
