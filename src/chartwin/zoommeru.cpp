/*
 * Draws the zoom window's picture of a dragged-over stretch of the chart. On the first activation
 * ShowClip turns zoomRect into a ZoomRange of bars and prices. Each later activation or resize
 * calls ZoomChart, which builds a ZoomScale for the picture's height, sets the caption, places the
 * columns with placeBars, then draws the grid, the bars and the averages in that order. placeBars
 * must run before any drawing, because barX, drawGrid and the legends read the left_, spacing_,
 * firstBar_ and labelsRight_ it sets. Scaling, gridding, colouring and averaging are worked out by
 * the zoomscale functions; this file positions and paints.
 */
#include "chartwin/zoommeru.h"

#include "data/current.h"
#include "frame/colours.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/overlayscale.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace chartwin {

using namespace platform;

namespace {

// entry is a colour-table index; the result is the colour value itself.
qint32 colour(int entry)
{
    return frame::colourTable().Colours[std::size_t(entry)];
}

constexpr int CopyPen = 13;
constexpr qint32 Grey = 0x808080;

QString shortDate(const QString& ymd, const QString& format)
{
    return Format(frame::YmdToSlashDate(Trim(ymd)), format);
}

} // namespace

void ZoomMeru::build()
{
    setCaption(QStringLiteral("Zoom"));
    move(0, 0, 9600, 7200);
    Picture1 = new PictureBox(widget(), QStringLiteral("Picture1"));
    Picture1->setAutoRedraw(true);
}

void ZoomMeru::Form_Load()
{
    if (Form* main = Form::mdiFrame()) {
        move(main->left(), main->top(), main->width(), main->height());
    }
    Picture1->place(0, 0, scaleWidth(), scaleHeight());
    // Reset so the next activation works out the range again from the current selection.
    clipped_ = false;
}

void ZoomMeru::Form_Resize()
{
    if (Picture1) {
        Picture1->place(0, 0, scaleWidth(), scaleHeight());
        // Before the first ShowClip there is no range to draw, so only the picture is resized.
        if (clipped_) {
            ZoomChart();
        }
    }
}

void ZoomMeru::Form_Activate()
{
    // clipped_ turns true in ShowClip, so the rectangle is read only on the first activation.
    if (!clipped_) {
        ShowClip();
    } else {
        ZoomChart();
    }
}

void ZoomMeru::ShowClip()
{
    const painter::ChartSelection& sel = painter::chartSelection();
    range_ = zoomRangeOf(zoomRect(), sel.ChartType, sel.BarSpacing);
    clipped_ = true;
    ZoomChart();
}

double ZoomMeru::barX(qint32 bar) const
{
    // The first bar drawn is range_.First + 1, and it stands at firstBar_. Example: First 100,
    // firstBar_ 1000 and spacing_ 200 put bar 101 at 1000 and bar 103 at 1400; bar First lies one
    // spacing left of firstBar_.
    return double(firstBar_) + double(bar - range_.First - 1) * spacing_;
}

void ZoomMeru::ZoomChart()
{
    const painter::PainterState& s = painter::painterState();
    const painter::ChartSelection& sel = painter::chartSelection();
    const data::NameRecord& name = data::current().NameRec;
    const frame::ChartDefaults& defaults = frame::chartDefaults();
    // BCCalTp chooses the logarithmic scale; the scale is rebuilt on each draw because a resize
    // can change the picture's height.
    scale_ = zoomScaleOf(range_, Picture1->scaleHeight(), frame::oscParams().BCCalTp);
    Picture1->setBackColor(colour(17));
    // A font name the platform rejects leaves the picture's current font in use.
    try {
        Picture1->setFontName(defaults.CFont);
    } catch (const RuntimeError&) {
    }
    // The code as the name record holds it: six characters, blank-padded.
    QString caption = name.Code.leftJustified(6, u' ');
    // A bar index outside the painter's bars gives an empty date rather than failing.
    const auto dateOf = [&](qint32 i) {
        return i >= 0 && std::size_t(i) < s.Bars.size()
                   ? shortDate(s.Bars[std::size_t(i)].BarDate.toString(), QStringLiteral("d/m/yy"))
                   : QString();
    };
    caption += QStringLiteral("    ") + Trim(name.Name) + QStringLiteral("    ") +
               dateOf(range_.First) + QStringLiteral(" to ") + dateOf(range_.Last);
    if (sel.Period == QLatin1String("A")) {
        caption += QStringLiteral("  DAILY");
    } else if (sel.Period == QLatin1String("W")) {
        caption += QStringLiteral("  WEEKLY");
    } else if (sel.Period == QLatin1String("M")) {
        caption += QStringLiteral("  MONTHLY");
    }
    setCaption(caption);
    try {
        const double size = Val(defaults.CFontSize);
        if (size > 0) {
            Picture1->setFontSize(size);
        }
    } catch (const RuntimeError&) {
    }
    Picture1->setForeColor(colour(27));
    const double range = double(range_.High) - range_.Low;
    // With an invalid scale there are no grid lines, so placeBars reserves no room for labels.
    const std::vector<ZoomGridLine> lines =
        scale_.valid ? zoomGridLines(scale_, range_.Low, s.GridStep, s.GridCount)
                     : std::vector<ZoomGridLine>();
    placeBars(lines, name.RecordType, range);
    // An invalid scale, a logarithmic one over prices at or below 0, leaves only the background
    // and caption.
    if (!scale_.valid) {
        setScreenMousePointer(PointerDefault);
        return;
    }
    try {
        Picture1->setDrawWidth(1);
        drawGrid(lines, name.RecordType, range);
        drawBars();
    } catch (const RuntimeError& e) {
        // Errors 7, 14 and 28 get the memory message. Any error ends the rest of the grid and
        // bars, turns off the chart's auto-redraw mode and beeps, but the averages below are still
        // drawn.
        if (e.number() == 7 || e.number() == 14 || e.number() == 28) {
            msgBox(QStringLiteral("Out of memory\nThere appears to be a memory problem\nExit "
                                  "Windows then retry"),
                   MsgButtons::OK, QStringLiteral("Zoom"));
        }
        painter::chartModes().AutoRedrawMode = false;
        beep();
    }
    // Set again because an error above can leave the bar pen's width and colour in place.
    Picture1->setForeColor(colour(27));
    Picture1->setDrawWidth(1);
    drawAverages();
    setScreenMousePointer(PointerDefault);
}

void ZoomMeru::placeBars(const std::vector<ZoomGridLine>& lines, qint16 recordType, double range)
{
    double widest = 0;
    for (const ZoomGridLine& line : lines) {
        if (line.labelled) {
            const QString text = Trim(zoomGridLabel(line.price, recordType, range));
            // Label widths are rounded to whole units as drawGrid rounds them, so both agree on
            // where the labels end.
            widest = std::max(widest, double(CInt(Picture1->textWidth(text))));
        }
    }
    // The first bar reaches left of its x by its open tick (a candle by half its body) and half
    // its pen, and a pixel more where the pen's edge is rounded; the labels end 5 units short of
    // that.
    const ZoomBarLayout layout = zoomBarLayout(range_.Last - range_.First);
    // Scale units per pixel, used to turn the pen width in pixels into scale units; the width is
    // kept at least 1 so the division never has a zero divisor.
    const double unitsPerPixel = Picture1->scaleWidth() / std::max(Picture1->width(), 1);
    const double reach = 25 + (layout.width / 2.0 + 1) * unitsPerPixel;
    // Example: widest label 600, pen width 3, 15 units a pixel: reach is 25 + 2.5 × 15 = 62.5 and
    // the label room is 667.5.
    const ZoomColumns columns = zoomColumns(Picture1->scaleWidth(), range_.Last - range_.First,
                                            widest > 0 ? widest + 5 + reach : 0);
    left_ = columns.left;
    spacing_ = columns.spacing;
    firstBar_ = columns.firstBar;
    // drawGrid right-aligns the price labels on this edge.
    labelsRight_ = firstBar_ - reach - 5;
}

void ZoomMeru::drawGrid(const std::vector<ZoomGridLine>& lines, qint16 recordType, double range)
{
    for (const ZoomGridLine& line : lines) {
        const qint32 y = line.y;
        // A 5-unit tick left of left_ marks each grid price.
        Picture1->line(left_, y, left_ - 5, y, colour(16));
        if (line.labelled) {
            const QString text = zoomGridLabel(line.price, recordType, range);
            const double w = CInt(Picture1->textWidth(Trim(text)));
            // Right-aligned on labelsRight_ but never left of left_, so a label wider than its
            // room runs further right.
            Picture1->setCurrentX(std::max(double(left_), labelsRight_ - w));
            // Raised by its own height so the text sits on the grid line.
            Picture1->setCurrentY(y - Picture1->textHeight(Trim(text)));
            Picture1->print(text);
        }
        // The rule runs from the first bar to the right edge; line k 0, the grid's base, gets only
        // a tick and label.
        if (frame::chartDefaults().Grid && line.k > 0) {
            const qint32 fore = Picture1->foreColor();
            Picture1->setDrawStyle(0);
            Picture1->setDrawMode(CopyPen);
            Picture1->line(firstBar_, y, Picture1->scaleWidth(), y, colour(35));
            Picture1->setDrawStyle(0);
            Picture1->setDrawMode(CopyPen);
            Picture1->setForeColor(fore);
        }
    }
}

void ZoomMeru::drawBars()
{
    const painter::PainterState& s = painter::painterState();
    const painter::ChartSelection& sel = painter::chartSelection();
    const painter::ChartModes& modes = painter::chartModes();
    const ZoomBarLayout layout = zoomBarLayout(range_.Last - range_.First);
    std::vector<ZoomBarYs> ys;
    std::vector<qint32> drawn;
    ZoomBarYs last;
    // Bars past the end of the painter's list are not drawn, whatever range_.Last says.
    for (qint32 i = range_.First + 1; i <= range_.Last && std::size_t(i) < s.Bars.size(); ++i) {
        const painter::ChartBar& b = s.Bars[std::size_t(i)];
        // A price with no place on the scale keeps the previous bar's y (the default ZoomBarYs for
        // the first bar), so one bad price does not break the bar.
        ZoomBarYs y = last;
        y.high = scale_.y(b.High).value_or(y.high);
        y.open = scale_.y(b.Open).value_or(y.open);
        y.low = scale_.y(b.Low).value_or(y.low);
        y.close = scale_.y(b.Close).value_or(y.close);
        last = y;
        ys.push_back(y);
        drawn.push_back(i);
    }
    // Colours are worked out over all drawn bars at once because the reversal rules compare each
    // bar with the one or two before it.
    const std::vector<int> colours = zoomBarColours(ys, modes.Reversals, modes.OutsideDays);
    int labelCounter = 0;
    for (std::size_t j = 0; j < drawn.size(); ++j) {
        const qint32 i = drawn[j];
        const double x = barX(i);
        const painter::ChartBar& b = s.Bars[std::size_t(i)];
        const ZoomBarYs& y = ys[j];
        const QString label = shortDate(b.BarDate.toString(), QStringLiteral("d/m"));
        // The year comes from the date's first four characters; i - 1 is at least range_.First,
        // which zoomRangeOf keeps at 1 or more, so it indexes a real bar.
        const bool newYear = Val(b.BarDate.toString().left(4)) >
                             Val(s.Bars[std::size_t(i - 1)].BarDate.toString().left(4));
        const qint32 fore = Picture1->foreColor();
        Picture1->setDrawWidth(1);
        Picture1->setDrawMode(CopyPen);
        // A change of year gets a dotted line in colour 34, any other bar a solid grey line, from
        // the top down to the scale's bottom.
        Picture1->setDrawStyle(newYear ? 1 : 0);
        Picture1->line(x, 0, x, scale_.Bottom, newYear ? colour(34) : Grey);
        Picture1->setDrawStyle(0);
        Picture1->setForeColor(fore);
        // Labels the first bar and then every labelStep-th: with a step of 5, drawn bars 0, 5 and
        // 10; with a step of 1, every bar.
        if (labelCounter == 0 || labelCounter == layout.labelStep) {
            Picture1->setCurrentX(x - Picture1->textWidth(label) / 2);
            Picture1->setCurrentY(scale_.Bottom + Picture1->textHeight(label));
            Picture1->print(label);
            labelCounter = 0;
        }
        ++labelCounter;
        Picture1->setDrawWidth(layout.width);
        if (sel.ChartType == QLatin1String("B")) {
            const qint32 c = colour(colours[j]);
            Picture1->line(x, y.high, x, y.low, c);
            // The open and close ticks, 25 units long, are drawn only when bars stand more than 2
            // units apart; pset fills each tick's end point.
            if (spacing_ > 2) {
                Picture1->line(x, y.open, x - 25, y.open, c);
                Picture1->pset(x - 25, y.open, c);
                Picture1->line(x, y.close, x + 25, y.close, c);
                Picture1->pset(x + 25, y.close, c);
            }
        } else {
            Picture1->line(x, y.high, x, y.low, colour(18));
            // y grows downward, so y.close > y.open means a close below the open, drawn in colour
            // 28; a rising candle takes colour 18.
            Picture1->line(x + 25, y.close, x - 25, y.open,
                           y.close > y.open ? colour(28) : colour(18), Surface::Shape::BoxFilled);
        }
    }
    Picture1->setDrawWidth(1);
}

void ZoomMeru::drawAverages()
{
    const frame::OscParams& osc = frame::oscParams();
    // With neither average set, not even the 10-period average is drawn.
    if (!osc.AvOne && !osc.AvTwo) {
        return;
    }
    const frame::ChartDefaults& d = frame::chartDefaults();
    // Monthly charts use the weekly periods.
    const bool weekly = painter::chartSelection().Period == QLatin1String("W") ||
                        painter::chartSelection().Period == QLatin1String("M");
    const qint32 period1 = weekly ? d.Av1W : d.Av1D;
    const qint32 period2 = weekly ? d.Av2W : d.Av2D;
    const auto average = [&](qint32 period, qint32 c) {
        if (osc.AvCalc) {
            ZoomExpAddAve(period, range_.Last, c, range_.First, spacing_);
        } else {
            ZoomAddAve(period, range_.Last, c, range_.First, spacing_);
        }
    };
    try {
        // The 10-period average is drawn whenever either average is on.
        average(10, colour(19));
        if (osc.AvOne) {
            average(period1, colour(20));
        }
        if (osc.AvTwo) {
            average(period2, colour(21));
        }
    } catch (const RuntimeError&) {
        // A failed average still leaves the legends drawn below.
        beep();
    }
    const QString first = QStringLiteral("10 Period Average");
    const double half = Picture1->textHeight(first) / 2;
    const auto legend = [&](int line, const QString& text, qint32 c) {
        Picture1->setCurrentX(left_);
        Picture1->setCurrentY(line * Picture1->textHeight(text));
        Picture1->setForeColor(colour(27));
        Picture1->print(text);
        // print moves currentY below the text, so stepping back half a text height puts the sample
        // line at about the text's middle.
        const double y = Picture1->currentY() - half;
        const double x = left_ + Picture1->textWidth(text + QStringLiteral("  "));
        // The sample line is two bar spacings long.
        Picture1->line(x, y, x + 2.0 * spacing_, y, c);
    };
    legend(1, first, colour(19));
    if (osc.AvOne) {
        legend(2, Trim(Str(qint16(period1))) + QStringLiteral(" Period Average"), colour(20));
    }
    if (osc.AvTwo) {
        legend(3, Trim(Str(qint16(period2))) + QStringLiteral(" Period Average"), colour(21));
    }
}

void ZoomMeru::drawAverage(const std::vector<AveragePoint>& points, qint32 c, bool exponential)
{
    double prevX = 0;
    qint32 prevY = 0;
    qint32 y = 0;
    for (const AveragePoint& p : points) {
        // A value that cannot be placed keeps the previous y, so the line stays unbroken.
        if (const std::optional<qint32> placed = scale_.y(p.value)) {
            y = *placed;
        }
        const double x = barX(p.bar);
        // The simple average joins from the bar before the first drawn, the exponential from
        // the first drawn.
        const bool joined = exponential ? prevY != 0 && prevY < Picture1->scaleHeight() &&
                                              prevX >= barX(range_.First + 1)
                                        : prevY != 0 && prevX >= barX(range_.First);
        // A prevY of 0 marks the first point, so no line is drawn from the picture's corner; the
        // exponential line also needs its previous point inside the picture's height.
        if (joined) {
            Picture1->line(prevX, prevY, x, y, c);
        }
        prevX = x;
        prevY = y;
    }
}

void ZoomMeru::ZoomAddAve(qint32 period, qint32 lastBar, qint32 c, qint32 firstBar, qint32 spacing)
{
    // spacing is not used; x comes from barX, which uses spacing_.
    Q_UNUSED(spacing);
    drawAverage(zoomSimpleAverage(painter::painterState().Bars, period, firstBar, lastBar), c,
                false);
}

void ZoomMeru::ZoomExpAddAve(qint32 period, qint32 lastBar, qint32 c, qint32 firstBar,
                             qint32 spacing)
{
    Q_UNUSED(spacing);
    drawAverage(zoomExponentialAverage(painter::painterState().Bars, period, firstBar, lastBar), c,
                true);
}

} // namespace chartwin
