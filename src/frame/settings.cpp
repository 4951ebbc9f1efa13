/*
 * A thin layer over the platform ini file and per-user stores. ReadIni turns any empty value into
 * "unknown", and WriteIni trims blanks before writing and reports success as 1 or 0. The per-user
 * calls take their application and section from the one shared RegistryNames, and RunAndWait
 * always runs from the program folder.
 */
#include "frame/settings.h"

#include "frame/folders.h"
#include "platform/ini.h"
#include "platform/usersettings.h"

namespace frame {

RegistryNames& registryNames()
{
    static RegistryNames names;
    return names;
}

namespace {

const QString unknownValue = QStringLiteral("unknown");

// Blanks only, as the program's own trimming removes; tabs and other white space stay.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces are stripped: "  a b\t " becomes "a b\t", because the tab stops the trailing
    // scan.
    while (begin < end && text[begin] == QLatin1Char(' ')) {
        ++begin;
    }
    while (end > begin && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(begin, end - begin);
}

} // namespace

QString ReadIni(const QString& section, const QString& key)
{
    // Read whole: a folder longer than the old 59-character buffer must not name another one.
    const QString value =
        platform::getProfileString(QStringLiteral("Meru.ini"), section, key, QString());
    // Callers compare against "unknown" rather than the empty text, so an empty value and a
    // missing key read the same.
    return value.isEmpty() ? unknownValue : value;
}

void WriteIni(const QString& section, const QString& key, const QString& value, qint16& result)
{
    // The write's success becomes 1 and any failure 0; nothing is raised.
    result =
        platform::writeProfileString(QStringLiteral("meru.ini"), section, key, trimBlanks(value))
            ? 1
            : 0;
}

QString GetWindowsDir()
{
    return platform::windowsDir();
}

QString GetSetting(const QString& name, const QString& defaultValue)
{
    const RegistryNames& names = registryNames();
    return platform::getSetting(names.appName, names.section, name, defaultValue);
}

void SaveSetting(const QString& name, const QString& value)
{
    const RegistryNames& names = registryNames();
    platform::saveSetting(names.appName, names.section, name, value);
}

platform::RunResult RunAndWait(const QString& commandLine)
{
    // The program folder is passed as the only place to look for the program named in the command
    // line.
    return platform::runAndWait(commandLine, folders().SystemPath);
}

} // namespace frame
