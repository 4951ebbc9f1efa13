// How the grid lays its texts out as a sheet grows to the record limit and changes: a text is a
// number by one rule however it is told, a column is as wide as its texts need whatever order the
// changes come in, and a sheet filled with redraw off ends as one filled cell by cell.
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcells.h"
#include "platform/ui/gridtextwidths.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QRandomGenerator>

#include "support/gridonwindow.h"
#include "support/textfit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

TEST(GridNumbers, ATextIsANumberByOneRuleWhateverItsLetters)
{
    struct Case
    {
        QString text;
        bool number;
        double value;
    };
    const QString hundredDigits = QString(100, QLatin1Char('9'));
    const QString beyondDouble = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    const std::vector<Case> cases = {
        {"12", true, 12},
        {" .5", true, 0.5},
        {"5.", true, 5},
        {"-0", true, 0},
        {"+.5e-3", true, 0.0005},
        {"1E+5", true, 100000},
        {"\t7 \r\n", true, 7},
        {hundredDigits, true, 1e100},
        {"", false, 0},
        {"   ", false, 0},
        {".", false, 0},
        {"+", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"--1", false, 0},
        {"1.2.3", false, 0},
        {"1,000", false, 0},
        {"0x1F", false, 0},
        {"12 AB", false, 0},
        {"1e400", false, 0},  // beyond a double
        {"1e-400", false, 0}, // below one
        {beyondDouble, false, 0},
        {"12\u00A0", false, 0},     // a no-break space is no blank
        {"\u0661\u0662", false, 0}, // digits of another script
        {"\uFF11\uFF12", false, 0}, // full-width digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(gridcells::isNumber(c.text), c.number);
        double value = -1;
        EXPECT_EQ(gridcells::parseNumber(c.text, value), c.number);
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

// What the letters of a text need at most is never less than the text measured, in every font
// family on the machine, at a small, a usual and a large size, plain, bold and italic: texts with
// pairs fonts set apart or together, ligatures, accented letters and punctuation.
TEST(GridTextWidths, WhatTheLettersNeedAtMostIsNeverLessThanTheTextMeasured)
{
    const QStringList texts = {
        "AVATAR WAVE To. Ty, LT P.",
        "office affluent ffi ffl fff fj",
        "-J J- f) f] r, y. 'A' \"T\"",
        "QUARNEL ORBIT MINING",
        "1,234,567.89 -0.005",
        "\u00C6sir \u00D8resund \u00E9t\u00E9 \u00FC\u00DF",
        "iiiiiiiiiiii",
        "WWWWWWWWWWWW",
        "Zapf {[(|)]} @#%&*",
    };
    for (const QString& family : QFontDatabase::families()) {
        for (const double size : {6.0, 10.0, 36.0}) {
            for (int style = 0; style < 3; ++style) {
                QFont font(family);
                font.setPointSizeF(size);
                font.setBold(style == 1);
                font.setItalic(style == 2);
                const gridview::TextWidths widths(font);
                for (const QString& text : texts) {
                    const double bound = widths.bound(text, text.size());
                    ASSERT_GE(bound, 0) << text.toStdString();
                    EXPECT_GE(bound, QFontMetricsF(font).horizontalAdvance(text))
                        << family.toStdString() << " " << size << " " << style << " "
                        << text.toStdString();
                    EXPECT_EQ(widths.exact(text), QFontMetricsF(font).horizontalAdvance(text));
                }
                // Letters no bound tells: beyond Latin-1, and control characters.
                EXPECT_LT(widths.bound(QStringLiteral("\u0416x"), 2), 0);
                EXPECT_LT(widths.bound(QStringLiteral("a\tb"), 3), 0);
            }
        }
    }
}

class GridLayout : public testutil::GridOnWindow
{
public:
    static std::vector<int> shownWidths(SheetGrid* g)
    {
        std::vector<int> widths;
        for (int c = 0; c < g->maxCol(); ++c) {
            widths.push_back(g->isColumnHidden(c) ? -1 : g->columnWidth(c));
        }
        return widths;
    }

    // Where every text of the rows shown is drawn, row by row.
    static std::vector<QRect> textRects(SheetGrid* g, int rows)
    {
        std::vector<QRect> rects;
        for (int r = 1; r <= std::min(rows, g->maxRow()); ++r) {
            for (int c = 1; c <= g->maxCol(); ++c) {
                rects.push_back(g->textRect(r, c));
            }
        }
        return rects;
    }
};

// The alignment a text takes and whether it runs over the empty cells beside it or widens its
// column follow whether it is a number, as it is set and as it is set again.
TEST_F(GridLayout, NumbersStandRightAndWidenTheirColumnTextsStandLeftAndRunOver)
{
    struct Case
    {
        QString text;
        bool number;
    };
    const std::vector<Case> cases = {
        {"123456789012345678", true},
        {" .500000000000000001", true},
        {"1234567890123.", true},
        {"99999999999999999\u00A0", false},
        {"1e400 1e400", false},
        {"1,234,567,890,123,456", false},
        {"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0661\u0662", false},
        {"12345678901234567x", false},
    };
    grid->setMaxRow(2);
    grid->setMaxCol(4);
    grid->setColWidth(1, 4, 600);
    const int set = grid->columnWidth(0);
    QAbstractItemModel* model = grid->model();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        grid->setText(1, 1, c.text);
        const auto alignment =
            model->data(model->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() &
            Qt::AlignHorizontal_Mask;
        EXPECT_EQ(alignment, c.number ? Qt::AlignRight : Qt::AlignLeft);
        if (c.number) {
            EXPECT_GT(grid->columnWidth(0), set);
            EXPECT_EQ(grid->textRect(1, 1), grid->visualRect(model->index(0, 0)));
        } else {
            EXPECT_EQ(grid->columnWidth(0), set);
            EXPECT_GT(grid->textRect(1, 1).width(), set);
        }
        EXPECT_EQ(testsupport::cutTexts(grid), QStringList());
    }
}

// The widest texts of a column go one after another, from thousands of rows: the column
// narrows to the widest of those left each time, as a sheet holding only those gives it.
TEST_F(GridLayout, AColumnNarrowsAsItsWidestTextsGoAmongThousandsOfRows)
{
    const int rows = 3000;
    grid->setMaxCol(3);
    grid->setMaxRow(rows);
    grid->setColWidth(1, 3, 500);
    for (int r = 1; r <= rows; ++r) {
        grid->setText(r, 1, QString::number(r % 97));
        grid->setText(r, 3, QStringLiteral("x"));
    }
    // Numbers that need more than the column, the widest last: in rows 10, 1500, 2990.
    const std::vector<std::pair<int, QString>> wide = {
        {10, "1234567"}, {1500, "123456789012"}, {2990, "12345678901234567890"}};
    for (const auto& [row, text] : wide) {
        grid->setText(row, 2, text);
    }
    // What a sheet of only the texts left gives the column.
    auto alone = [&](const std::vector<QString>& left) {
        std::unique_ptr<SheetGrid> fresh(makeGrid());
        fresh->setMaxCol(3);
        fresh->setMaxRow(int(left.size()) + 1);
        fresh->setColWidth(1, 3, 500);
        fresh->setText(1, 1, QStringLiteral("1"));
        for (size_t i = 0; i < left.size(); ++i) {
            fresh->setText(int(i) + 1, 2, left[i]);
        }
        return fresh->columnWidth(1);
    };
    EXPECT_EQ(grid->columnWidth(1), alone({"1234567", "123456789012", "12345678901234567890"}));
    EXPECT_GT(alone({"12345678901234567890"}), alone({"123456789012"}));

    grid->clearRange(2990, 2, 2990, 2); // the widest is emptied
    EXPECT_EQ(grid->columnWidth(1), alone({"1234567", "123456789012"}));
    grid->deleteRows(1500, 1500); // the next goes with its row
    EXPECT_EQ(grid->columnWidth(1), alone({"1234567"}));
    EXPECT_EQ(grid->text(1500, 1), QString::number(1501 % 97)); // the rows below moved up
    grid->setText(2000, 2, "123456789012");
    EXPECT_EQ(grid->columnWidth(1), alone({"1234567", "123456789012"}));
    grid->setMaxRow(1999); // the rows cut off take theirs
    EXPECT_EQ(grid->columnWidth(1), alone({"1234567"}));
    grid->setText(10, 2, "12");
    EXPECT_EQ(grid->columnWidth(1), alone({}));
    EXPECT_EQ(grid->colWidth(2), 500);
}

// The same sheet, filled cell by cell and filled with redraw off: while redraw is off the columns
// keep their widths; once it is on, both show the same widths and the same texts in the same
// places, every text whole.
TEST_F(GridLayout, AFillWithRedrawOffEndsAsOneCellByCell)
{
    const int rows = 400;
    auto fill = [&](SheetGrid* g) {
        g->setMaxCol(6);
        g->setMaxRow(rows);
        g->setColWidth(1, 6, 700);
        g->setColHidden(5, true);
        for (int r = 1; r <= rows; ++r) {
            g->setText(r, 1, QString::number(r * 7919 % 100003));
            if (r % 3 != 0) {
                g->setText(r, 2, QStringLiteral("A NOTICE OF ROW %1 RUNNING ON").arg(r));
            }
            if (r % 5 == 0) {
                g->setText(r, 3, QStringLiteral("EX DIV"));
            }
            if (r % 7 == 0) {
                g->setText(r, 5, QStringLiteral("HIDDEN TEXT OF SOME LENGTH"));
            }
            g->setText(r, 6, r % 11 == 0 ? QStringLiteral("RIGHT ALIGNED LONG TEXT") : "x");
        }
        g->setSelection(1, 6, rows, 6);
        g->setSelectionAlignment(4, false, 3);
        g->setSelection(1, 1, rows / 2, 2);
        g->setSelectionFont("Courier New", 12, true, false, false, false, 0);
        g->setSelection(1, 1, 1, 1);
    };
    fill(grid);

    const int set = qRound(700.0 / twipsPerPixelX());
    EXPECT_GT(shownWidths(grid)[1], set); // the notices beside EX DIV widen their column
    SheetGrid* held = makeGrid();
    {
        const GridFill batch(held);
        fill(held);
        EXPECT_FALSE(held->redraw());
        // Nothing is laid out meanwhile: the columns show as they were set.
        const std::vector<int> meanwhile = shownWidths(held);
        for (int c = 0; c < 6; ++c) {
            if (c != 4) {
                EXPECT_EQ(meanwhile[size_t(c)], set) << c + 1;
            }
        }
    }
    EXPECT_TRUE(held->redraw());
    EXPECT_EQ(shownWidths(held), shownWidths(grid));
    EXPECT_EQ(textRects(held, 30), textRects(grid, 30));
    EXPECT_EQ(testsupport::cutTexts(held), QStringList());
}

// A sheet changed in every way the grid offers, in a long run of changes: after each the columns
// show as wide as laying the whole sheet out afresh makes them.
TEST_F(GridLayout, WidthsFollowEveryChangeAsAFreshLayoutGivesThem)
{
    const int rows = 300;
    const int cols = 7;
    grid->setMaxCol(cols);
    grid->setMaxRow(rows);
    grid->setColWidth(1, cols, 800);
    QRandomGenerator random(42);
    const QStringList words = {"",
                               "",
                               "",
                               "x",
                               "12",
                               "1234567890123",
                               "A LONG NOTICE HERE",
                               "QUARNEL ORBIT MINING LIMITED",
                               "-0.5",
                               "EX DIV"};
    auto anyText = [&] { return words[int(random.bounded(int(words.size())))]; };
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            grid->setText(r, c, anyText());
        }
    }
    QHeaderView* header = grid->horizontalHeader();
    for (int step = 0; step < 300; ++step) {
        const int r = 1 + int(random.bounded(rows));
        const int c = 1 + int(random.bounded(cols));
        const int what = int(random.bounded(12));
        SCOPED_TRACE(QStringLiteral("step %1: change %2 at %3,%4")
                         .arg(step)
                         .arg(what)
                         .arg(r)
                         .arg(c)
                         .toStdString());
        switch (what) {
        case 0:
        case 1:
        case 2:
            grid->setText(r, c, anyText());
            break;
        case 3: // dragged a pixel, or many
            if (!grid->isColumnHidden(c - 1)) {
                header->resizeSection(
                    c - 1, std::max(1, header->sectionSize(c - 1) + int(random.bounded(-30, 31))));
            }
            break;
        case 4:
            grid->setColWidth(c, 200 + int(random.bounded(1500)));
            break;
        case 5:
            grid->setColHidden(c, !grid->colHidden(c));
            break;
        case 6:
            grid->clearRange(r, c, std::min(rows, r + 5), c);
            break;
        case 7:
            grid->setSelection(r, c, std::min(rows, r + 20), c);
            grid->setSelectionAlignment(1 + int(random.bounded(4)), false, 3);
            break;
        case 8:
            grid->setSelection(r, 1, std::min(rows, r + 10), cols);
            grid->setSelectionFont(random.bounded(2) ? "Arial" : "Times New Roman",
                                   8 + int(random.bounded(6)), false, false, false, false, 0);
            break;
        case 9: {
            grid->deleteRows(r, r);
            for (int k = 1; k <= cols; ++k) {
                grid->setText(rows, k, anyText());
            }
            break;
        }
        case 10:
            grid->sortRows(std::max(1, r - 30), 1, r, cols, c);
            break;
        default:
            grid->setMaxRow(rows - 1);
            grid->setMaxRow(rows);
            grid->setText(rows, c, anyText());
            break;
        }
        const std::vector<int> widths = shownWidths(grid);
        grid->setZoom(grid->zoom()); // lays every text out afresh
        ASSERT_EQ(widths, shownWidths(grid));
    }
    EXPECT_EQ(testsupport::cutTexts(grid), QStringList());
}

} // namespace
