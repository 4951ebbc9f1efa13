/*
 * Lays out and prints the snapshot sheet on a Printer. snapSheetLayout turns the text area into a
 * line pitch and nine column stops, each a fixed fraction of the width. snapTextX and snapTitleX
 * place texts against those stops. printSnapSheet uses them to print the title and headings on
 * each page, then the rows, starting a new page when the next line would reach the area's height,
 * and the maker's line last. The orientation comes from the frame's page layout and the font from
 * its chart defaults, with data::chartFontSize for the size.
 */
#include "snapshots/snapsheet.h"

#include "dataeditors/gridwindows.h"
#include "frame/globals.h"
#include "platform/strings.h"
#include "platform/values.h"
#include "print/printsettings.h"

namespace snapshots {

using platform::CInt;
using platform::CLng;

namespace {

// There is one fraction of the text width per column; columns 1 and 2 start at their stop, and the
// others end at it.
constexpr std::array<double, SnapColumns> stopFractions = {0.01, 0.09, 0.28, 0.38, 0.50,
                                                           0.57, 0.68, 0.78, 0.95};
const QString makerLine = QStringLiteral("MERU Investor Software");

} // namespace

SnapSheetLayout snapSheetLayout(qint32 width, qint32 height, qint32 leftMargin, double rHeight)
{
    SnapSheetLayout l;
    l.width = width;
    l.height = height;
    l.leftMargin = leftMargin;
    // rHeight is rounded before scaling: an "R" 240 high gives a pitch of 312.
    l.linePitch = CInt(double(CInt(rHeight)) * 1.3);
    for (int c = 0; c < SnapColumns; ++c) {
        // A width of 10000 puts column 2's stop at 900.
        l.stops[size_t(c)] = CInt(width * stopFractions[size_t(c)]);
    }
    return l;
}

double snapTextX(const SnapSheetLayout& layout, int col, double textWidth)
{
    const double stop = layout.stops[size_t(col - 1)];
    // col counts from 1, so column 1 reads stops[0].
    return col <= 2 ? stop : stop - textWidth;
}

double snapTitleX(const SnapSheetLayout& layout, double titleWidth)
{
    // With a width of 9000 and a title 3001 wide, h is 5999 and the whole-number halving gives
    // 2999, from which the left margin is taken.
    const qint32 h = CLng(layout.width - titleWidth);
    return double(h / 2) - layout.leftMargin;
}

QString snapSheetTitle(const SnapSheet& sheet)
{
    return sheet.caption + QStringLiteral("  ") + sheet.date;
}

void printSnapSheet(platform::Printer& p, const SnapSheet& sheet)
{
    const frame::PageLayout& page = frame::pageLayout();
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    // Only an Orient of 2 passes through; any other value prints in orientation 1.
    p.setOrientation(page.Orient == 2 ? 2 : 1);
    p.setFontName(fonts.CFont);
    p.setFontSize(data::chartFontSize());
    p.setFontItalic(fonts.CFontItalic);
    p.setFontBold(fonts.CFontBold);

    const print::ListPageLayout area = print::listPageLayout(p.scaleWidth(), p.scaleHeight());
    p.setScaleLeft(area.scaleLeft);
    p.setScaleTop(area.scaleTop);
    // The margin passed is the negated scaleLeft, which snapTitleX subtracts again.
    const SnapSheetLayout l = snapSheetLayout(area.textWidth, area.textHeight, -area.scaleLeft,
                                              p.textHeight(QStringLiteral("R")));
    const QString title = snapSheetTitle(sheet);

    int pageNumber = 1;
    int line = 0;
    auto printCell = [&](int col, const QString& text) {
        // A blank cell prints nothing and leaves the print position where it was.
        if (platform::Trim(text).isEmpty()) {
            return;
        }
        p.setCurrentX(snapTextX(l, col, p.textWidth(text)));
        p.print(text, false);
    };
    auto pageHead = [&] {
        if (pageNumber > 1) {
            p.newPage();
        }
        // Italic is left alone: the first page's title follows the print font, later ones are
        // upright because the rows turned italic off.
        p.setFontBold(true);
        p.setCurrentY(0);
        p.setCurrentX(snapTitleX(l, p.textWidth(title)));
        p.print(title, false);
        p.print(QStringLiteral("   Page  ") + platform::Str(pageNumber));
        // The two heading lines sit three and four pitches down, and rows start at five.
        for (int h = 0; h < 2; ++h) {
            p.setCurrentY(double(l.linePitch) * (3 + h));
            p.setFontBold(true);
            p.setFontItalic(false);
            for (int c = 1; c <= SnapColumns; ++c) {
                printCell(c, sheet.headings[size_t(h)][size_t(c - 1)]);
            }
        }
        line = 5;
        p.setCurrentY(double(l.linePitch) * line);
    };

    pageHead();
    for (const QStringList& row : sheet.rows) {
        p.setFontBold(false);
        p.setFontItalic(false);
        for (int c = 1; c <= row.size(); ++c) {
            printCell(c, row[c - 1]);
        }
        ++line;
        // After a row, a new page starts once the next line's top would reach the area's height.
        // pageHead resets line to 5 before the next row's y is set.
        if (double(l.linePitch) * line >= l.height) {
            ++pageNumber;
            pageHead();
        }
        p.setCurrentY(double(l.linePitch) * line);
    }

    // The row font is kept around the maker's line and restored before the document ends.
    const double size = p.fontSize();
    const bool bold = p.fontBold();
    const bool italic = p.fontItalic();
    p.setFontSize(7);
    p.setFontBold(true);
    p.setFontItalic(true);
    p.setForeColor(0);
    // The maker's line prints at column 1's stop on the line after the last row, or under a new
    // page's headings when the last row filled a page.
    p.setCurrentX(l.stops[0]);
    p.print(makerLine);
    p.setFontSize(size);
    p.setFontBold(bold);
    p.setFontItalic(italic);
    p.endDoc();
}

} // namespace snapshots
