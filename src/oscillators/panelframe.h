// The frame every oscillator panel is drawn in: the pane set-up, the period choice, the frame
// box, the legend, the dotted level lines with their labels, the curve segments, the record of
// each element in the chart display list, and the one error handler of all panels.
//
// Painters get everything they draw from through an OscPane and keep nothing between calls. A
// panel with a chosen period of 0 (or below) touches neither the pane nor the list. Every
// element drawn is recorded while the list is open; a y is recorded as the pane y in the price
// picture's drawing units plus the pane's list offset, so that a printed or saved chart puts
// the panel where the screen shows it. Errors while painting end the panel with one message
// titled "Chart Display"; what was drawn and recorded before stays.
#pragma once

#include "oscillators/calculations.h"
#include "painter/displaylist.h"
#include "platform/ui/surface.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace oscillators {

// What a painter draws into and from.
struct OscPane
{
    platform::Surface& surface;              // the oscillator pane
    painter::DisplayList& list;              // the chart display list; closed: nothing is recorded
    std::span<const painter::ChartBar> bars; // bars 0 to LastIdx, oldest first
    QString period = QStringLiteral("A");    // chart period: "A" daily, "W" weekly, "M" monthly
    qint32 barSpacing = 2;                   // pane units from one bar to the next
    qint32 chtRight = 0;                     // right edge of the price chart's plotting area
    double listOffset = 0;    // added to every recorded y: the price pane's ScaleHeight on the
                              // chart window, the panel's offset on the multi-oscillator window
    // The pane's height in the price picture's drawing units. A painter that gives its pane a
    // scale of its own (the stochastic's and RMX's 144 units) is recorded in drawing units all
    // the same; 0 takes a pane unit for a drawing unit.
    double pageHeight = 0;
    QString fontName{};       // the chart font; blank keeps the pane's font
    bool autoRedraw = true;   // panes keep their drawing
    qint16 recordType = 4;    // of the security: 1 to 3 carry closes only
    qint16 callerCode = 0;    // -1: a second oscillator drawn over the first in the same pane
    QString oscCode{};        // the oscillator code being drawn ("R/F" for the combined display)
    // The chart window's price picture, for what an oscillator draws on the price chart itself
    // (the classic MACD lines, the stochastic's buy and sell arrows); null on the
    // multi-oscillator window or without a price chart, and then nothing is drawn there. Those
    // drawings place prices by the scale the chart painter left in painter::painterState()
    // (PaneBottom, ScaleBase, ScaleTop, YScale, YScaleLog) for the chart type of
    // painter::chartSelection(), and draw nothing while painter::chartState().DrawForm is
    // "ANAL".
    platform::Surface* pricePane = nullptr;
};

// The panel edges in pane units, left by the last set-up for the chart window's own use.
struct OscEdges
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    // The plotting band 10 units inside the top and bottom edges.
    qint32 plotTop() const { return top + 10; }
    qint32 plotBottom() const { return bottom - 10; }
    qint32 plotHeight() const { return bottom - top - 20; }
};
OscEdges& oscEdges();

// Colour table entries of the panels.
inline constexpr int FrameColour = 16;  // frame box, level lines
inline constexpr int BackColour = 17;   // the pane's back colour
inline constexpr int LabelColour = 27;  // legend and labels
inline constexpr int LineColour = 45;   // the main curve
inline constexpr int SignalColour = 46; // a second curve
qint32 colour(int index);

// The message box title and texts of the panels' error handler.
inline constexpr const char* ChartDisplayTitle = "Chart Display";
inline constexpr const char* NoMemoryMessage =
    "There is not enough memory to complete all pages display. Please ring MERU if this "
    "message appears often.";
QString unexpectedErrorMessage(int number, const QString& description);

// One painting of one panel. Construct it, then call begin() with the chosen period.
class PanelFrame
{
public:
    explicit PanelFrame(const OscPane& pane) : pane_(pane) {}

    const OscPane& pane() const { return pane_; }
    const OscEdges& edges() const { return edges_; }
    platform::Surface& surface() const { return pane_.surface; }

    // Sets the pane up: font, back colour (clearing the pane), redraw mode, the four edges
    // (top and bottom at 2% and 98% of ScaleHeight, halves to even; left 5; right chtRight).
    // Requires a period above 0; the caller checks it.
    void setUp();

    // The y recorded for pane y, in the pane's scale as it stands: converted to the price
    // picture's drawing units, plus the list offset.
    float pageY(double y) const;
    bool recording() const { return pane_.list.isOpen(); }

    // The frame box in colour 16.
    void frameBox();
    // Text in `colourIndex` with its top left at (x, y); recorded at x `listX` when given.
    void text(const QString& text, double x, double y, int colourIndex = LabelColour,
              std::optional<double> listX = {});
    // Text in the label colour whose right end stands at `right`.
    void textRight(const QString& text, double right, double y);
    // The legend at (left + 2, top + 2) in colour 27; recorded at x `listX` when given.
    void legend(const QString& text, std::optional<double> listX = {});
    // A level line across the frame at y in colour 16 ("L"), and its label right-aligned on
    // right + labelOffset at y - 6. The line is drawn in the pane's current draw style.
    void level(qint32 y, const QString& label, int labelOffset);
    // A curve segment: "H" lines for the main curve, "L" for a second one.
    void segment(double x1, double y1, double x2, double y2, int colourIndex,
                 painter::LineCode code = painter::LineCode::H);
    void segment(const Segment& s, int colourIndex, painter::LineCode code = painter::LineCode::H)
    {
        segment(s.x1, s.y1, s.x2, s.y2, colourIndex, code);
    }

    // x of bar i.
    qint32 barX(int i) const { return edges_.left + i * pane_.barSpacing; }

private:
    const OscPane& pane_;
    OscEdges edges_;
};

// A pane coordinate as a whole number, halves to even; beyond 16 bits raises 6.
qint32 paneInt(double v);

// Runs one painter body: hourglass pointer; nothing more when `period` is 0 or below; else sets
// the pane up and runs `body`. A RuntimeError from the set-up or the body shows the panel's
// message (480: not enough memory; others: the unexpected-error text) titled "Chart Display",
// OK only, and the list is closed so that nothing more is recorded. At every end the pointer is
// restored. The list stays open otherwise: its owner closes it after the last panel.
void runPanel(const OscPane& pane, qint32 period, const std::function<void(PanelFrame&)>& body);

} // namespace oscillators
