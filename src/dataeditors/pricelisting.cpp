/*
 * Prints the price grid's rows as a paged text listing. printPriceListing sets the printer's
 * orientation and twips scale, then hands the printer to a Listing. The Listing's constructor
 * fixes the margins, font, line height and column positions in that scale. print() then walks the
 * rows, calling heading() at the start and at every page break, and writes each cell through at().
 * The private methods share the printer's current font and position, so each write sets the font
 * first and the position just before printing.
 */
#include "dataeditors/pricelisting.h"

#include "dataeditors/gridwindows.h"
#include "frame/globals.h"
#include "platform/ui/printer.h"
#include "platform/values.h"
#include "print/printsettings.h"

#include <array>

namespace data {

using platform::Printer;

namespace {

// Where each column starts, as a share of the printable width.
constexpr std::array<double, PriceColumnCount> ColumnPlaces = {0.02, 0.12, 0.23, 0.33, 0.43,
                                                               0.53, 0.62, 0.73, 0.83};

class Listing
{
public:
    Listing(Printer& printer, const QString& title) : p_(printer), title_(title)
    {
        const frame::ChartDefaults& fonts = frame::chartDefaults();
        fontName_ = fonts.CFont;
        fontSize_ = chartFontSize();
        const print::ListPageLayout page = print::listPageLayout(p_.scaleWidth(), p_.scaleHeight());
        p_.setScaleLeft(page.scaleLeft);
        p_.setScaleTop(page.scaleTop);
        width_ = page.textWidth;
        height_ = page.textHeight;
        setFont(fonts.CFontBold, fonts.CFontItalic);
        // The line pitch is the rounded height of one capital letter plus 15%, rounded again: a
        // letter 180 twips high gives a pitch of 207.
        lineHeight_ = platform::Round(platform::Round(p_.textHeight(QStringLiteral("R"))) * 1.15);
        for (int k = 0; k < PriceColumnCount; ++k) {
            // Column starts are fixed once, from the text width: with a width of 10000 twips the
            // second column starts at 1200.
            x_[std::size_t(k)] = platform::Round(width_ * ColumnPlaces[std::size_t(k)]);
        }
    }

    void print(const std::vector<PriceCells>& rows)
    {
        heading();
        for (const PriceCells& row : rows) {
            setFont(false, false);
            // Cells are read by column number, 1 to PriceColumnCount, the same numbering that at()
            // takes.
            for (int col = 1; col <= PriceColumnCount; ++col) {
                at(col, line_ * lineHeight_, row[col]);
            }
            ++line_;
            // The page is full once the next line would start at or below the text height.
            // heading() sets the line to the first row line, so the 1 above is overwritten.
            if (line_ * lineHeight_ >= height_) {
                ++page_;
                line_ = 1;
                heading();
            }
        }
        setFont(true, true);
        ++line_;
        at(1, line_ * lineHeight_, QStringLiteral("MERU Investor Software"));
    }

private:
    void heading()
    {
        // The first page is already open, so only later pages need newPage().
        if (page_ > 1) {
            p_.newPage();
        }
        setFont(true, false);
        at(1, 0, title_);
        at(6, 0, QStringLiteral("Page  ") + platform::Str(page_));
        line_ = 3;
        setFont(true, true);
        const auto& headings = priceColumnHeadings();
        for (int col = 1; col <= PriceColumnCount; ++col) {
            at(col, line_ * lineHeight_,
               col == 1 ? QStringLiteral("Item") : headings[std::size_t(col - 1)]);
        }
        line_ = 4;
    }

    void setFont(bool bold, bool italic)
    {
        p_.setFontName(fontName_);
        p_.setFontSize(fontSize_);
        p_.setFontBold(bold);
        p_.setFontItalic(italic);
    }

    void at(int col, double y, const QString& text)
    {
        p_.setCurrentX(x_[std::size_t(col - 1)]);
        p_.setCurrentY(y);
        p_.print(text, false);
    }

    Printer& p_;
    QString title_;
    QString fontName_;
    double fontSize_ = 8;
    double width_ = 0;
    double height_ = 0;
    double lineHeight_ = 0;
    std::array<double, PriceColumnCount> x_{};
    int page_ = 1;
    int line_ = 1;
};

} // namespace

void printPriceListing(Printer& printer, const QString& title, const std::vector<PriceCells>& rows)
{
    printer.setOrientation(frame::pageLayout().Orient == 2 ? 2 : 1);
    // The scale is set before the Listing is built because its constructor measures the page and
    // the text in the printer's current units.
    printer.setScaleMode(platform::Surface::TwipsScale);
    Listing listing(printer, title);
    listing.print(rows);
    printer.endDoc();
}

} // namespace data
