/*
 * Builds a chart note's line from a point on the price pane, and writes note lines to the note
 * file, either appended one at a time or rewritten whole.
 */
#include "chartwin/chartnotes.h"

#include "chartwin/trendlinestore.h"
#include "painter/displaylist.h"
#include "painter/pointfigure.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <algorithm>

namespace chartwin {

QString noteLine(double x, double y, const QString& text, const QString& chartType, qint16 spacing,
                 qint32 colour, const painter::PainterState& s)
{
    QString date;
    if (!s.Bars.empty()) {
        // LastIdx may pass the end of Bars, so the last usable bar is the smaller of the two; with
        // no bars the date stays empty.
        const qint32 last = std::min<qint32>(s.LastIdx, qint32(s.Bars.size()) - 1);
        // The bar index is the offset from the pane's left edge divided by the spacing: with
        // PaneLeft 40 and spacing 8, x 104 gives bar 8; a spacing of 0 takes the last bar.
        const qint32 i =
            spacing == 0 ? last
                         : std::clamp<qint32>(platform::CLng((x - s.PaneLeft) / spacing), 0, last);
        date = platform::Trim(s.Bars[std::size_t(i)].BarDate.toString());
    }
    double price;
    if (platform::UCase(platform::Trim(chartType)) == u"P") {
        const double rows = platform::Int(double(s.PaneBottom) - y) / painter::PFBoxSize;
        price = double(s.ScaleBase) + platform::CInt(rows) * double(s.BoxValue);
    } else {
        price = trendPriceAt(y, chartType, s);
    }
    return QStringLiteral("T,8.25,") + date + u',' +
           platform::Format(platform::CSng(price), QStringLiteral("0.00##")) + u',' +
           painter::displayText(platform::Trim(text)) + u',' +
           platform::Trim(platform::Str(colour));
}

void appendNote(const QString& path, const QString& line)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Append);
    file.printLine(line);
    file.close();
}

void rewriteNotes(const QString& path, const QStringList& lines)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
}

} // namespace chartwin
