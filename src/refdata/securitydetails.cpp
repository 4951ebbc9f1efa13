/*
 * Reads the security details file through its letter index: the first character of a code picks a
 * starting record number from the index, and the fixed-width records are scanned from there until
 * a trimmed code matches. Records are decoded and encoded through the platform's record reader and
 * writer, using the code and details widths, which add up to Size. The program-wide details state
 * is one function-local static. CheckSecurityDetails turns the download settings and the presence
 * of both files into the DownloadNew flag.
 */
#include "refdata/securitydetails.h"

#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace refdata {

using platform::Left;
using platform::Trim;
using platform::UCase;

SecurityDetailsRecord SecurityDetailsRecord::decode(const char* bytes)
{
    // The fields are read in order from the start of the buffer: 6 bytes of code, then 306 of
    // details, 312 in all.
    platform::RecordReader r(bytes, Size);
    SecurityDetailsRecord rec;
    rec.Code = r.text(6);
    rec.Details = r.text(306);
    return rec;
}

QByteArray SecurityDetailsRecord::encode() const
{
    platform::RecordWriter w(Size);
    // Same order and widths as decode, so the two stay in step; changing a width means changing
    // both and Size.
    w.text(Code, 6);
    w.text(Details, 306);
    return w.bytes();
}

DetailsState& detailsState()
{
    // Built on first use and shared by every caller; assigning {} puts both fields back to their
    // defaults.
    static DetailsState state;
    return state;
}

std::optional<qint32> LetterIndexRecord(const QString& indexPath, const QString& code)
{
    // Only the first character of the normalised code matters; for example " bhp" gives "B".
    const QString letter = Left(UCase(Trim(code)), 1);
    if (letter.isEmpty() || !frame::FileExists(indexPath)) {
        return std::nullopt;
    }
    platform::TextFile index = platform::TextFile::open(indexPath, platform::TextFile::Input);
    // Each entry is two input fields, the letter and then the record number, read as a pair on
    // each pass.
    while (!index.eof()) {
        const QString first = index.inputField();
        if (index.eof()) {
            break; // the file ends inside an entry: a blank last line, an odd field
        }
        const QString number = index.inputField();
        if (Left(Trim(first), 1) != letter) {
            continue;
        }
        // An empty number field reads as 0, as the sequential input gives it.
        if (Trim(number).isEmpty()) {
            return 0;
        }
        // A number that is none, or beyond 32 bits, gives no record: the entry is passed over.
        if (const std::optional<platform::Int32> record = platform::tryCLng(number)) {
            return record->value();
        }
    }
    return std::nullopt;
}

std::optional<SecurityDetailsRecord> FindDetailsRecord(const QString& detailsPath,
                                                       qint32 firstRecord, const QString& code)
{
    // The details file is tested first: opening it must never create it.
    if (firstRecord < 1 || !frame::FileExists(detailsPath)) {
        return std::nullopt;
    }
    const platform::RecordFile file = platform::RecordFile::open(
        detailsPath, SecurityDetailsRecord::Size, platform::RecordFile::ReadOnly);
    const qint64 count = file.count();
    // Record numbers count from 1, as the index gives them; a firstRecord beyond count skips the
    // loop.
    for (qint64 n = firstRecord; n <= count; ++n) {
        SecurityDetailsRecord rec = SecurityDetailsRecord::decode(file.get(n).constData());
        // The stored code is blank-padded, so it is trimmed; `code` must already be trimmed and
        // upper-cased to match, as FindSecurityDetails passes it.
        if (Trim(rec.Code) == code) {
            return rec;
        }
    }
    return std::nullopt;
}

std::optional<SecurityDetailsRecord>
FindSecurityDetails(const QString& indexPath, const QString& detailsPath, const QString& code)
{
    // The key is normalised once and passed to both steps, so the index letter and the record
    // comparison see the same text.
    const QString key = UCase(Trim(code));
    const std::optional<qint32> first = LetterIndexRecord(indexPath, key);
    if (!first) {
        return std::nullopt;
    }
    return FindDetailsRecord(detailsPath, *first, key);
}

QStringList SplitDetailFields(const QString& code, const QString& details, int fieldSlots)
{
    QStringList fields;
    if (fieldSlots < 1) {
        return fields;
    }
    fields.reserve(fieldSlots);
    fields.append(code);
    qsizetype start = 0;
    // Each pass takes the text up to the next comma; for example details "A,B" with 4 slots gives
    // code, "A", "B" and then "" from the padding loop.
    while (fields.size() < fieldSlots) {
        const qsizetype comma = details.indexOf(QLatin1Char(','), start);
        if (comma < 0) {
            // The last part runs to the end of details, its blank padding included.
            fields.append(details.mid(start));
            break;
        }
        fields.append(details.mid(start, comma - start));
        start = comma + 1;
    }
    while (fields.size() < fieldSlots) {
        fields.append(QString());
    }
    return fields;
}

bool CheckSecurityDetails()
{
    frame::DownloadSettings& d = frame::downloadSettings();
    const QString folder = frame::folders().DLSystemPath;
    // The flag is stored even when false, so a later check clears an earlier yes; the data service
    // and folder are tested before any file lookup.
    d.DownloadNew = (d.DataService == 1 || d.DataService == 3) &&
                    !platform::Trim(folder).isEmpty() &&
                    frame::FileExists(folder + SecurityDetailsFileName) &&
                    frame::FileExists(folder + SecurityDetailsIndexName);
    return d.DownloadNew;
}

} // namespace refdata
