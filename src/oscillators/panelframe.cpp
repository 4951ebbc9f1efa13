/*
 * Draws oscillator panels on a pane's surface and, while the pane is recording, mirrors every box,
 * text and line into its display list with y mapped to page units. runPanel is the entry point: it
 * builds a PanelFrame and calls setUp, which fixes the edges every later call uses and copies them
 * to the shared oscEdges(). It then runs the panel body, turning any RuntimeError into a message
 * box and closing the list.
 */
#include "oscillators/panelframe.h"

#include "frame/colours.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

OscEdges& oscEdges()
{
    // One copy for the whole program, overwritten by each setUp.
    static OscEdges edges;
    return edges;
}

qint32 colour(int index)
{
    return frame::colourTable().Colours.at(static_cast<std::size_t>(index));
}

QString unexpectedErrorMessage(int number, const QString& description)
{
    return QStringLiteral("There is an unexpected error No. ") + QLatin1Char('\n') +
           QString::number(number) + QLatin1Char('\n') + description;
}

void PanelFrame::setUp()
{
    platform::Surface& s = pane_.surface;
    // A blank font name keeps the surface's current font.
    if (!pane_.fontName.trimmed().isEmpty()) {
        s.setFontName(pane_.fontName);
    }
    s.setBackColor(colour(BackColour));
    // Only a picture box takes the auto-redraw setting.
    if (auto* picture = dynamic_cast<platform::PictureBox*>(&s)) {
        picture->setAutoRedraw(pane_.autoRedraw);
    }
    if (!pane_.autoRedraw) {
        s.setScaleMode(platform::Surface::UserScale);
    }
    OscEdges e;
    // The edges leave 2% of the height above and below: a scale height of 1000 gives top 20 and
    // bottom 980.
    e.top = platform::CInt(0.02 * s.scaleHeight());
    e.bottom = platform::CInt(0.98 * s.scaleHeight());
    e.right = pane_.chtRight;
    e.left = 5;
    edges_ = e;
    oscEdges() = e;
}

float PanelFrame::pageY(double y) const
{
    const double paneHeight = pane_.surface.scaleHeight();
    // Pane units are scaled to the page and shifted by listOffset: page height 500, pane height
    // 1000 and offset 200 map y 400 to 400; a height that is not positive leaves the scale at 1.
    const double perUnit =
        pane_.pageHeight > 0 && paneHeight > 0 ? pane_.pageHeight / paneHeight : 1;
    return static_cast<float>(y * perUnit + pane_.listOffset);
}

void PanelFrame::frameBox()
{
    const OscEdges& e = edges_;
    surface().line(e.left, e.top, e.right, e.bottom, colour(FrameColour),
                   platform::Surface::Shape::Box);
    if (recording()) {
        pane_.list.box(painter::BoxCode::B, e.left, pageY(e.top), e.right, pageY(e.bottom),
                       colour(FrameColour));
    }
}

void PanelFrame::text(const QString& text, double x, double y, int colourIndex,
                      std::optional<double> listX)
{
    platform::Surface& s = surface();
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.setForeColor(colour(colourIndex));
    s.print(text);
    if (recording()) {
        // listX lets the recorded text sit at a different x from the screen text.
        pane_.list.text(painter::TextCode::T, 8.25F, static_cast<float>(listX.value_or(x)),
                        pageY(y), text, colour(colourIndex));
    }
}

void PanelFrame::textRight(const QString& text, double right, double y)
{
    this->text(text, right - surface().textWidth(text), y);
}

void PanelFrame::legend(const QString& text, std::optional<double> listX)
{
    this->text(text, edges_.left + 2, edges_.top + 2, LabelColour, listX);
}

void PanelFrame::level(qint32 y, const QString& label, int labelOffset)
{
    segment(edges_.left, y, edges_.right, y, FrameColour, painter::LineCode::L);
    // The label ends labelOffset past the right edge, 6 units above the line.
    textRight(label, edges_.right + labelOffset, y - 6);
}

void PanelFrame::segment(double x1, double y1, double x2, double y2, int colourIndex,
                         painter::LineCode code)
{
    surface().line(x1, y1, x2, y2, colour(colourIndex));
    if (recording()) {
        pane_.list.line(code, static_cast<float>(x1), pageY(y1), static_cast<float>(x2), pageY(y2),
                        colour(colourIndex));
    }
}

qint32 paneInt(double v)
{
    return static_cast<qint16>(platform::CInt(v));
}

void runPanel(const OscPane& pane, qint32 period, const std::function<void(PanelFrame&)>& body)
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    // A period of 0 or less draws nothing, but the pointer is still reset.
    if (period > 0) {
        PanelFrame frame(pane);
        try {
            frame.setUp();
            body(frame);
        } catch (const platform::RuntimeError& e) {
            const QString text = e.number() == 480
                                     ? QString::fromLatin1(NoMemoryMessage)
                                     : unexpectedErrorMessage(e.number(), e.description());
            platform::msgBox(text, platform::MsgButtons::OK,
                             QString::fromLatin1(ChartDisplayTitle));
            pane.list.close();
        }
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace oscillators
