/*
 * Reads, checks and writes the update list, a text file with one comma-delimited line of code,
 * category and name per security, and stores the two update options. readUpdateList turns each
 * line into an entry and, when asked, reports lines the writer would not store as they stand.
 * loadUpdateCodes builds the filter set from that reader. saveUpdateList first refuses any entry
 * that updateListEntryFault rejects, then backs up the current list and writes each entry with a
 * code through updateListLine, so reading and writing apply the same field checks.
 */
#include "download/updatelist.h"

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace download {

namespace {

using platform::ListSplit;

// The number of fields a stored line holds; readUpdateList reports a line with any other count.
constexpr int FieldCount = 3;

// Commas are removed, not quoted: "A,B" becomes "AB", so a stored line always splits back into
// exactly three fields.
QString withoutCommas(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(','));
    return result;
}

// The category is a whole number as text, or empty; the window's CAT. cell takes any number.
bool isCategoryText(const QString& trimmed)
{
    // A number out of range, such as 150, passes here; updateListLine stores it as "0".
    return trimmed.isEmpty() || platform::IsNumeric(trimmed);
}

QString categoryFault(const QString& trimmed)
{
    return QStringLiteral("\"%1\" is not a number from 0 to 99").arg(trimmed);
}

} // namespace

std::vector<UpdateListEntry> readUpdateList(const QString& path,
                                            std::vector<platform::ListLineFault>* faults)
{
    std::vector<UpdateListEntry> entries;
    // A missing file gives an empty list without opening anything, so no read error is raised.
    if (!platform::fileExists(path)) {
        return entries;
    }
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    // inputField reads one comma-delimited field, and the inner loop stops at the start of the
    // next line, so each pass collects one line: "BHP,1,BHP LTD" gives three fields.
    while (!file.eof()) {
        // The line number is taken before the fields are read, so a fault names the line its
        // record starts on.
        const int line = file.lineNumber();
        QStringList fields;
        do {
            fields.append(file.inputField());
        } while (!file.eof() && !file.atLineStart());
        // A blank line reads as one blank field and yields neither an entry nor a fault.
        if (fields.size() == 1 && platform::isBlankListText(fields.first())) {
            continue;
        }
        // QStringList::value gives an empty string past the end, so "BHP,1" gets an empty name,
        // and any fields after the third are dropped.
        UpdateListEntry entry{fields.value(0), fields.value(1), fields.value(2)};
        // The entry is kept even when faults follow; faults only report.
        entries.push_back(entry);
        if (!faults) {
            continue;
        }
        const auto report = [&](const QString& fault) { faults->push_back({line, fault}); };
        // With no code, the code check is skipped, but the category, the name and the field count
        // are still checked.
        if (platform::isBlankListText(entry.code)) {
            report(QStringLiteral("no code, so the line is not kept when the list is saved"));
        } else if (const QString f = platform::listTextFault(entry.code, ListSplit::Delimited);
                   !f.isEmpty()) {
            report(QStringLiteral("the code ") + f);
        }
        if (!isCategoryText(entry.category)) {
            report(QStringLiteral("the category ") + categoryFault(entry.category));
        }
        if (const QString f = platform::listTextFault(entry.name, ListSplit::Delimited);
            !f.isEmpty()) {
            report(QStringLiteral("the name ") + f);
        }
        if (fields.size() != FieldCount) {
            report(QStringLiteral("%1 fields, not %2").arg(fields.size()).arg(FieldCount));
        }
    }
    return entries;
}

std::optional<QSet<QString>> loadUpdateCodes(const QString& path)
{
    if (!platform::fileExists(path)) {
        // A missing file gives no value, not an empty set, so it stays distinct from a list with
        // no codes.
        return std::nullopt;
    }
    QSet<QString> codes;
    for (const UpdateListEntry& entry : readUpdateList(path)) {
        // Example: " bhpxyz1 " becomes "BHPXYZ". Codes that match after the cut collapse into one
        // set member.
        codes.insert(platform::Left(platform::Trim(entry.code).toUpper(), 6));
    }
    return codes;
}

QString updateListLine(const UpdateListEntry& entry)
{
    QString category = withoutCommas(platform::Trim(entry.category));
    if (!category.isEmpty()) {
        // Commas are already gone, so "1,5" is read as "15". Examples: "150" and "-3" become "0",
        // "12" stays "12", and an empty category stays empty.
        const double value = platform::Val(category);
        if (value < 0 || value > 99) {
            category = QStringLiteral("0");
        }
    }
    // The code is not cut to 6 characters here; loadUpdateCodes cuts it when reading.
    return withoutCommas(platform::Trim(entry.code).toUpper()) + QLatin1Char(',') + category +
           QLatin1Char(',') + withoutCommas(platform::Trim(entry.name));
}

QString updateListEntryFault(const UpdateListEntry& entry)
{
    if (platform::isBlankListText(entry.code)) {
        // saveUpdateList drops lines with a blank code, so such an entry has nothing to refuse.
        return QString();
    }
    // The checks use the trimmed, upper-cased code that updateListLine writes. They run in the
    // order code, category, name, and only the first fault is returned.
    if (const QString f =
            platform::listTextFault(platform::Trim(entry.code).toUpper(), ListSplit::Delimited);
        !f.isEmpty()) {
        return QStringLiteral("the ASX Code ") + f;
    }
    // Only the form of the category is checked here, not its range.
    const QString category = platform::Trim(entry.category);
    if (!isCategoryText(category)) {
        return QStringLiteral("the CAT. ") + categoryFault(category);
    }
    if (const QString f = platform::listTextFault(platform::Trim(entry.name), ListSplit::Delimited);
        !f.isEmpty()) {
        return QStringLiteral("the Name ") + f;
    }
    return QString();
}

bool saveUpdateList(const QString& folder, const std::vector<UpdateListEntry>& entries)
{
    // Every entry is checked before any file is touched. Rows count from 1: index 2 gives "Row 3:
    // ...".
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (const QString fault = updateListEntryFault(entries[i]); !fault.isEmpty()) {
            platform::raiseError(5, QStringLiteral("Row %1: %2.").arg(i + 1).arg(fault));
        }
    }
    const QString listPath = platform::joinPath(folder, UpdateListFileName);
    const QString backupPath = platform::joinPath(folder, UpdateBackupFileName);
    // Without a current list, the earlier backup is left as it is.
    if (platform::fileExists(listPath)) {
        // The copy replaces the old backup in one step; the list itself stays until its
        // replacement is complete.
        platform::fileCopy(listPath, backupPath);
    }
    QStringList lines;
    for (const UpdateListEntry& entry : entries) {
        if (!platform::isBlankListText(entry.code)) {
            lines.append(updateListLine(entry));
        }
    }
    // When no entry has a code, the list file is deleted and false is returned. The backup still
    // holds the previous list.
    if (lines.isEmpty()) {
        if (platform::fileExists(listPath)) {
            platform::kill(listPath);
        }
        return false;
    }
    // The file is opened for output only after every line has been built.
    platform::TextFile file = platform::TextFile::open(listPath, platform::TextFile::Output);
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
    return true;
}

void saveUpdateOptions(bool updateAll, bool noWarrants)
{
    frame::DownloadSettings& d = frame::downloadSettings();
    // The program-wide settings change before the settings file is written.
    d.UpdateAll = updateAll;
    d.NoWarrants = noWarrants;
    const auto flag = [](bool value) {
        return value ? QStringLiteral("True") : QStringLiteral("False");
    };
    qint16 written = 0;
    // The key has always been written with a trailing blank; the settings file compares key
    // names without their outer blanks, so it is the key UpdateAll.
    frame::WriteIni(frame::DownloadSection, QStringLiteral("UpdateAll "), flag(updateAll),
                    written);
    frame::WriteIni(frame::DownloadSection, frame::DownloadKey::NoWarrants, flag(noWarrants),
                    written);
}

} // namespace download
