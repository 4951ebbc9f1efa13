/*
 * Reads and writes the program's settings file. Typed readers turn a stored text into a number,
 * flag or path. LoadIniSettings fills the shared folder and download settings and checks their
 * ranges. SetDefaultPaths builds the default folder tree under a root it finds or asks for, and
 * SavePathsToIni writes that tree back. Every numeric reader goes through one template that
 * assigns only when the conversion succeeds. LoadIniSettings falls into SetDefaultPaths when the
 * stored system folder reads as "unknown", and SavePathsToIni derives MeruDrv from SystemPath, so
 * it has to run after any change to that folder.
 */
#include "frame/startupsettings.h"

#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/settings.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QDir>

#include <cmath>
#include <cstdlib>

namespace frame {

namespace {

// The text compared against the stored system folder and the stored data service to spot keys that
// hold no real value yet.
const QLatin1String unknownValue("unknown");

// The installed program, under the root folder the program's folders hang from: its folder
// revizid/ (a Linux installation has no Tavo32.exe, though one there still counts).
const QLatin1String programFolder("revizid/");
const QLatin1String programMarker("revizid/Tavo32.exe");

// An empty root never counts, which makes SetDefaultPaths ask the user; otherwise either the
// marker file or a non-empty result from looking up revizid/ under the root is enough.
bool holdsProgram(const QString& root)
{
    return !root.isEmpty() && (FileExists(root + programMarker) ||
                               !platform::dir(root + programFolder, true).isEmpty());
}

// The root folder the user names, made absolute and ending with "/"; empty for a blank answer.
QString rootOf(const QString& answer)
{
    // A blank-only answer trims to empty and is returned as empty; " data " with the current
    // folder /home/u becomes "/home/u/data/".
    QString folder = platform::Trim(answer);
    if (folder.isEmpty()) {
        return folder;
    }
    if (QDir::isRelativePath(folder)) {
        folder = QDir::current().absoluteFilePath(folder);
    }
    return platform::withTrailingSlash(folder);
}

void write(QLatin1String section, QLatin1String key, const QString& value)
{
    // WriteIni reports its status in result, which nothing reads afterwards.
    qint16 result = 0;
    WriteIni(section, key, value, result);
}

} // namespace

std::optional<qint16> int16Of(const QString& text)
{
    // Val takes the leading number, and the 16-bit conversion gives no value when that number does
    // not fit; for example "40000" is above 32767, so the result is empty.
    const std::optional<platform::Int16> value = platform::tryCInt(platform::Val(text));
    return value ? std::optional<qint16>(value->value()) : std::nullopt;
}

std::optional<qint32> int32Of(const QString& text)
{
    const std::optional<platform::Int32> value = platform::tryCLng(platform::Val(text));
    return value ? std::optional<qint32>(value->value()) : std::nullopt;
}

std::optional<float> singleOf(const QString& text)
{
    return platform::tryCSng(platform::Val(text));
}

std::optional<double> doubleOf(const QString& text)
{
    const double value = platform::Val(text);
    // An infinite or NaN result gives no value, so readIniDouble leaves its variable as it was.
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

namespace {

template <class T, class Convert>
bool readInto(const QString& section, const QString& key, T& variable, Convert convert)
{
    // The variable is assigned only after a successful conversion, so a failed one returns false
    // with the old value still in place.
    const std::optional<T> value = convert(ReadIni(section, key));
    if (!value) {
        return false;
    }
    variable = *value;
    return true;
}

} // namespace

bool readIniInt16(const QString& section, const QString& key, qint16& variable)
{
    return readInto(section, key, variable, int16Of);
}

bool readIniInt32(const QString& section, const QString& key, qint32& variable)
{
    return readInto(section, key, variable, int32Of);
}

bool readIniSingle(const QString& section, const QString& key, float& variable)
{
    return readInto(section, key, variable, singleOf);
}

bool readIniDouble(const QString& section, const QString& key, double& variable)
{
    return readInto(section, key, variable, doubleOf);
}

QString readIniPath(const QString& section, const QString& key)
{
    return platform::fromStored(platform::Trim(ReadIni(section, key)));
}

bool readIniFlag(const QString& section, const QString& key, bool defaultValue, FlagRule rule)
{
    // The Exact rule is case-sensitive and does no trimming, so "true" or " True" both give
    // defaultValue.
    const QString text = ReadIni(section, key);
    switch (rule) {
    case FlagRule::Exact:
        if (text == QLatin1String("True")) {
            return true;
        }
        if (text == QLatin1String("False")) {
            return false;
        }
        return defaultValue;
    case FlagRule::TruthValue:
        return platform::tryCBool(platform::Trim(text)).value_or(defaultValue);
    }
    // Reached only for a rule value outside the two enumerators.
    return defaultValue;
}

void LoadIniSettings()
{
    Folders& f = folders();
    f.SystemPath = readIniPath(MeruPathsSection, MeruPathsKey::System);
    f.ChtDataPath = readIniPath(MeruPathsSection, MeruPathsKey::ChtData);
    f.ChtBackUpPath = readIniPath(MeruPathsSection, MeruPathsKey::ChtBackUp);
    f.PFMDataPath = readIniPath(MeruPathsSection, MeruPathsKey::PFMData);
    f.PFMBackUpPath = readIniPath(MeruPathsSection, MeruPathsKey::PFMBackUp);

    DownloadSettings& d = downloadSettings();
    // A failed read keeps whatever DataService already held; the two 32-bit reads further down
    // behave the same way.
    readIniInt16(DownloadSection, DownloadKey::DataService, d.DataService);
    d.DownloadNew = readIniFlag(DownloadSection, DownloadKey::DownloadNew, false, FlagRule::Exact);
    f.DLPath = readIniPath(DownloadSection, DownloadKey::DLPath);
    d.InternetDLfmt = platform::Trim(ReadIni(DownloadSection, DownloadKey::InternetDLfmt));
    d.InternetAccess =
        readIniFlag(DownloadSection, DownloadKey::InternetAccess, false, FlagRule::TruthValue);
    d.UpdateAll = readIniFlag(DownloadSection, DownloadKey::UpdateAll, true, FlagRule::Exact);
    d.NoWarrants = readIniFlag(DownloadSection, DownloadKey::NoWarrants, false, FlagRule::Exact);
    // Only the maker's own service uses the download program's folders.
    if (d.DataService == 1 || d.DataService == 3) {
        f.DLSystemPath = readIniPath(DownloadSection, DownloadKey::System);
        f.DLInPath = readIniPath(DownloadSection, DownloadKey::In);
        f.DLOutPath = readIniPath(DownloadSection, DownloadKey::Out);
    }
    readIniInt32(DownloadSection, DownloadKey::VolumeDivisor, d.VolumeDivisor);
    // Only a power of ten from 1 to 10000 is kept; a stored 5 or 0, or an earlier value left by a
    // failed read, becomes 1.
    switch (d.VolumeDivisor) {
    case 1:
    case 10:
    case 100:
    case 1000:
    case 10000:
        break;
    default:
        d.VolumeDivisor = 1;
    }
    readIniInt32(DownloadSection, DownloadKey::RefreshFreq, d.RefreshFreq);
    // Both bounds are inclusive: 10 and 200 are kept, while 9 or 201 is replaced.
    if (d.RefreshFreq < 10 || d.RefreshFreq > 200) {
        // 8 lies below the range, and stays so: the update window has always started with it.
        d.RefreshFreq = 8;
    }

    // SetDefaultPaths then overwrites every folder field, including the DLPath read above, and
    // saves the new values.
    if (platform::Trim(f.SystemPath) == unknownValue) {
        SetDefaultPaths();
    }
}

void SetDefaultPaths(DataServiceKey dataService)
{
    QString root = platform::driveRoot();
    // Starts from the current drive root and asks the user only while that root does not hold the
    // program.
    while (!holdsProgram(root)) {
        const QString answer = platform::inputBox(
            QStringLiteral("There is a path problem.Enter the drive on which MERU is located"),
            QStringLiteral("Drive"), platform::driveRoot());
        // Only a truly empty answer ends the program; a blank-only answer becomes an empty root in
        // rootOf, fails holdsProgram and is asked again.
        if (answer.isEmpty()) {
            endProgramHook()();
            // Returning here leaves the folders and the drive root unchanged when the hook does
            // not end the process.
            return;
        }
        root = rootOf(answer);
    }

    // The found root becomes the drive root before the default tree is built under it.
    platform::setDriveRoot(root);
    Folders& f = folders();
    f.SystemPath = root + QLatin1String("revizid/");
    f.ChtDataPath = root + QLatin1String("revizid/data/");
    f.PFMDataPath = root + QLatin1String("revizid/pfdata/");
    f.ChtBackUpPath = root + QLatin1String("revizid/chtbak/");
    f.PFMBackUpPath = root + QLatin1String("revizid/pfbak/");
    f.DLPath = root + QLatin1String("revizid/download/Out/");
    SavePathsToIni(dataService);
}

void SavePathsToIni(DataServiceKey dataService)
{
    Folders& f = folders();
    write(MeruPathsSection, MeruPathsKey::System, f.SystemPath);
    write(MeruPathsSection, MeruPathsKey::ChtData, f.ChtDataPath);
    write(MeruPathsSection, MeruPathsKey::ChtBackUp, f.ChtBackUpPath);
    write(MeruPathsSection, MeruPathsKey::PFMData, f.PFMDataPath);
    write(MeruPathsSection, MeruPathsKey::PFMBackUp, f.PFMBackUpPath);
    // With KeepStored, a service that is already stored is left alone; only a key reading
    // "unknown" is filled from downloadSettings().
    if (dataService == DataServiceKey::Write ||
        ReadIni(DownloadSection, DownloadKey::DataService) == unknownValue) {
        write(DownloadSection, DownloadKey::DataService,
              platform::NumText(downloadSettings().DataService));
    }
    write(DownloadSection, DownloadKey::DLPath, f.DLPath);
    // MeruDrv is derived from SystemPath after the folders are written, so a caller that changes
    // SystemPath needs this call to bring MeruDrv up to date.
    f.MeruDrv = platform::driveOf(f.SystemPath);
    write(MeruDiskSection, MeruDiskKey::MeruDrv, f.MeruDrv);
}

std::function<void()>& endProgramHook()
{
    // Built once, on the first call; because a reference is returned, callers can replace the
    // hook, and it stays replaced for the rest of the process.
    static std::function<void()> hook = [] { std::exit(0); };
    return hook;
}

} // namespace frame
