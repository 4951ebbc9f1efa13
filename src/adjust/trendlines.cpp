/*
 * Reads a trendline file as whole fixed-size records, rescales the lines that qualify in memory,
 * and writes the file back in one step only when at least one line moved.
 */
#include "adjust/trendlines.h"

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"

namespace adjust {

int rescaleTrendlines(std::vector<TrendlineRecord>& lines, platform::Currency factor,
                      const QString& dateYmd)
{
    // Dates compare as numbers: 20240115 is on or before a limit of 20240131, so a line ending
    // there moves.
    const double limit = platform::Val(dateYmd);
    const double f = factor.toDouble();
    int moved = 0;
    for (TrendlineRecord& line : lines) {
        const QString d1 = platform::Trim(line.Date1);
        const QString d2 = platform::Trim(line.Date2);
        if (d1.size() != 8 || d2.size() != 8) {
            continue;
        }
        // One end after the date is enough to leave the line as it is.
        if (platform::Val(d1) > limit || platform::Val(d2) > limit) {
            continue;
        }
        // With factor 0.5, a price of 10.25 becomes 5.125. The rounding to four places happens in
        // double before the value is narrowed to float.
        line.Price1 = float(platform::Round(double(line.Price1) * f, 4));
        line.Price2 = float(platform::Round(double(line.Price2) * f, 4));
        ++moved;
    }
    return moved;
}

void AdjustTrendlines(const QString& path, platform::Currency factor, const QString& dateYmd)
{
    if (!platform::fileExists(path)) {
        return;
    }
    const QByteArray bytes =
        platform::RecordFile::open(path, TrendlineRecord::Size, platform::RecordFile::ReadOnly)
            .readAll();
    std::vector<TrendlineRecord> lines;
    const qsizetype count = bytes.size() / TrendlineRecord::Size;
    for (qsizetype i = 0; i < count; ++i) {
        lines.push_back(TrendlineRecord::decode(bytes.constData() + i * TrendlineRecord::Size));
    }
    // When nothing moved, the file is not written and not even checked for being read-only.
    if (rescaleTrendlines(lines, factor, dateYmd) == 0) {
        return;
    }
    if (platform::isReadOnly(path)) {
        platform::raiseError(75);
    }
    QByteArray out;
    for (const TrendlineRecord& line : lines) {
        out += line.encode();
    }
    // A partial record at the end, which no reader uses, stays as it was.
    out += bytes.mid(count * TrendlineRecord::Size);
    platform::writeFileAtomically(path, out);
}

} // namespace adjust
