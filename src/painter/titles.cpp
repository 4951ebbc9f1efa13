/*
 * Draws the chart's headings: the security's title lines, the frame of the price pane with the
 * title line, the volume scale and the price axis with its grid. Everything drawn on the surface
 * `pic` is also written to `run.list` as text, line or box records, though a record's position,
 * size or colour sometimes differs from the drawing, and with cmdN some parts are drawn but not
 * recorded. The drawing steps share the surface's current position, font, colour and draw style,
 * so each step sets these before it prints. TitlesAndPriceAxis runs the frame, the volume scale,
 * the title line and the price axis in that order.
 */
#include "painter/titles.h"

#include "data/current.h"
#include "frame/globals.h"
#include "painter/dateaxis.h"
#include "painter/positions.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/surface.h"

#include <cmath>

namespace painter {

using platform::CInt;
using platform::Int16;
using platform::Int32;
using platform::Trim;

namespace {

// A fixed-width field as stored: cut or padded with blanks to `width`.
QString field(const QString& text, int width)
{
    // For example a code "ABC" at width 6 gets three blanks added, and a 40-character name at
    // width 35 loses its last 5 characters.
    return text.left(width).leftJustified(width, u' ');
}

QString num(double value)
{
    return displayNumber(static_cast<float>(value));
}

QString colourText(qint32 colour)
{
    return QString::number(colour);
}

// A text line whose number fields are written as given (some keep their leading blank).
QString rawTextLine(char code, const QString& size, const QString& x, const QString& y,
                    const QString& text, qint32 colour)
{
    // The fields follow the order code, size, x, y, text, colour; the text goes through
    // displayText and the colour is written as a plain decimal.
    return QChar::fromLatin1(code) + u',' + size + u',' + x + u',' + y + u',' + displayText(text) +
           u',' + colourText(colour);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The title lines at the top

void ChartTitleLines(ChartRun& run)
{
    const data::NameRecord& name = data::current().NameRec;
    const frame::ChartDefaults& d = frame::chartDefaults();
    platform::Surface& pic = run.pic;
    const PainterState& s = run.s;
    const QString code = field(name.Code, 6);
    // The default size is read once and used both for drawing and as the size field of the main
    // title record.
    const float size = platform::CSng(d.CFontSize);
    const qint32 titleColour = run.colour(26);

    // Split screen is tested first, so it wins even when the caller code is above 0.
    if (run.modes.SplitScreen) {
        // Each half names its security by its code alone.
        pic.setFontSize(size);
        pic.setForeColor(titleColour);
        const Int16 x = Int16(s.PaneLeft) * 4;
        const Int16 y = Int16(s.PaneTop) + 2;
        pic.setCurrentX(x);
        pic.setCurrentY(y);
        pic.print(code);
        // The record gives the fixed size 9.75, whatever the default size is.
        run.list.write(rawTextLine('T', QStringLiteral("9.75"), platform::Str(x), platform::Str(y),
                                   code, titleColour));
        // Leaves colour 27 set for the text drawn after the title.
        pic.setForeColor(run.colour(27));
    } else if (run.callerCode == 0) {
        const QString nameText = field(name.Name, 35);
        pic.setCurrentX(20);
        pic.setCurrentY(2);
        pic.print(code + platform::Space(4) + nameText);
        // On the surface the code and name are always four blanks apart; the record uses two when
        // cmdN is set.
        run.list.write(
            rawTextLine('T', platform::Str(size), QStringLiteral("20"), QStringLiteral("2"),
                        code + platform::Space(run.cmdN ? 2 : 4) + nameText, titleColour));
        // setCodeBox is optional; when it is set, it receives the code without its blanks.
        if (run.target.setCodeBox) {
            run.target.setCodeBox(Trim(name.Code));
        }
        // The details go on the next line; the list always holds them at x 20.
        const double y = pic.currentY();
        pic.setFontSize(size);
        const QString details = platform::Space(15) + field(name.OtherDetails, 15);
        pic.print(details);
        // With cmdN the details are drawn but not recorded.
        if (!run.cmdN) {
            run.list.write(rawTextLine('T', QStringLiteral("8.25"), QStringLiteral("20"), num(y),
                                       details, titleColour));
        }
        pic.setForeColor(run.colour(27));
    } else {
        // The n-th chart of a superimposition: its code in its own colour, side by side.
        const int n = run.callerCode;
        // Chart n draws in colour n + 20, for example colour 22 for chart 2.
        pic.setForeColor(run.colour(n + 20));
        // The codes sit 60 units apart from x 0: chart 1 at 0, chart 2 at 60, chart 3 at 120.
        const Int16 x = (Int16(n) - 1) * 60;
        pic.setCurrentX(x);
        pic.setCurrentY(2);
        pic.print(code);
        run.list.write(rawTextLine('T', QStringLiteral("9.75"), platform::Str(x),
                                   QStringLiteral("2"), code, titleColour));
        pic.setFontSize(size);
    }
}

// ---------------------------------------------------------------------------------------------
// Frame, title line and price axis

namespace {

// Frames the volume pane and labels four levels from the floor up, each with one letter and the
// volume at that y; the level at the floor gets no tick.
void volumeScale(ChartRun& run)
{
    platform::Surface& pic = run.pic;
    const PainterState& s = run.s;
    const qint32 frameColour = run.colour(16);
    const qint32 tickColour = run.colour(24);
    const qint32 textColour = run.colour(27);
    const qint16 left = Int16(Int16(s.PaneLeft) - 1);

    pic.line(left, s.VolumeTop, s.PaneRight, s.PaneFloor, frameColour,
             platform::Surface::Shape::Box);
    run.list.box(BoxCode::B, left, s.VolumeTop, s.PaneRight, s.PaneFloor, frameColour);

    // From the floor up the letters are the unit, L, O, V, so from the top down they read V, O, L
    // above the unit.
    const QString letters[4] = {Trim(s.VolUnits), QStringLiteral("L"), QStringLiteral("O"),
                                QStringLiteral("V")};
    // q is a quarter of the pane height: VolumeTop 300 and PaneFloor 400 give q 25 and levels at
    // 400, 375, 350 and 325, so the top itself gets no label.
    const qint16 q = CInt((double(s.PaneFloor) - s.VolumeTop) / 4);
    pic.setDrawStyle(2);
    run.applyFont2();
    const QString size = Trim(frame::chartDefaults().SFontSize);
    for (int k = 0; k < 4; ++k) {
        const qint16 y = Int16(Int32(s.PaneFloor) - Int32(k) * q);
        if (k > 0) {
            const qint16 tickX = Int16(Int16(s.PaneRight) + 2);
            pic.line(tickX, y, s.PaneRight, y, tickColour);
            run.list.line(LineCode::V, tickX, y, s.PaneRight, y, tickColour);
        }
        const QString value = YToScaleValue(y, s);
        const qint16 w = CInt(pic.textWidth(Trim(value)));
        const qint16 textY = Int16(Int16(y) - 4);

        // The letters stand centred on PaneRight + 44, the volumes end at PaneRight + 30.
        const double letterX = double(s.PaneRight) + 44 - pic.textWidth(letters[k]) / 2;
        pic.setCurrentY(textY);
        pic.setCurrentX(letterX);
        pic.print(letters[k], false);
        // The recorded letter x is rounded with CInt, while the surface uses the unrounded centre.
        run.list.write(rawTextLine('S', size, platform::NumText(CInt(letterX)), num(textY),
                                   Trim(letters[k]), textColour));

        const qint16 valueX = Int16(Int16(s.PaneRight) + 30 - w);
        pic.setCurrentX(valueX);
        pic.setCurrentY(textY);
        pic.print(value, false);
        run.list.write(rawTextLine('S', size, num(valueX), num(textY), Trim(value), textColour));
    }
}

// Builds the title line: the period word (DAILY for any period other than W and M), the scale kind
// from separate settings for line and bar charts, then either the percentage band limits or the
// industry class and GICS names that are not "unknown".
QString titleText(const ChartRun& run)
{
    const frame::OscParams& osc = frame::oscParams();
    QString title = run.period == u"W"   ? QStringLiteral("WEEKLY")
                    : run.period == u"M" ? QStringLiteral("MONTHLY")
                                         : QStringLiteral("DAILY");
    if (run.lineChart) {
        title +=
            osc.LCalTp ? QStringLiteral(" - LOGARITHMIC - ") : QStringLiteral(" - ARITHMETIC -");
    } else {
        title +=
            osc.BCCalTp ? QStringLiteral(" - LOGARITHMIC -") : QStringLiteral(" - ARITHMETIC -");
    }
    const QString upsideDownNote = run.modes.UpsideDownChart
                                       ? platform::Space(20) + QStringLiteral("UPSIDE-DOWN CHART")
                                       : QString();
    if (run.sel.BandType == 1) {
        title += platform::Space(6) + QStringLiteral("Percentage Bands  &") +
                 platform::Str(run.bandAbove) + QStringLiteral("%    -") +
                 platform::Str(run.bandBelow) + QStringLiteral("%") + upsideDownNote;
    } else {
        const QString unknown = QStringLiteral("unknown");
        const QString indClass = Trim(run.indClassName);
        const QString gics = Trim(run.gicsName);
        if (indClass != unknown) {
            title += platform::Space(6) + indClass;
        }
        if (gics != unknown) {
            title += platform::Space(6) + gics;
        }
        if (indClass != unknown && gics != unknown) {
            title += upsideDownNote;
        }
    }
    return title;
}

// Draws a tick, and a label where due, for each grid level from ScaleBase up, with its grid line,
// and stops at the first level above the pane unless the chart is upside down.
void priceAxis(ChartRun& run)
{
    platform::Surface& pic = run.pic;
    const PainterState& s = run.s;
    const qint32 tickColour = run.colour(16);
    const qint32 textColour = run.colour(27);
    const QString sizeText = platform::Str(platform::CSng(frame::chartDefaults().CFontSize));
    const qint16 recordType = data::current().NameRec.RecordType;
    // Record type 4 shows two decimals, with an optional third when the whole price range is 0.1
    // or less; other record types show whole numbers.
    const QString numFmt = recordType != 4         ? QStringLiteral("######")
                           : run.priceRange > 0.1f ? QStringLiteral("###.00")
                                                   : QStringLiteral("###.00#");
    const qint16 tickEnd = Int16(Int16(s.PaneRight) + 4);
    int skipLabel = 0;
    for (int n = 0; n <= s.GridCount; ++n) {
        // Above a base that stands for no price the levels are whole steps.
        const float price = s.ScaleBase == 0.001f && n > 0 ? float(n) * s.GridStep
                                                           : s.ScaleBase + float(n) * s.GridStep;
        const qint16 y = run.priceY(price);
        // An upside-down chart never stops here, so all GridCount + 1 levels are drawn.
        if (!run.modes.UpsideDownChart && y < s.PaneTop) {
            break;
        }
        pic.line(s.PaneRight, y, tickEnd, y, tickColour);
        run.list.line(LineCode::L, s.PaneRight, y, tickEnd, y, tickColour);
        // With fewer than 13 steps every level is labelled; with 13 or more, levels 0 to 6 are
        // labelled, then only 8, 10, 12 and so on, since skipLabel stops being reset and flips
        // each level.
        if (s.GridCount < 13 || n < 7) {
            skipLabel = 0;
        }
        if (skipLabel == 0) {
            // Prices between 0 and 0.2 get two or three decimals, whatever the record type.
            const QString text = price > 0 && price < 0.2f
                                     ? platform::Format(price, QStringLiteral(".00#"))
                                     : platform::Format(price, numFmt);
            const qint16 w = CInt(pic.textWidth(Trim(text)));
            const qint16 x = Int16(Int16(s.PaneRight) + 45 - w);
            const qint16 top = Int16(Int16(y) - 6);
            pic.setCurrentX(x);
            pic.setCurrentY(top);
            pic.print(text);
            // With cmdN the recorded top is 12 above y instead of 6, while the surface still
            // prints at y - 6.
            const qint16 recordedTop = run.cmdN ? qint16(Int16(Int16(y) - 12)) : top;
            run.list.write(rawTextLine('T', sizeText, num(x), num(recordedTop), text, textColour));
        }
        DrawLevelGrid(run, n, y);
        skipLabel = skipLabel == 0 ? 1 : 0;
    }
    DrawFixedVerticalGrid(run);
    pic.setDrawStyle(0);
}

} // namespace

// A superimposed chart (callerCode above 0) gets no volume scale and no price axis, and a
// split-screen chart no title line.
void TitlesAndPriceAxis(ChartRun& run)
{
    platform::Surface& pic = run.pic;
    const PainterState& s = run.s;
    const qint32 frameColour = run.colour(16);
    const qint32 textColour = run.colour(27);

    if (run.target.placeReadout) {
        run.target.placeReadout(run.colour(17), textColour, s.PaneRight,
                                Int16(Int16(run.paneTopAsLaidOut) + 12));
    }

    const qint16 left = Int16(Int16(s.PaneLeft) - 1);
    pic.line(left, s.PaneTop, s.PaneRight, s.PaneBottom, frameColour,
             platform::Surface::Shape::Box);
    run.list.box(BoxCode::B, left, s.PaneTop, s.PaneRight, s.PaneBottom, frameColour);

    if (run.volumesOn && s.HasVolume && run.callerCode == 0) {
        volumeScale(run);
    }

    run.applyFont1(false);
    pic.setForeColor(textColour);
    pic.setCurrentX(Int16(Int16(s.PaneLeft) + 2));
    pic.setCurrentY(Int16(Int16(run.paneTopAsLaidOut) - 18));
    const QString title = titleText(run);
    // In split screen the title line is neither drawn nor recorded.
    if (!run.modes.SplitScreen) {
        pic.print(title);
        // With cmdN the title is drawn but not recorded; the record places it 12 above s.PaneTop,
        // while the surface prints it 18 above paneTopAsLaidOut.
        if (!run.cmdN) {
            run.list.write(rawTextLine('S', Trim(frame::chartDefaults().CFontSize),
                                       num(Int16(Int16(s.PaneLeft) + 2)),
                                       num(Int16(Int16(s.PaneTop) - 12)), title, textColour));
        }
    }

    // Draw style 0 and the font are set again so that the price axis starts from them.
    pic.setDrawStyle(0);
    run.applyFont1(true);
    pic.setForeColor(textColour);

    // A superimposed chart draws no price axis or grid of its own.
    if (run.callerCode > 0) {
        return;
    }
    priceAxis(run);
}

// ---------------------------------------------------------------------------------------------
// Volume scale values

QString YToScaleValue(qint16 y, const PainterState& s)
{
    // On the log scale the volume grows exponentially with the distance above the floor; the
    // linear scale adds VolPerUnit for each unit, so with VolLow 0, PaneFloor 400, y 350 and
    // VolPerUnit 30 the value is 1500.
    try {
        double v;
        if (frame::oscParams().VCalTp) {
            v = double(s.VolLow) * std::exp(divide(double(y) - s.PaneFloor, double(s.VolLogScale)));
        } else {
            v = double(s.VolLow) + double(float(s.PaneFloor - y) * s.VolPerUnit);
        }
        Int32 n = platform::CLng(v);
        // Values of 1000 and more are rounded to hundreds and values from 100 to 999 to tens: 1234
        // gives 1200, 156 gives 160, and 99 stays 99.
        if (n >= 1000) {
            n = platform::CLng(double(n) / 100) * 100;
        } else if (n >= 100) {
            n = platform::CLng(double(n) / 10) * 10;
        }
        return platform::Str(n);
    } catch (const platform::RuntimeError&) {
        return QStringLiteral(" ");
    }
}

// ---------------------------------------------------------------------------------------------
// Manual scaling without a scale

void ShowManualScalingMessage(ChartRun& run)
{
    // Beeps and shows the four-line message naming the security's code, then, once the message box
    // call returns, closes the chart's list and restores the default pointer.
    platform::beep();
    const QString text = ManualScalingLine1 + field(data::current().NameRec.Code, 6) + u'\n' +
                         ManualScalingLine2 + u'\n' + ManualScalingLine3 + u'\n' +
                         ManualScalingLine4;
    platform::msgBox(text, platform::MsgButtons::OK);
    run.list.close();
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace painter
