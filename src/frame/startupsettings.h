// Loading the folder and download settings from meru.ini, the default folder tree of a first
// start, and the readers that turn a settings value into a program variable.
//
// The readers never raise and never show a message: a value that cannot be converted leaves
// its variable as it was (numbers) or gives the key's default (flags), so a damaged or
// hand-edited settings file never stops the program. Only the default folder tree asks the
// user anything, and only when it cannot find the installed program.
#pragma once

#include <QLatin1String>
#include <QString>

#include <functional>
#include <optional>

namespace frame {

inline constexpr QLatin1String MeruPathsSection("MeruPaths");
inline constexpr QLatin1String DownloadSection("Download");
inline constexpr QLatin1String MeruDiskSection("MeruDisk");
inline constexpr QLatin1String AdjustmentsSection("Adjustments");

// Keys of [MeruPaths].
namespace MeruPathsKey {
inline constexpr QLatin1String System("System");
inline constexpr QLatin1String ChtData("ChtData");
inline constexpr QLatin1String ChtBackUp("ChtBackUp");
inline constexpr QLatin1String PFMData("PFMData");
inline constexpr QLatin1String PFMBackUp("PFMBackUp");
} // namespace MeruPathsKey

// Keys of [Download].
namespace DownloadKey {
inline constexpr QLatin1String DataService("DataService");
inline constexpr QLatin1String DownloadNew("DownloadNew");
inline constexpr QLatin1String DLPath("DLPath");
inline constexpr QLatin1String InternetDLfmt("InternetDLfmt");
inline constexpr QLatin1String InternetAccess("Internet Access");
inline constexpr QLatin1String UpdateAll("UpdateAll");
inline constexpr QLatin1String NoWarrants("NoWarrants");
inline constexpr QLatin1String System("System");
inline constexpr QLatin1String In("In");
inline constexpr QLatin1String Out("Out");
inline constexpr QLatin1String VolumeDivisor("Volume divisor");
inline constexpr QLatin1String RefreshFreq("RefreshFreq");
} // namespace DownloadKey

// Key of [MeruDisk].
namespace MeruDiskKey {
inline constexpr QLatin1String MeruDrv("MeruDrv");
} // namespace MeruDiskKey

// Keys of [Adjustments].
namespace AdjustmentsKey {
inline constexpr QLatin1String Divs("Divs");
inline constexpr QLatin1String NoShortNames("NoShortNames");
} // namespace AdjustmentsKey

// ---------------------------------------------------------------------------------------------
// Readers. Numbers are the leading number of the value ("14 weeks" is 14, "unknown" is 0);
// whole numbers round halves to the even neighbour.

// Reads a whole number into a 16-bit or 32-bit variable. Returns false, leaving the variable
// as it was, when the number does not fit.
bool readIniInt16(const QString& section, const QString& key, qint16& variable);
bool readIniInt32(const QString& section, const QString& key, qint32& variable);
// Reads a number into a float or double variable. Returns false, leaving the variable as it
// was, when the number does not fit the type.
bool readIniSingle(const QString& section, const QString& key, float& variable);
bool readIniDouble(const QString& section, const QString& key, double& variable);

// The same conversions from a text, no value where the reader leaves its variable alone.
std::optional<qint16> int16Of(const QString& text);
std::optional<qint32> int32Of(const QString& text);
std::optional<float> singleOf(const QString& text);
std::optional<double> doubleOf(const QString& text);

// A folder or file key: the value trimmed, written by the original system or natively
// ("C:\Revizid\Data\" names the data folder under the drive root); "unknown" when missing.
QString readIniPath(const QString& section, const QString& key);

// Which texts a flag key accepts.
enum class FlagRule {
    // Exactly "True" or exactly "False".
    Exact,
    // "True" or "False" in any case, or a number (0 is false), blanks around it allowed.
    TruthValue,
};

// The flag `key` of `section`: the value when `rule` accepts it, else `defaultValue` (a
// missing key and "unknown" included). Never raises and never keeps an earlier value.
bool readIniFlag(const QString& section, const QString& key, bool defaultValue, FlagRule rule);

// ---------------------------------------------------------------------------------------------
// The folder and download settings.

// Whether saving the folders writes the data service too.
enum class DataServiceKey {
    Write,      // store the data service as it is held
    KeepStored, // store it only when the key is missing, so a stored service survives
};

// Reads the [MeruPaths] and [Download] keys into the folders and the download settings, each
// with its range and default; the download program's folders only for data service 1 or 3.
// When the program folder key is missing, sets the default folder tree (SetDefaultPaths).
void LoadIniSettings();

// Finds the root folder that holds the installed program (the folder revizid/, or
// revizid/Tavo32.exe, found without case): the drive root when it is there, else the folder the
// user names, asked until it holds the program. Then sets the drive root, the program, data, portfolio, backup and download
// folders of the default tree under it, and saves them (SavePathsToIni). An empty answer ends
// the program through endProgramHook(); when that returns, nothing is changed.
void SetDefaultPaths(DataServiceKey dataService = DataServiceKey::Write);

// Writes the five folders of [MeruPaths], the data service and the download folder of
// [Download], and the drive root of the program folder as [MeruDisk] MeruDrv (which MeruDrv
// then holds). Failing writes are passed over.
void SavePathsToIni(DataServiceKey dataService = DataServiceKey::Write);

// Ends the program at once. Defaults to leaving the process with status 0; tests put their own.
std::function<void()>& endProgramHook();

} // namespace frame
