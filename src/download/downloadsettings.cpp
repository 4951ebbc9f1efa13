/*
 * Interprets the choices of the download settings window and saves them: it matches a typed name
 * format against FormatEntries, accepts only exact volume divisors and a folder that ends in a
 * separator, and writes the four [Download] values.
 */
#include "download/downloadsettings.h"

#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/paths.h"
#include "platform/values.h"

namespace download {

namespace {

QString capitalsWithoutBlanks(const QString& text)
{
    QString result = text.toUpper();
    result.remove(QLatin1Char(' '));
    return result;
}

} // namespace

// The comparison ignores case and blanks, so "yy mm dd.d" becomes "YYMMDD.D" and gives entry 1.
int formatEntryOf(const QString& format)
{
    const QString wanted = capitalsWithoutBlanks(format);
    for (std::size_t i = 0; i < FormatEntries.size(); ++i) {
        if (wanted == QLatin1String(FormatEntries[i].value)) {
            return int(i);
        }
    }
    return -1;
}

std::optional<qint32> volumeDivisorOf(const QString& text)
{
    // The match is on exact text, so " 10", "10.0" or "010" give no value.
    for (const qint32 divisor : {1, 10, 100, 1000, 10000}) {
        if (text == QString::number(divisor)) {
            return divisor;
        }
    }
    return std::nullopt;
}

std::optional<QString> downloadFolderOf(const QString& typed)
{
    const QString folder = platform::Trim(typed);
    // "C:\Data" without its final separator is refused, not completed.
    if (folder.isEmpty() || !(folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))) {
        return std::nullopt;
    }
    return platform::fromStored(folder);
}

void saveDownloadSettings(qint16 dataService, const QString& downloadFolder,
                          const QString& nameFormat, qint32 volumeDivisor)
{
    frame::DownloadSettings& d = frame::downloadSettings();
    d.DataService = dataService;
    // For any service other than 4 the format is emptied both in memory and on file, so a format
    // typed earlier is dropped.
    d.InternetDLfmt = dataService == 4 ? nameFormat : QString();
    d.VolumeDivisor = volumeDivisor;
    frame::folders().DLPath = downloadFolder;
    qint16 written = 0;
    frame::WriteIni(frame::DownloadSection, frame::DownloadKey::DataService,
                    platform::NumText(dataService), written);
    frame::WriteIni(frame::DownloadSection, frame::DownloadKey::DLPath, downloadFolder, written);
    frame::WriteIni(frame::DownloadSection, frame::DownloadKey::InternetDLfmt, d.InternetDLfmt,
                    written);
    frame::WriteIni(frame::DownloadSection, frame::DownloadKey::VolumeDivisor,
                    platform::NumText(volumeDivisor), written);
}

} // namespace download
