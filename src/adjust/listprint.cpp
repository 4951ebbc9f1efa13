/*
 * Prints the adjustment list. printAdjustList sets the orientation, scale and chart font, then
 * ListPrint walks the rows, putting each cell at its tab stop. It starts a new page with headings
 * once the next line would reach the usable height. adjustListPage measures the page and tab stops
 * from the printer as it is configured, so it must run after the orientation and font are set.
 */
#include "adjust/listprint.h"

#include "frame/globals.h"
#include "platform/dates.h"
#include "platform/ui/printer.h"
#include "platform/values.h"
#include "print/printsettings.h"

namespace adjust {

using platform::Printer;

namespace {

const char* const Headings[PrintedColumns] = {"act", "code", "file", "", "adj", "name", "", "", ""};

// The chart font's size; a size that cannot be set (none stored) prints at 8 points.
double printFontSize()
{
    const double size = platform::Val(frame::chartDefaults().CFontSize);
    // Sizes at or below 0, and sizes above 2048, fall back to 8 points.
    return size > 0 && size <= 2048 ? size : 8;
}

class ListPrint
{
public:
    ListPrint(Printer& printer) : p_(printer), page_(adjustListPage(printer)) {}

    void print(const std::vector<QStringList>& rows)
    {
        heading();
        for (const QStringList& row : rows) {
            p_.setFontBold(false);
            p_.setFontItalic(false);
            for (int c = 0; c < PrintedColumns; ++c) {
                // Rows shorter than nine cells print empty cells for the remaining columns.
                at(c, line_ * page_.lineHeight, c < row.size() ? row[c] : QString(), false);
            }
            ++line_;
            // line_ restarts at 1, but heading() then moves it to 4, below the title and column
            // headings.
            if (line_ * page_.lineHeight >= page_.height) {
                ++pageNo_;
                line_ = 1;
                heading();
            }
            p_.setCurrentY(line_ * page_.lineHeight);
        }
        // The list font is saved and restored around the bold italic closing line.
        const QString fontName = p_.fontName();
        const double fontSize = p_.fontSize();
        const bool bold = p_.fontBold();
        const bool italic = p_.fontItalic();
        const int colour = p_.foreColor();
        p_.setFontBold(true);
        p_.setFontItalic(true);
        p_.setForeColor(0);
        p_.setFontSize(printFontSize());
        // The closing line sits one line below the last row.
        at(0, (line_ + 1) * page_.lineHeight, QStringLiteral("MERU Investor Software"), false);
        p_.setFontName(fontName);
        p_.setFontSize(fontSize);
        p_.setFontBold(bold);
        p_.setFontItalic(italic);
        p_.setForeColor(colour);
    }

private:
    void heading()
    {
        // The first page is already open; only later pages start with newPage.
        if (pageNo_ > 1) {
            p_.newPage();
        }
        p_.setFontBold(true);
        p_.setFontSize(printFontSize());
        at(0, 0,
           QStringLiteral("ADJUSTMENTS LIST        ") +
               platform::Format(platform::Date(), QStringLiteral("d-mmm-yyyy")),
           true);
        at(5, p_.currentY(), QStringLiteral("Page  ") + platform::Str(pageNo_), true);
        p_.setFontItalic(true);
        line_ = 3;
        for (int c = 0; c < PrintedColumns; ++c) {
            at(c, line_ * page_.lineHeight, QLatin1String(Headings[c]), false);
        }
        line_ = 4;
        p_.setCurrentY(line_ * page_.lineHeight);
    }

    void at(int column, double y, const QString& text, bool newline)
    {
        // Text is placed by absolute tab position and Y, so a column's position never depends on
        // the length of earlier cells.
        p_.setCurrentX(page_.tabs[std::size_t(column)]);
        p_.setCurrentY(y);
        p_.print(text, newline);
    }

    Printer& p_;
    ListPrintPage page_;
    int pageNo_ = 1;
    int line_ = 1;
};

} // namespace

ListPrintPage adjustListPage(Printer& printer)
{
    const print::ListPageLayout layout =
        print::listPageLayout(printer.scaleWidth(), printer.scaleHeight());
    printer.setScaleLeft(layout.scaleLeft);
    printer.setScaleTop(layout.scaleTop);
    ListPrintPage page;
    page.width = layout.textWidth;
    page.height = layout.textHeight;
    for (std::size_t k = 0; k < page.tabs.size(); ++k) {
        // Example: with a usable width of 10000 twips, the third tab stands at 1200.
        page.tabs[k] = platform::Round(page.width * PrintTabShares[k]);
    }
    // The line height is the rounded height of "R" times 1.15, rounded again, so 200 twips gives
    // 230.
    page.lineHeight = platform::Round(platform::Round(printer.textHeight(QStringLiteral("R"))) * 1.15);
    return page;
}

void printAdjustList(Printer& printer, const std::vector<QStringList>& rows)
{
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    // Turned first, so a landscape page is measured as landscape.
    printer.setOrientation(frame::pageLayout().Orient == 2 ? 2 : 1);
    printer.setScaleMode(platform::Surface::TwipsScale);
    printer.setFontName(platform::Trim(fonts.CFont));
    printer.setFontSize(printFontSize());
    printer.setFontItalic(fonts.CFontItalic);
    printer.setFontBold(fonts.CFontBold);
    printer.setForeColor(0);
    ListPrint list(printer);
    list.print(rows);
    printer.endDoc();
}

} // namespace adjust
