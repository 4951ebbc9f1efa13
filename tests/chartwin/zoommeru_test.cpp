// The zoom window's picture as it is drawn: each price label just above its own line, the dates
// one text height under the bottom line, no label written over a date, and no bar drawn over a
// label.
#include "chartwin/chtsfixture.h"
#include "chartwin/toolmodes.h"
#include "chartwin/zoommeru.h"

#include <QRectF>
#include <QRegularExpression>

#include <cmath>

using namespace chtstest;

namespace {

// What the zoom drew, in its picture's units: the price labels and dates as the boxes their
// texts fill, the y of each tick of the price grid, and the boxes of the pixels of every other
// line, dot and filled box (the bars, their upright lines, the grid lines), as wide as the pen.
struct ZoomDrawing
{
    float bottom = 0; // the bottom line, under the bars
    std::vector<QRectF> labels;
    std::vector<QRectF> dates;
    std::vector<double> ticks;
    std::vector<QRectF> strokes;
};

class ZoomPicture : public ChartWindow
{
protected:
    void SetUp() override
    {
        ChartWindow::SetUp();
        showAt(1);
    }

    // The zoom over bars `first` to `last`, from just above their highest high down to `below`
    // under their lowest low rounded down to a tenth, in a frame of `size` pixels: its picture
    // drawn again while recorded.
    ZoomDrawing zoom(double below, QSize size, int first = 10, int last = 40)
    {
        const painter::PainterState& s = painter::painterState();
        float high = 0;
        float low = 1e9f;
        for (int i = first + 1; i <= last; ++i) {
            high = std::max(high, s.Bars[std::size_t(i)].High);
            low = std::min(low, s.Bars[std::size_t(i)].Low);
        }
        qint16 top = 0;
        qint16 bottom = 0;
        chartwin::PriceToY(high + 0.02f, top);
        chartwin::PriceToY(float(std::floor(low * 10) / 10 - below), bottom);
        const double spacing = painter::chartSelection().BarSpacing;
        chartwin::zoomRect() = {float(s.PaneLeft + first * spacing), float(top),
                                float(s.PaneLeft + last * spacing), float(bottom)};
        const double twips = platform::twipsPerPixelX();
        platform::formInstance<TestFrame>().move(0, 0, int(size.width() * twips),
                                                 int(size.height() * twips));

        ZoomDrawing drawn;
        script().window<chartwin::ZoomMeru>(
            [&](chartwin::ZoomMeru& z) {
                platform::PictureBox& picture = *z.Picture1;
                picture.setRecording(true);
                z.ZoomChart();
                picture.setRecording(false);
                drawn.bottom = z.scale().Bottom;
                static const QRegularExpression text(
                    QStringLiteral(R"re(^text (\S+) (\S+) \S+ "(.*)"$)re"));
                static const QRegularExpression line(
                    QStringLiteral(R"re(^line (\S+) (\S+) (\S+) (\S+) \S+$)re"));
                static const QRegularExpression box(
                    QStringLiteral(R"re(^(?:fill|box) (\S+) (\S+) (\S+) (\S+) \S+$)re"));
                static const QRegularExpression dot(QStringLiteral(R"re(^dot (\S+) (\S+) \S+$)re"));
                static const QRegularExpression pen(QStringLiteral(R"re(^pen width (\d+) )re"));
                // Half a pen's width and half a pixel more, in the picture's units.
                const double unitsPerPixel = picture.scaleWidth() / picture.width();
                double reach = unitsPerPixel;
                auto stroke = [&](double x1, double y1, double x2, double y2) {
                    drawn.strokes.push_back(
                        QRectF(QPointF(std::min(x1, x2) - reach, std::min(y1, y2) - reach),
                               QPointF(std::max(x1, x2) + reach, std::max(y1, y2) + reach)));
                };
                for (const QString& entry : picture.recordedLog()) {
                    if (const QRegularExpressionMatch m = pen.match(entry); m.hasMatch()) {
                        reach = (m.captured(1).toDouble() / 2 + 0.5) * unitsPerPixel;
                        continue;
                    }
                    if (const QRegularExpressionMatch m = box.match(entry); m.hasMatch()) {
                        stroke(m.captured(1).toDouble(), m.captured(2).toDouble(),
                               m.captured(3).toDouble(), m.captured(4).toDouble());
                        continue;
                    }
                    if (const QRegularExpressionMatch m = dot.match(entry); m.hasMatch()) {
                        stroke(m.captured(1).toDouble(), m.captured(2).toDouble(),
                               m.captured(1).toDouble(), m.captured(2).toDouble());
                        continue;
                    }
                    if (const QRegularExpressionMatch m = text.match(entry); m.hasMatch()) {
                        const QString shown = m.captured(3).trimmed();
                        const QRectF box(m.captured(1).toDouble(), m.captured(2).toDouble(),
                                         picture.textWidth(shown), picture.textHeight(shown));
                        if (shown.contains(QLatin1Char('/'))) {
                            drawn.dates.push_back(box);
                        } else if (!shown.contains(QLatin1String("Average"))) {
                            drawn.labels.push_back(box);
                        }
                    } else if (const QRegularExpressionMatch l = line.match(entry); l.hasMatch()) {
                        if (l.captured(2) == l.captured(4) &&
                            l.captured(3).toDouble() == l.captured(1).toDouble() - 5) {
                            drawn.ticks.push_back(l.captured(2).toDouble());
                        } else {
                            stroke(l.captured(1).toDouble(), l.captured(2).toDouble(),
                                   l.captured(3).toDouble(), l.captured(4).toDouble());
                        }
                    }
                }
                z.unload();
            },
            "ZoomMeru");
        chartwin::ZoomMeru::instance().showModal();
        return drawn;
    }
};

TEST_F(ZoomPicture, EachPriceLabelStandsOnItsLineAndTheDatesUnderTheBottomLineClearOfThem)
{
    // The zoom's low a little above a tenth (the lowest grid price rounds down, below it) and a
    // little below one (it rounds up), in a frame of the sizes of two screens.
    const double belowTheBars[] = {0.06, 0.04};
    const QSize frames[] = {{1024, 768}, {1600, 1000}};
    for (const QSize frame : frames) {
        for (const double below : belowTheBars) {
            SCOPED_TRACE(testing::Message() << frame.width() << "x" << frame.height() << ", low "
                                            << below << " under the bars' tenth");
            const ZoomDrawing drawn = zoom(below, frame);
            ASSERT_GE(drawn.labels.size(), 2U);
            ASSERT_GE(drawn.dates.size(), 3U);
            for (const QRectF& label : drawn.labels) {
                // Its lower edge on its grid line, and that line within the chart.
                const auto line =
                    std::find_if(drawn.ticks.begin(), drawn.ticks.end(),
                                 [&](double y) { return std::abs(y - label.bottom()) <= 0.01; });
                ASSERT_NE(line, drawn.ticks.end()) << "label at " << label.y();
                EXPECT_LE(*line, drawn.bottom + 0.5) << "label at " << label.y();
                for (const QRectF& date : drawn.dates) {
                    EXPECT_FALSE(label.intersects(date))
                        << "label at " << label.x() << "," << label.y() << " over the date at "
                        << date.x() << "," << date.y();
                }
            }
            for (const QRectF& date : drawn.dates) {
                EXPECT_NEAR(date.y(), drawn.bottom + date.height(), 0.01);
            }
        }
    }
}

TEST_F(ZoomPicture, NoBarIsDrawnOverThePriceLabels)
{
    // Few bars and many, a small chart font and a large one, in a frame of the sizes of two
    // screens: the bars, their upright lines and the grid lines all stand right of the labels.
    const int barCounts[] = {5, 30, 60, 120, 180};
    const char* fontSizes[] = {"8", "14"};
    const QSize frames[] = {{1024, 768}, {1600, 1000}};
    ASSERT_GE(painter::painterState().LastIdx, 190);
    for (const QSize frame : frames) {
        for (const char* size : fontSizes) {
            frame::chartDefaults().CFontSize = QString::fromLatin1(size);
            for (const int bars : barCounts) {
                SCOPED_TRACE(testing::Message() << frame.width() << "x" << frame.height() << ", "
                                                << bars << " bars, font size " << size);
                const ZoomDrawing drawn = zoom(0.04, frame, 10, 10 + bars);
                ASSERT_GE(drawn.labels.size(), 2U);
                ASSERT_GE(drawn.strokes.size(), std::size_t(bars));
                for (const QRectF& label : drawn.labels) {
                    for (const QRectF& stroke : drawn.strokes) {
                        EXPECT_FALSE(label.intersects(stroke))
                            << "label at " << label.x() << "," << label.y() << " to "
                            << label.right() << " under a stroke from " << stroke.x() << ","
                            << stroke.y() << " to " << stroke.right() << "," << stroke.bottom();
                    }
                }
            }
        }
    }
}

} // namespace
