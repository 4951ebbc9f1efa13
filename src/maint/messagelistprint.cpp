/*
 * Prints the data check's message list as pages of text. The printer is set to twips, the page
 * orientation and the list margins, then the chart font; a line height and page capacity are
 * derived from it. A heading lambda starts each page and resets the line counter, and the loop
 * breaks pages when the counter reaches capacity.
 */
#include "maint/messagelistprint.h"

#include "dataeditors/gridwindows.h"
#include "frame/globals.h"
#include "platform/ui/printer.h"
#include "platform/values.h"
#include "print/printsettings.h"

#include <algorithm>

namespace maint {

using platform::Round;

QString messageListPageLine(int page)
{
    return QStringLiteral("MERU Charting ") + QStringLiteral("      Page  ") + platform::Str(page);
}

void printMessageList(platform::Printer& p, const QStringList& lines,
                      const std::function<void(int index)>& onLine)
{
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    p.setScaleMode(platform::Surface::TwipsScale);
    const double orient = frame::pageLayout().Orient;
    // Orient 2 keeps orientation 2; any other value prints in orientation 1.
    p.setOrientation(orient == 2 ? 2 : 1);
    const print::ListPageLayout page = print::listPageLayout(p.scaleWidth(), p.scaleHeight());
    p.setScaleLeft(page.scaleLeft);
    p.setScaleTop(page.scaleTop);
    // The text is indented by a tenth of the text width: a width of 9000 gives 900.
    const double indent = Round(page.textWidth * 0.1);
    p.setFontName(fonts.CFont);
    p.setFontSize(data::chartFontSize());
    p.setFontBold(fonts.CFontBold);
    p.setFontItalic(fonts.CFontItalic);
    // Example: an "R" 240 high gives 264 per line; a text height of 13200 then allows 50 lines,
    // counted from the heading's start.
    const double lineHeight = std::max(1.0, Round(Round(p.textHeight(QStringLiteral("R"))) * 1.1));
    const int linesPerPage = int(page.textHeight / lineHeight);

    int pageNo = 1;
    int counter = 0;
    auto heading = [&] {
        p.setFontBold(true);
        p.setCurrentY(0);
        p.setCurrentX(indent);
        p.print(messageListPageLine(pageNo));
        p.setCurrentX(indent);
        p.print(pageNo == 1 ? QStringLiteral("Data Check - Messages")
                            : QStringLiteral("Data Check - Messages  (cont)"));
        p.print(QString());
        p.setFontBold(false);
        counter = 4;
        p.setCurrentY(counter * lineHeight);
    };
    heading();
    for (int i = 0; i < lines.size(); ++i) {
        if (onLine) {
            // The callback runs before the line is printed, so the window can select that line
            // while printing is in progress.
            onLine(i);
        }
        p.setCurrentX(indent);
        p.print(lines[i]);
        ++counter;
        // A page too small for any message line still moves on after each line.
        if (counter >= linesPerPage) {
            p.newPage();
            ++pageNo;
            heading();
        }
    }
    p.endDoc();
}

} // namespace maint
