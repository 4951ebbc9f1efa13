#include "download/updatelist.h"

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace download {

namespace {

QString withoutCommas(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(','));
    return result;
}

} // namespace

std::vector<UpdateListEntry> readUpdateList(const QString& path)
{
    std::vector<UpdateListEntry> entries;
    if (!platform::fileExists(path)) {
        return entries;
    }
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    while (!file.eof()) {
        UpdateListEntry entry;
        entry.code = file.inputField();
        // A last record cut short reads its missing fields as empty.
        if (!file.eof()) {
            entry.category = file.inputField();
        }
        if (!file.eof()) {
            entry.name = file.inputField();
        }
        entries.push_back(entry);
    }
    return entries;
}

std::optional<QSet<QString>> loadUpdateCodes(const QString& path)
{
    if (!platform::fileExists(path)) {
        return std::nullopt;
    }
    QSet<QString> codes;
    for (const UpdateListEntry& entry : readUpdateList(path)) {
        codes.insert(platform::Left(platform::Trim(entry.code).toUpper(), 6));
    }
    return codes;
}

QString updateListLine(const UpdateListEntry& entry)
{
    QString category = withoutCommas(platform::Trim(entry.category));
    if (!category.isEmpty()) {
        const double value = platform::Val(category);
        if (value < 0 || value > 99) {
            category = QStringLiteral("0");
        }
    }
    return withoutCommas(platform::Trim(entry.code).toUpper()) + QLatin1Char(',') + category +
           QLatin1Char(',') + withoutCommas(platform::Trim(entry.name));
}

bool saveUpdateList(const QString& folder, const std::vector<UpdateListEntry>& entries)
{
    const QString listPath = platform::joinPath(folder, UpdateListFileName);
    const QString backupPath = platform::joinPath(folder, UpdateBackupFileName);
    if (platform::fileExists(listPath)) {
        // The copy replaces the old backup in one step; the list itself stays until its
        // replacement is complete.
        platform::fileCopy(listPath, backupPath);
    }
    QStringList lines;
    for (const UpdateListEntry& entry : entries) {
        if (!platform::Trim(entry.code).isEmpty()) {
            lines.append(updateListLine(entry));
        }
    }
    if (lines.isEmpty()) {
        if (platform::fileExists(listPath)) {
            platform::kill(listPath);
        }
        return false;
    }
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
