#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcells.h"
#include "platform/ui/printer.h"
#include "platform/ui/sendkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include "support/eventwatch.h"
#include "support/gridonwindow.h"
#include "support/testutil.h"
#include "support/textfit.h"

#include <gtest/gtest.h>

using testutil::EnvOverride;
using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// A mouse event on its own: `held` are the buttons down once it has happened.
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void press(QWidget* target, QPoint at, Qt::MouseButton button,
           QEvent::Type type = QEvent::MouseButtonPress)
{
    mouse(target, type, at, button, button);
    if (type == QEvent::MouseButtonPress) {
        mouse(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
}

// Types a key as the keyboard does and lets the queued work run (Enter commits an edit on the
// next pass of the event loop).
void key(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = QString())
{
    typeKey(target, qtKey, modifiers, text);
    QCoreApplication::processEvents();
}

class Grid : public testutil::GridOnWindow
{
public:
    // Fills rows from a table of texts, one string list per row.
    void fill(const std::vector<QStringList>& rows)
    {
        grid->setMaxRow(int(rows.size()));
        int cols = 1;
        for (const QStringList& row : rows) {
            cols = std::max(cols, int(row.size()));
        }
        grid->setMaxCol(cols);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                grid->setText(int(r) + 1, int(c) + 1, rows[r][c]);
            }
        }
    }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r <= grid->maxRow(); ++r) {
            out.append(grid->text(r, col));
        }
        return out;
    }
    QPoint cellCentre(int row, int col) const
    {
        return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }
    QPoint headingCentre(int col) const
    {
        QHeaderView* h = grid->horizontalHeader();
        return {h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2};
    }
    QPoint rowHeadingCentre(int row) const
    {
        QHeaderView* h = grid->verticalHeader();
        return {h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2};
    }
};

} // namespace

TEST_F(Grid, CellsHoldTextWithinTheSheet)
{
    grid->setMaxCol(3);
    grid->setMaxRow(4);
    grid->setText(4, 3, " .5");
    EXPECT_EQ(grid->text(4, 3), " .5"); // shown as given
    EXPECT_EQ(grid->text(5, 1), "");    // reading outside the sheet is harmless
    EXPECT_EQ(grid->text(0, 1), "");
    EXPECT_EQ(errorOf([&] { grid->setText(5, 1, "x"); }), 380);
    EXPECT_EQ(errorOf([&] { grid->setText(1, 4, "x"); }), 380);
    EXPECT_EQ(errorOf([&] { grid->setMaxCol(0); }), 380);

    grid->setMaxRow(3); // the fourth row's cells go
    grid->setMaxRow(4);
    EXPECT_EQ(grid->text(4, 3), "");
    grid->setMaxRow(0); // one blank row stays
    EXPECT_EQ(grid->maxRow(), 1);
    EXPECT_EQ(grid->model()->rowCount(), 1);
}

TEST_F(Grid, HeadingsSplitAtLineBreaksAndTheBandHeightIsSet)
{
    grid->setMaxCol(3);
    grid->setHeadingText(1, "Industy\r\nClass");
    grid->setHeadingText(2, "Code");
    EXPECT_EQ(grid->headingText(1), "Industy\r\nClass");
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Industy\nClass");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "C"); // no heading: the letter
    EXPECT_EQ(model->headerData(4, Qt::Vertical).toString(), "5");

    const int row = grid->rowHeight(1);
    EXPECT_GT(row, 0);
    grid->setHeadingHeight(2 * row);
    EXPECT_EQ(grid->rowHeight(0), 2 * row);
    EXPECT_EQ(grid->headingHeight(), 2 * row);
    EXPECT_EQ(grid->horizontalHeader()->height(), qRound(2.0 * row / twipsPerPixelY()));

    grid->setHeadingFont("Courier New", 12, false, false, false, false, 128 << 16);
    const CellFormat heading = grid->cellFormat(0, 2);
    EXPECT_EQ(heading.fontName, "Courier New");
    EXPECT_EQ(heading.fontSize, 12);
    EXPECT_EQ(heading.textColor, 128 << 16);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().family(),
              "Courier New");
}

TEST_F(Grid, ColumnWidthsAreTwipsWhateverTheZoom)
{
    grid->setMaxCol(4);
    QHeaderView* header = grid->horizontalHeader();
    const int tpp = twipsPerPixelX();
    grid->setColWidth(1, 1500);
    grid->setColWidth(2, 4, 600);
    EXPECT_EQ(grid->colWidth(1), 1500);
    EXPECT_EQ(grid->colWidth(4), 600);
    EXPECT_EQ(header->sectionSize(0), qRound(1500.0 / tpp));

    grid->setZoom(150);
    EXPECT_EQ(grid->colWidth(1), 1500);
    EXPECT_EQ(header->sectionSize(0), qRound(1500 * 1.5 / tpp));
    const QFont font = grid->model()->data(grid->model()->index(0, 0), Qt::FontRole).value<QFont>();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 15.0); // the default 10 points at 150 %

    // A width the user drags is kept in twips at 100 %.
    header->resizeSection(1, 90);
    EXPECT_EQ(grid->colWidth(2), qRound(90.0 * tpp * 100 / 150));

    // A hidden column keeps its width and shows it again.
    grid->setColHidden(1, true);
    EXPECT_TRUE(grid->colHidden(1));
    EXPECT_TRUE(header->isSectionHidden(0));
    EXPECT_EQ(grid->colWidth(1), 1500);
    grid->setColHidden(1, false);
    EXPECT_EQ(header->sectionSize(0), qRound(1500 * 1.5 / tpp));

    EXPECT_EQ(errorOf([&] { grid->setColWidth(5, 100); }), 380);
    EXPECT_EQ(errorOf([&] { grid->setZoom(5); }), 380);
}

TEST_F(Grid, FitWidthsToTheWidestTextAndHeading)
{
    fill({{"a", "x"}, {"a much longer text", "x"}});
    grid->setHeadingText(2, "A long heading\r\nx");
    grid->fitColWidths(1, 1, 2, 2);
    EXPECT_GT(grid->colWidth(1), grid->colWidth(2) / 2);
    grid->fitColWidths(1, 1, 1, 1); // only the short row
    const int shortWidth = grid->colWidth(1);
    grid->fitColWidths(1, 1, 2, 1);
    EXPECT_GT(grid->colWidth(1), 2 * shortWidth);
    // The second column is as wide as its heading's longer line.
    const int headingOnly = grid->colWidth(2);
    grid->setHeadingText(2, "x");
    grid->fitColWidths(1, 2, 2, 2);
    EXPECT_LT(grid->colWidth(2), headingOnly);
}

TEST_F(Grid, AColumnShowsItsWholeHeadingAndTextsAndKeepsTheWidthSet)
{
    using testsupport::textfit::cutViewTexts;
    // Widths as narrow as a Windows edition's layout may keep them, and texts the Linux fonts
    // set wider: a code, a name, a number, headings of one and of two lines.
    grid->setDefaultFont("Arial", 8);
    fill({{"ACMWOA", "FERNTHORPE BANKING GROUP", "x"}, {"FTHWOB", "", "12345678.125"}});
    grid->setColWidth(1, 3, 300);
    grid->setHeadingText(1, "SECURITYCODE");
    grid->setHeadingText(2, "Suspension Start");
    grid->setHeadingText(3, "Industy\r\nClass");
    grid->setHeadingHeight(2 * grid->rowHeight(1));
    EXPECT_EQ(cutViewTexts(grid), QStringList());
    // What the windows store is the width as set.
    EXPECT_EQ(grid->colWidth(1), 300);

    // At another zoom, in a larger font, and with a text typed into a cell.
    grid->setZoom(200);
    EXPECT_EQ(cutViewTexts(grid), QStringList());
    grid->setZoom(100);
    grid->setSelection(2, 1, 2, 3);
    grid->setSelectionFont("Arial", 14, true, false, false, false, 0);
    EXPECT_EQ(cutViewTexts(grid), QStringList());
    grid->setActiveCell(2, 2);
    grid->startEdit(true);
    ASSERT_NE(grid->editor(), nullptr);
    grid->editor()->setText("HARBOURLEA PROPERTY TRUST");
    key(grid->editor(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(grid->text(2, 2), "HARBOURLEA PROPERTY TRUST");
    EXPECT_EQ(cutViewTexts(grid), QStringList());
    // A text given to a hidden column shows whole once the column shows again.
    grid->setColHidden(3, true);
    grid->setText(1, 3, "A TEXT LONGER THAN ANY OTHER IN THE GRID");
    grid->setColHidden(3, false);
    EXPECT_EQ(cutViewTexts(grid), QStringList());
    EXPECT_EQ(grid->colWidth(3), 300);

    // A width the user drags is shown as dragged, and a column set to no width stays so.
    QHeaderView* header = grid->horizontalHeader();
    header->resizeSection(0, 12);
    EXPECT_EQ(header->sectionSize(0), 12);
    grid->setColWidth(2, 0);
    EXPECT_EQ(header->sectionSize(1), 0);
}

// How a row's texts lay out over columns of 10 pixels: who runs over which empty cells, and who
// must have its column widened.
TEST(GridRowTexts, TextsRunOverEmptyCellsOnTheSideTheirAlignmentGives)
{
    using gridcells::RowText;
    using gridcells::TextSpan;
    const RowText empty;
    auto text = [](int pixels, RowText::Align align = RowText::Left, bool spills = true) {
        return RowText{pixels, false, spills, align};
    };
    struct Case
    {
        const char* what;
        std::vector<RowText> cells;
        std::vector<int> widths;
        int col;                      // the cell looked at, from 0
        std::optional<TextSpan> span; // none: in its own cell, or its column must widen
    };
    const std::vector<Case> cases = {
        {"fits its cell", {text(8), empty}, {10, 10}, 0, std::nullopt},
        {"runs right", {text(25), empty, empty, empty}, {10, 10, 10, 10}, 0, TextSpan{0, 2, 0}},
        {"stops at text", {text(25), empty, text(5)}, {10, 10, 10}, 0, std::nullopt},
        {"no room at the row's end", {empty, text(25), empty}, {10, 10, 10}, 1, std::nullopt},
        {"a number widens",
         {text(25, RowText::Left, false), empty, empty},
         {10, 10, 10},
         0,
         std::nullopt},
        {"right-aligned runs left",
         {empty, empty, text(25, RowText::Right)},
         {10, 10, 10},
         2,
         TextSpan{0, 2, 5}},
        {"centred both ways",
         {empty, text(30, RowText::Centre), empty},
         {10, 10, 10},
         1,
         TextSpan{0, 2, 0}},
        {"centred in the first column shifts right",
         {text(25, RowText::Centre), empty, empty},
         {10, 10, 10},
         0,
         TextSpan{0, 2, 0}},
        {"over a column not shown",
         {text(25), empty, empty, empty},
         {10, 0, 10, 10},
         0,
         TextSpan{0, 3, 0}},
        {"not over cells a text further left took",
         {text(15), empty, text(15, RowText::Right)},
         {10, 10, 10},
         2,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto spans = gridcells::layRowTexts(c.cells, c.widths);
        ASSERT_EQ(spans.size(), c.cells.size());
        const auto& got = spans[size_t(c.col)];
        ASSERT_EQ(got.has_value(), c.span.has_value());
        if (got) {
            EXPECT_EQ(got->first, c.span->first);
            EXPECT_EQ(got->last, c.span->last);
            EXPECT_EQ(got->left, c.span->left);
        }
    }
}

// What the user sees of a long text beside empty cells: it runs over them, drawn whole across the
// grid line between, and its column keeps the width it was given. A number, or a text beside a
// cell that holds text, widens its column instead; a column narrows again once the text that
// widened it has gone.
TEST_F(Grid, ATextRunsOverTheEmptyCellsBesideItAndWidensNoColumn)
{
    grid->setMaxRow(3);
    grid->setMaxCol(4);
    grid->setColWidth(1, 4, 900);
    QHeaderView* header = grid->horizontalHeader();
    const int set = header->sectionSize(0);
    const QString notice = QStringLiteral(" A notice far longer than its column");
    grid->setText(1, 1, notice);
    grid->setText(3, 1, QStringLiteral("x")); // a row whose grid line shows
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(header->sectionSize(c), set) << "column " << c + 1;
    }
    EXPECT_EQ(testsupport::textfit::cutViewTexts(grid), QStringList());

    // Painted: ink in the second cell of the row, and no grid line under the text between the
    // first and second cells, where the empty row below shows one.
    const QImage shot = grid->viewport()->grab().toImage();
    auto rowRect = [&](int row) { return grid->visualRect(grid->model()->index(row - 1, 1)); };
    const int lineX = grid->columnViewportPosition(0) + grid->columnWidth(0) - 1;
    const QColor line = shot.pixelColor(lineX, rowRect(3).center().y());
    int ink = 0;
    int lineLeft = 0;
    const QRect second = rowRect(1);
    for (int y = second.top(); y <= second.bottom(); ++y) {
        for (int x = second.left(); x <= second.right(); ++x) {
            ink += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        }
        lineLeft += shot.pixelColor(lineX, y) == line ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(lineLeft, 0);
    EXPECT_NE(line, grid->palette().color(QPalette::Base));

    // Text in the cell beside it: the column takes the notice whole; emptied again, it narrows.
    grid->setText(1, 2, QStringLiteral("y"));
    EXPECT_GT(header->sectionSize(0), 2 * set);
    EXPECT_EQ(testsupport::textfit::cutViewTexts(grid), QStringList());
    grid->clearRange(1, 2, 1, 2);
    EXPECT_EQ(header->sectionSize(0), set);

    // A number never runs over: it widens its column, which narrows once the number has gone.
    grid->setText(2, 3, QStringLiteral("123456789012345678"));
    EXPECT_GT(header->sectionSize(2), set);
    grid->clearRange(2, 3, 2, 3);
    EXPECT_EQ(header->sectionSize(2), set);

    // The last column has nothing to run over; nor does a text too long for the row.
    grid->setText(2, 4, notice);
    EXPECT_GT(header->sectionSize(3), set);
    grid->setMaxRow(1);
    EXPECT_EQ(header->sectionSize(3), set);
    grid->setText(1, 1, notice + notice + notice + notice);
    EXPECT_GT(header->sectionSize(0), set);
    EXPECT_EQ(testsupport::textfit::cutViewTexts(grid), QStringList());
    EXPECT_EQ(grid->colWidth(1), 900);
}

TEST_F(Grid, SortsRowsOnTwoKeys)
{
    fill({{"b", "10", "r1"},
          {"B", "9", "r2"},
          {"a", "", "r3"},
          {"b", "x", "r4"},
          {"", "1", "r5"},
          {"a", "2.5", "r6"},
          {"b", "10", "r7"}});
    grid->setSelection(2, 1, 2, 3);
    grid->setSelectionFill(0xC0C0C0); // the format travels with row r2
    // Key 1 ascending without case, key 2 descending: texts before numbers, blanks last.
    grid->sortRows(1, 1, 7, 3, 1, -2);
    EXPECT_EQ(column(3), QStringList({"r6", "r3", "r4", "r1", "r7", "r2", "r5"}));
    EXPECT_EQ(grid->cellFormat(6, 2).fill, 0xC0C0C0);
    EXPECT_EQ(grid->cellFormat(2, 2).fill, -1);

    // Numbers compare as numbers before text; equal keys keep their order; blanks last.
    grid->sortRows(1, 1, 7, 3, 2);
    EXPECT_EQ(column(2), QStringList({"1", "2.5", "9", "10", "10", "x", ""}));
    EXPECT_EQ(column(3), QStringList({"r5", "r6", "r2", "r1", "r7", "r4", "r3"}));

    // Only the block's columns move.
    fill({{"2", "b", "keep1"}, {"1", "a", "keep2"}});
    grid->sortRows(1, 1, 2, 2, 1);
    EXPECT_EQ(column(2), QStringList({"a", "b"}));
    EXPECT_EQ(column(3), QStringList({"keep1", "keep2"}));
    EXPECT_EQ(errorOf([&] { grid->sortRows(1, 1, 2, 2, 3); }), 380);
}

TEST_F(Grid, DeletingRowsMovesTheRowsBelowUp)
{
    fill({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    grid->setSelection(4, 1, 4, 1);
    grid->setSelectionTextColor(192);
    grid->deleteRows(2, 3);
    EXPECT_EQ(column(1), QStringList({"1", "4", "5", "", ""})); // the count is the window's
    EXPECT_EQ(grid->cellFormat(2, 1).textColor, 192);
    EXPECT_EQ(grid->cellFormat(4, 1).textColor, 0);
    grid->deleteRows(1, -1); // -1: the first row only
    EXPECT_EQ(column(1), QStringList({"4", "5", "", "", ""}));
    grid->deleteRows(0, 0); // the heading row is not deleted
    grid->deleteRows(9, 12);
    EXPECT_EQ(column(1), QStringList({"4", "5", "", "", ""}));
}

TEST_F(Grid, EndOfEditCanChangeOrRefuseTheText)
{
    fill({{"old", "keep"}, {"", ""}});
    struct Seen
    {
        QString text;
        int row;
        int col;
    };
    std::vector<Seen> seen;
    grid->onEndEdit = [&](QString& text, bool& cancel) {
        seen.push_back({text, grid->activeRow(), grid->activeCol()});
        if (text.contains(',')) {
            cancel = true;
        } else {
            text = text.toUpper();
        }
    };

    // startEdit keeps the text; arrow keys stay inside the editor; Enter commits.
    grid->setActiveCell(1, 1);
    grid->startEdit();
    ASSERT_NE(grid->editor(), nullptr);
    QLineEdit* editor = grid->editor();
    EXPECT_EQ(editor->text(), "old");
    key(editor, Qt::Key_Up);
    key(editor, Qt::Key_Left);
    key(editor, Qt::Key_Down);
    EXPECT_TRUE(grid->isEditing());
    key(editor, Qt::Key_X, Qt::NoModifier, "x");
    key(editor, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(grid->isEditing());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "oldx");
    EXPECT_EQ(grid->text(1, 1), "OLDX");

    // A refused text leaves the former one.
    grid->startEdit(true);
    EXPECT_EQ(grid->editor()->text(), "");
    grid->editor()->setText("a,b");
    key(grid->editor(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(grid->text(1, 1), "OLDX");

    // Escape drops the edit without the event.
    grid->startEdit();
    grid->editor()->setText("dropped");
    key(grid->editor(), Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(grid->text(1, 1), "OLDX");

    // A click elsewhere commits; the handler sees the edited cell as the active one.
    grid->setActiveCell(1, 2);
    grid->startEdit();
    grid->editor()->setText("new");
    press(grid->viewport(), cellCentre(2, 1), Qt::LeftButton);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].row, 1);
    EXPECT_EQ(seen[2].col, 2);
    EXPECT_EQ(grid->text(1, 2), "NEW");
    EXPECT_EQ(grid->activeRow(), 2);

    // Tab commits and moves one column right without editing there.
    grid->setActiveCell(2, 1);
    grid->startEdit();
    grid->editor()->setText("t");
    key(grid->editor(), Qt::Key_Tab);
    EXPECT_EQ(grid->text(2, 1), "T");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->activeCol(), 2);
}

TEST_F(Grid, TypedNumbersTakeTheNumberFormat)
{
    fill({{"", ""}});
    grid->setSelection(1, 1, 1, 1);
    grid->setSelectionNumberFormat("000");
    grid->setSelection(1, 2, 1, 2);
    grid->setSelectionNumberFormat("#,##0.00");
    struct Case
    {
        int col;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {1, "10", "010"}, {1, "7", "007"},           {1, "1234", "1234"},   {1, "abc", "abc"},
        {1, "", ""},      {2, "1234.5", "1,234.50"}, {2, "-.125", "-0.13"}, {2, "0", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        grid->setActiveCell(1, c.col);
        grid->startEdit(true);
        grid->editor()->setText(c.typed);
        key(grid->editor(), Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(grid->text(1, c.col), c.shown);
    }
    grid->setText(1, 1, "10"); // from code: as given
    EXPECT_EQ(grid->text(1, 1), "10");
}

TEST_F(Grid, KeysOutsideAnEditReachKeyPressAndKeyDown)
{
    fill({{"abc", ""}});
    QList<int> pressed;
    QList<int> down;
    grid->onKeyPress = [&](int& key) {
        pressed.append(key);
        if (key == 'q') {
            key = 0;
        } else if (key == 'a') {
            key = 'b';
        }
    };
    grid->onKeyDown = [&](int& keyCode, int) { down.append(keyCode); };
    grid->setActiveCell(1, 1);
    grid->setFocus();
    key(grid, Qt::Key_Return, Qt::NoModifier, "\r");
    key(grid, Qt::Key_Q, Qt::NoModifier, "q");
    EXPECT_FALSE(grid->isEditing()); // swallowed
    key(grid, Qt::Key_Right);
    EXPECT_EQ(grid->activeCol(), 2);
    key(grid, Qt::Key_Left);
    key(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->activeCol(), 2);
    // Typing starts an edit that replaces the text, with the key the handler chose.
    grid->setActiveCell(1, 1);
    key(grid, Qt::Key_A, Qt::NoModifier, "a");
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editor()->text(), "b");
    key(grid->editor(), Qt::Key_C, Qt::NoModifier, "c"); // inside the edit: no events
    EXPECT_EQ(pressed, QList<int>({13, 'q', 'a'}));
    EXPECT_EQ(down, QList<int>({13, 'Q', 39, 37, 9, 'A'}));
    key(grid->editor(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(grid->text(1, 1), "bc");
}

TEST_F(Grid, ProtectionStopsEditing)
{
    fill({{"fixed"}});
    grid->setProtection(true);
    grid->startEdit();
    EXPECT_FALSE(grid->isEditing());
    grid->setFocus();
    key(grid, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_FALSE(grid->isEditing());
    press(grid->viewport(), cellCentre(1, 1), Qt::LeftButton, QEvent::MouseButtonDblClick);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->text(1, 1), "fixed");
    grid->setProtection(false);
    grid->startEdit();
    EXPECT_TRUE(grid->isEditing());
}

TEST_F(Grid, ClicksReportRowAndColumnWithZeroForHeadings)
{
    fill({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    QList<QPair<int, int>> clicks;
    QList<QPair<int, int>> rightClicks;
    QList<QPair<int, int>> doubleClicks;
    grid->onClick = [&](int r, int c) { clicks.append({r, c}); };
    grid->onRClick = [&](int r, int c) { rightClicks.append({r, c}); };
    grid->onDblClick = [&](int r, int c) { doubleClicks.append({r, c}); };
    grid->setSelection(1, 1, 2, 3);

    press(grid->viewport(), cellCentre(3, 2), Qt::RightButton);
    press(grid->horizontalHeader()->viewport(), headingCentre(3), Qt::RightButton);
    press(grid->verticalHeader()->viewport(), rowHeadingCentre(2), Qt::RightButton);
    QAbstractButton* corner = grid->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    press(corner, QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(rightClicks, (QList<QPair<int, int>>{{3, 2}, {0, 3}, {2, 0}, {0, 0}}));
    // A right click leaves the selection alone (the windows delete the selected rows).
    EXPECT_EQ(grid->selStartRow(), 1);
    EXPECT_EQ(grid->selEndRow(), 2);

    press(grid->viewport(), cellCentre(3, 2), Qt::LeftButton);
    press(grid->horizontalHeader()->viewport(), headingCentre(2), Qt::LeftButton);
    press(grid->viewport(), cellCentre(2, 3), Qt::LeftButton);
    press(grid->viewport(), cellCentre(2, 3), Qt::LeftButton, QEvent::MouseButtonDblClick);
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{3, 2}, {0, 2}, {2, 3}}));
    EXPECT_EQ(doubleClicks, (QList<QPair<int, int>>{{2, 3}}));
}

TEST_F(Grid, ABorderHeldStillAfterADragLeavesTheProgramAtRest)
{
    fill({{"a", "b", "c"}, {"d", "e", "f"}});
    QHeaderView* header = grid->horizontalHeader();
    QWidget* headings = header->viewport();
    const int y = header->height() / 2;
    const int border = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const int shown = header->sectionSize(0);
    ASSERT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    grid->setActiveCell(1, 2);
    grid->startEdit();
    ASSERT_NE(grid->editor(), nullptr);
    const int editorLeft = grid->editor()->x();
    // The clock's ticks that reach the grid, its cells or its headings, once the few that a
    // step leaves for later (one passing on to the next) have come.
    int ticks = 0;
    const QList<const QObject*> parts = {grid, grid->viewport(), header, headings};
    testutil::EventWatch watch([&](const QObject* object) { return parts.contains(object); },
                               QEvent::Timer, [&] { ++ticks; });
    auto ticksWhileStill = [&] {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
        ticks = 0;
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
        }
        return ticks;
    };

    mouse(headings, QEvent::MouseMove, QPoint(border, y), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(ticksWhileStill(), 0);
    mouse(headings, QEvent::MouseButtonPress, QPoint(border, y), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ticksWhileStill(), 0);
    // A pixel wider: the width is the user's, the open editor beside it moves over, and with
    // the mouse still nothing more happens until it moves again or is let go.
    mouse(headings, QEvent::MouseMove, QPoint(border + 1, y), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(ticksWhileStill(), 0);
    EXPECT_EQ(grid->colWidth(1), (shown + 1) * twipsPerPixelX());
    ASSERT_NE(grid->editor(), nullptr);
    EXPECT_EQ(grid->editor()->x(), editorLeft + 1);
    // Wider than the view: the scroll bar takes the new width once the border is let go.
    mouse(headings, QEvent::MouseMove, QPoint(border + 1000, y), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(ticksWhileStill(), 0);
    mouse(headings, QEvent::MouseButtonRelease, QPoint(border + 1000, y), Qt::LeftButton,
          Qt::NoButton);
    EXPECT_EQ(ticksWhileStill(), 0);
    EXPECT_EQ(grid->colWidth(1), (shown + 1000) * twipsPerPixelX());
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
}

// A column widened past the view's edge brings the sideways scroll bar once the border is let
// go. A grid scrolled to its end stays at its end: its last row shows whole above the bar, its
// top row whole below the headings. One scrolled elsewhere keeps its top row.
TEST_F(Grid, AColumnWidenedPastTheEdgeKeepsTheLastRowWholeAboveTheScrollBar)
{
    std::vector<QStringList> rows;
    for (int r = 1; r <= 200; ++r) {
        rows.push_back({QString::number(r), "b", "c"});
    }
    for (const bool atEnd : {true, false}) {
        SCOPED_TRACE(atEnd ? "scrolled to the end" : "scrolled part of the way");
        delete grid;
        grid = makeGrid();
        fill(rows);
        QCoreApplication::processEvents();
        QHeaderView* header = grid->horizontalHeader();
        QHeaderView* rowHeadings = grid->verticalHeader();
        QWidget* headings = header->viewport();
        const int y = header->height() / 2;
        QScrollBar* bar = grid->verticalScrollBar();
        ASSERT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        ASSERT_FALSE(grid->horizontalScrollBar()->isVisible());
        bar->setValue(atEnd ? bar->maximum() : 50);
        const int top = rowHeadings->logicalIndexAt(0);
        const int border = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
        mouse(headings, QEvent::MouseButtonPress, QPoint(border, y), Qt::LeftButton,
              Qt::LeftButton);
        mouse(headings, QEvent::MouseMove, QPoint(border + 1000, y), Qt::NoButton, Qt::LeftButton);
        mouse(headings, QEvent::MouseButtonRelease, QPoint(border + 1000, y), Qt::LeftButton,
              Qt::NoButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(grid->horizontalScrollBar()->isVisible());
        const int viewHeight = grid->viewport()->height();
        if (atEnd) {
            const int last = grid->maxRow() - 1;
            EXPECT_LE(rowHeadings->sectionViewportPosition(last) + rowHeadings->sectionSize(last),
                      viewHeight);
            EXPECT_GE(rowHeadings->sectionViewportPosition(last), 0);
            EXPECT_EQ(bar->value(), bar->maximum());
        } else {
            EXPECT_EQ(rowHeadings->logicalIndexAt(0), top);
        }
        EXPECT_EQ(rowHeadings->sectionViewportPosition(rowHeadings->logicalIndexAt(0)), 0);
    }
}

TEST_F(Grid, SelectionChangeRunsForTheUserOnly)
{
    fill({{"a", "b"}, {"c", "d"}, {"e", "f"}});
    int changes = 0;
    grid->onSelChange = [&] { ++changes; };
    grid->setSelection(1, 1, 2, 2);
    grid->setActiveCell(3, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(grid->selStartRow(), 3);
    EXPECT_EQ(grid->selEndRow(), 3);

    grid->setFocus();
    key(grid, Qt::Key_Up);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->selStartRow(), 2);
    key(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(grid->selStartRow(), 2);
    EXPECT_EQ(grid->selEndRow(), 3);

    // A selection set from code moves the active cell into it.
    grid->setSelection(3, 2, 1, 2);
    EXPECT_EQ(grid->selStartRow(), 1);
    EXPECT_EQ(grid->selEndRow(), 3);
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeCol(), 2);
}

TEST_F(Grid, ScrolledToItsLastRowTheViewShowsItsTopRowWhole)
{
    // Rows that do not fill the view's height exactly: the view scrolled as far down as it goes
    // shows its top row whole under the headings, and its last row whole too, however it got
    // there and whatever the view's height.
    grid->setMaxRow(200);
    grid->setMaxCol(3);
    for (int r = 1; r <= 200; ++r) {
        grid->setText(r, 1, QString::number(r));
    }
    const QList<QPair<const char*, std::function<void()>>> ways = {
        {"last cell made active", [&] { grid->setActiveCell(200, 2); }},
        {"a row near the end put at the top",
         [&] { grid->scrollTo(grid->model()->index(190, 0), QAbstractItemView::PositionAtTop); }},
        {"scroll bar at its end",
         [&] { grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum()); }},
        {"Ctrl+End", [&] { key(grid, Qt::Key_End, Qt::ControlModifier); }},
    };
    const int rowPixels = grid->verticalHeader()->defaultSectionSize();
    for (const int extra : {0, 1, rowPixels / 2, rowPixels - 1}) {
        for (const auto& [way, scroll] : ways) {
            SCOPED_TRACE(testing::Message() << way << ", " << extra << " px over whole rows");
            grid->setActiveCell(1, 1);
            grid->resize(900, grid->horizontalHeader()->height() + 20 * rowPixels + extra +
                                  grid->horizontalScrollBar()->sizeHint().height() +
                                  2 * grid->frameWidth());
            scroll();
            QCoreApplication::processEvents();
            const int top = grid->rowAt(0);
            EXPECT_GT(top, 150);
            EXPECT_EQ(grid->rowViewportPosition(top), 0);
            EXPECT_LE(grid->rowViewportPosition(199) + rowPixels, grid->viewport()->height());
        }
    }

    // Made lower while at its end, it keeps its top row whole.
    grid->resize(900, grid->height() - rowPixels / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->rowViewportPosition(grid->rowAt(0)), 0);
}

TEST_F(Grid, FormatsApplyToTheSelectionOrTheHeadings)
{
    fill({{"1", "x"}, {"2", "y"}, {"3", "z"}});
    grid->setSelection(1, 1, 3, 1);
    grid->setSelectionFill(0xC0C0C0);
    grid->setSelectionBorders(true);
    grid->setSelectionAlignment(3, false, 1);
    grid->setSelection(2, 1, 2, 2);
    grid->setSelectionFont("Courier New", 9, true, false, false, false, 192);
    grid->setSelectionTextColor(0xFF0000);

    const CellFormat a = grid->cellFormat(1, 1);
    EXPECT_EQ(a.fill, 0xC0C0C0);
    EXPECT_TRUE(a.borders);
    EXPECT_EQ(a.horizontal, 3);
    EXPECT_EQ(a.vertical, 1);
    EXPECT_EQ(a.fontName, "");
    const CellFormat b = grid->cellFormat(2, 1);
    EXPECT_EQ(b.fill, 0xC0C0C0); // earlier formats stay
    EXPECT_EQ(b.fontName, "Courier New");
    EXPECT_TRUE(b.bold);
    EXPECT_EQ(b.textColor, 0xFF0000);
    EXPECT_EQ(grid->cellFormat(1, 2), CellFormat{});
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->data(model->index(1, 1), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 255));
    EXPECT_EQ(model->data(model->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(192, 192, 192));
    // General alignment: numbers right, other text left.
    EXPECT_EQ(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(errorOf([&] { grid->setSelectionAlignment(5, false, 1); }), 380);

    grid->selectHeadingRow();
    EXPECT_EQ(grid->selStartRow(), 0);
    grid->setSelectionFont("Arial", 11, false, true, false, false, 128 << 16);
    EXPECT_TRUE(grid->cellFormat(0, 1).italic);
    EXPECT_FALSE(grid->cellFormat(1, 2).italic);

    grid->clearRange(1, 1, 2, 1, SheetGrid::Clear::Formats);
    EXPECT_EQ(grid->cellFormat(2, 1), CellFormat{});
    EXPECT_EQ(grid->text(2, 1), "2");
    EXPECT_EQ(grid->cellFormat(3, 1).fill, 0xC0C0C0);
    grid->clearRange(1, 1, 3, 2, SheetGrid::Clear::Values);
    EXPECT_EQ(grid->text(3, 2), "");
    EXPECT_EQ(grid->cellFormat(3, 1).fill, 0xC0C0C0);
}

TEST_F(Grid, SheetsKeepTheirOwnCells)
{
    grid->setSheetCount(3);
    for (int s = 1; s <= 3; ++s) {
        grid->setSheetName(s, QStringLiteral("LIST %1").arg(s));
        grid->setSheet(s);
        grid->setMaxCol(2);
        grid->setMaxRow(s);
        grid->setText(s, 1, QString::number(s));
    }
    grid->setSheet(2);
    EXPECT_EQ(grid->sheet(), 2);
    EXPECT_EQ(grid->maxRow(), 2);
    EXPECT_EQ(grid->text(2, 1), "2");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->sheetName(3), "LIST 3");
    EXPECT_EQ(errorOf([&] { grid->setSheet(4); }), 380);
    grid->setSheetCount(1);
    EXPECT_EQ(grid->sheet(), 1);
    EXPECT_EQ(grid->text(1, 1), "1");
}

namespace {

// Text measured as 100 twips a character and 20 twips a point high, so layouts are exact.
QSizeF fixedMeasure(const QString& text, const QString&, double size, bool, bool)
{
    return {100.0 * text.size(), 20.0 * size};
}

QStringList pageTexts(const GridPrintPage& page)
{
    QStringList out;
    for (const GridPrintItem& item : page.items) {
        if (item.kind == GridPrintItem::Text) {
            out.append(item.text);
        }
    }
    return out;
}

const GridPrintItem* findText(const GridPrintPage& page, const QString& text)
{
    for (const GridPrintItem& item : page.items) {
        if (item.kind == GridPrintItem::Text && item.text == text) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(Grid, PrintLayoutPagesDownThenAcross)
{
    grid->setMaxCol(3);
    grid->setMaxRow(25);
    for (int r = 1; r <= 25; ++r) {
        grid->setText(r, 1, QStringLiteral("r%1").arg(r));
    }
    grid->setColWidth(1, 3, 3000);
    grid->setHeadingText(1, "Code");
    GridPrintOptions& o = grid->printOptions();
    o.header = "&B&U&12&CName File - data\r\n1/2/24&R&10Page &P of &N";
    o.leftMargin = o.rightMargin = 0.5;
    o.topMargin = 1.3;
    o.bottomMargin = 0.5;
    // A page whose body takes two columns across and ten rows down.
    const double rowHeight = grid->rowHeight(1);
    const double width = 1440 + 6500;
    const double height = 1.8 * 1440 + grid->rowHeight(0) + 10.5 * rowHeight;
    const auto pages = grid->printLayout(width, height, fixedMeasure);
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0].firstRow, 1);
    EXPECT_EQ(pages[0].lastRow, 10);
    EXPECT_EQ(pages[2].firstRow, 21);
    EXPECT_EQ(pages[2].lastRow, 25);
    EXPECT_EQ(pages[0].columns, QList<int>({1, 2}));
    EXPECT_EQ(pages[3].columns, QList<int>({3}));
    EXPECT_EQ(pages[3].firstRow, 1);

    // The header: centred bold underlined 12-point lines, and the page number on the right.
    const GridPrintItem* title = findText(pages[1], "Name File - data");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);
    EXPECT_TRUE(title->underline);
    EXPECT_EQ(title->fontSize, 12);
    EXPECT_DOUBLE_EQ(title->x1, 720 + (6500 - 1600) / 2.0);
    EXPECT_DOUBLE_EQ(title->y1, 720);
    const GridPrintItem* date = findText(pages[1], "1/2/24");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->y1, 720 + 240);
    EXPECT_NE(findText(pages[1], "Page 2 of 6"), nullptr);
    // Headings on every page; the cells below them.
    EXPECT_TRUE(pageTexts(pages[1]).contains("Code"));
    EXPECT_TRUE(pageTexts(pages[1]).contains("r11"));
    EXPECT_FALSE(pageTexts(pages[1]).contains("r10"));
    const GridPrintItem* cell = findText(pages[0], "r1");
    ASSERT_NE(cell, nullptr);
    EXPECT_DOUBLE_EQ(cell->x1, 720 + 40); // left in its column
    EXPECT_GE(cell->y1, 1.3 * 1440 + grid->rowHeight(0));

    // The print area from the selection, without headings or lines.
    grid->setSelection(5, 1, 6, 1);
    grid->setPrintAreaFromSelection();
    o.columnHeadings = false;
    o.gridLines = false;
    const auto area = grid->printLayout(width, height, fixedMeasure);
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(pageTexts(area[0]).mid(pageTexts(area[0]).indexOf("r5")), QStringList({"r5", "r6"}));
    for (const GridPrintItem& item : area[0].items) {
        EXPECT_NE(item.kind, GridPrintItem::Line);
    }
}

namespace {

// The left and right edges of the printed columns of a page: its upright lines, left to right.
std::vector<double> columnEdges(const GridPrintPage& page)
{
    std::vector<double> edges;
    for (const GridPrintItem& item : page.items) {
        if (item.kind == GridPrintItem::Line && item.x1 == item.x2 &&
            std::find(edges.begin(), edges.end(), item.x1) == edges.end()) {
            edges.push_back(item.x1);
        }
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

} // namespace

TEST_F(Grid, APrintedColumnHoldsItsWholeHeadingAndTextsAndKeepsTheWidthSet)
{
    // Widths narrower than the texts, as the windows store them for the Windows edition's font.
    fill({{"ACMWOA", "x", "12.5   ", "WIDE"}, {"FTHWOB", "", "", ""}});
    grid->setColWidth(1, 4, 500);
    grid->setHeadingText(2, "Security\r\nName");
    grid->setHeadingHeight(2 * grid->rowHeight(1));
    // A column the user narrows prints as narrow as he sees it, its text cut as on screen.
    grid->horizontalHeader()->resizeSection(3, 5);
    const double dragged = grid->colWidth(4);
    ASSERT_LT(dragged, 100);
    GridPrintOptions& o = grid->printOptions();
    o.leftMargin = o.rightMargin = o.topMargin = o.bottomMargin = 0;

    // 100 twips a letter and 40 on either side: the code's column needs 680 twips and the
    // heading's 880, more than the page's 1500 together, so the second column goes on to a
    // second page across. The blanks after the number need no room.
    const auto pages = grid->printLayout(1500, 20000, fixedMeasure);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].columns, QList<int>({1}));
    EXPECT_EQ(pages[1].columns, QList<int>({2, 3, 4}));
    for (const char* text : {"ACMWOA", "FTHWOB", "A"}) {
        EXPECT_TRUE(pageTexts(pages[0]).contains(text)) << text;
    }
    for (const char* text : {"Security", "Name", "x", "12.5", "C"}) {
        EXPECT_TRUE(pageTexts(pages[1]).contains(text)) << text;
    }
    EXPECT_FALSE(pageTexts(pages[1]).contains("WIDE"));

    // Each text lies inside its column.
    const std::vector<double> first = columnEdges(pages[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_GE(first[1] - first[0], 680);
    const GridPrintItem* code = findText(pages[0], "ACMWOA");
    ASSERT_NE(code, nullptr);
    EXPECT_LE(code->x1 + 600, first[1] - 40);
    const std::vector<double> second = columnEdges(pages[1]);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_GE(second[1] - second[0], 880);
    EXPECT_DOUBLE_EQ(second[2] - second[1], 500);
    EXPECT_NEAR(second[3] - second[2], dragged, 1e-9);
    const GridPrintItem* number = findText(pages[1], "12.5");
    ASSERT_NE(number, nullptr);
    EXPECT_DOUBLE_EQ(number->x1, second[2] - 40 - 400); // right in its column

    // Only the printed rows count; a text wider than the page is cut at the page's edge.
    grid->setText(2, 1, "A CODE FAR TOO LONG FOR THE PAGE");
    grid->setSelection(1, 1, 1, 4);
    grid->setPrintAreaFromSelection();
    EXPECT_EQ(columnEdges(grid->printLayout(1500, 20000, fixedMeasure)[0]), first);
    o.areaFirstRow = 0;
    const auto whole = grid->printLayout(1500, 20000, fixedMeasure);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(columnEdges(whole[0]), std::vector<double>({0, 1500}));
    EXPECT_TRUE(pageTexts(whole[0]).contains("A CODE FAR TOO"));
    // The widths the windows store stay as set.
    EXPECT_EQ(grid->colWidth(1), 500);
    EXPECT_EQ(grid->colWidth(2), 500);
}

TEST_F(Grid, APrintedTextStandsInItsRowAsFarBelowTheLineOverItWhateverItsAlignment)
{
    // Texts in the default font (10 points, 200 twips high as measured here), a smaller and a
    // larger one, aligned to the top, the middle and the bottom of their cells.
    const double sizes[] = {10, 8, 12};
    const struct
    {
        int vertical;
        const char* name;
    } alignments[] = {{1, "top"}, {2, "centre"}, {3, "bottom"}};
    grid->setMaxCol(1);
    grid->setMaxRow(int(std::size(sizes) * std::size(alignments)));
    grid->setColWidth(1, 1, 3000);
    GridPrintOptions& o = grid->printOptions();
    o.leftMargin = o.rightMargin = o.topMargin = o.bottomMargin = 0;
    int row = 0;
    for (const double size : sizes) {
        for (const auto& a : alignments) {
            ++row;
            grid->setText(row, 1, QStringLiteral("%1 %2").arg(a.name).arg(size));
            grid->setSelection(row, 1, row, 1);
            grid->setSelectionFont("Arial", size, false, false, false, false, 0);
            grid->setSelectionAlignment(2, false, a.vertical);
        }
    }
    const auto pages = grid->printLayout(9000, 20000, fixedMeasure);
    ASSERT_EQ(pages.size(), 1u);
    // A line of the default font at the bottom of its row leaves this much room over it.
    const double rowHeight = grid->rowHeight(1);
    const double room = rowHeight - 200;
    ASSERT_GT(room, 0);
    row = 0;
    for (const double size : sizes) {
        for (const auto& a : alignments) {
            ++row;
            SCOPED_TRACE(testing::Message() << a.name << ", " << size << " points");
            const GridPrintItem* text =
                findText(pages[0], QStringLiteral("%1 %2").arg(a.name).arg(size));
            ASSERT_NE(text, nullptr);
            const double top = grid->rowHeight(0) + (row - 1) * rowHeight;
            const double height = 20 * size;
            // Inside its row, and, at the top or the bottom of it, at least that far below the
            // line over it where the row has room for that.
            EXPECT_GE(text->y1, top);
            EXPECT_LE(text->y1 + height, top + rowHeight + 1e-9);
            if (a.vertical != 2) {
                EXPECT_GE(text->y1, top + std::min(room, rowHeight - height) - 1e-9);
            }
            // A top-aligned text as far down as a line of the default font at the bottom.
            if (a.vertical == 1) {
                EXPECT_DOUBLE_EQ(text->y1, top + std::min(room, rowHeight - height));
            }
            if (a.vertical == 3 && size == 10) {
                EXPECT_DOUBLE_EQ(text->y1, top + room);
            }
        }
    }
}

TEST_F(Grid, PrintScaleAndFitToPages)
{
    grid->setMaxCol(4);
    grid->setMaxRow(2);
    grid->setColWidth(1, 4, 2000);
    GridPrintOptions& o = grid->printOptions();
    o.leftMargin = o.rightMargin = o.topMargin = o.bottomMargin = 0;
    // 8000 twips of columns on 4000 twips of paper: two pages across at 100 %.
    EXPECT_EQ(grid->printLayout(4000, 20000, fixedMeasure).size(), 2u);
    o.scale = 50;
    EXPECT_EQ(grid->printLayout(4000, 20000, fixedMeasure).size(), 1u);
    o.scale = 80;
    o.fitToPages = true;
    o.pagesAcross = 1;
    o.pagesDown = 1;
    const auto fitted = grid->printLayout(4000, 20000, fixedMeasure);
    ASSERT_EQ(fitted.size(), 1u);
    EXPECT_EQ(fitted[0].columns, QList<int>({1, 2, 3, 4}));
    o.scale = 5;
    EXPECT_EQ(errorOf([&] { grid->printLayout(4000, 20000, fixedMeasure); }), 380);
}

namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(Grid, PrintsOnThePrinterWithOrWithoutTheDialog)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath("print.log");
    EnvOverride backend("LUMO_PRINTER", "pdf");
    EnvOverride folder("LUMO_PRINT_DIR", dir.filePath("out"));
    EnvOverride log("LUMO_PRINT_LOG", logPath);
    fill({{"ABC", "12"}, {"DEF", "3"}});
    grid->setHeadingText(1, "Code");
    grid->printOptions().header = "&C&B&UTop Movers by Percentage";
    grid->printOptions().orientation = 2;
    Printer& p = printer();
    p.setFontName("Courier New");
    p.setFontSize(9);

    // The file the sheet became is named to the user.
    script().answer(MsgAnswer::OK, PrintedToFileText);
    grid->printSheet();
    EXPECT_EQ(dialogLog().back().text, PrintedToFileText + p.documentFile());
    EXPECT_TRUE(QFileInfo::exists(p.documentFile()));
    const QStringList lines = readLines(logPath);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith("doc "));
    EXPECT_EQ(lines[1], "page 1 orientation 2");
    EXPECT_EQ(lines.last(), "end");
    auto index = [&](const QString& pattern) { return lines.indexOf(QRegularExpression(pattern)); };
    const qsizetype title = index(R"(^text \S+ \S+ 0 "Top Movers by Percentage"$)");
    ASSERT_GE(title, 0);
    EXPECT_EQ(lines[title - 1], "font \"Arial\" 10 bold");
    EXPECT_TRUE(lines[title + 1].startsWith("pen ") || lines[title + 1].startsWith("line "));
    EXPECT_GE(index(R"(^text \S+ \S+ 0 "Code"$)"), 0);
    EXPECT_GE(index(R"(^text \S+ \S+ 0 "DEF"$)"), 0);
    EXPECT_GE(index(R"(^line 1080 1440 .*)"), 0); // grid lines from the left margin
    // The printer is as it was.
    EXPECT_EQ(p.orientation(), 1);
    EXPECT_EQ(p.fontName(), "Courier New");
    EXPECT_EQ(p.fontSize(), 9);

    // The dialog: two copies are two documents, named in one message; Cancel prints nothing.
    QFile::remove(logPath);
    dialogLog().clear();
    script().answerInput("2", "Print");
    script().answer(MsgAnswer::OK, PrintedToFilesText);
    grid->printSheet(true);
    EXPECT_EQ(readLines(logPath).count("end"), 2);
    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog().front().kind, "printdialog");
    EXPECT_EQ(dialogLog().front().answer, "2");
    EXPECT_EQ(dialogLog().back().text.count(".pdf"), 2);
    QFile::remove(logPath);
    script().answerInput("", "Print");
    grid->printSheet(true);
    EXPECT_TRUE(readLines(logPath).isEmpty());
    EXPECT_TRUE(script().empty());
}
