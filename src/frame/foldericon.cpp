/*
 * Builds the clickable folder icon shown beside folder boxes. It is a fixed-size picture box drawn
 * once, in grid units, as a darker tab above a larger body.
 */
#include "frame/foldericon.h"

#include "frame/colours.h"

#include <Qt>

namespace frame {

namespace {

constexpr double IconWidth = 375;
constexpr double IconHeight = 315;

} // namespace

platform::PictureBox* makeFolderIcon(QWidget* parent, double left, double top)
{
    auto* icon = new platform::PictureBox(parent);
    icon->place(left, top, IconWidth, IconHeight);
    icon->setAutoRedraw(true);
    icon->setCursor(Qt::PointingHandCursor);
    icon->setToolTip(QStringLiteral("Locate folder"));
    // In units of a 25 x 21 grid over the picture.
    icon->scale(0, 0, 25, 21);
    const int outline = rgb(128, 96, 0);
    // Each box is filled first and outlined second, so the outline stays on top of the fill.
    icon->line(2, 3, 10, 6, rgb(230, 180, 40), platform::Surface::Shape::BoxFilled); // the tab
    icon->line(2, 3, 10, 6, outline, platform::Surface::Shape::Box);
    icon->line(2, 6, 22, 18, rgb(250, 210, 70), platform::Surface::Shape::BoxFilled); // the body
    icon->line(2, 6, 22, 18, outline, platform::Surface::Shape::Box);
    return icon;
}

} // namespace frame
