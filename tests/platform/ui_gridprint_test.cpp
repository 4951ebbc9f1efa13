// The print layout of long and wide sheets: the scale a print fitted to pages takes, the texts
// whole at it, each text measured once in each font, and texts too wide for their column cut.
#include "platform/ui/grid.h"

#include "support/gridonwindow.h"

#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Widths as a printer's font gives them, in twips: letters of their own widths per point (W and
// M wide, I narrow, bold wider still, "Wide" a wider face), a spacing of 6 twips a letter that
// does not grow with the size, and the whole rounded up to the 15 twips of a device dot. So a
// text's width is not in proportion to its size: "WWWWWWWW" is wider than "IIIIIIIIIIIIIIIIIIII"
// above 3.6 points and narrower below.
QSizeF letterMeasure(const QString& text, const QString& font, double size, bool bold, bool italic)
{
    double perPoint = 0;
    for (QChar c : text) {
        perPoint += c == u'W' || c == u'M' ? 15 : c == u'I' ? 5 : 10;
    }
    if (bold) {
        perPoint *= 1.2;
    }
    if (font == "Wide") {
        perPoint *= 1.5;
    }
    const double spacing = (italic ? 9 : 6) * double(text.size());
    return {std::ceil((perPoint * size + spacing) / 15) * 15, 20 * size};
}

// Widths in proportion to the size: 10 twips a point for every letter.
QSizeF evenMeasure(const QString& text, const QString&, double size, bool, bool)
{
    return {10 * size * double(text.size()), 20 * size};
}

// The measures a layout asks for, by text and font.
struct MeasureCounts
{
    std::map<QString, int> byTextAndFont;
    std::map<QString, std::set<double>> sizesByText;

    GridTextMeasure counting(const GridTextMeasure& measure)
    {
        return [this, measure](const QString& text, const QString& font, double size, bool bold,
                               bool italic) {
            ++byTextAndFont
                [QStringLiteral("%1|%2|%3|%4|%5").arg(text, font).arg(size).arg(bold).arg(italic)];
            sizesByText[text].insert(size);
            return measure(text, font, size, bold, italic);
        };
    }
};

// Every step of the pages, a line each, to compare two layouts whole.
QStringList describe(const std::vector<GridPrintPage>& pages)
{
    QStringList lines;
    for (const GridPrintPage& page : pages) {
        QStringList columns;
        for (int c : page.columns) {
            columns << QString::number(c);
        }
        lines << QStringLiteral("page rows %1-%2 columns %3")
                     .arg(page.firstRow)
                     .arg(page.lastRow)
                     .arg(columns.join(','));
        for (const GridPrintItem& i : page.items) {
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 \"%7\" %8 %9 %10%11")
                         .arg(i.kind)
                         .arg(i.x1, 0, 'g', 12)
                         .arg(i.y1, 0, 'g', 12)
                         .arg(i.x2, 0, 'g', 12)
                         .arg(i.y2, 0, 'g', 12)
                         .arg(i.color)
                         .arg(i.text, i.fontName)
                         .arg(i.fontSize, 0, 'g', 12)
                         .arg(i.bold)
                         .arg(i.italic);
        }
    }
    return lines;
}

// Pages across: the different sets of columns.
int pagesAcross(const std::vector<GridPrintPage>& pages)
{
    std::set<QList<int>> sets;
    for (const GridPrintPage& page : pages) {
        sets.insert(page.columns);
    }
    return int(sets.size());
}

// The edges of a page's printed columns: its upright lines, left to right.
std::vector<double> columnEdges(const GridPrintPage& page)
{
    std::set<double> edges;
    for (const GridPrintItem& item : page.items) {
        if (item.kind == GridPrintItem::Line && item.x1 == item.x2) {
            edges.insert(item.x1);
        }
    }
    return {edges.begin(), edges.end()};
}

// A security's code: Q and four letters.
QString code(int row)
{
    QString text = QStringLiteral("Q");
    for (int n = row; text.size() < 5; n /= 26) {
        text += QChar(u'A' + n % 26);
    }
    return text;
}

// The texts of the fitted sheets: codes, names of many lengths, and in the even columns two
// texts of which one is the wider at large sizes and the other at small ones.
QString sheetText(int row, int col)
{
    if (col % 2 == 0 && row % 7 == 3) {
        return row % 2 ? QStringLiteral("WWWWWWWW") : QStringLiteral("IIIIIIIIIIIIIIIIIIII");
    }
    if (col % 3 == 2) {
        return QStringLiteral("ARVELO MINING %1").arg(row) +
               QString(row % 5, QLatin1Char('M')).prepend(row % 5 ? " " : "");
    }
    return col % 3 == 0 ? QStringLiteral("ORD") : code(row);
}

class GridPrint : public testutil::GridOnWindow
{
public:
    void fill(int rows, int cols, const std::function<QString(int, int)>& text)
    {
        grid->setMaxRow(rows);
        grid->setMaxCol(cols);
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                grid->setText(r, c, text(r, c));
            }
        }
    }

    // A sheet of `rows` by `cols` of sheetText in columns set narrower than their texts, to
    // print from `scale` shrunk to `across` by `down` pages at the most.
    GridPrintOptions& fittedSheet(int rows, int cols, int scale, int across, int down)
    {
        fill(rows, cols, sheetText);
        grid->setColWidth(1, cols, 300);
        GridPrintOptions& o = grid->printOptions();
        o = GridPrintOptions{};
        o.scale = scale;
        o.fitToPages = true;
        o.pagesAcross = across;
        o.pagesDown = down;
        return o;
    }

    // The scale a print fitted to pages takes, found one percent at a time down from the scale
    // set: the first at which the sheet takes no more pages across and down than allowed, else
    // 10 %.
    int shrinkingScale(double width, double height, const GridTextMeasure& measure)
    {
        GridPrintOptions& o = grid->printOptions();
        const GridPrintOptions fitted = o;
        o.fitToPages = false;
        int scale = fitted.scale;
        for (; scale > 10; --scale) {
            o.scale = scale;
            const auto pages = grid->printLayout(width, height, measure);
            const int across = pagesAcross(pages);
            if (across <= fitted.pagesAcross && int(pages.size()) / across <= fitted.pagesDown) {
                break;
            }
        }
        o = fitted;
        return scale;
    }
};

} // namespace

TEST_F(GridPrint, AFittedPrintTakesTheScaleOfTheShrinkingSearchWithEveryTextWhole)
{
    struct Case
    {
        const char* what;
        int rows;
        int cols;
        int scale;
        int across;
        int down;
        bool rowHeadings;
        double pageHeight;
        GridTextMeasure measure;
    };
    const Case cases[] = {
        {"a long sheet shrunk to the pages down", 1500, 3, 80, 100, 10, false, 16000,
         letterMeasure},
        {"a wide sheet shrunk to one page across", 40, 20, 100, 1, 100, true, 16000, letterMeasure},
        {"a wide sheet shrunk to one page across, widths in proportion", 40, 20, 100, 1, 100, false,
         16000, evenMeasure},
        {"a sheet shrunk both ways", 600, 8, 90, 2, 2, false, 16000, letterMeasure},
        {"a sheet that fits at its scale", 30, 3, 80, 100, 100, false, 16000, letterMeasure},
        {"a sheet too long even at 10 %", 900, 3, 100, 1, 1, false, 6000, letterMeasure},
    };
    const double pageWidth = 11000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridPrintOptions& o = fittedSheet(c.rows, c.cols, c.scale, c.across, c.down);
        o.header = "&B&U&12&CName File&R&10Page &P of &N";
        o.topMargin = 1.3;
        o.leftMargin = o.rightMargin = 0.5;
        o.rowHeadings = c.rowHeadings;
        const int expected = shrinkingScale(pageWidth, c.pageHeight, c.measure);

        const auto fitted = grid->printLayout(pageWidth, c.pageHeight, c.measure);
        o.fitToPages = false;
        o.scale = expected;
        EXPECT_EQ(describe(fitted), describe(grid->printLayout(pageWidth, c.pageHeight, c.measure)))
            << "expected the layout at " << expected << " %";

        // Every heading, row number and text whole on its page, inside its column.
        const double top = 1.3 * 1440;
        int texts = 0;
        for (const GridPrintPage& page : fitted) {
            std::multiset<QString> expectedTexts;
            for (int column : page.columns) {
                expectedTexts.insert(QString(QChar(u'A' + column - 1)));
                for (int r = page.firstRow; r <= page.lastRow; ++r) {
                    expectedTexts.insert(grid->text(r, column).trimmed());
                }
            }
            for (int r = page.firstRow; r <= page.lastRow && c.rowHeadings; ++r) {
                expectedTexts.insert(QString::number(r));
            }
            std::multiset<QString> printed;
            const std::vector<double> edges = columnEdges(page);
            for (const GridPrintItem& item : page.items) {
                if (item.kind != GridPrintItem::Text || item.y1 < top) {
                    continue; // the page header
                }
                printed.insert(item.text);
                const auto right = std::upper_bound(edges.begin(), edges.end(), item.x1);
                ASSERT_NE(right, edges.begin());
                ASSERT_NE(right, edges.end());
                EXPECT_LE(item.x1 + c.measure(item.text, item.fontName, item.fontSize, item.bold,
                                              item.italic)
                                        .width(),
                          *right)
                    << item.text.toStdString();
            }
            EXPECT_EQ(printed, expectedTexts);
            texts += int(printed.size());
        }
        EXPECT_GT(texts, c.rows * c.cols);
    }
}

TEST_F(GridPrint, APrintMeasuresEachTextOnceInEachFont)
{
    struct Case
    {
        const char* what;
        int rows;
        int cols;
        int across;
        int down;
        // The most sizes a text that is never its column's widest is measured at.
        size_t sizes;
    };
    const Case cases[] = {
        {"a long sheet shrunk to the pages down", 1500, 3, 100, 10, 1},
        {"a wide sheet shrunk to one page across", 40, 20, 1, 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fittedSheet(c.rows, c.cols, 100, c.across, c.down);
        MeasureCounts counts;
        const auto pages = grid->printLayout(11000, 16000, counts.counting(letterMeasure));
        ASSERT_FALSE(pages.empty());
        for (const auto& [key, count] : counts.byTextAndFont) {
            EXPECT_EQ(count, 1) << key.toStdString();
        }
        // Texts that are never their column's widest are measured only at the scales that
        // may fit.
        for (const QString& text : {code(5), sheetText(5, 2)}) {
            EXPECT_GE(counts.sizesByText[text].size(), 1u) << text.toStdString();
            EXPECT_LE(counts.sizesByText[text].size(), c.sizes) << text.toStdString();
        }
    }
}

TEST_F(GridPrint, OneTextInDifferentFontsIsMeasuredInEach)
{
    // The same text plain, bold, italic, in another face and at another size, each in a column
    // only as wide as it needs.
    fill(2, 5, [](int, int) { return QStringLiteral("MMMM"); });
    grid->setColWidth(1, 5, 100);
    grid->setHeadingFont("Arial", 10, true, false, false, false, 0);
    struct Font
    {
        QString name;
        double size;
        bool bold;
        bool italic;
    };
    const Font fonts[] = {{"Arial", 10, false, false},
                          {"Arial", 10, true, false},
                          {"Arial", 10, false, true},
                          {"Wide", 10, false, false},
                          {"Arial", 14, false, false}};
    for (int col = 1; col <= 5; ++col) {
        const Font& f = fonts[col - 1];
        grid->setSelection(1, col, 2, col);
        grid->setSelectionFont(f.name, f.size, f.bold, f.italic, false, false, 0);
    }
    GridPrintOptions& o = grid->printOptions();
    o.leftMargin = o.rightMargin = o.topMargin = o.bottomMargin = 0;

    const auto pages = grid->printLayout(20000, 20000, letterMeasure);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<double> edges = columnEdges(pages[0]);
    ASSERT_EQ(edges.size(), 6u);
    for (int col = 1; col <= 5; ++col) {
        const Font& f = fonts[col - 1];
        SCOPED_TRACE(col);
        const double widest = std::max(
            letterMeasure("MMMM", f.name, f.size, f.bold, f.italic).width(),
            letterMeasure(QString(QChar(u'A' + col - 1)), "Arial", 10, true, false).width());
        EXPECT_DOUBLE_EQ(edges[size_t(col)] - edges[size_t(col - 1)], std::ceil(widest + 80) + 1);
    }
    int cells = 0;
    for (const GridPrintItem& item : pages[0].items) {
        if (item.kind == GridPrintItem::Text && item.text == "MMMM") {
            const int col =
                int(std::upper_bound(edges.begin(), edges.end(), item.x1) - edges.begin());
            ASSERT_GE(col, 1);
            ASSERT_LE(col, 5);
            const Font& f = fonts[col - 1];
            EXPECT_EQ(item.fontName, f.name);
            EXPECT_EQ(item.fontSize, f.size);
            EXPECT_EQ(item.bold, f.bold);
            EXPECT_EQ(item.italic, f.italic);
            ++cells;
        }
    }
    EXPECT_EQ(cells, 10);
}

TEST_F(GridPrint, ATextTooWideIsCutToTheLongestStartThatFits)
{
    // Texts whose letters are narrow first and wide after, wide first and narrow after, with
    // blanks after them, and one that fits.
    const QStringList texts = {"IIIIIIIIIIIIIIIIIIIIWWWWWWWWWWWWWWWWWWWW",
                               "WWWWWWWWWWWWWWWWWWWWIIIIIIIIIIIIIIIIIIII",
                               "ZEQUIX RESOURCES NL WARRANTS EXPIRING   ",
                               "MIMIMIMIMIMIMIMIMIMIMIMIMIMIMIMIMIMIMI", "SHORT"};
    fill(int(texts.size()), 2, [&](int r, int c) { return c == 1 ? texts[r - 1] : QString(); });
    GridPrintOptions& o = grid->printOptions();
    o.leftMargin = o.rightMargin = o.topMargin = o.bottomMargin = 0;
    o.columnHeadings = false;

    struct Case
    {
        const char* what;
        double pageWidth;
        int dragged; // pixels the user dragged the column to; 0 for none
    };
    const Case cases[] = {
        {"cut at the page's edge", 2000, 0},
        {"cut at a narrower page's edge", 700, 0},
        {"cut in a column the user narrowed", 20000, 40},
        {"a column narrower than its margins shows nothing", 20000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dragged > 0) {
            grid->horizontalHeader()->resizeSection(0, c.dragged);
        }
        const auto pages = grid->printLayout(c.pageWidth, 20000, letterMeasure);
        ASSERT_FALSE(pages.empty());
        const std::vector<double> edges = columnEdges(pages[0]);
        ASSERT_GE(edges.size(), 2u);
        const double room = edges[1] - edges[0] - 80;
        QStringList expected;
        for (const QString& text : texts) {
            // The longest start of the text without its blanks after it that fits the room.
            QString start = text;
            while (start.endsWith(' ')) {
                start.chop(1);
            }
            while (!start.isEmpty() &&
                   letterMeasure(start, "Arial", 10, false, false).width() > room) {
                start.chop(1);
            }
            if (!start.isEmpty()) {
                expected << start;
            }
        }
        QStringList printed;
        for (const GridPrintItem& item : pages[0].items) {
            if (item.kind == GridPrintItem::Text) {
                printed << item.text;
            }
        }
        EXPECT_EQ(printed, expected);
    }
}
