// The printed lists of Chart Scans 2, 3 and 5: a page title with the page number and the
// column captions (twice, one set per half of the page), then the list rows two to a line,
// left half then right half, within the text page margins and in the chart font.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class Printer;
}

namespace scans {

struct ScanListLayout
{
    QString title;           // "CHART SCAN 2 DATA"
    QStringList captions;    // k captions
    std::vector<double> shares; // 2k column positions as shares of the usable width
};

ScanListLayout volumeListLayout();
ScanListLayout parabolicListLayout();
ScanListLayout averageCrossListLayout();

// The fields of a list row: split at its tabs into k fields, each trimmed; the last takes
// everything after the (k - 1)th tab.
QStringList scanListFields(const QString& row, int k);

// Where the rows of one print go: per row its page (from 1), its half (0 left, 1 right) and
// its row line on the page (from 1; the line after the four header lines). `capacity` is P,
// the page's lines.
struct ScanListPlace
{
    int page = 1;
    int half = 0;
    int line = 1;
};
std::vector<ScanListPlace> planScanList(int rowCount, int capacity);

// Prints one copy of `rows` as one document, the printer's orientation and font set by the
// caller. Raises the printer's errors.
void printScanList(platform::Printer& printer, const ScanListLayout& layout, const QStringList& rows);

} // namespace scans
