/*
 * Writes the sample's settings file. It lays down the shipped defaults first, then, only if the
 * file names no program folder yet, the sample's folder layout under one root and the download
 * settings. Every key goes through write, which raises error 75 with the file's path when a write
 * fails.
 */
#include "tools/samplesettings.h"

#include "frame/defaultsettings.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace tools {

namespace {

const QString SettingsFile = QStringLiteral("meru.ini");

void write(const QString& section, const QString& key, const QString& value)
{
    if (!platform::writeProfileString(SettingsFile, section, key, value)) {
        platform::raiseError(75, QStringLiteral("cannot write ") +
                                     platform::profilePath(SettingsFile));
    }
}

} // namespace

void writeSampleSettings(const QString& root)
{
    // Short-circuit: AddMissingDefaultSettings runs only when LayDownDefaultSettings returns
    // false, and the error comes only when both return false.
    if (!frame::LayDownDefaultSettings() && !frame::AddMissingDefaultSettings()) {
        platform::raiseError(75, QStringLiteral("cannot write ") +
                                     platform::profilePath(SettingsFile));
    }
    // Passed as the default; any other result means the file already names a program folder, and
    // the folders in it are kept.
    const QString missing = QStringLiteral("\x01missing");
    if (platform::getProfileString(SettingsFile, QStringLiteral("MeruPaths"),
                                   QStringLiteral("System"), missing) != missing) {
        return;
    }
    const QString drive = platform::withTrailingSlash(root);
    // With root "/tmp/s", the drive is "/tmp/s/", the program folder "/tmp/s/revizid/" and the
    // chart data "/tmp/s/revizid/data/".
    const QString program = drive + QLatin1String("revizid/");
    write(QStringLiteral("MeruDisk"), QStringLiteral("MeruDrv"), drive);
    write(QStringLiteral("MeruPaths"), QStringLiteral("System"), program);
    write(QStringLiteral("MeruPaths"), QStringLiteral("ChtData"), program + QLatin1String("data/"));
    write(QStringLiteral("MeruPaths"), QStringLiteral("ChtBackUp"),
          program + QLatin1String("chtbak/"));
    write(QStringLiteral("MeruPaths"), QStringLiteral("PFMData"),
          program + QLatin1String("pfdata/"));
    write(QStringLiteral("MeruPaths"), QStringLiteral("PFMBackUp"),
          program + QLatin1String("pfbak/"));
    // Service 3 reads the data folders from the folder lists the sample writes beside them.
    write(QStringLiteral("Download"), QStringLiteral("DataService"), QStringLiteral("3"));
    // DLPath and Out name the same folder.
    write(QStringLiteral("Download"), QStringLiteral("DLPath"),
          program + QLatin1String("download/Out/"));
    write(QStringLiteral("Download"), QStringLiteral("In"), program + QLatin1String("download/In/"));
    write(QStringLiteral("Download"), QStringLiteral("Out"),
          program + QLatin1String("download/Out/"));
    // The download program's folder, which holds the imported security details.
    write(QStringLiteral("Download"), QStringLiteral("System"), program + QLatin1String("download/"));
}

} // namespace tools
