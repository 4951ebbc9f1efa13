#include "frame/startup/initsettings.h"

#include "frame/chartkeys.h"
#include "frame/colours.h"
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "oscillators/oscsettings.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer.h"
#include "platform/values.h"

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
        // A root written natively; the original's drive letters leave the root as it is.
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

// A font name or size: the value trimmed, `fallback` when missing or empty.
QString fontText(QLatin1String key, const QString& fallback)
{
    const QString text = platform::Trim(ReadIni(ChartFontsSection, key));
    return text.isEmpty() || text == QLatin1String("unknown") ? fallback : text;
}

void readChartKeys()
{
    ChartDefaults& c = chartDefaults();
    PageLayout& p = pageLayout();
    readIniInt16(ChartsSection, ChartsKey::Av1D, c.Av1D);
    readIniInt16(ChartsSection, ChartsKey::Av2D, c.Av2D);
    readIniInt16(ChartsSection, ChartsKey::Av1W, c.Av1W);
    readIniInt16(ChartsSection, ChartsKey::Av2W, c.Av2W);
    readIniInt32(ChartsSection, ChartsKey::Cw, p.Cw);
    readIniInt32(ChartsSection, ChartsKey::Ch, p.Ch);
    readIniInt32(ChartsSection, ChartsKey::SW, p.SW);
    readIniInt32(ChartsSection, ChartsKey::SH, p.SH);
    readIniSingle(ChartsSection, ChartsKey::EFact, p.EFact);
    readIniDouble(ChartsSection, ChartsKey::LineWidth, c.LineWidth);
    readIniDouble(ChartsSection, ChartsKey::DBlank, c.DBlank);
    readIniDouble(ChartsSection, ChartsKey::VGSpace, c.VGSpace);
    c.VGSpaceW = c.VGSpace == 0;
    readIniDouble(ChartsSection, ChartsKey::MidGrid, c.MidGrid);
    c.Grid = readIniFlag(ChartsSection, ChartsKey::Grid, false, FlagRule::TruthValue);
    readIniInt16(ChartsSection, ChartsKey::VHeight, c.VHeight);
    if (c.VHeight < 1) {
        c.VHeight = 1;
    } else if (c.VHeight > 3) {
        c.VHeight = 3;
    }
    readIniSingle(ChartsSection, ChartsKey::WeekFactor, c.WeekFactor);
    if (c.WeekFactor < 4 || c.WeekFactor > 5.2f) {
        c.WeekFactor = 4.75f;
    }
    c.StopLoss = readIniFlag(ChartsSection, ChartsKey::StopLoss, false, FlagRule::TruthValue);
    const QString slPercent = platform::Trim(ReadIni(ChartsSection, ChartsKey::SLPercent));
    if (slPercent == QLatin1String("unknown")) {
        c.SLPercent = 0;
    } else if (const std::optional<float> value = singleOf(slPercent)) {
        c.SLPercent = *value;
    }

    c.CFont = fontText(ChartFontsKey::CFont, QStringLiteral("Arial"));
    c.CFontSize = fontText(ChartFontsKey::CFontSize, QStringLiteral("8"));
    c.SFont = fontText(ChartFontsKey::SFont, QStringLiteral("Arial"));
    c.SFontSize = fontText(ChartFontsKey::SFontSize, QStringLiteral("6"));
    c.CFontBold = false;
    c.CFontItalic = false;

    readIniInt32(ChtPageSection, ChtPageKey::PPTop, p.PPTop);
    readIniSingle(ChtPageSection, ChtPageKey::PPBot, p.PPBot);
    readIniInt32(ChtPageSection, ChtPageKey::PPLft, p.PPLft);
    readIniSingle(ChtPageSection, ChtPageKey::PPRht, p.PPRht);
    readIniDouble(ChtPageSection, ChtPageKey::Orient, p.Orient);

    readIniDouble(ChartFormsSection, ChartFormsKey::Zoom, p.Zoom);
    if (p.Zoom < 50 || p.Zoom > 200) {
        p.Zoom = 100;
    }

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

    if (!LoadColourTable()) {
        LoadColourScheme(QStringLiteral("Black"));
    }
    loadPrinterFlags();
    readChartKeys();
}

} // namespace frame
