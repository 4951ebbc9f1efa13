/*
 * Replays one parsed display-list element at a time on a Surface, choosing by its one-letter code
 * among boxes, lines, dashed lines, dots and text. Positions are scaled by the unit sizes given to
 * the constructor. Colours are mapped by the printer flags when asked, and fonts come from
 * frame::chartDefaults(). Cases that widen the pen or change the line style set them back to 1 and
 * solid afterwards, so the next element starts from the same pen.
 */
#include "print/displayreplay.h"

#include "frame/colours.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "platform/values.h"

namespace print {

using namespace platform;

namespace {

// The colour an element prints in: everything black on a one-colour printer; on a colour printer
// the two whites black when white is printed as black.
qint32 printedColour(qint32 colour)
{
    const frame::PrinterFlags& flags = frame::printerFlags();
    const auto& colours = frame::colourTable().Colours;
    if (flags.ColourPrinter == 0) {
        return colours[0];
    }
    // Both flags must be exactly 1; any other values leave the colour unchanged.
    if (flags.ColourPrinter == 1 && flags.WhiteAsBlack == 1 &&
        (colour == colours[15] || colour == colours[7])) {
        return colours[0];
    }
    return colour;
}

} // namespace

// fontMarker is held by reference, so the caller's string shows which font was being set when an
// exception leaves draw.
DisplayReplay::DisplayReplay(Surface& surface, qint32 unitX, qint32 unitY, QString& fontMarker,
                             bool printerColours)
    : p_(surface), unitX_(unitX), unitY_(unitY), fontMarker_(fontMarker),
      printerColours_(printerColours)
{
}

void DisplayReplay::draw(const painter::DisplayElement& e)
{
    // Mapped once per element, so every drawing call in the case uses the same colour.
    const qint32 colour = printerColours_ ? printedColour(e.colour) : e.colour;
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    switch (e.code) {
    case 'B':
        p_.setDrawWidth(1);
        p_.line(x(e.x1), y(e.y1), x(e.x2), y(e.y2), colour, Surface::Shape::Box);
        break;
    case 'C':
        p_.line(x(e.x1), y(e.y1), x(e.x2), y(e.y2), colour, Surface::Shape::BoxFilled);
        p_.setDrawWidth(1);
        break;
    case 'F':
        p_.line(x(e.x1), y(e.y1), x(e.x2), y(e.y2), colour, Surface::Shape::BoxFilled);
        break;
    case 'X':
        p_.setDrawWidth(1);
        p_.line(x(e.x1), y(e.y1), x(e.x2), y(e.y2), colour, Surface::Shape::BoxFilled);
        p_.setDrawWidth(1);
        break;
    case 'L':
    case 'M':
        p_.setDrawWidth(1);
        p_.line(x(e.x1), y(e.y1), x(e.x2), y(e.y2), colour);
        break;
    case 'H':
        // 'H' is a line at the chart's configured width, which PrintChartPage keeps within 1 to 10
        // before replay.
        p_.setDrawWidth(lineWidth());
        p_.line(x(e.x1), y(e.y1), x(e.x2), y(e.y2), colour);
        p_.setDrawWidth(1);
        break;
    case 'D':
    case 'E':
    case 'V':
        p_.setDrawWidth(1);
        p_.setDrawStyle(e.code == 'V' ? 2 : 1);
        p_.line(x(e.x1), y(e.y1), x(e.x2), y(e.y2), colour);
        p_.setDrawStyle(0);
        p_.setDrawWidth(1);
        break;
    case 'P':
    case 'K':
        p_.setDrawWidth(e.code == 'P' ? lineWidth() : 3);
        // A zero-length line at (x1, y1) draws one dot, sized by the draw width: the chart width
        // for 'P', 3 for 'K'.
        p_.line(x(e.x1), y(e.y1), x(e.x1), y(e.y1), colour);
        p_.setDrawWidth(1);
        break;
    case 'T':
        // With CmdN set the text is bold, and the bold is not undone here, so it carries over to
        // later elements.
        if (frame::runState().CmdN) {
            p_.setFontBold(true);
        }
        // Blank or whitespace-only text draws nothing.
        if (!e.text.trimmed().isEmpty()) {
            printText(e, colour);
        }
        break;
    case 'S':
        if (!e.text.trimmed().isEmpty()) {
            // The marker names the font only while setFontName runs, so a refused font can be
            // reported by name.
            fontMarker_ = QStringLiteral("Font 2");
            p_.setFontName(fonts.SFont);
            fontMarker_.clear();
            if (!frame::runState().CmdN) {
                p_.setFontBold(false);
            }
            printText(e, colour);
        }
        // Whether text was printed or not, the chart font, its bold, solid style and width 1 are
        // restored.
        p_.setFontName(fonts.CFont);
        p_.setFontBold(fonts.CFontBold);
        p_.setDrawStyle(0);
        p_.setDrawWidth(1);
        break;
    case 'Z':
        p_.setFontSize(e.size);
        p_.setFontBold(true);
        p_.setFontItalic(true);
        p_.setForeColor(colour);
        p_.setCurrentX(double(e.x1) * unitX_);
        p_.setCurrentY(double(e.y1) * unitY_);
        p_.print(e.text);
        p_.setFontItalic(false);
        p_.setFontBold(false);
        break;
    default:
        break;
    }
}

int DisplayReplay::lineWidth()
{
    return CInt(frame::chartDefaults().LineWidth);
}

void DisplayReplay::printText(const painter::DisplayElement& e, qint32 colour)
{
    // print writes at the surface's current point, so size, colour and that point are set first.
    p_.setFontSize(e.size);
    p_.setForeColor(colour);
    p_.setCurrentX(double(e.x1) * unitX_);
    p_.setCurrentY(double(e.y1) * unitY_);
    p_.print(e.text);
}

} // namespace print
