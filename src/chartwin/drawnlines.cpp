#include "chartwin/drawnlines.h"

#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "oscillators/panelframe.h"
#include "painter/chartselection.h"
#include "painter/displaylist.h"
#include "painter/drawchart.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/ui/runtime.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

#include <QStringList>

namespace chartwin {

namespace {

constexpr int DottedStyle = 2;
constexpr int SolidStyle = 0;

void appendLine(const QString& path, const QString& line)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Append);
    file.printLine(line);
    file.close();
}

// The price pane's height, the offset between oscillator pane y and whole-chart y. The
// oscillator pane is scaled one unit per unit of the window, as the price picture is, so a
// pane y needs no other conversion.
qint32 paneOffset(ChartWindowSide& window)
{
    return platform::tryCLng(window.pricePaneHeight()).value_or(0);
}

// Draws one stored line; a line the pane cannot take (beyond its 16-bit positions) is left out.
void drawStored(platform::Surface& surface, double x1, double y1, double x2, double y2,
                qint32 colour)
{
    try {
        surface.line(x1, y1, x2, y2, colour);
    } catch (const platform::RuntimeError&) {
    }
}

// The oscillators drawn again by the oscillator pane's repaint.
bool redrawnOnRepaint(const QString& code)
{
    static const char* const codes[] = {"STO",  "FX",  "ROC", "R/F", "RMX", "RMO", "RSI",
                                        "MACD", "WMS", "ERY", "DM",  "MOM", "OBV"};
    for (const char* c : codes) {
        if (code == QLatin1String(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

QString drawnLinesPath()
{
    return frame::folders().ChtDataPath + DrawnLinesFileName;
}

bool EmptyDrawnLines()
{
    try {
        data::emptyFile(drawnLinesPath());
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

void AppendDrawnLine(painter::LineCode kind, float x1, float y1, float x2, float y2, qint32 colour)
{
    const QString line =
        painter::lineLine(kind, x1, y1, x2, y2, colour, painter::NumberStyle::LeadingBlank);
    appendLine(painter::displayListPath(frame::folders().ChtDataPath), line);
    appendLine(drawnLinesPath(), line);
}

std::optional<DrawnLine> parseDrawnLine(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(','));
    while (fields.size() < 6) {
        fields.append(QString());
    }
    for (QString& field : fields) {
        field.remove(QLatin1Char(' '));
    }
    qint32 numbers[5] = {};
    for (int k = 0; k < 5; ++k) {
        const std::optional<platform::Int32> n = platform::tryCLng(platform::Val(fields[k + 1]));
        if (!n) {
            return std::nullopt;
        }
        numbers[k] = *n;
    }
    DrawnLine drawn;
    drawn.kind = platform::UCase(fields[0]);
    drawn.x1 = numbers[0];
    drawn.y1 = numbers[1];
    drawn.x2 = numbers[2];
    drawn.y2 = numbers[3];
    drawn.colour = numbers[4];
    return drawn;
}

std::vector<DrawnLine> ReadDrawnLines()
{
    std::vector<DrawnLine> lines;
    try {
        platform::TextFile file =
            platform::TextFile::open(drawnLinesPath(), platform::TextFile::Input);
        while (!file.eof()) {
            if (std::optional<DrawnLine> line = parseDrawnLine(file.lineInput())) {
                lines.push_back(std::move(*line));
            }
        }
    } catch (const platform::RuntimeError&) {
        // A file that cannot be read holds no lines to draw.
    }
    return lines;
}

bool repaintSkipped(ChartWindowSide& window)
{
    return steppingState().ScrollOpening || window.flags().FirstActivate;
}

void Picture1_Paint(ChartWindowSide& window)
{
    if (repaintSkipped(window)) {
        return;
    }
    painter::ChartModes& modes = painter::chartModes();
    if (!modes.NoPlotFile) {
        return;
    }
    painter::ChartTarget& target = window.chartTarget();
    painter::DrawChart(target);
    if (platform::Surface* pane = target.Picture1) {
        // The trendlines came with the chart; only the Fibonacci levels are drawn here.
        for (const DrawnLine& line : ReadDrawnLines()) {
            if (line.kind == QLatin1String("D")) {
                pane->setDrawStyle(DottedStyle);
                drawStored(*pane, line.x1, line.y1, line.x2, line.y2, line.colour);
                pane->setDrawStyle(SolidStyle);
            }
        }
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    if (!window.oscillatorPaneVisible()) {
        modes.NoPlotFile = false;
    }
}

void Picture2_Paint(ChartWindowSide& window)
{
    if (repaintSkipped(window)) {
        return;
    }
    const qint32 offset = paneOffset(window);
    if (painter::chartModes().NoPlotFile) {
        const QString code = painter::chartSelection().OscCode;
        if (code == QLatin1String("MACD")) {
            // The MACD panel takes its values from the chart's drawing.
            painter::chartState().WorkCount = 0;
            painter::DrawChart(window.chartTarget());
        }
        if (redrawnOnRepaint(code)) {
            DrawOscillator(window, code);
        }
    }
    platform::Surface& pane = window.oscillatorPane();
    for (const DrawnLine& line : ReadDrawnLines()) {
        if (line.kind == QLatin1String("M")) {
            drawStored(pane, line.x1, double(line.y1) - offset, line.x2, double(line.y2) - offset,
                       line.colour);
        }
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void Picture2_MouseMove(ChartWindowSide& window, double x, double y)
{
    LineToolState& t = window.lineTools();
    t.OscMouseX = static_cast<float>(x);
    t.OscMouseY = static_cast<float>(y);
    const oscillators::OscEdges& e = oscillators::oscEdges();
    if (t.LineTool != 1 || t.LinePending != 0 || x < e.left || x > e.right || y < e.top ||
        y > e.bottom) {
        return;
    }
    try {
        platform::Surface& pane = window.oscillatorPane();
        const qint32 colour = frame::colourTable().Colours[std::size_t(DrawnLineColour)];
        if (t.RubberFresh == 0) {
            // Drawn again in the pane's XOR pen, the last band disappears.
            pane.line(t.OscLineX1, t.OscLineY1, t.OscLineX2, t.OscLineY2, colour);
        }
        pane.line(t.OscLineX1, t.OscLineY1, x, y, colour);
        t.RubberFresh = 0;
        t.OscLineX2 = t.OscMouseX;
        t.OscLineY2 = t.OscMouseY;
    } catch (const platform::RuntimeError&) {
    }
}

void Picture2_Click(ChartWindowSide& window)
{
    LineToolState& t = window.lineTools();
    if (window.flags().FirstActivate || t.LineTool != 1) {
        return;
    }
    if (t.LinePending == -1) {
        t.OscLineX1 = t.OscMouseX;
        t.OscLineY1 = t.OscMouseY;
        t.LinePending = 0;
        t.RubberFresh = 1;
        return;
    }
    if (t.RubberFresh != 0) {
        // No band yet: the line has no end, so the tool keeps its first point and waits.
        return;
    }
    t.LinePending = -1;
    const float offset = static_cast<float>(paneOffset(window));
    try {
        AppendDrawnLine(painter::LineCode::M, t.OscLineX1, t.OscLineY1 + offset, t.OscLineX2,
                        t.OscLineY2 + offset,
                        frame::colourTable().Colours[std::size_t(DrawnLineColour)]);
    } catch (const platform::RuntimeError&) {
        // The line stays on the pane; the tools never interrupt the user with file errors.
    }
    t.OscLineX1 = t.OscLineY1 = t.OscLineX2 = t.OscLineY2 = 0;
    t.OscMouseX = t.OscMouseY = 0;
}

} // namespace chartwin
