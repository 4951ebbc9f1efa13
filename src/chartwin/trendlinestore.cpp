/*
 * Keeps trendlines in a file of fixed-size TrendlineRecords and converts between their stored form
 * and the price pane. draftTrendline turns two drawn points into a record, putTrendline writes it
 * to the first free record or appends it, blankTrendline overwrites one in place, and
 * compactTrendlines squeezes deleted ones out and reports each record's new number so callers can
 * renumber what they hold. trendlinesUnder finds the drawn places a click lands on.
 */
#include "chartwin/trendlinestore.h"

#include "painter/overlayscale.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/recordfile.h"
#include "platform/values.h"

#include <cmath>
#include <limits>

namespace chartwin {

using painter::TrendlineRecord;

namespace {

// Record numbers are 16-bit in the Windows edition's readers.
constexpr qint64 MaxTrendRecords = 32767;

// putTrendline reuses a record only when its line number, period and first date are all empty.
bool isFree(const TrendlineRecord& r)
{
    return r.LineNo == 0 && platform::Trim(r.Period).isEmpty() && platform::Trim(r.Date1).isEmpty();
}

// Broader than isFree: a blank first date or a zero first price is enough for compaction to drop a
// record.
bool isDeleted(const TrendlineRecord& r)
{
    return platform::Trim(r.Date1).isEmpty() || r.Price1 == 0;
}

QString barDate(const painter::PainterState& s, qint32 i)
{
    return platform::Trim(s.Bars[std::size_t(i)].BarDate.toString());
}

} // namespace

// The same scales as YToPrice, without its display rounding.
double trendPriceAt(double y, const QString& chartType, const painter::PainterState& s)
{
    if (painter::overlayScaleOf(chartType) == painter::OverlayScale::Logarithmic) {
        return double(s.ScaleBase) * std::exp((y - s.PaneBottom) / double(s.YScale));
    }
    return (double(s.PaneBottom) - y) * double(s.ScaleTop) + double(s.ScaleBase);
}

std::optional<TrendlineDraft> draftTrendline(double x1, double y1, double x2, double y2,
                                             const QString& chartType, const QString& period,
                                             qint16 spacing, const painter::PainterState& s)
{
    if (platform::UCase(platform::Trim(chartType)) == u"P" || spacing == 0) {
        return std::nullopt;
    }
    // p becomes the left end and q the right; with equal x the second point is p.
    double xp = x2, yp = y2, xq = x1, yq = y1;
    if (x1 < x2) {
        xp = x1;
        yp = y1;
        xq = x2;
        yq = y2;
    }
    const float price1 = platform::CSng(trendPriceAt(yp, chartType, s));
    const float price2 = platform::CSng(trendPriceAt(yq, chartType, s));
    const qint32 ip = platform::CLng((xp - s.PaneLeft) / spacing);
    const qint32 iq = platform::CLng((xq - s.PaneLeft) / spacing);
    if (ip < 1 || ip > s.LastIdx || std::size_t(s.LastIdx) >= s.Bars.size()) {
        return std::nullopt;
    }
    TrendlineDraft d;
    d.record.Date1 = barDate(s, ip);
    // q is right of p, so iq is at least ip; past LastIdx, Date2 holds the bar distance with an X,
    // e.g. 40 units at spacing 4 give "10X".
    if (iq >= 1 && iq <= s.LastIdx) {
        d.record.Date2 = barDate(s, iq);
    } else {
        d.record.Date2 = QString::number(platform::CLng((xq - xp) / spacing)) + u'X';
    }
    d.record.Price1 = price1;
    d.record.Price2 = price2;
    d.record.LineNo = qint16(spacing + 1);
    d.record.Period = platform::Trim(period);
    d.place = {platform::CInt(xp), platform::CInt(yp), platform::CInt(xq), platform::CInt(yq)};
    return d;
}

qint32 putTrendline(const QString& path, const TrendlineRecord& record)
{
    platform::RecordFile file = platform::RecordFile::open(path, TrendlineRecord::Size,
                                                           platform::RecordFile::CreateIfMissing);
    const qint64 count = file.count();
    qint64 at = 0;
    for (qint64 r = 1; r <= count; ++r) {
        if (isFree(TrendlineRecord::decode(file.get(r).constData()))) {
            at = r;
            break;
        }
    }
    // With no free record the line is appended, unless the file already holds MaxTrendRecords,
    // when an error is raised before anything is written.
    if (at == 0) {
        if (count >= MaxTrendRecords) {
            platform::raiseError(6);
        }
        at = count + 1;
    }
    file.put(at, record.encode());
    file.close();
    return qint32(at);
}

void blankTrendline(const QString& path, qint32 recordNo)
{
    if (recordNo < 1 || !platform::fileExists(path)) {
        return;
    }
    platform::RecordFile file =
        platform::RecordFile::open(path, TrendlineRecord::Size, platform::RecordFile::Existing);
    if (recordNo <= file.count()) {
        file.put(recordNo, TrendlineRecord{}.encode());
    }
    file.close();
}

std::vector<qint32> compactTrendlines(const QString& path)
{
    if (!platform::fileExists(path)) {
        return {};
    }
    const std::vector<TrendlineRecord> records = painter::readTrendlines(path);
    std::vector<qint32> moved(records.size(), 0);
    QByteArray out;
    qint32 next = 0;
    bool changed = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (isDeleted(records[i])) {
            changed = true;
            continue;
        }
        // Maps old positions to new 1-based numbers, 0 when dropped: kept, deleted, kept gives 1,
        // 0, 2.
        moved[i] = ++next;
        out += records[i].encode();
    }
    // An empty result means no rewrite; if all are deleted, the file is rewritten empty and every
    // entry is 0.
    if (!changed) {
        return {};
    }
    platform::writeFileAtomically(path, out);
    return moved;
}

std::vector<qint32> trendlinesUnder(double x, double y,
                                    const std::vector<painter::TrendLinePlace>& lines)
{
    std::vector<qint32> hits;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const painter::TrendLinePlace& l = lines[i];
        if (l.x1 == 0 || l.x2 == 0) {
            continue;
        }
        bool hit;
        // A vertical line is hit within 2 units of its x at any y.
        if (l.x1 == l.x2) {
            hit = x - 2 < l.x1 && x + 2 > l.x1;
        } else {
            // Otherwise the line through both ends is extended beyond them: (10,10)-(20,30) gives
            // m 2 and c -10, so at x 15 it is at 20 and y 21 hits.
            const double m = double(l.y2 - l.y1) / double(l.x2 - l.x1);
            const double c = (double(l.x2) * l.y1 - double(l.x1) * l.y2) / double(l.x2 - l.x1);
            const double yl = x * m + c;
            hit = yl - 2 < y && y < yl + 2;
        }
        if (hit) {
            hits.push_back(qint32(i + 1));
        }
    }
    return hits;
}

} // namespace chartwin
