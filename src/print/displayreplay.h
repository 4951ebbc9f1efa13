// A display list drawn again on a surface, element by element: on the printer's page for chart
// printing, and on the chart window's price pane for a saved chart.
#pragma once

#include "painter/displaylist.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

#include <QString>

namespace print {

class DisplayReplay
{
public:
    // Positions are multiplied by `unitX` and `unitY` (surface units per list unit).
    // `fontMarker` names the font being set while it is set, for the message of a refused font.
    // With `printerColours` the colours follow the printer flags (black on a one-colour printer,
    // white as black when asked).
    DisplayReplay(platform::Surface& surface, qint32 unitX, qint32 unitY, QString& fontMarker,
                  bool printerColours = true);

    void draw(const painter::DisplayElement& e);

private:
    // Corners and line ends land on whole units of the surface; text positions do not.
    double x(float v) const { return platform::CLng(double(v) * unitX_); }
    double y(float v) const { return platform::CLng(double(v) * unitY_); }
    static int lineWidth();
    void printText(const painter::DisplayElement& e, qint32 colour);

    platform::Surface& p_;
    qint32 unitX_;
    qint32 unitY_;
    QString& fontMarker_;
    bool printerColours_;
};

} // namespace print
