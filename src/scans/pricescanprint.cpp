/*
 * Lays out and prints Chart Scan 1's results. planScan1Print fixes each row's page and y from the
 * line height and printable height alone, and scan1PrintColumns fixes the column x positions.
 * printScan1Results draws a heading block, then each row where the plan puts it, and starts a new
 * page with a fresh heading whenever the plan's page number changes.
 */
#include "scans/pricescanprint.h"

#include "platform/ui/printer.h"
#include "platform/values.h"

namespace scans {

Scan1PrintPlan planScan1Print(int rowCount, double L, double fontLine, double paperHeight)
{
    Scan1PrintPlan plan;
    int page = 1;
    int n = 5;
    double y = 1 + 5 * L;
    // Rows stop 2160 twips short of the printable height. Example with L 200 and height 16000
    // (limit 13840): row 1 sits at 1001 and row k at (k+4)·200 after it. Row 64, at 13600, is the
    // last that fits, and row 65 opens page 2 at 6L = 1200, unless row 65 is the last row; then it
    // stays on page 1, one font line below row 64.
    const double limit = (paperHeight - 1440) - 720;
    for (int r = 1; r <= rowCount; ++r) {
        plan.rows.push_back({page, y});
        // The first row of the first page measures from the heading block's base.
        const double placed = (r == 1) ? 1 : y;
        ++n;
        if (placed + 2 * L < limit) {
            y = n * L;
        } else if (r == rowCount - 1) {
            y += fontLine;
        } else {
            ++page;
            n = 6;
            y = 6 * L;
        }
    }
    plan.pages = page;
    return plan;
}

std::array<double, 8> scan1PrintColumns(double paperWidth)
{
    // Example: a width of 11000 gives W = 10000 and x = 1, 1000, 2200, 3400, 4600, 5800, 7000,
    // 9500.
    const double W = paperWidth - 1000;
    const double shares[7] = {0.1, 0.22, 0.34, 0.46, 0.58, 0.7, 0.95};
    std::array<double, 8> x{1};
    for (int k = 0; k < 7; ++k) {
        x[std::size_t(k + 1)] = platform::Round(W * shares[k]);
    }
    return x;
}

void printScan1Results(platform::Printer& printer, const std::vector<QStringList>& rows,
                       const QStringList& headings, const QString& dateText)
{
    printer.setScaleMode(platform::Surface::TwipsScale);
    printer.setScaleLeft(-500);
    printer.setScaleTop(-720);
    // L is the height of an "R", rounded and stretched by a tenth; for example, 190 becomes 209.
    const double L = platform::Round(platform::Round(printer.textHeight(QStringLiteral("R"))) * 1.1);
    const double fontLine = printer.textHeight(QStringLiteral("R"));
    // The page is measured by its printable area: measured by the whole sheet, the last
    // column would start too near the printable edge for its text to fit.
    const std::array<double, 8> x = scan1PrintColumns(printer.scaleWidth());
    const Scan1PrintPlan plan = planScan1Print(int(rows.size()), L, fontLine, printer.scaleHeight());
    const auto at = [&](int column, double y, const QString& text) {
        printer.setCurrentX(x[std::size_t(column)]);
        printer.setCurrentY(y);
        printer.print(text, false);
    };
    const auto heading = [&](int page) {
        at(7, 1, QStringLiteral("Page ") + platform::Str(page));
        at(0, 1 + 2 * L, QStringLiteral("MERU Charting "));
        at(2, 1 + 2 * L, QStringLiteral("ANALYSIS RESULTS  ") + dateText);
        for (int c = 0; c < 8; ++c) {
            at(c, 1 + 3 * L, headings.value(c));
        }
    };
    int page = 1;
    heading(page);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (plan.rows[r].page != page) {
            page = plan.rows[r].page;
            printer.newPage();
            heading(page);
        }
        for (int c = 0; c < 8; ++c) {
            const QString cell = platform::Trim(rows[r].value(c));
            if (!cell.isEmpty()) {
                at(c, plan.rows[r].y, cell);
            }
        }
    }
    // This is the only place that starts the extra page, carrying the heading block alone, which
    // the plan counts when a break falls on the last row.
    if (plan.pages > page) {
        printer.newPage();
        heading(plan.pages);
    }
    printer.endDoc();
}

} // namespace scans
