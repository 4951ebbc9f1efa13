/*
 * Moves one security's price file from one data folder into another. mergeDecision compares first
 * and last dates to choose how the histories combine, mergedRecords builds the combined list, and
 * addNameEntryIfMissing keeps the destination name file in step. transferPriceFile runs these in
 * order: copy the source in, add the name entry, read both files, decide, keep the ".Old" copy,
 * then replace the destination. copyErrorText turns a failed first copy into a message.
 */
#include "maint/mergefiles.h"

#include "data/namecheck.h"
#include "maint/filejobs.h"
#include "maint/oldfiles.h"
#include "platform/codepage.h"
#include "platform/entrychanges.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QFile>
#include <QFileInfo>

namespace maint {

using data::PriceRecord;

namespace {

// Every date comparison in the merge uses the stored trade date as a number.
double dateOf(const PriceRecord& r)
{
    return r.TradeDate.value();
}

// The records from the first on while their date is below `before`.
void appendLeading(std::vector<PriceRecord>& out, const std::vector<PriceRecord>& from,
                   double before)
{
    for (const PriceRecord& r : from) {
        // Taking stops at the first record not below `before`; later records are not looked at,
        // even earlier-dated ones.
        if (!(dateOf(r) < before)) {
            break;
        }
        out.push_back(r);
    }
}

// A scratch file of the merge, by its exact name (a listed file name may hold wildcards).
void removeQuietly(const QString& path)
{
    platform::removeEntry(QFile::encodeName(platform::resolveCase(path)));
}

bool isFile(const QString& path)
{
    return QFileInfo(platform::resolveCase(path)).isFile();
}

} // namespace

MergeRow mergeDecision(const std::vector<PriceRecord>& incoming,
                       const std::vector<PriceRecord>& existing)
{
    // Incoming is checked first, so two empty files give NoChange.
    if (incoming.empty()) {
        return MergeRow::NoChange;
    }
    if (existing.empty()) {
        return MergeRow::IncomingReplaces;
    }
    const double i1 = dateOf(incoming.front());
    const double in = dateOf(incoming.back());
    const double e1 = dateOf(existing.front());
    const double en = dateOf(existing.back());
    // Example: I 10..30 and E 20..40 give row 2; I 10..40 and E 20..40 give row 1; I 25..50 and E
    // 20..40 give row 3; I 20..35 and E 20..40 give NoChange. Equal first dates fall to the second
    // test.
    if (i1 < e1) {
        return in >= en ? MergeRow::IncomingReplaces : MergeRow::IncomingLeadThenExisting;
    }
    return in > en ? MergeRow::ExistingLeadThenIncoming : MergeRow::NoChange;
}

std::vector<PriceRecord> mergedRecords(MergeRow row, const std::vector<PriceRecord>& incoming,
                                       const std::vector<PriceRecord>& existing)
{
    std::vector<PriceRecord> out;
    if (row == MergeRow::IncomingLeadThenExisting) {
        appendLeading(out, incoming, dateOf(existing.front()));
        out.insert(out.end(), existing.begin(), existing.end());
    } else if (row == MergeRow::ExistingLeadThenIncoming) {
        appendLeading(out, existing, dateOf(incoming.front()));
        out.insert(out.end(), incoming.begin(), incoming.end());
    }
    return out;
}

QString copyErrorText(const platform::RuntimeError& error)
{
    // Each listed error number has its own text (17, 75 and 76 share one); any other number is
    // shown with its description.
    switch (error.number()) {
    case 53:
        return QStringLiteral("Cannot copy - reselect file and try again");
    case 61:
        return QStringLiteral("Cannot copy - destination disk is full");
    case 67:
        return QStringLiteral("Cannot copy - there are too many files");
    case 68:
        return QStringLiteral("Cannot copy - the disk is not available");
    case 70:
        return QStringLiteral("Cannot copy - your disk may be write protected");
    case 71:
        return QStringLiteral("Cannot copy - disk not ready");
    case 17:
    case 75:
    case 76:
        return QStringLiteral(
            "Cannot copy - there is a path or file access error. Reselect file and try again");
    default:
        return QStringLiteral("Cannot copy - there is an unexpected error number ") +
               QString::number(error.number()) + QStringLiteral("  ") + error.description();
    }
}

namespace {

// The `width` bytes at `bytes` without the blanks before and after them.
QByteArrayView trimmedBytes(const char* bytes, int width)
{
    const char* begin = bytes;
    const char* end = bytes + width;
    // Only blanks are trimmed; a field of nothing but blanks gives an empty view.
    while (begin != end && *begin == ' ') {
        ++begin;
    }
    while (end != begin && end[-1] == ' ') {
        --end;
    }
    return QByteArrayView(begin, end - begin);
}

} // namespace

void addNameEntryIfMissing(const QString& sourceFolder, const QString& destFolder,
                           const QString& code)
{
    const QString destNames = platform::joinPath(destFolder, data::NamesFileName);
    const QString sourceNames = platform::joinPath(sourceFolder, data::NamesFileName);
    onFile(destNames, [&] {
        data::NameFile dest =
            data::NameFile::open(destNames, platform::RecordFile::CreateIfMissing);
        // The count is read before the scan so that a missing code is appended right after the
        // last entry.
        const qint32 count = dest.count();
        // One read of the whole file, and only each entry's code taken from it: a read for
        // every entry made a transfer into a folder of a whole market cost as many reads as the
        // folder has securities.
        const QByteArray entries = dest.readAllBytes();
        // Integer division leaves a trailing partial record out of the comparison.
        const qsizetype whole = entries.size() / data::NameRecord::Size;
        // A code the code page holds is compared as its stored bytes, which read as no other
        // text; any other is compared as text.
        const QByteArray stored = platform::toCp1252(code);
        // The byte comparison is used only when the code survives the code-page round trip
        // unchanged; otherwise it is compared as decoded text.
        const bool asBytes = platform::fromCp1252(stored) == code;
        for (qsizetype n = 0; n < whole; ++n) {
            const char* entry = entries.constData() + n * data::NameRecord::Size;
            if (asBytes
                    ? trimmedBytes(entry + data::NameRecord::CodeField.at,
                                   data::NameRecord::CodeField.width) == stored
                    : data::NameRecord::trimmedText(entry, data::NameRecord::CodeField) == code) {
                return;
            }
        }
        data::NameRecord entry = data::newNameEntry(code);
        // Without a source name file, or without a matching code in it, the new default entry from
        // newNameEntry is written; with several matches the first wins.
        if (isFile(sourceNames)) {
            onFile(sourceNames, [&] {
                for (const data::NameRecord& r :
                     data::readAllRecords<data::NameRecord>(sourceNames)) {
                    if (platform::Trim(r.Code) == code) {
                        entry = r;
                        break;
                    }
                }
            });
        }
        dest.put(count + 1, entry);
    });
}

TransferResult transferPriceFile(const QString& sourceFolder, const QString& destFolder,
                                 const QString& fileName)
{
    const QString file = platform::Trim(fileName);
    const QString source = platform::joinPath(platform::Trim(sourceFolder), file);
    const QString dest = platform::joinPath(platform::Trim(destFolder), file);
    // The base is the untrimmed name less its last four characters: "ABC.DAT" gives base "ABC" and
    // code "ABC".
    const QString base = fileName.left(fileName.size() - 4);
    const QString code = platform::UCase(base);

    TransferResult result;
    // Decided now, by what the destination holds: a file there is never copied over.
    result.merged = isFile(dest);
    if (!result.merged) {
        // Wrapping the failure as CopyStepError lets the caller tell that nothing at all was
        // changed.
        try {
            platform::fileCopy(source, dest);
        } catch (const platform::RuntimeError& e) {
            throw CopyStepError(e);
        }
        addNameEntryIfMissing(sourceFolder, destFolder, code);
        return result;
    }

    // For base "ABC" the merge uses "ABC.TMP" for the incoming copy, "ABC" plus the ".Old"
    // extension for the kept copy, and the shared result file Temp.TMP.
    const QString incomingPath = platform::joinPath(destFolder, base + QStringLiteral(".TMP"));
    const QString oldPath = platform::joinPath(destFolder, base + OldFileExtension);
    const QString resultPath = platform::joinPath(destFolder, QStringLiteral("Temp.TMP"));
    try {
        platform::fileCopy(source, incomingPath);
    } catch (const platform::RuntimeError& e) {
        throw CopyStepError(e);
    }
    // From here on any failure removes the incoming copy before the error is passed on.
    try {
        addNameEntryIfMissing(sourceFolder, destFolder, code);
        std::vector<PriceRecord> incoming;
        std::vector<PriceRecord> existing;
        onFile(incomingPath, [&] { incoming = data::readAllRecords<PriceRecord>(incomingPath); });
        onFile(dest, [&] { existing = data::readAllRecords<PriceRecord>(dest); });
        result.row = mergeDecision(incoming, existing);
        // With NoChange neither the destination nor its ".Old" file is touched; only the incoming
        // copy is removed.
        if (result.row != MergeRow::NoChange) {
            std::vector<PriceRecord> combined;
            if (result.row != MergeRow::IncomingReplaces) {
                combined = mergedRecords(result.row, incoming, existing);
                // The size check runs before the ".Old" copy, so a refused merge leaves the
                // previous ".Old" file in place too.
                if (combined.size() > std::size_t(data::MaxRecords)) {
                    throw FileJobError(dest, data::TooManyRecords(dest, qint64(combined.size())));
                }
            }
            // The previous file is kept as the ".Old" file (in place of an older one) before
            // the destination changes, so the destination is never without a whole file.
            onFile(oldPath, [&] { platform::fileCopy(dest, oldPath); });
            if (result.row == MergeRow::IncomingReplaces) {
                // The incoming copy itself is renamed over the destination, so no Temp.TMP is
                // written for row 1.
                onFile(dest, [&] { platform::replaceFile(incomingPath, dest); });
            } else {
                replaceRecordsThroughScratch(resultPath, combined, dest);
            }
        }
    } catch (...) {
        removeQuietly(incomingPath);
        throw;
    }
    removeQuietly(incomingPath);
    return result;
}

} // namespace maint
