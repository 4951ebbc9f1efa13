/*
 * Reads and writes the printing group of program-wide variables in the settings file, and holds
 * the arithmetic shared on them. readPrintSettings fills frame::pageLayout() and the line width
 * through small readers that set a variable to 0 when its read fails. The writers format each
 * value with platform::NumText and ignore the write status. listMargins feeds listPageLayout;
 * marginLinesFor and defaultMarginLines turn margins into window lines, and storeMarginLines turns
 * lines back into margins. MarginDrag's press picks a line with pickMarginLine, move acts only
 * while press has set Moving, and release writes the last drawn position back and clears Moving.
 */
#include "print/printsettings.h"

#include "frame/chartkeys.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/values.h"

#include <cmath>
#include <optional>

namespace print {

namespace {

using frame::pageLayout;

// A whole-number or float key: a value that does not fit leaves the variable at 0.
void readInt32(QLatin1String section, QLatin1String key, qint32& variable)
{
    // On a failed read the variable is set to 0 rather than left at its earlier value.
    if (!frame::readIniInt32(section, key, variable)) {
        variable = 0;
    }
}

void readSingle(QLatin1String section, QLatin1String key, float& variable)
{
    if (!frame::readIniSingle(section, key, variable)) {
        variable = 0;
    }
}

void readDouble(QLatin1String section, QLatin1String key, double& variable)
{
    if (!frame::readIniDouble(section, key, variable)) {
        variable = 0;
    }
}

template <class T> void write(QLatin1String section, QLatin1String key, T value)
{
    // The write status lands in result and is never read, so a failing write does not stop the
    // caller.
    qint16 result = 0;
    frame::WriteIni(section, key, platform::NumText(value), result);
}

// [v], or no value when it does not fit 32 bits.
std::optional<qint32> whole(double value)
{
    // tryCLng gives no value on overflow; this becomes std::nullopt, so each caller chooses to
    // keep the old value or fall back to 0.
    const std::optional<platform::Int32> rounded = platform::tryCLng(value);
    return rounded ? std::optional<qint32>(rounded->value()) : std::nullopt;
}

bool near(double position, double line)
{
    // Inclusive at both ends: with MarginGrabDistance 15 and a line at 100, every position from 85
    // through 115 counts as near.
    return line - MarginGrabDistance <= position && position <= line + MarginGrabDistance;
}

} // namespace

// ---- settings file ---------------------------------------------------------------------------

void readPrintSettings()
{
    using namespace frame;
    PageLayout& p = pageLayout();
    readInt32(ChartsSection, ChartsKey::Cw, p.Cw);
    readInt32(ChartsSection, ChartsKey::Ch, p.Ch);
    readInt32(ChartsSection, ChartsKey::SW, p.SW);
    readInt32(ChartsSection, ChartsKey::SH, p.SH);
    readSingle(ChartsSection, ChartsKey::EFact, p.EFact);
    // LineWidth is kept in chartDefaults(), not pageLayout(), but it is read with the chart page
    // keys.
    readDouble(ChartsSection, ChartsKey::LineWidth, chartDefaults().LineWidth);

    readInt32(ChtPageSection, ChtPageKey::PPTop, p.PPTop);
    readSingle(ChtPageSection, ChtPageKey::PPBot, p.PPBot);
    readInt32(ChtPageSection, ChtPageKey::PPLft, p.PPLft);
    readSingle(ChtPageSection, ChtPageKey::PPRht, p.PPRht);
    readDouble(ChtPageSection, ChtPageKey::Orient, p.Orient);

    readDouble(ChartFormsSection, ChartFormsKey::Zoom, p.Zoom);
    // A missing key reads as 0 and so also ends up as 100.
    if (p.Zoom < 50 || p.Zoom > 200) {
        p.Zoom = 100;
    }
}

void writeChartPageSettings()
{
    using namespace frame;
    const PageLayout& p = pageLayout();
    write(ChartsSection, ChartsKey::SWAsWritten, p.SW);
    write(ChartsSection, ChartsKey::SHAsWritten, p.SH);
    write(ChartsSection, ChartsKey::Cw, p.Cw);
    write(ChartsSection, ChartsKey::Ch, p.Ch);
    write(ChartsSection, ChartsKey::EFactAsWritten, p.EFact);
    write(ChtPageSection, ChtPageKey::Orient, p.Orient);
}

void writeTextPageSettings()
{
    using namespace frame;
    const PageLayout& p = pageLayout();
    write(CHTPageSection, ChtPageKey::PPTop, p.PPTop);
    write(CHTPageSection, ChtPageKey::PPBot, p.PPBot);
    write(CHTPageSection, ChtPageKey::PPLft, p.PPLft);
    write(CHTPageSection, ChtPageKey::PPRht, p.PPRht);
    write(CHTPageSection, ChtPageKey::Orient, p.Orient);
}

void writeZoom()
{
    write(frame::ChartFormsSection, frame::ChartFormsKey::Zoom, pageLayout().Zoom);
}

// ---- printed lists ---------------------------------------------------------------------------

ListMargins listMargins(double printableWidth, double printableHeight)
{
    const frame::PageLayout& p = pageLayout();
    // If any one margin is non-zero, all four stored values are used as they are, zeros included.
    if (p.PPTop != 0 || p.PPBot != 0 || p.PPLft != 0 || p.PPRht != 0) {
        return {p.PPTop, p.PPBot, p.PPLft, p.PPRht};
    }
    // Margins of zero would give a text area of no size: every line would start a page.
    ListMargins m;
    // For example, a printable height of 15000 twips gives PPTop 750; a value that does not fit 32
    // bits gives 0.
    m.PPTop = whole(printableHeight * 0.05).value_or(0);
    m.PPLft = whole(printableWidth * 0.05).value_or(0);
    // PPBot and PPRht are fractions of the printable size, not twips, because listPageLayout
    // multiplies by them.
    m.PPBot = 0.9f;
    m.PPRht = 0.94f;
    return m;
}

ListPageLayout listPageLayout(double printableWidth, double printableHeight)
{
    const ListMargins m = listMargins(printableWidth, printableHeight);
    ListPageLayout layout;
    // Negative scale origins move the printer's 0,0 to the top-left corner of the text area.
    layout.scaleLeft = -m.PPLft;
    layout.scaleTop = -m.PPTop;
    // Example: printable width 12000 with PPLft 600 and PPRht 0.94 gives 12000 * 0.94 - 600 =
    // 10680 twips. The unchecked CLng lets an oversized result raise to the caller.
    layout.textWidth = platform::CLng(printableWidth * double(m.PPRht) - m.PPLft);
    layout.textHeight = platform::CLng(printableHeight * double(m.PPBot) - m.PPTop);
    return layout;
}

// ---- copies ----------------------------------------------------------------------------------

double copiesFromEntry(const QString& text)
{
    // Anything IsNumeric rejects, empty text included, counts as one copy.
    if (!platform::IsNumeric(text)) {
        return 1;
    }
    const std::optional<double> copies = platform::tryCDbl(text);
    // A failed conversion, 0 or a negative number also gives 1; a fraction such as 2.5 is kept
    // unrounded for printCopyCount.
    return copies && *copies > 0 ? *copies : 1;
}

int printCopyCount(double copies)
{
    // Written as !(copies > 0) so that NaN also gives 0.
    if (!(copies > 0)) {
        return 0;
    }
    // The cap is applied before rounding, so a huge count cannot overflow int: 2.5 gives 2 and
    // 1500 gives 999.
    const double rounded = platform::Round(std::min(copies, double(MaxPrintCopies)));
    return int(rounded);
}

// ---- display zoom ----------------------------------------------------------------------------

int zoomChoiceFor(double zoom)
{
    for (int i = 0; i < int(ZoomChoices.size()); ++i) {
        // The comparison is exact, so a stored zoom such as 95 matches no option and maps to the
        // normal choice, index 2 (100).
        if (ZoomChoices[i] == zoom) {
            return i;
        }
    }
    return NormalZoomChoice;
}

int gridZoomPercent()
{
    const double zoom = platform::Round(frame::pageLayout().Zoom);
    // This range is wider than the 50 to 200 that readPrintSettings enforces, so any value read
    // from the settings file is shown unchanged.
    return zoom >= 10 && zoom <= 400 ? int(zoom) : 100;
}

// ---- margin lines ----------------------------------------------------------------------------

MarginLines marginLinesFor(const PaperSize& page, double scaleWidth, double scaleHeight)
{
    const frame::PageLayout& p = pageLayout();
    MarginLines lines;
    // A stored margin is in printer twips and is divided by 3 into drawing units. When it is
    // unset, the top sits at half the unprintable border: paper height 16838 and printable height
    // 16000 give 419 / 3, about 139.7.
    lines.TopY = p.PPTop != 0 ? p.PPTop / 3.0 : (page.paperHeight - page.printableHeight) / 2 / 3;
    // PPBot is a fraction, so it is scaled by the drawing height instead of being divided by 3.
    lines.BottomY = p.PPBot != 0 ? scaleHeight * p.PPBot : page.printableHeight / 3 - 1000;
    lines.LeftX = p.PPLft != 0 ? p.PPLft / 3.0 : (page.paperWidth - page.printableWidth) / 2 / 3;
    lines.RightX = p.PPRht != 0 ? scaleWidth * p.PPRht : page.printableWidth / 3 - 1000;
    return lines;
}

MarginLines defaultMarginLines(double scaleWidth, double scaleHeight)
{
    MarginLines lines;
    lines.TopY = scaleHeight * 0.05;
    lines.BottomY = scaleHeight * 0.9;
    lines.LeftX = scaleWidth * 0.05;
    lines.RightX = scaleWidth * 0.94;
    return lines;
}

void storeMarginLines(const MarginLines& lines, double scaleWidth, double scaleHeight)
{
    frame::PageLayout& p = pageLayout();
    // Each value is checked on its own; one that overflows keeps its old margin while the others
    // are still stored.
    if (const std::optional<qint32> top = whole(lines.TopY * 3)) {
        p.PPTop = *top;
    }
    if (const std::optional<qint32> left = whole(lines.LeftX * 3)) {
        p.PPLft = *left;
    }
    // A zero-size drawing area skips the division and leaves that margin unchanged.
    if (scaleHeight != 0) {
        if (const std::optional<float> bottom = platform::tryCSng(lines.BottomY / scaleHeight)) {
            p.PPBot = *bottom;
        }
    }
    if (scaleWidth != 0) {
        if (const std::optional<float> right = platform::tryCSng(lines.RightX / scaleWidth)) {
            p.PPRht = *right;
        }
    }
}

QString pickMarginLine(const MarginLines& lines, double x, double y)
{
    QString line;
    // The horizontal lines are tested first, and a vertical match then overwrites the result, so a
    // press near both the top and the left line returns L.
    if (near(y, lines.TopY)) {
        line = QStringLiteral("T");
    } else if (near(y, lines.BottomY)) {
        line = QStringLiteral("B");
    }
    if (near(x, lines.LeftX)) {
        line = QStringLiteral("L");
    } else if (near(x, lines.RightX)) {
        line = QStringLiteral("R");
    }
    return line;
}

bool MarginDrag::press(const MarginLines& lines, double x, double y, double windowWidth,
                       double windowHeight)
{
    Moving = false;
    DragLine = pickMarginLine(lines, x, y);
    // A horizontal line spans from x 1 to the window width at its own height; a vertical one spans
    // from y 1 to the window height.
    if (DragLine == QLatin1String("T") || DragLine == QLatin1String("B")) {
        const double at = DragLine == QLatin1String("T") ? lines.TopY : lines.BottomY;
        LineX1 = 1;
        LineY1 = float(at);
        LineX2 = float(windowWidth);
        LineY2 = float(at);
    } else if (DragLine == QLatin1String("L") || DragLine == QLatin1String("R")) {
        const double at = DragLine == QLatin1String("L") ? lines.LeftX : lines.RightX;
        LineX1 = float(at);
        LineY1 = 1;
        LineX2 = float(at);
        LineY2 = float(windowHeight);
    }
    // Moving follows whether any line was taken, so a press on empty space ends an earlier drag.
    Moving = !DragLine.isEmpty();
    return Moving;
}

bool MarginDrag::move(double x, double y, double windowWidth, double windowHeight)
{
    // Outside the window the line stays where it was last drawn, and release uses that position.
    if (!Moving || x < 1 || x > windowWidth || y < 1 || y > windowHeight) {
        return false;
    }
    if (DragLine == QLatin1String("L") || DragLine == QLatin1String("R")) {
        // Only the coordinate across the line changes; the other ends stay at the window edges
        // that press set.
        LineX1 = LineX2 = float(x);
    } else {
        LineY1 = LineY2 = float(y);
    }
    return true;
}

void MarginDrag::release(MarginLines& lines)
{
    if (DragLine == QLatin1String("L")) {
        // Only X1 or Y1 is read, because press and move keep both ends equal along the dragged
        // axis.
        lines.LeftX = LineX1;
    } else if (DragLine == QLatin1String("R")) {
        lines.RightX = LineX1;
    } else if (DragLine == QLatin1String("T")) {
        lines.TopY = LineY1;
    } else if (DragLine == QLatin1String("B")) {
        lines.BottomY = LineY1;
    }
    Moving = false;
}

} // namespace print
