/*
 * Prints the result lists of Chart Scans 2, 3 and 5 with two list rows on each printed line.
 * printScanList turns a layout's 2k column shares into positions across the text width, derives
 * the line height and page capacity, and asks planScanList for each row's page and half.
 * scanListFields cuts each row into k fields for that half's columns, and every page opens with a
 * bold header.
 */
#include "scans/scanlistprint.h"

#include "platform/ui/printer.h"
#include "platform/values.h"
#include "print/printsettings.h"

namespace scans {

namespace {

// Eight shares serve the four-caption layouts: the first four place the left half's columns, the
// last four the right half's.
const std::vector<double> FourFieldShares = {0.10, 0.18, 0.26, 0.32, 0.50, 0.58, 0.66, 0.74};

} // namespace

ScanListLayout volumeListLayout()
{
    return {QStringLiteral("CHART SCAN 2 DATA"),
            {QStringLiteral("Code"), QStringLiteral("L/Price"), QStringLiteral("Vol+"),
             QStringLiteral("% +/-")},
            FourFieldShares};
}

ScanListLayout parabolicListLayout()
{
    return {QStringLiteral("CHART SCAN 3 DATA"),
            {QStringLiteral("Code"), QStringLiteral("L/Price"), QStringLiteral("Up / Down")},
            {0.1, 0.2, 0.3, 0.5, 0.6, 0.7}};
}

ScanListLayout averageCrossListLayout()
{
    return {QStringLiteral("CHART SCAN 5 DATA"),
            {QStringLiteral("Code"), QStringLiteral("% Apart"), QString(), QString()},
            FourFieldShares};
}

QStringList scanListFields(const QString& row, int k)
{
    QStringList parts = row.split(QLatin1Char('\t'));
    QStringList fields;
    for (int i = 0; i < k; ++i) {
        if (i == k - 1) {
            // The last field keeps any further tabs, so with k = 4 a row of five tab-separated
            // values gives four fields, the fourth holding the last two values joined by their
            // tab.
            fields << platform::Trim(parts.mid(i).join(QLatin1Char('\t')));
        } else {
            fields << platform::Trim(parts.value(i));
        }
    }
    return fields;
}

std::vector<ScanListPlace> planScanList(int rowCount, int capacity)
{
    std::vector<ScanListPlace> places;
    int page = 1;
    // lines counts the page's used lines, starting with the four header lines; only a left-half
    // row opens a new line, so only it adds one.
    int lines = 4;
    int line = 1;
    bool right = false;
    for (int r = 0; r < rowCount; ++r) {
        places.push_back({page, right ? 1 : 0, line});
        if (right) {
            ++line;
            right = false;
            continue;
        }
        right = true;
        ++lines;
        if (lines >= capacity) {
            ++page;
            lines = 4;
            line = 1;
        }
    }
    return places;
}

void printScanList(platform::Printer& printer, const ScanListLayout& layout, const QStringList& rows)
{
    const int k = int(layout.captions.size());
    printer.setScaleMode(platform::Surface::TwipsScale);
    const print::ListPageLayout page = print::listPageLayout(printer.scaleWidth(), printer.scaleHeight());
    printer.setScaleLeft(page.scaleLeft);
    printer.setScaleTop(page.scaleTop);
    std::vector<double> x;
    for (const double share : layout.shares) {
        x.push_back(page.textWidth * share);
    }
    // Line height is the rounded height of an R plus a tenth, e.g. 240 twips gives 264; capacity
    // is the lines that fit, 15840 / 264 = 60, or 1 when the height is not positive.
    const double L = platform::Round(platform::Round(printer.textHeight(QStringLiteral("R"))) * 1.1);
    const int capacity = L > 0 ? int(page.textHeight / L) : 1;
    const auto at = [&](int position, const QString& text) {
        printer.setCurrentX(x[std::size_t(position)]);
        printer.print(text, false);
    };
    const auto endLine = [&] {
        printer.setCurrentX(0);
        printer.print(QString(), true);
    };
    int pageNo = 1;
    const auto header = [&] {
        printer.setFontBold(true);
        printer.setCurrentY(0);
        at(0, layout.title + QStringLiteral("      Page  ") + platform::Str(pageNo));
        endLine();
        endLine();
        for (int i = 0; i < 2 * k; ++i) {
            at(i, layout.captions[i % k]);
        }
        endLine();
        endLine();
        printer.setFontBold(false);
        printer.setCurrentY(4 * L);
    };
    header();
    const std::vector<ScanListPlace> plan = planScanList(int(rows.size()), capacity);
    for (int r = 0; r < int(rows.size()); ++r) {
        const ScanListPlace& place = plan[std::size_t(r)];
        if (place.page != pageNo) {
            pageNo = place.page;
            printer.newPage();
            header();
        }
        const QStringList fields = scanListFields(rows[r], k);
        const double y = printer.currentY();
        for (int i = 0; i < k; ++i) {
            // Each field starts from the saved line so all k print on it; after a left half the
            // line is kept for the right half, and only the right half ends it.
            printer.setCurrentY(y);
            at(place.half * k + i, fields[i]);
        }
        printer.setCurrentY(y);
        if (place.half == 1) {
            endLine();
        }
    }
    printer.endDoc();
}

} // namespace scans
