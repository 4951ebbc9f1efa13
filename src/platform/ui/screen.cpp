// The screen as the forms measure it: twips per pixel, the screen size (LUMO_SCREEN for tests),
// the area windows may cover, and the colour numbers red + 256 * green + 65536 * blue.
#include "platform/ui/forms.h"

#include <QColor>
#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace platform {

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

// The screen size that LUMO_SCREEN fixes, if it does.
std::optional<QSize> fixedScreen()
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
    return std::nullopt;
}

QSize screenPixels()
{
    if (const std::optional<QSize> fixed = fixedScreen()) {
        return *fixed;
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

QRect screenArea()
{
    if (const std::optional<QSize> fixed = fixedScreen()) {
        return QRect(QPoint(0, 0), *fixed);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QColor colorFromNumber(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int colorToNumber(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

} // namespace platform
