/*
 * Maps prices and volumes to 16-bit y positions through scale values held in PainterState, and
 * maps y back to price. The volume path needs SetVolumeUnits to copy the series' statistics, then
 * SetUpVolumeScale, before any call to VolumeY. The ten-bar average keeps its window, count and
 * result in PainterState: StartCloseAverage empties it, and TenBarCloseAverage feeds it one close
 * y per bar. The volume units label is looked up in the download program's files: main files of
 * 61-byte records, WMDef.Lst and ChtPaths.lst.
 */
#include "painter/positions.h"

#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <cmath>
#include <limits>

namespace painter {

using platform::Int16;

// ---------------------------------------------------------------------------------------------
// Arithmetic

double naturalLog(double x)
{
    // Written as !(x > 0) so that NaN raises 5, as 0 and negative values do.
    if (!(x > 0)) {
        platform::raiseError(5);
    }
    return std::log(x);
}

double divide(double a, double b)
{
    // Only an exact 0 is caught; a tiny b passes and gives a huge quotient.
    if (b == 0) {
        platform::raiseError(a == 0 ? 6 : 11);
    }
    return a / b;
}

float divide(float a, float b)
{
    if (b == 0) {
        platform::raiseError(a == 0 ? 6 : 11);
    }
    return a / b;
}

// ---------------------------------------------------------------------------------------------
// Price positions

namespace {

// The logarithm a price is placed by; prices not above 0 get fixed places of their own.
double priceLog(float price)
{
    if (price > 0) {
        return std::log(double(price));
    }
    // Zero and negative prices get fixed places. 0 stands at ln 10, and -100 at ln 10 / ln 100 =
    // 0.5. -1 gives ln 10 / 0, which raises 11.
    if (price == 0) {
        return std::log(10.0);
    }
    return divide(std::log(10.0), std::log(-double(price)));
}

double logPosition(double logValue, const PainterState& s)
{
    // A value equal to YScaleLog lands on PaneBottom; YScale is the drawing units per unit of
    // logarithm.
    return (logValue - s.YScaleLog) * s.YScale + s.PaneBottom;
}

} // namespace

qint16 LogPriceY(float price, const PainterState& s)
{
    // Floors rather than rounds: a position of 120.9 draws at 120.
    return Int16(std::floor(logPosition(priceLog(price), s)));
}

qint16 ArithPriceY(float price, const PainterState& s)
{
    // Example: PaneBottom 400, ScaleBase 10, ScaleTop 0.05 and price 12 give 400 - 2 / 0.05 = 360.
    return Int16(float(s.PaneBottom) - divide(price - s.ScaleBase, s.ScaleTop));
}

qint16 LogCloseY::operator()(float close, const PainterState& s)
{
    // A close of -1 reuses the stored position. Before any real close that is 0, so a leading -1
    // draws at y 0.
    if (close != -1.0f) {
        previous_ = logPosition(priceLog(close), s);
    }
    return Int16(std::floor(previous_));
}

float PriceAtY(double y, bool logarithmic, const PainterState& s)
{
    if (logarithmic) {
        return static_cast<float>(s.ScaleBase *
                                  std::exp(divide(y - s.PaneBottom, double(s.YScale))));
    }
    // Inverse of ArithPriceY: y 360 on the scale above gives 10 + 0.05 * 40 = 12.
    return static_cast<float>(s.ScaleBase + s.ScaleTop * (s.PaneBottom - y));
}

// ---------------------------------------------------------------------------------------------
// Volume positions

void SetUpVolumeScale(bool barChart, bool volumesOn, PainterState& s)
{
    if (!volumesOn || !s.HasVolume) {
        return;
    }
    // Taken on both scales, so a VolLow not above 0 raises 5 even on an arithmetic scale.
    s.VolLogBase = static_cast<float>(naturalLog(s.VolLow));
    if (!frame::oscParams().VCalTp) {
        const qint64 factor = barChart ? frame::chartDefaults().VHeight : 3;
        qint64 average = qint64(s.VolAverage) * factor;
        if (average < 11) {
            average = 10;
        }
        // A series of huge volumes keeps its zone rather than failing the chart.
        s.VolAverage = average > std::numeric_limits<qint32>::max()
                           ? std::numeric_limits<qint32>::max()
                           : static_cast<qint32>(average);
        // The zone height less 3 percent of VolumeTop: PaneFloor 400 and VolumeTop 300 give 91.
        const double height = platform::Round(s.PaneFloor - 1.03 * s.VolumeTop);
        // Example: VolAverage 1000 on a line chart becomes 3000. With VolLow 200, VolPerUnit is
        // 2800 / 91, about 30.8.
        s.VolPerUnit = static_cast<float>(divide(double(qint64(s.VolAverage) - s.VolLow), height));
    } else {
        // VolumeTop minus PaneFloor is negative when the zone stands above the floor, so bigger
        // volumes get smaller y. VolHigh equal to VolLow divides by 0.
        s.VolLogScale = static_cast<float>(
            divide(double(s.VolumeTop) - s.PaneFloor, naturalLog(s.VolHigh) - s.VolLogBase));
    }
}

qint16 VolumeY(qint32 volume, const PainterState& s)
{
    if (frame::oscParams().VCalTp) {
        // VolLow lands on PaneFloor and VolHigh on VolumeTop; a volume not above 0 raises 5.
        return Int16(std::floor((naturalLog(volume) - s.VolLogBase) * s.VolLogScale + s.PaneFloor));
    }
    // With the numbers above, a volume of 3000 gives 400 - 2800 / 30.8 = 309, just under
    // VolumeTop.
    const double y = platform::Round(
        s.PaneFloor - divide(double(qint64(volume) - s.VolLow), double(s.VolPerUnit)));
    // Only a y above the picture is held back, at PaneTop. A volume below VolLow still passes, to
    // a y below the floor.
    if (y < 0) {
        return s.PaneTop;
    }
    return Int16(y);
}

// ---------------------------------------------------------------------------------------------
// Ten-bar close average

void StartCloseAverage(PainterState& s)
{
    s.CloseAvgY = 0;
    s.CloseAvgCount = 0;
    s.CloseAvgWindow.fill(0);
}

namespace {

qint16 windowMean(const PainterState& s)
{
    qint32 sum = 0;
    for (qint16 v : s.CloseAvgWindow) {
        sum += v;
    }
    // The window's sum over 10, rounded by CInt: a sum of 1234 gives 123.
    return platform::CInt(sum / 10.0);
}

} // namespace

void TenBarCloseAverage(qint16 yClose, PainterState& s)
{
    auto& slot = s.CloseAvgWindow; // slot k of the window is element k - 1
    if (!frame::oscParams().AvCalc) {
        // The count climbs to 10 and stays there, so once the window is full each new value goes
        // to the last slot.
        if (s.CloseAvgCount != 10) {
            ++s.CloseAvgCount;
        }
        slot[s.CloseAvgCount - 1] = yClose;
        if (s.CloseAvgCount < 10) {
            return;
        }
        s.CloseAvgCount = 10;
        s.CloseAvgY = windowMean(s);
        // Shifts the window left: the oldest value falls out and the last slot is free for the
        // next value.
        for (int k = 1; k < 10; ++k) {
            slot[k - 1] = slot[k];
        }
        return;
    }

    static const float alpha = static_cast<float>(2.0 / 11.0);
    // Only the first ten values are stored; later ones just advance the count.
    if (s.CloseAvgCount < 10) {
        ++s.CloseAvgCount;
        slot[s.CloseAvgCount - 1] = yClose;
    } else {
        ++s.CloseAvgCount;
    }
    if (s.CloseAvgCount < 11) {
        return;
    }
    // The eleventh value itself is left out of the seed, which is the mean of the first ten.
    if (s.CloseAvgCount == 11) {
        s.CloseAvgY = windowMean(s);
        return;
    }
    // Each product is rounded to single precision before the sum.
    const float weighted = float(yClose) * alpha;
    const float kept = (1.0f - alpha) * float(s.CloseAvgY);
    s.CloseAvgY = platform::CInt(weighted + kept);
    // Holding the count at 11 keeps every later value on this weighted path.
    s.CloseAvgCount = 11;
}

// ---------------------------------------------------------------------------------------------
// Volume units

MainfileRecord MainfileRecord::decode(const char* bytes)
{
    // Fields are read in file order at fixed widths: 22 + 6 + 26 + 2 + 2 + 3 = 61 bytes, which is
    // Size. encode writes the same layout.
    platform::RecordReader r(bytes, Size);
    MainfileRecord rec;
    rec.Reserved1 = r.text(22);
    rec.Code = r.text(6);
    rec.Reserved2 = r.text(26);
    rec.OtherDigits = r.text(2);
    rec.VolumeDigits = r.text(2);
    rec.Reserved3 = r.text(3);
    return rec;
}

QByteArray MainfileRecord::encode() const
{
    platform::RecordWriter w(Size);
    w.text(Reserved1, 22);
    w.text(Code, 6);
    w.text(Reserved2, 26);
    w.text(OtherDigits, 2);
    w.text(VolumeDigits, 2);
    w.text(Reserved3, 3);
    return w.bytes();
}

QString volumeUnitsLabel(int scaleNumber)
{
    switch (scaleNumber) {
    case -4:
        return QStringLiteral("'000000");
    case -3:
        return QStringLiteral("'00000");
    case -2:
        return QStringLiteral("'0000");
    case -1:
        return QStringLiteral("'000");
    case 0:
    case 2:
        return QStringLiteral("'00");
    case 1:
        return QStringLiteral("'0");
    case 3:
        return QStringLiteral("x000");
    case 4:
        return QStringLiteral("x0000");
    default:
        return QString();
    }
}

namespace {

// The label of a scale number as written in a file: read as a number (blank or no number
// reads as 0) and rounded to a whole number.
QString labelOfText(const QString& text)
{
    // Rounded before the range check, so 4.4 reads as 4 and a far-out value never reaches the int
    // cast.
    const double n = platform::Round(platform::Val(text));
    if (n < -4 || n > 4) {
        return QString();
    }
    return volumeUnitsLabel(static_cast<int>(n));
}

enum class CodeMatch { Whole, FirstTwo, FirstThree };

// The VolumeDigits of the first record of the main file `name` whose code matches, when the
// file exists and has one.
std::optional<QString> findInMainfile(const QString& name, const QString& code, CodeMatch match)
{
    const QString path = platform::joinPath(frame::folders().DLSystemPath, name);
    if (!frame::FileExists(path)) {
        return std::nullopt;
    }
    platform::RecordFile file =
        platform::RecordFile::open(path, MainfileRecord::Size, platform::RecordFile::Existing);
    const QByteArray bytes = file.readAll();
    file.close();
    // Whole records only: a trailing piece shorter than 61 bytes is ignored.
    const qsizetype count = bytes.size() / MainfileRecord::Size;
    for (qsizetype n = 0; n < count; ++n) {
        const MainfileRecord rec =
            MainfileRecord::decode(bytes.constData() + n * MainfileRecord::Size);
        // Only the record's code is upper-cased; `code` is compared as given, and the first
        // matching record wins.
        const QString recCode = platform::UCase(rec.Code);
        bool found = false;
        switch (match) {
        case CodeMatch::Whole:
            // The whole match trims the record's code; the prefix matches take its first
            // characters untrimmed.
            found = platform::Trim(recCode) == code;
            break;
        case CodeMatch::FirstTwo:
            found = platform::Left(recCode, 2) == platform::Left(code, 2);
            break;
        case CodeMatch::FirstThree:
            found = platform::Left(recCode, 3) == platform::Left(code, 3);
            break;
        }
        if (found) {
            return rec.VolumeDigits;
        }
    }
    return std::nullopt;
}

// The third number of line `line` (1 or 2) of WMDef.Lst, when the file exists. A missing line
// or field raises 62.
std::optional<QString> wmDefScale(int line)
{
    const QString path = platform::joinPath(frame::folders().DLSystemPath, WMDefName);
    if (!frame::FileExists(path)) {
        return std::nullopt;
    }
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    QString text;
    // Reads `line` lines and keeps the last one.
    for (int k = 0; k < line; ++k) {
        text = file.lineInput();
    }
    const QStringList fields = text.split(u',');
    if (fields.size() < 3) {
        platform::raiseError(62);
    }
    return fields[2];
}

// The first nine lines of ChtPaths.lst; a short or unreadable file leaves lines empty.
QStringList chtPathsLines()
{
    QStringList lines;
    const QString path = platform::joinPath(frame::folders().SystemPath, frame::ChtPathsFileName);
    if (frame::FileExists(path)) {
        // A read error keeps the lines read before it.
        try {
            platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
            while (lines.size() < 9 && !file.eof()) {
                lines.append(file.lineInput());
            }
        } catch (const platform::RuntimeError&) {
        }
    }
    while (lines.size() < 9) {
        lines.append(QString());
    }
    return lines;
}

// A folder as the data-folder comparison takes it: trimmed, in native form, with its
// trailing "/", in upper case.
QString folderKey(const QString& folder)
{
    return platform::UCase(
        platform::withTrailingSlash(platform::fromStored(platform::Trim(folder))));
}

// The scale number's text for data service 3, by the line of ChtPaths.lst that names the
// current data folder.
std::optional<QString> serviceThreeScale(const QString& code)
{
    const QStringList lines = chtPathsLines();
    const QString current = folderKey(frame::folders().ChtDataPath);
    for (int line = 2; line <= 9; ++line) {
        if (folderKey(lines[line - 1]) != current) {
            continue;
        }
        switch (line) {
        case 2:
            return wmDefScale(1);
        case 3:
            return wmDefScale(2);
        case 4:
            return findInMainfile(WMMainSfeName, code, CodeMatch::FirstTwo);
        case 5:
            return findInMainfile(WMMainOptName, code, CodeMatch::FirstThree);
        case 6:
            return findInMainfile(WMMainOvsName, code, CodeMatch::Whole);
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

void SetVolumeUnits(const QString& code, bool volumesOn, PainterState& s)
{
    if (!volumesOn || !s.HasVolume) {
        return;
    }
    // Copied before any lookup, so the statistics are set even when no label is found.
    s.VolLow = s.BarVolMin;
    s.VolHigh = s.BarVolMax;
    s.VolAverage = s.BarVolAvg;
    s.VolUnits.clear();
    if (platform::Trim(frame::folders().DLSystemPath).isEmpty()) {
        return;
    }
    const QString trimmedCode = platform::Trim(code);
    std::optional<QString> scale;
    switch (frame::downloadSettings().DataService) {
    case 1:
        // The break leaves the loop at the first main file holding the code.
        for (const QLatin1String name : {MainfileAsxName, MainfileOvsName, MainfileSfeName}) {
            scale = findInMainfile(name, trimmedCode, CodeMatch::Whole);
            if (scale) {
                break;
            }
        }
        break;
    case 3:
        scale = serviceThreeScale(trimmedCode);
        break;
    default:
        break;
    }
    // A found text outside -4 to 4 still leaves the label empty.
    if (scale) {
        s.VolUnits = labelOfText(*scale);
    }
}

} // namespace painter
