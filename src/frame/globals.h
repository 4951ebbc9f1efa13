// Stays here: only the groups that subsystems below their owner read (a home there: a circle).
// They are the download settings, chart defaults, printing layout and oscillator parameters; the
// frame's own groups have headers of their own (runstate.h, framestate.h, folders.h,
// taskcancel.h, and settings.h for the per-user names).
//
// Each group a struct, reached through its accessor. Start-up fills them from the settings file;
// the windows read them and change some of them while the program runs. Every member starts as
// the empty text, 0 or false, which is what a value that start-up cannot read keeps. Tests reset
// a group by assigning `{}` to its accessor's result.
#pragma once

#include <QString>

#include <array>

namespace frame {

// Download and adjustment settings.
struct DownloadSettings
{
    qint16 DataService = 0; // 1 and 3 the maker's service, 2 Bourse data, 4 internet, 5 EIS
    bool DownloadNew = false;
    QString InternetDLfmt;
    bool InternetAccess = false;
    bool UpdateAll = false;
    bool NoWarrants = false;
    qint32 VolumeDivisor = 0; // 1, 10, 100, 1000 or 10000
    qint32 RefreshFreq = 0;   // 10 to 200, else 8
    qint16 Divs = 0;
    bool NoShortNames = false;
};

DownloadSettings& downloadSettings();

// How charts are drawn unless a window says otherwise.
struct ChartDefaults
{
    qint16 Av1D = 0; // moving average periods: daily, and weekly and monthly
    qint16 Av2D = 0;
    qint16 Av1W = 0;
    qint16 Av2W = 0;
    double LineWidth = 0;
    double DBlank = 0;
    double VGSpace = 0;
    bool VGSpaceW = false; // VGSpace is 0
    double MidGrid = 0;
    bool Grid = false;
    qint16 VHeight = 0;   // volume height, 1 to 3
    float WeekFactor = 0; // 4 to 5.25
    bool StopLoss = false;
    float SLPercent = 0;
    QString CFont; // chart font: name and size
    QString CFontSize;
    bool CFontBold = false;
    bool CFontItalic = false;
    QString SFont; // small font: name and size
    QString SFontSize;
};

ChartDefaults& chartDefaults();

// The printing group: where and how large a chart prints, the margins of printed lists, the
// orientation of all printing, the print dialog's answers and the display zoom of the grids.
// Positions and sizes are printer twips (1/1440 inch) from the printable area's top-left corner.
// (The heavy-line width of printed charts is ChartDefaults::LineWidth.)
struct PageLayout
{
    qint32 Cw = 0; // printed chart width and height; both 0: the chart page was never set up
    qint32 Ch = 0;
    qint32 SW = 0; // printer scale left and top of the printed chart; 0: not placed yet
    qint32 SH = 0;
    float EFact = 0;  // printer dots per chart unit
    qint32 PageW = 0; // centring offsets of the first chart page set-up; never stored
    qint32 PageH = 0;
    qint32 PPTop = 0; // list margins: top and left in twips, 0 not set
    float PPBot = 0;  // bottom and right limits as fractions of the printable size, 0 not set
    qint32 PPLft = 0;
    float PPRht = 0;
    double Orient = 0;      // 1 portrait, 2 landscape, anything else not chosen yet
    double PrintCopies = 0; // copies as the print dialog last took them (a fraction stays)
    qint16 PrintRange = 0;  // 0 print all, 1 print the selected rows only
    double Zoom = 0;        // percent, 50 to 200
};

PageLayout& pageLayout();

inline constexpr int MMASetSize = 12;

// The oscillator parameters: a daily period and a weekly-and-monthly twin (suffix W) for each
// oscillator, the compare file, and the display options. A period of 0 means "not set".
struct OscParams
{
    qint16 StochK = 0, StochD = 0, FXF = 0, FXX = 0, RocP = 0, RocA = 0, RsiP = 0, RmoP = 0,
           RmoA = 0, RmxP = 0, RmxA = 0, Md1 = 0, Md2 = 0, Md3 = 0, WmsA = 0, ERA = 0, DMA = 0,
           DMXA = 0, MMA = 0, CopD = 0, HolyD = 0, VtyD = 0, AtrD = 0, BBA = 0;
    qint16 StochKW = 0, StochDW = 0, FXFW = 0, FXXW = 0, RocPW = 0, RocAW = 0, RsiPW = 0, RmoPW = 0,
           RmoAW = 0, RmxPW = 0, RmxAW = 0, Md1W = 0, Md2W = 0, Md3W = 0, WmsW = 0, ERW = 0,
           DMW = 0, DMXW = 0, MMW = 0, CopW = 0, HolyW = 0, VtyW = 0, AtrW = 0, BBW = 0;

    QString CompFile;     // price file of the compare index
    bool BCCalTp = false; // logarithmic price scale: bar and candle charts
    bool LCalTp = false;  // ... line charts
    bool VCalTp = false;  // logarithmic volume scale
    bool CutVols = false; // volume bars of limited height
    bool ShowOsc = false; // the parameters box opens before an oscillator is drawn
    bool FXRev = false;   // FX scale upside down
    bool FillIn = false;  // directional movement filled in
    bool RFAve = false;   // averages in the R/F display
    bool NoClassicMACD = false;
    std::array<qint16, MMASetSize> MMASet{}; // multiple moving average periods

    bool AvOne = false;    // moving average 1 shown
    bool AvTwo = false;    // moving average 2 shown
    bool AvCalc = false;   // exponential averages, else simple
    bool ScMethod = false; // automatic price scale, else the name file's
};

OscParams& oscParams();

} // namespace frame
