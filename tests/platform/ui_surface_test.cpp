/*
 * Checks a drawing surface by drawing on a 200 x 100 pixel picture and reading its image back
 * pixel by pixel as colour numbers. The Board fixture builds that picture on a white background,
 * so any pixel that still reads white was left untouched. The table-driven tests give each case a
 * fresh Board, so scale, pen state and earlier drawings cannot leak between cases, and
 * SCOPED_TRACE names the failing case. State set by one call carries into later calls on the same
 * picture: scale mode, pen mode, width and style, fore colour, and the current position. Errors
 * are compared by number through errorOf.
 */
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"
#include "platform/values.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace platform;

// gtest calls this overload to show a QString as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Prints each list entry on its own indented line, so a mismatched recorded log is readable line
// by line.
inline void PrintTo(const QStringList& lines, std::ostream* os)
{
    *os << "\n  " << lines.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

// Returns the number carried by a thrown RuntimeError, or 0 when the action returns normally; any
// other exception still reaches gtest.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Colour numbers as the pixel checks read them: the low byte holds red and the high byte holds
// blue (the text test checks bits 16 to 23 for blue).
constexpr int white = 0xFFFFFF;
constexpr int red = 0x0000FF;
constexpr int green = 0x00FF00;
constexpr int blue = 0xFF0000;

// A 200 x 100 pixel picture on a white background.
struct Board
{
    // The parent is larger than the picture, so resizing the picture in tests is not clipped by
    // it; the white back colour is what the "clear" checks compare against.
    Board()
    {
        parent.resize(400, 300);
        picture = new PictureBox(&parent, QStringLiteral("Picture1"));
        picture->setGeometry(0, 0, 200, 100);
        picture->setBackColor(white);
    }
    // Reads in pixel coordinates whatever the picture's scale mode is.
    int pixel(int x, int y) { return colorToNumber(QColor(picture->image().pixel(x, y))); }

    QWidget parent;
    PictureBox* picture;
};

// Inheriting Board lets tests use picture, parent and pixel directly.
class Surfaces : public ::testing::Test, public Board
{
};

} // namespace

TEST_F(Surfaces, LinesAndBoxesLandOnThePixelsTheScaleSays)
{
    // A drawing, the pixels it must turn red, and nearby pixels that must stay white, which
    // together pin down where the edges fall.
    struct Case
    {
        const char* what;
        std::function<void(PictureBox&)> draw;
        std::vector<QPoint> lit;
        std::vector<QPoint> clear;
    };
    // User scale 100 x 50 units on 200 x 100 pixels: one unit is two pixels.
    const auto user = [](PictureBox& p) { p.scale(0, 0, 100, 50); };
    // Traces with the user scale: the line from (10,10) to (40,10) covers pixels 20 to 80 on row
    // 20. The box given as (20,15) to (5,5) is normalised to pixels 10..40 by 10..30. In twips,
    // 150 and 300 become pixels 10 and 20. With scale(0,50,100,0), y = 10 maps to 100 - 20 = pixel
    // row 80. (10.2, 10.3) becomes (20.4, 20.6), which rounds to (20, 21). A 5-pixel pen centred
    // on row 40 reaches rows 38 and 42 but not 36 or 44.
    const Case cases[] = {
        {"line, both ends included",
         [&](PictureBox& p) {
             user(p);
             p.line(10, 10, 40, 10, red);
         },
         {{20, 20}, {50, 20}, {80, 20}},
         {{19, 20}, {81, 20}, {50, 19}, {50, 21}}},
        {"outline box",
         [&](PictureBox& p) {
             user(p);
             p.line(20, 15, 5, 5, red, Surface::Shape::Box);
         },
         {{10, 10}, {40, 10}, {10, 30}, {40, 30}, {25, 10}, {10, 20}},
         {{25, 20}, {9, 10}, {41, 30}, {40, 31}}},
        {"filled box",
         [&](PictureBox& p) {
             user(p);
             p.line(5, 5, 20, 15, red, Surface::Shape::BoxFilled);
         },
         {{10, 10}, {25, 20}, {40, 30}},
         {{9, 10}, {41, 30}, {40, 31}}},
        {"twips, 15 to a pixel",
         [](PictureBox& p) { p.line(150, 300, 300, 300, red); },
         {{10, 20}, {20, 20}},
         {{9, 20}, {21, 20}}},
        {"pixels",
         [](PictureBox& p) {
             p.setScaleMode(Surface::PixelScale);
             p.pset(7, 3, red);
         },
         {{7, 3}},
         {{6, 3}, {8, 3}, {7, 4}}},
        {"y turned up by a negative height",
         [](PictureBox& p) {
             p.scale(0, 50, 100, 0);
             p.line(0, 10, 99, 10, red);
         },
         {{0, 80}, {198, 80}},
         {{0, 20}, {0, 79}}},
        {"nearest pixel",
         [&](PictureBox& p) {
             user(p);
             p.pset(10.2, 10.3, red); // 20.4, 20.6
         },
         {{20, 21}},
         {{20, 20}, {21, 21}}},
        {"wide pen",
         [&](PictureBox& p) {
             user(p);
             p.setDrawWidth(5);
             p.line(20, 20, 60, 20, red);
         },
         {{40, 38}, {80, 42}},
         {{80, 44}, {80, 36}}},
    };
    // A fresh Board per case keeps each case's scale and drawing from affecting the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board fresh;
        c.draw(*fresh.picture);
        for (const QPoint& p : c.lit) {
            EXPECT_EQ(fresh.pixel(p.x(), p.y()), red) << p.x() << "," << p.y();
        }
        for (const QPoint& p : c.clear) {
            EXPECT_EQ(fresh.pixel(p.x(), p.y()), white) << p.x() << "," << p.y();
        }
    }
}

// line leaves the current position at its second point, and lineTo draws on from there; without a
// colour argument it uses ForeColor.
TEST_F(Surfaces, LineEndsAtTheCurrentPosition)
{
    picture->setScaleMode(Surface::PixelScale);
    picture->line(1, 1, 10, 5, red);
    EXPECT_EQ(picture->currentX(), 10);
    EXPECT_EQ(picture->currentY(), 5);
    picture->lineTo(10, 20, red);
    EXPECT_EQ(pixel(10, 12), red);
    picture->setForeColor(blue);
    picture->lineTo(30, 20);
    EXPECT_EQ(pixel(20, 20), blue);
}

// In draw mode 7 the same drawing applied twice must give back the earlier image. That holds only
// if the second pass touches exactly the same pixels, the same number of times, as the first,
// including dash gaps and wide-pen edges.
TEST_F(Surfaces, XorTwiceRestoresThePicture)
{
    struct Case
    {
        const char* what;
        int width;
        int style;
        std::function<void(PictureBox&)> draw;
    };
    const Case cases[] = {
        {"line", 1, 0, [](PictureBox& p) { p.line(3, 4, 150, 70, red); }},
        {"dotted line", 1, 2, [](PictureBox& p) { p.line(3, 50, 190, 50, red); }},
        {"dotted cross", 1, 2,
         [](PictureBox& p) {
             p.line(0, 40, 199, 40, 0xFFFFFF);
             p.line(60, 0, 60, 99, 0xFFFFFF);
         }},
        {"dashed box", 1, 1,
         [](PictureBox& p) { p.line(10, 10, 120, 80, red, Surface::Shape::Box); }},
        {"box", 1, 0, [](PictureBox& p) { p.line(10, 10, 120, 80, red, Surface::Shape::Box); }},
        {"filled box", 1, 0,
         [](PictureBox& p) { p.line(10, 10, 120, 80, red, Surface::Shape::BoxFilled); }},
        {"wide line", 4, 0, [](PictureBox& p) { p.line(10, 90, 180, 12, red); }},
        {"dot", 3, 0, [](PictureBox& p) { p.pset(50, 50, red); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board fresh;
        PictureBox& p = *fresh.picture;
        p.setScaleMode(Surface::PixelScale);
        // Something under the drawing, so the XOR meets more than the background.
        p.line(0, 0, 100, 60, green, Surface::Shape::BoxFilled);
        const QImage before = p.image();
        p.setDrawMode(7);
        p.setDrawWidth(c.width);
        p.setDrawStyle(c.style);
        c.draw(p);
        // Without this check, a drawing that changed nothing would pass the restore check
        // trivially.
        EXPECT_NE(p.image(), before);
        c.draw(p);
        EXPECT_EQ(p.image(), before);
    }
}

// Each corner shared by two edges must be XORed exactly once; drawn twice, it would turn back to
// white.
TEST_F(Surfaces, XorBoxChangesEachCornerOnce)
{
    picture->setScaleMode(Surface::PixelScale);
    picture->setDrawMode(7);
    picture->line(10, 10, 50, 40, red, Surface::Shape::Box);
    for (const QPoint& corner : {QPoint(10, 10), QPoint(50, 10), QPoint(10, 40), QPoint(50, 40)}) {
        EXPECT_EQ(pixel(corner.x(), corner.y()), white ^ red) << corner.x() << "," << corner.y();
    }
}

// Mode 15 ORs the pen with the picture: over the red fill the pixel becomes red | green =
// 0x00FFFF, while over white it stays white.
TEST_F(Surfaces, MergePenOrsTheColours)
{
    picture->setScaleMode(Surface::PixelScale);
    picture->line(0, 0, 20, 20, red, Surface::Shape::BoxFilled);
    picture->setDrawMode(15);
    picture->line(0, 10, 40, 10, green);
    EXPECT_EQ(pixel(5, 10), red | green);
    EXPECT_EQ(pixel(30, 10), white);
}

// The bounding box is (20,30) with the measured width and height in pixels. Non-white pixels must
// all fall inside it, and more than 10 must be lit.
TEST_F(Surfaces, TextIsDrawnInCopyModeAtTheCurrentPosition)
{
    picture->setScaleMode(Surface::PixelScale);
    picture->setForeColor(blue);
    picture->setDrawMode(7); // text ignores the pen mode
    picture->setCurrentX(20);
    picture->setCurrentY(30);
    const double w = picture->textWidth(QStringLiteral("HHHH"));
    const double h = picture->textHeight(QStringLiteral("HHHH"));
    picture->print(QStringLiteral("HHHH"), false);
    const QImage image = picture->image();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int c = colorToNumber(QColor(image.pixel(x, y)));
            const bool in = x >= 20 && x < 20 + w && y >= 30 && y < 30 + h;
            if (c != white) {
                ++(in ? inside : outside);
                // Shades between the background and the fore colour: blue stays full, never
                // inverted.
                EXPECT_EQ(c >> 16, 0xFF) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

// With scale(10,5,110,55), 100 units span 200 pixels, so widths and heights come back in those
// units. Two lines of text measure twice one line's height.
TEST_F(Surfaces, PrintMovesTheCurrentPosition)
{
    picture->scale(10, 5, 110, 55);
    const QString text = QStringLiteral("Ab");
    const double w = picture->textWidth(text);
    const double h = picture->textHeight(text);
    EXPECT_GT(w, 0);
    EXPECT_LT(picture->textWidth(QStringLiteral("A")), w);
    EXPECT_LT(w, picture->textWidth(QStringLiteral("Abc")));
    EXPECT_NEAR(picture->textHeight(QStringLiteral("a\r\nb")), 2 * h, 1e-9);

    picture->setCurrentX(30);
    picture->setCurrentY(20);
    picture->print(text, false);
    EXPECT_NEAR(picture->currentX(), 30 + w, 1e-9);
    EXPECT_EQ(picture->currentY(), 20);
    // print without false ends the line: X returns to ScaleLeft (10) and Y moves down one text
    // height.
    picture->print(text);
    EXPECT_EQ(picture->currentX(), 10); // ScaleLeft
    EXPECT_NEAR(picture->currentY(), 20 + h, 1e-9);
}

// The two pictures get identical scale, colour, position and recording, so any difference in image
// or log comes from printMeasured itself. It moves X by the 7 it is given (30 + 7 = 37), not by
// the measured width.
TEST_F(Surfaces, AMeasuredTextDrawsAndLogsAsPrintAndMovesByTheWidthGiven)
{
    Board other;
    for (PictureBox* p : {picture, other.picture}) {
        p->scale(10, 5, 110, 55);
        p->setForeColor(blue);
        p->setCurrentX(30);
        p->setCurrentY(20);
        p->setRecording(true);
    }
    const QString text = QStringLiteral("Ab");
    picture->print(text, false);
    other.picture->printMeasured(text, 7);
    EXPECT_EQ(other.picture->image(), picture->image());
    EXPECT_EQ(other.picture->recordedLog(), picture->recordedLog());
    EXPECT_EQ(other.picture->currentX(), 37);
    EXPECT_EQ(other.picture->currentY(), 20);
}

TEST_F(Surfaces, TextSizeFollowsTheFontAndTheScale)
{
    const QString text = QStringLiteral("Moving average");
    picture->setFontName(QStringLiteral("Arial"));
    picture->setFontSize(8);
    const double small = picture->textWidth(text);
    picture->setFontSize(16);
    // The threshold of 1.8 rather than 2 leaves room for glyph widths that do not scale exactly
    // with point size.
    EXPECT_GT(picture->textWidth(text), 1.8 * small);
    picture->setFontBold(true);
    EXPECT_TRUE(picture->fontBold());
    EXPECT_EQ(picture->fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(picture->fontSize(), 16);

    // Twips are 15 to a pixel at 96 dots per inch.
    picture->setScaleMode(Surface::PixelScale);
    const double pixels = picture->textWidth(text);
    picture->setScaleMode(Surface::TwipsScale);
    // The same text measured in twips is its pixel width times twipsPerPixelX.
    EXPECT_NEAR(picture->textWidth(text), pixels * twipsPerPixelX(), 1e-6);
}

// TwipsScale is the default, so ScaleWidth starts at 200 pixels times twipsPerPixelX.
TEST_F(Surfaces, ScaleModes)
{
    EXPECT_EQ(picture->scaleMode(), Surface::TwipsScale);
    EXPECT_EQ(picture->scaleWidth(), 200 * twipsPerPixelX());
    picture->setScaleMode(Surface::PixelScale);
    EXPECT_EQ(picture->scaleHeight(), 100);

    // Switching to the user mode keeps the values; setting one keeps the others.
    picture->setScaleMode(Surface::UserScale);
    EXPECT_EQ(picture->scaleWidth(), 200);
    picture->setScaleLeft(-20);
    EXPECT_EQ(picture->scaleMode(), Surface::UserScale);
    EXPECT_EQ(picture->scaleWidth(), 200);
    EXPECT_EQ(picture->scaleLeft(), -20);

    // A user scale keeps its units when the picture is resized.
    picture->scale(0, 0, 640, 454);
    // After the resize, 640 units span 400 pixels, so x = 320 lands on pixel 200.
    picture->resize(400, 100);
    EXPECT_EQ(picture->scaleWidth(), 640);
    picture->line(320, 0, 320, 10, red);
    EXPECT_EQ(pixel(200, 0), red);

    // Going back to PixelScale recomputes the scale from the current size: left 0, width 400.
    picture->setScaleMode(Surface::PixelScale);
    EXPECT_EQ(picture->scaleLeft(), 0);
    EXPECT_EQ(picture->scaleWidth(), 400);
}

TEST_F(Surfaces, RefusedValuesRaise380)
{
    // Each entry sits just outside an accepted value: font size 2048 is accepted below, draw modes
    // 7, 13 and 15 are used in other tests, and scale(1,1,1,5) has zero width.
    const std::pair<const char*, std::function<void(PictureBox&)>> cases[] = {
        {"font size 0", [](PictureBox& p) { p.setFontSize(0); }},
        {"font size negative", [](PictureBox& p) { p.setFontSize(-3); }},
        {"font size above 2048", [](PictureBox& p) { p.setFontSize(2049); }},
        {"scale width 0", [](PictureBox& p) { p.setScaleWidth(0); }},
        {"scale height 0", [](PictureBox& p) { p.setScaleHeight(0); }},
        {"empty scale", [](PictureBox& p) { p.scale(1, 1, 1, 5); }},
        {"scale mode 2", [](PictureBox& p) { p.setScaleMode(2); }},
        {"draw width 0", [](PictureBox& p) { p.setDrawWidth(0); }},
        {"draw style 7", [](PictureBox& p) { p.setDrawStyle(7); }},
        {"draw mode 0", [](PictureBox& p) { p.setDrawMode(0); }},
        {"draw mode 17", [](PictureBox& p) { p.setDrawMode(17); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { c.second(*picture); }), 380) << c.first;
    }
    // An unknown face name is not refused; measuring still gives a positive width.
    picture->setFontSize(2048);
    picture->setFontName(QStringLiteral("No Such Face At All"));
    EXPECT_GT(picture->textWidth(QStringLiteral("x")), 0);
}

// The limit applies to coordinates in scale units. With 640 units over 200 pixels, 32768 units is
// only 10240 pixels, yet it still raises 6. The endpoints -32768 and 32767 pass.
TEST_F(Surfaces, PositionsBeyond16BitsOverflow)
{
    picture->scale(0, 0, 640, 454);
    const std::pair<const char*, std::function<void()>> overflows[] = {
        {"line end", [&] { picture->line(0, 0, 32768, 10); }},
        {"line start", [&] { picture->line(0, -32769, 10, 10); }},
        {"box", [&] { picture->line(0, 0, 10, 40000, red, Surface::Shape::BoxFilled); }},
        {"dot", [&] { picture->pset(1e9, 0); }},
        {"text",
         [&] {
             picture->setCurrentY(50000);
             picture->print(QStringLiteral("x"));
         }},
        // The painters keep positions in checked 16-bit numbers: the sum overflows first.
        {"16-bit arithmetic",
         [&] {
             // The Int16 sum runs inside the action, so its overflow is also caught by errorOf as
             // error 6.
             Int16 y = 32000;
             picture->line(0, y, 10, y + 1000);
         }},
    };
    for (const auto& [what, action] : overflows) {
        EXPECT_EQ(errorOf(action), 6) << what;
    }
    EXPECT_EQ(errorOf([&] { picture->line(-32768, 0, 32767, 0, red); }), 0);
}

// The expected log shows pen and font settings written only when a drawing or text call follows a
// change, not at the set call itself. The box and the fill share one pen entry because nothing
// changed between them. Calls without a colour log the ForeColor (255), and mode 13 appears when
// no mode was set.
TEST_F(Surfaces, RecordingLogsEveryOperation)
{
    picture->scale(0, 0, 100, 50);
    picture->setRecording(true);
    picture->setFontName(QStringLiteral("Arial"));
    picture->setFontSize(9.75);
    // Measured before printing, so the second text's X can be predicted as 20 plus this width,
    // rounded to two decimals.
    const double width = picture->textWidth(QStringLiteral("ABC  XYZ"));
    picture->setForeColor(255);
    picture->line(1, 2, 30.5, 2);
    picture->setDrawStyle(2);
    picture->line(1, 2, 3, 4, 65280, Surface::Shape::Box);
    picture->line(5, 6, 7, 8, 16711680, Surface::Shape::BoxFilled);
    picture->setDrawStyle(0);
    picture->setDrawWidth(3);
    picture->pset(9, 10);
    picture->setCurrentX(20);
    picture->setCurrentY(2);
    picture->print(QStringLiteral("ABC  XYZ"), false);
    picture->setFontBold(true);
    picture->print(QStringLiteral("next"));
    // Setting the back colour clears the picture and is logged as cls with the new colour.
    picture->setBackColor(12632256);
    picture->setRecording(false);
    // Drawn after recording stops, so the log must not include it.
    picture->line(0, 0, 1, 1);

    EXPECT_EQ(picture->recordedLog(),
              (QStringList{
                  "pen width 1 style 0 mode 13",
                  "line 1 2 30.5 2 255",
                  "pen width 1 style 2 mode 13",
                  "box 1 2 3 4 65280",
                  "fill 5 6 7 8 16711680",
                  "pen width 3 style 0 mode 13",
                  "dot 9 10 255",
                  "font \"Arial\" 9.75",
                  "text 20 2 255 \"ABC  XYZ\"",
                  "font \"Arial\" 9.75 bold",
                  QStringLiteral("text %1 2 255 \"next\"")
                      .arg(std::round((20 + width) * 100) / 100, 0, 'g', 15),
                  "cls 12632256",
              }));
}

// Growing the picture keeps the earlier pixels and fills the added area with the back colour.
// Shrinking and growing again still shows the red box at (195,95), beyond the 50 x 50 size in
// between.
TEST_F(Surfaces, GrowingKeepsTheImageAndFillsTheNewAreaWithBackColor)
{
    picture->setScaleMode(Surface::PixelScale);
    picture->setBackColor(green);
    picture->line(190, 90, 199, 99, red, Surface::Shape::BoxFilled);
    picture->resize(300, 150);
    picture->pset(250, 120, blue);
    EXPECT_EQ(pixel(195, 95), red);
    EXPECT_EQ(pixel(250, 120), blue);
    EXPECT_EQ(pixel(260, 140), green);
    EXPECT_EQ(pixel(100, 140), green);
    // Shrinking and growing again loses nothing either.
    picture->resize(50, 50);
    picture->pset(1, 1, blue);
    picture->resize(300, 150);
    EXPECT_EQ(pixel(195, 95), red);
}

// The resize itself is not refused; error 480 appears at the first drawing, and drawing works
// again after a size that can be allocated.
TEST_F(Surfaces, AnImageThatCannotBeMadeRaises480)
{
    picture->resize(40000, 20);
    EXPECT_EQ(errorOf([&] { picture->line(0, 0, 10, 10); }), 480);
    picture->resize(200, 100);
    EXPECT_EQ(errorOf([&] { picture->line(0, 0, 10, 10); }), 0);
}

// Setting the back colour clears to it and moves the current position to ScaleLeft, ScaleTop (10,
// 20). cls clears to the same back colour.
TEST_F(Surfaces, BackColorAndClsClearAndGoHome)
{
    picture->scale(10, 20, 110, 70);
    picture->line(10, 20, 100, 60, red, Surface::Shape::BoxFilled);
    picture->setBackColor(blue);
    EXPECT_EQ(pixel(50, 50), blue);
    EXPECT_EQ(picture->currentX(), 10);
    EXPECT_EQ(picture->currentY(), 20);
    picture->line(10, 20, 100, 60, red, Surface::Shape::BoxFilled);
    picture->cls();
    EXPECT_EQ(pixel(50, 50), blue);
    EXPECT_EQ(picture->backColor(), blue);
}

// refresh calls onPaint only while AutoRedraw is off. With AutoRedraw off, the first show and a
// resize each raise one Paint, and plain repaints raise none. With AutoRedraw on, a resize raises
// no Paint.
TEST_F(Surfaces, PaintRunsOnlyWithoutAutoRedraw)
{
    int paints = 0;
    picture->onPaint = [&] {
        ++paints;
        picture->line(0, 0, 500, 500, red);
    };
    picture->refresh();
    EXPECT_EQ(paints, 1);
    picture->setAutoRedraw(true);
    picture->refresh();
    EXPECT_EQ(paints, 1);

    picture->setAutoRedraw(false);
    parent.show();
    QApplication::processEvents();
    const int shown = paints;
    EXPECT_GE(shown, 2); // shown: the drawing would have been lost
    QApplication::processEvents();
    EXPECT_EQ(paints, shown); // plain repaints of what is drawn need no Paint
    picture->resize(250, 120);
    QApplication::processEvents();
    EXPECT_EQ(paints, shown + 1);

    picture->setAutoRedraw(true);
    picture->resize(260, 130);
    QApplication::processEvents();
    EXPECT_EQ(paints, shown + 1);
}

// At two pixels a unit, pixel (20,10) reports as (10,5). Shift is 1, and Ctrl plus Alt gives 6.
// Buttons report left as 1 and right as 2, and a move reports the held button.
TEST_F(Surfaces, MouseEventsInScaleUnits)
{
    picture->scale(0, 0, 100, 50); // two pixels a unit
    QStringList events;
    // Each handler keeps its name pointer by value and appends to the shared events list by
    // reference.
    const auto note = [&](const char* name) {
        return [&events, name](int button, int shift, double x, double y) {
            events
                << QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(button).arg(shift).arg(x).arg(y);
        };
    };
    picture->onMouseDown = note("down");
    picture->onMouseMove = note("move");
    picture->onMouseUp = note("up");
    picture->onClick = [&] { events << "click"; };
    picture->onDblClick = [&] { events << "dblclick"; };

    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The global position is mapped from the local one, so both describe the same point.
        QMouseEvent event(type, QPointF(at), picture->mapToGlobal(QPointF(at)), button, held, mods);
        QApplication::sendEvent(picture, &event);
    };
    send(QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {30, 12}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {30, 12}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, {30, 12}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {30, 12}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {40, 20}, Qt::RightButton, Qt::RightButton,
         Qt::ControlModifier | Qt::AltModifier);
    send(QEvent::MouseButtonRelease, {40, 20}, Qt::RightButton, Qt::NoButton);

    // Click follows only the first left release. The double-click event raises dblclick with no
    // down, its release raises up without a click, and the right-button release raises no click.
    EXPECT_EQ(events, (QStringList{"down 1 1 10 5", "move 1 0 15 6", "up 1 0 15 6", "click",
                                   "dblclick", "up 1 0 15 6", "down 2 6 20 10", "up 2 0 20 10"}));
}

// A Shift+A key press arrives as KeyDown code 65 with shift 1, then KeyPress 65.
TEST_F(Surfaces, KeysReachTheFocusedPicture)
{
    QStringList keys;
    picture->onKeyDown = [&](int& code, int shift) {
        keys << QStringLiteral("down %1 %2").arg(code).arg(shift);
    };
    picture->onKeyPress = [&](int& ascii) { keys << QStringLiteral("press %1").arg(ascii); };
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(picture, &key);
    EXPECT_EQ(keys, (QStringList{"down 65 1", "press 65"}));
    EXPECT_EQ(picture->focusPolicy(), Qt::StrongFocus);
}

// Pointer 2 sets a crosshair cursor; pointer 0 unsets the widget's own cursor, so it inherits one.
TEST_F(Surfaces, MousePointerPerPicture)
{
    picture->setMousePointer(2);
    EXPECT_EQ(picture->mousePointer(), 2);
    EXPECT_EQ(picture->cursor().shape(), Qt::CrossCursor);
    picture->setMousePointer(0);
    EXPECT_FALSE(picture->testAttribute(Qt::WA_SetCursor));
}

// The canvas tracks the client's rect through resizes, and its scale width in twips follows. With
// draw style 1, a box from (0,0) to (1500,1500) twips still lights pixel (0,0).
TEST(WindowCanvas, FillsItsWindowAndFollowsResizes)
{
    QWidget client;
    client.resize(300, 200);
    client.show();
    WindowCanvas canvas(&client, QStringLiteral("Page"));
    EXPECT_EQ(canvas.geometry(), client.rect());
    client.resize(360, 240);
    EXPECT_EQ(canvas.geometry(), QRect(0, 0, 360, 240));
    EXPECT_EQ(canvas.scaleWidth(), 360 * twipsPerPixelX());
    canvas.setDrawStyle(1);
    canvas.line(0, 0, 1500, 1500, 0x808000, Surface::Shape::Box);
    EXPECT_EQ(colorToNumber(QColor(canvas.image().pixel(0, 0))), 0x808000);
}
