// The program-wide colour table of the charts, its colour and scheme files, and the printer
// flags of the printer file.
//
// The table has 49 entries: the sixteen standard colours, then one colour per chart element.
// Each is R + 256 * G + 65536 * B. The colour file and the three scheme files are text files in
// the program folder, one entry a line; the printer file is a record file of 4-byte records of
// which record 1 holds the two flags. Reading these files never raises: a missing or short file
// leaves the entries it does not hold as they were. Writing the colour file replaces it in one
// step, so a failed save leaves the old file.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <array>

namespace frame {

inline constexpr int ColourCount = 49;
inline constexpr int StandardColourCount = 16;
inline constexpr int FirstChartElement = StandardColourCount;

constexpr qint32 rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

// Entries 0 to 15: black, blue, green, cyan, red, magenta, yellow, white, grey, then the light
// blue, green, cyan, red, magenta and yellow, and bright white.
inline constexpr std::array<qint32, StandardColourCount> StandardColours = {
    rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
    rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
    rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255),
};

// Entries 16 to 48: the name the chart colour dialog shows, and the standard colour the
// built-in mapping gives the element.
struct ChartElement
{
    const char* name;
    int builtIn;
};

inline constexpr std::array<ChartElement, ColourCount - FirstChartElement> ChartElements = {{
    {"Border", 3},
    {"Background", 0},
    {"Chart lines", 15},
    {"Average 1", 14},
    {"Average 2", 10},
    {"Average 3", 12},
    {"Volume bars", 14},
    {"Trendlines", 2},
    {"Adjustments", 6},
    {"Moving grid", 13},
    {"Chart title", 14},
    {"Scales / text", 7},
    {"C'stick / P+F Dn", 4},
    {"Reversal", 12},
    {"Key reversal", 10},
    {"Hook reversal", 11},
    {"Open-close rev", 14},
    {"Pivot point", 2},
    {"End of year marker", 11},
    {"Fixed grid lines", 8},
    {"MACD", 10},
    {"Volatility 1", 11},
    {"Osc/Indicator UP", 10},
    {"Volatility 2", 11},
    {"Osc/Indicator DOWN", 14},
    {"Bands", 14},
    {"unused", 6},
    {"MMA (Short)", 12},
    {"MMA (Long)", 10},
    {"Oscillator Line 1", 11},
    {"Oscillator Line 2", 12},
    {"Oscillator Line 3", 11},
    {"Oscillator Line 4", 10},
}};

// The colour table; tests reset it with `colourTable() = {}`.
struct ColourTable
{
    std::array<qint32, ColourCount> Colours{};
};
ColourTable& colourTable();

// Record 1 of the printer file: two little-endian 16-bit flags, 1 or 0.
struct PrinterRecord
{
    static constexpr int Size = 4;

    qint16 ColourFlag = 0;       // the printer prints colour
    qint16 WhiteAsBlackFlag = 0; // white is printed as black

    static PrinterRecord decode(const char* bytes);
    QByteArray encode() const;
};

// The printer record as last read or written, and the copies of its two fields that chart
// printing uses. Tests reset it with `printerFlags() = {}`.
struct PrinterFlags
{
    PrinterRecord PrinterRec;
    qint16 ColourPrinter = 0;
    qint16 WhiteAsBlack = 0;
};
PrinterFlags& printerFlags();

// File names in the program folder, as the program spells them (found without case).
inline constexpr QLatin1String ColourFileName("dirarud.dat");
inline constexpr QLatin1String BlackSchemeFileName("dirarud.BLK");
inline constexpr QLatin1String WhiteSchemeFileName("dirarud.WHT");
inline constexpr QLatin1String BlueSchemeFileName("dirarud.BLU");
inline constexpr QLatin1String PrinterFileName("meruprn.dat");

// Fills the table from the scheme "Black", "White" or "Blue" (trimmed, compared with case):
// entries 0 to 15 become the standard colours; then, when the scheme's file is in the program
// folder, its lines replace the entries from 0 on, as many as it holds; otherwise entries 16
// to 48 get the built-in mapping. Any other name gets the built-in mapping. Never raises.
void LoadColourScheme(const QString& scheme);

// Writes the table to the colour file, one entry a line (a blank before a non-negative
// number, CR LF), replacing the old file in one step. Returns false, the old file kept, when
// it cannot be written.
bool SaveColourTable();

// Reads the colour file into the table, entries from 0 on as many as its lines hold. Returns
// whether the file was there; without it the table is unchanged. Never raises.
bool LoadColourTable();

// The colour editor's save: the colour file in the program folder, or, when that folder cannot
// be written (a program installed read-only), a copy in the per-user folder, which then comes
// first at start-up. A save into the program folder removes that copy. Returns false when
// neither could be written.
bool SaveUserColourTable();

// The start-up reading: the per-user copy when there is one, else the colour file of the
// program folder. Returns whether either was there.
bool LoadUserColourTable();

// Reads record 1 of the printer file into PrinterRec, ColourPrinter and WhiteAsBlack. Returns
// false, changing nothing, when the file is missing or holds no record (its length / 4,
// rounded half to even, is 0). Raises the platform's errors for an unreadable file.
bool readPrinterRec();

// Sets PrinterRec, ColourPrinter and WhiteAsBlack to the two flags and writes PrinterRec as
// record 1 of the printer file, creating it when missing. Raises the platform's errors.
void writePrinterRec(qint16 colourFlag, qint16 whiteAsBlackFlag);

} // namespace frame
