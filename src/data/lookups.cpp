/*
 * Looks securities up in the name file of the data folder: the current code's price file, a code's
 * name and class, and its sector code. Each reads the whole file through readNames, which shows
 * any failure in a message box under the caller's title and returns nothing. Callers then fall
 * back to their empty result. Each scan leaves the last record it passed in a shared buffer of
 * current().
 */
#include "data/lookups.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <optional>

namespace data {

namespace {

const QString CodeSelectionTitle = QStringLiteral("Code Selection");
const QString SecurityInformationTitle = QStringLiteral("Security Information");
const QString FundamentalsTitle = QStringLiteral("Fundamentals");

QString namesPath()
{
    return platform::joinPath(frame::folders().ChtDataPath, NamesFileName);
}

// Every record of the name file, or nothing after a message when it cannot be read.
std::optional<std::vector<NameRecord>> readNames(platform::RecordFile::OpenMode mode,
                                                 const QString& title)
{
    const QString path = namesPath();
    try {
        // TooManyRecords shows its own description, and any other file error shows the file's path
        // along with the error.
        return NameFile::open(path, mode).readAll();
    } catch (const TooManyRecords& e) {
        platform::msgBox(e.description(), platform::MsgButtons::OK, title);
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The name file %1 cannot be read:\n%2")
                             .arg(platform::resolveCase(path), e.description()),
                         platform::MsgButtons::OK, title);
    }
    return std::nullopt;
}

QString searchKey(const QString& code)
{
    return platform::UCase(platform::Trim(code));
}

} // namespace

void FindCodeDataFile()
{
    CurrentRecords& cur = current();
    // The hourglass is reset on both ways out, the early return included.
    platform::setScreenMousePointer(platform::PointerHourglass);
    const std::optional<std::vector<NameRecord>> records =
        readNames(platform::RecordFile::CreateIfMissing, CodeSelectionTitle);
    if (!records) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }

    // Compared at the full width, padding included, so a leading blank never matches.
    cur.CurCode = platform::UCase(cur.CurCode.leftJustified(6, QLatin1Char(' ')));
    cur.NameRecCount = qint32(records->size());
    cur.RecNo = 1;
    // With no match, RecNo ends at NameRecCount + 1 and NameRec holds the last record, which is
    // what the check below tests.
    for (; cur.RecNo <= cur.NameRecCount; ++cur.RecNo) {
        cur.NameRec = (*records)[cur.RecNo - 1];
        if (cur.NameRec.Code == cur.CurCode) {
            break;
        }
    }

    std::optional<QString> dataFile;
    if (cur.RecNo <= cur.NameRecCount) {
        // A price file name that cannot be formed is reported the same way as a code not found.
        dataFile = priceFileName(frame::folders().ChtDataPath, cur.NameRec.Code);
    }
    if (dataFile) {
        cur.CurDataFile = *dataFile;
    } else {
        platform::msgBox(QStringLiteral("No File For That Name"));
        cur.CurDataFile.clear();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void GetNameAndClass(const QString& code, QString& name, QString& industryClass)
{
    name.clear();
    industryClass.clear();
    // The file is opened without creating it, so a missing name file leaves both results empty and
    // shows no message.
    if (!frame::FileExists(namesPath())) {
        return;
    }
    const std::optional<std::vector<NameRecord>> records =
        readNames(platform::RecordFile::Existing, SecurityInformationTitle);
    if (!records) {
        return;
    }
    // Both sides are trimmed here, unlike FindCodeDataFile, so leading blanks do not matter.
    const QString key = searchKey(code);
    for (const NameRecord& record : *records) {
        current().NameRec = record;
        if (platform::Trim(record.Code) == key) {
            name = platform::Trim(record.Name);
            // The class is returned untrimmed, unlike the name.
            industryClass = record.IndustryClass;
            return;
        }
    }
}

QString GetGICSOfCode(const QString& code)
{
    const QString none = QStringLiteral("0000");
    const QString key = searchKey(code);
    if (key.isEmpty()) {
        return none;
    }
    const std::optional<std::vector<NameRecord>> records =
        readNames(platform::RecordFile::CreateIfMissing, FundamentalsTitle);
    if (!records) {
        return none;
    }
    for (const NameRecord& record : *records) {
        current().NameRec2 = record;
        if (platform::Trim(record.Code) == key) {
            const QString gics = platform::Trim(record.GicsCode);
            // A blank sector, or one whose value is 0, counts as none; any other sector is padded,
            // e.g. "45" becomes "0045".
            if (!gics.isEmpty() && platform::Val(gics) != 0) {
                return platform::Format(gics, QStringLiteral("0000"));
            }
            return none;
        }
    }
    return none;
}

} // namespace data
