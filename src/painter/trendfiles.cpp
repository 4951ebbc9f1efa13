/*
 * Reads a security's stored trendlines and chart notes, and finds where a stored date falls on the
 * chart's x axis. Trendline records are fixed 27-byte blocks, and decode and encode take their
 * fields in the same order. Each note line is split, trimmed and checked, and a line that fails
 * any check is dropped. StoredDateX searches the painter state's bars, so it follows whichever
 * chart is currently set up there.
 */
#include "painter/trendfiles.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <QStringList>

namespace painter {

TrendlineRecord TrendlineRecord::decode(const char* bytes)
{
    // Field widths 2+1+8+4+8+4 add up to Size (27); encode must keep this same order.
    platform::RecordReader r(bytes, Size);
    TrendlineRecord rec;
    rec.LineNo = r.int16();
    rec.Period = r.text(1);
    rec.Date1 = r.text(8);
    rec.Price1 = r.float32();
    rec.Date2 = r.text(8);
    rec.Price2 = r.float32();
    return rec;
}

QByteArray TrendlineRecord::encode() const
{
    platform::RecordWriter w(Size);
    w.int16(LineNo);
    w.text(Period, 1);
    w.text(Date1, 8);
    w.float32(Price1);
    w.text(Date2, 8);
    w.float32(Price2);
    return w.bytes();
}

std::optional<QString> trendlineFile(const QString& folder, const QString& code)
{
    return platform::codeFileName(folder, code, TrendlineExtension);
}

std::optional<QString> noteFile(const QString& folder, const QString& code)
{
    return platform::codeFileName(folder, code, NoteExtension);
}

std::vector<TrendlineRecord> readTrendlines(const QString& path)
{
    // The whole file is read at once and closed before any record is decoded.
    platform::RecordFile file =
        platform::RecordFile::open(path, TrendlineRecord::Size, platform::RecordFile::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    std::vector<TrendlineRecord> records;
    // Only whole records are decoded: 60 bytes give two records and the 6-byte tail is skipped.
    for (qsizetype at = 0; at + TrendlineRecord::Size <= bytes.size();
         at += TrendlineRecord::Size) {
        records.push_back(TrendlineRecord::decode(bytes.constData() + at));
    }
    return records;
}

namespace {

bool isDate(const QString& text)
{
    if (text.size() != 8) {
        return false;
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<ChartNote> parseNoteLine(const QString& line)
{
    QStringList fields = line.split(u',');
    if (fields.size() < 6) {
        return std::nullopt;
    }
    // The colour is the rest of the line after the fifth comma.
    const QString colour = fields.mid(5).join(u',');
    // Rebuilds exactly six fields, so "T,12,d,3.5,Hi,255,0,0" keeps "255,0,0" as its colour.
    fields = fields.mid(0, 5);
    fields.append(colour);
    for (QString& f : fields) {
        f = platform::Trim(f);
    }
    ChartNote note;
    note.code = fields[0];
    note.sizeText = fields[1];
    note.date = fields[2];
    note.text = fields[4];
    note.colourText = fields[5];
    // The code must be an uppercase "T" exactly.
    if (note.code != u"T" || note.sizeText.isEmpty() || note.date.isEmpty() || fields[3].isEmpty() ||
        note.text.isEmpty()) {
        return std::nullopt;
    }
    if (!isDate(note.date) || !platform::IsNumeric(note.sizeText) ||
        !platform::IsNumeric(fields[3])) {
        return std::nullopt;
    }
    const std::optional<float> size = platform::tryCSng(note.sizeText);
    const std::optional<float> price = platform::tryCSng(fields[3]);
    // The size must be strictly positive; `!(*size > 0)` also rejects a size that is not a number.
    if (!size || !price || !(*size > 0)) {
        return std::nullopt;
    }
    note.size = *size;
    note.price = *price;
    return note;
}

std::vector<ChartNote> readNotes(const QString& path)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    std::vector<ChartNote> notes;
    while (!file.eof()) {
        if (std::optional<ChartNote> note = parseNoteLine(file.lineInput())) {
            notes.push_back(std::move(*note));
        }
    }
    return notes;
}

qint16 StoredDateX(const QString& date, bool nextBar, qint16 spacing, const PainterState& s)
{
    const QString wanted = platform::Trim(date);
    // The last index is clamped to the bars held, and index 0 is never searched because 0 means
    // not found.
    const qint32 last = std::min<qint32>(s.LastIdx, qint32(s.Bars.size()) - 1);
    qint32 found = 0;
    for (qint32 j = 1; j <= last; ++j) {
        if (platform::Trim(s.Bars[std::size_t(j)].BarDate) == wanted) {
            found = j;
            break;
        }
    }
    if (found == 0 && nextBar) {
        for (qint32 j = 1; j <= last; ++j) {
            // This fallback compares the untrimmed texts as strings, so the first later bar comes
            // first in text order.
            if (s.Bars[std::size_t(j)].BarDate > date) {
                found = j;
                break;
            }
        }
    }
    if (found == 0) {
        return 0;
    }
    // Computed in 32 bits before narrowing: PaneLeft 10, bar 3 and spacing 4 give 10+1+12 = 23.
    return platform::Int16(platform::Int32(s.PaneLeft) + 1 + platform::Int32(found) * spacing);
}

} // namespace painter
