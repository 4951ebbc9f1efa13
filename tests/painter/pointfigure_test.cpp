// The point-and-figure rules: the moves of a close, the planning of the columns, which columns
// a chart shows, the box value and the texts of its scale.
#include "painter/pointfigure.h"

#include <gtest/gtest.h>

using painter::AutomaticBoxValue;
using painter::BoxValueCaption;
using painter::ChartBar;
using painter::FirstPFColumnShown;
using painter::PFBox;
using painter::PFBoxKind;
using painter::PFBoxY;
using painter::PFColumns;
using painter::PFLabelText;
using painter::PlanPFColumns;
using painter::ReversalBoxes;

namespace {

// Short names for the three kinds of box used in the expected results.
constexpr auto Falling = PFBoxKind::Falling;
constexpr auto Rising = PFBoxKind::Rising;
constexpr auto First = PFBoxKind::First;

// Builds a column that has already started (started = 2), with the given level, direction, box
// counter and x position. x defaults to 20.
PFColumns column(float level, char direction, float counter, qint16 x = 20)
{
    PFColumns c;
    c.started = 2;
    c.level = level;
    c.direction = direction;
    c.boxCounter = counter;
    c.columnX = x;
    return c;
}

// Everything one call to moves() produced: the boxes drawn, each x position it asked the room
// callback about, and whether the move fitted.
struct Moved
{
    std::vector<PFBox> boxes;
    std::vector<qint16> columnsAsked;
    bool fitted = true;
};

// The room callback records each x it is asked about and answers with room. A false answer tests
// what happens when a new column cannot fit.
Moved move(PFColumns& c, float close, float box, qint16 reversal, bool room = true)
{
    Moved m;
    m.fitted = c.moves(close, box, reversal,
                       [&](qint16 x) {
                           m.columnsAsked.push_back(x);
                           return room;
                       },
                       m.boxes);
    return m;
}

TEST(PointFigure, MovesOfACloseTable)
{
    struct Case
    {
        const char* what;
        PFColumns start;
        float close, box;
        qint16 reversal;
        std::vector<PFBox> boxes;
        std::vector<qint16> asked;
    };
    const Case cases[] = {
        {"a full box down draws it (less or equal)", column(10, 'D', 3), 9.75f, 0.25f, 2,
         {{Falling, 9.75f, 20}}, {}},
        {"less than a box does nothing", column(10, 'D', 3), 9.80f, 0.25f, 2, {}, {}},
        {"a turn short of the reversal does nothing", column(10, 'U', 5), 8.75f, 0.5f, 3, {}, {}},
        {"a full reversal starts a column six units right", column(10, 'U', 5), 8.5f, 0.5f, 3,
         {{Falling, 9.5f, 26}, {Falling, 9.0f, 26}, {Falling, 8.5f, 26}},
         {26}},
        {"a column of one box turns in place", column(10, 'U', 2), 8.5f, 0.5f, 3,
         {{Falling, 9.5f, 20}, {Falling, 9.0f, 20}, {Falling, 8.5f, 20}},
         {}},
        {"rising mirrors falling", column(10, 'D', 4), 11.6f, 0.5f, 3,
         {{Rising, 10.5f, 26}, {Rising, 11.0f, 26}, {Rising, 11.5f, 26}},
         {26}},
        {"a close of 0 is passed over", column(10, 'D', 3), 0.0f, 0.5f, 3, {}, {}},
    };
    // Each case moves its own copy of the start column, so no case affects another.
    for (const Case& c : cases) {
        PFColumns state = c.start;
        const Moved m = move(state, c.close, c.box, c.reversal);
        EXPECT_EQ(m.boxes, c.boxes) << c.what;
        EXPECT_EQ(m.columnsAsked, c.asked) << c.what;
    }
}

TEST(PointFigure, AColumnStartedByAReversalGrowsInPlace)
{
    PFColumns c = column(10, 'U', 5);
    move(c, 8.5f, 0.5f, 3);
    // After the reversal, the column stands at x 26. A further fall of one box draws 8.0 there
    // without asking for a new column.
    EXPECT_EQ(move(c, 7.9f, 0.5f, 3).boxes, (std::vector<PFBox>{{Falling, 8.0f, 26}}));
}

TEST(PointFigure, TheFirstMoveStaysInTheFirstColumn)
{
    PFColumns c;
    c.columnX = 12;
    // A column that has never started draws its first close as a First box in its own column, x
    // 12.
    EXPECT_EQ(move(c, 10, 0.5f, 3).boxes, (std::vector<PFBox>{{First, 10, 12}}));
    // No reversal is needed for the first move, whatever its size.
    const Moved m = move(c, 9.4f, 0.5f, 3);
    EXPECT_EQ(m.boxes, (std::vector<PFBox>{{Falling, 9.5f, 12}}));
    EXPECT_TRUE(m.columnsAsked.empty());
}

TEST(PointFigure, ANewColumnWithoutRoomDropsTheRestOfTheMove)
{
    PFColumns c = column(10, 'U', 5);
    const Moved m = move(c, 8.0f, 0.5f, 3, false);
    // When there is no room, the move is dropped whole: no boxes are drawn, and the column keeps
    // its x of 20 and its level of 10.
    EXPECT_FALSE(m.fitted);
    EXPECT_TRUE(m.boxes.empty());
    EXPECT_EQ(c.columnX, 20);
    EXPECT_EQ(c.level, 10);
}

TEST(PointFigure, PlanningNotesWhereEachColumnBegins)
{
    // Only Close is set, since the planning reads nothing else.
    auto bars = [](std::initializer_list<float> cs) {
        std::vector<ChartBar> v;
        for (const float c : cs) {
            ChartBar b;
            b.Close = c;
            v.push_back(b);
        }
        return v;
    };
    // Bar 0 is not planned: bar 1 is the first point; bar 3 turns down, bar 5 up again.
    const std::vector<ChartBar> series = bars({50, 10, 12, 10, 0, 12.5f, 13});
    PFColumns state;
    const std::vector<qint32> starts = PlanPFColumns(series, 6, 0.5f, 3, 12, state);
    EXPECT_EQ(starts, (std::vector<qint32>{0, 3, 5}));
    // The column started at x 12, and two new columns of six units each bring it to 24.
    EXPECT_EQ(state.columnX, 24);
    EXPECT_EQ(state.level, 13.0f);
}

TEST(PointFigure, FirstColumnShownLeavesRoomForTenMore)
{
    // Pane from 5 to 125 with no blank: 20 columns fit.
    EXPECT_EQ(FirstPFColumnShown(50, 5, 125, 0), 40);
    // With only 5 columns in all, showing starts from column 1.
    EXPECT_EQ(FirstPFColumnShown(5, 5, 125, 0), 1);
    // A blank of 60 units leaves room only for the last column.
    EXPECT_EQ(FirstPFColumnShown(50, 5, 125, 60), 50 - (10 - 10));
    // Fewer than ten columns fit: the last column, never one beyond it.
    EXPECT_EQ(FirstPFColumnShown(7, 5, 35, 0), 7);
}

TEST(PointFigure, BoxValueAndReversal)
{
    // Both expected values equal the first argument less the second, divided by the third, to
    // three decimals: 10 / 41 ≈ 0.2439 gives 0.244, and 1 / 8 gives 0.125.
    EXPECT_FLOAT_EQ(AutomaticBoxValue(20, 10, 41), 0.244f);
    EXPECT_FLOAT_EQ(AutomaticBoxValue(2, 1, 8), 0.125f);
    struct Case
    {
        qint16 spacing, reversal;
    };
    // Spacings 3 to 6 give a reversal of the same number of boxes. The checked spacings 0, 1, 2
    // and 7 all give 2.
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{6, 6}, Case{7, 2}}) {
        EXPECT_EQ(ReversalBoxes(c.spacing), c.reversal) << c.spacing;
    }
}

TEST(PointFigure, ScaleTexts)
{
    // The second argument decides the decimals: 4 prints two and 5 prints none. A value under 1
    // loses its leading zero.
    EXPECT_EQ(PFLabelText(0.05f, 4), QStringLiteral(".05"));
    EXPECT_EQ(PFLabelText(2, 4), QStringLiteral("2.00"));
    EXPECT_EQ(PFLabelText(2, 5), QStringLiteral("2"));
    EXPECT_EQ(BoxValueCaption(0.05f), QStringLiteral("Box Value =  .05"));
    EXPECT_EQ(BoxValueCaption(1.5f), QStringLiteral("Box Value =  1.5"));
}

TEST(PointFigure, BoxPlaces)
{
    // 10.5 stands two boxes of 0.25 above the base of 10, at six units a box: 300 - 12 = 288.
    EXPECT_EQ(PFBoxY(10.5f, 10, 0.25f, 300), 300 - 6 * 2);
    EXPECT_EQ(PFBoxY(10, 10, 0.25f, 300), 300);
    // A price this many boxes above its base gets no position at all.
    EXPECT_FALSE(PFBoxY(100000, 0, 0.003f, 300).has_value());
}

} // namespace
