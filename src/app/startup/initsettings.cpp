#include "app/startup/initsettings.h"

#include "frame/chartsettings.h"
#include "frame/colours.h"
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "oscillators/oscsettings.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer.h"
#include "platform/values.h"
#include "print/printsettings.h"

namespace frame {

namespace {

// The screen the chart layouts were designed on: 640 x 480 pixels of 15 twips.
constexpr int designWidthTwips = 9600;
constexpr int designHeightTwips = 7200;

void readScreenFactors(RunState& run)
{
    run.ScreenScaled = false;
    QSize size(designWidthTwips, designHeightTwips);
    try {
        if (const auto& screen = startupInputs().screenSizeTwips) {
            size = screen();
        }
    } catch (const platform::RuntimeError&) {
        size = QSize();
    }
    if (size.isEmpty()) {
        run.ScreenFactorX = 1;
        run.ScreenFactorY = 1;
        return;
    }
    run.ScreenFactorX = static_cast<float>(size.width() / double(designWidthTwips));
    run.ScreenFactorY = static_cast<float>(size.height() / double(designHeightTwips));
    if (run.ScreenFactorY != 1) {
        run.ScreenScaled = true;
    }
}

void readSwitches(RunState& run)
{
    run.CmdRM = false;
    run.CmdA = false;
    run.CmdGD = false;
    run.CmdN = false;
    const QString& line = startupInputs().commandLine;
    if (platform::Trim(line).isEmpty()) {
        return;
    }
    if (line == QLatin1String("RM")) {
        run.CmdRM = true;
    } else if (line == QLatin1String("A")) {
        run.CmdA = true;
    } else if (line == QLatin1String("N")) {
        run.CmdN = true;
    } else if (line == QLatin1String("GD")) {
        run.CmdGD = true;
        run.CmdRM = true;
    }
}

// [MeruDisk] MeruDrv names the root of the program's folders. A first start ("unknown"), a
// reset asked for by hand ("OK") or an empty value set the default folder tree again; the data
// service already stored is kept, since nothing here has read it yet.
void checkDrive()
{
    Folders& f = folders();
    f.MeruDrv = ReadIni(MeruDiskSection, MeruDiskKey::MeruDrv);
    const QString drive = platform::UCase(platform::Trim(f.MeruDrv));
    if (drive == QLatin1String("UNKNOWN") || drive == QLatin1String("OK") || drive.isEmpty()) {
        SetDefaultPaths(DataServiceKey::KeepStored);
    } else if (drive.startsWith(QLatin1Char('/'))) {
        // A root written natively; the Windows edition's drive letters leave the root as it is.
        platform::setDriveRoot(platform::Trim(f.MeruDrv));
    }
}

// A working folder under the program folder, created when nothing of its name is there.
QString workingFolder(const QString& name)
{
    const QString folder = platform::Trim(folders().SystemPath) + name;
    try {
        if (platform::dir(folder, true).isEmpty()) {
            platform::mkDir(folder);
        }
    } catch (const platform::RuntimeError&) {
    }
    return platform::Trim(folder) + QLatin1Char('/');
}

// Record 1 of the printer file; while it holds none, the two questions decide the flags, which
// are stored for the next start. A printer file that cannot be written leaves the answers for
// this run only.
void loadPrinterFlags()
{
    try {
        if (readPrinterRec()) {
            return;
        }
    } catch (const platform::RuntimeError&) {
    }
    qint16 colour = 0;
    qint16 whiteAsBlack = 1;
    if (platform::msgBox(QStringLiteral(" Do you have a Colour Printer ?"),
                         platform::MsgButtons::YesNo,
                         QStringLiteral("Printer")) == platform::MsgAnswer::Yes) {
        colour = 1;
        whiteAsBlack =
            platform::msgBox(QStringLiteral("Print the colour WHITE as BLACK ?"),
                             platform::MsgButtons::YesNo,
                             QStringLiteral("Chart Printing")) == platform::MsgAnswer::Yes
                ? 1
                : 0;
    }
    try {
        writePrinterRec(colour, whiteAsBlack);
    } catch (const platform::RuntimeError&) {
    }
}

// The moving averages of [Charts] came with the oscillator parameters; the printing keys of
// [Charts], [ChtPage] and [ChartForms] have their one reader in the print settings.
void readChartKeys()
{
    readChartDisplaySettings();
    print::readPrintSettings();

    DownloadSettings& d = downloadSettings();
    readIniInt16(AdjustmentsSection, AdjustmentsKey::Divs, d.Divs);
    d.NoShortNames =
        readIniFlag(AdjustmentsSection, AdjustmentsKey::NoShortNames, false, FlagRule::Exact);
}

} // namespace

StartupInputs& startupInputs()
{
    static StartupInputs inputs;
    return inputs;
}

void InitSettings(const QString& commandLine)
{
    startupInputs().commandLine = commandLine;
    InitSettings();
}

void InitSettings()
{
    RunState& run = runState();
    registryNames() = {};
    run.CompCode.clear();
    run.CmdA = false;
    run.FinDateOn = false;
    run.SwingOn = false;
    run.Ending = false;
    run.MMAOn = false;

    // The folder of meru.ini is always known here, so there is nothing to ask for.
    run.WindowsDir = GetWindowsDir();
    readScreenFactors(run);
    readSwitches(run);

    checkDrive();
    LoadIniSettings();
    Folders& f = folders();
    f.ChtMiscPath = workingFolder(QStringLiteral("chtmisc"));
    f.ChtSavePath = workingFolder(QStringLiteral("chtsave"));
    // With no printer set up, printed pages are PDF files in the chtmisc folder.
    platform::Printer::setDefaultFolder(f.ChtMiscPath);

    oscillators::ReadOscDefaults();
    run.UpsideDown = true;
    run.ChartModeFlag = true;
    if (downloadSettings().DataService == 3) {
        readChtPaths();
    }
    run.CurList = 1;

    if (!LoadUserColourTable()) {
        LoadColourScheme(QStringLiteral("Black"));
    }
    loadPrinterFlags();
    readChartKeys();
}

} // namespace frame
