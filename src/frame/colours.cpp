/*
 * Keeps the chart colour table and the printer flags in two function-local singletons, and moves
 * them to and from files in the program folder. Text files are read through readEntries, which
 * parses each field with leadingNumber and leaves an entry alone when its number does not fit in
 * 32 bits; they are written through saveColourTableTo. The user save and load pair adds a per-user
 * copy, and the load reads that copy first whenever it exists. The printer record goes through
 * PrinterRecord::decode and encode, and reading or writing it also copies its two flags into
 * ColourPrinter and WhiteAsBlack.
 */
#include "frame/colours.h"

#include "frame/folders.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/usersettings.h"

#include <QFile>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace frame {

namespace {

// Program files are looked up by name in the system folder that folders() holds.
QString programFile(QLatin1String name)
{
    return platform::joinPath(folders().SystemPath, name);
}

// The leading numeric value of `text`, as the program reads numbers from text: outer blanks
// skipped, no number gives 0, rounded to a whole number with halves to even. No value when it
// does not fit in 32 bits.
std::optional<qint32> leadingNumber(const QString& text)
{
    // Any character outside Latin-1 cannot be part of a number, so the conversion to bytes loses
    // nothing the scan needs.
    const QByteArray t = text.trimmed().toLatin1();
    qsizetype i = 0;
    auto digits = [&] {
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++i;
        }
    };
    // Only the longest prefix shaped like a number is kept; for example "12.5e1x" keeps "12.5e1",
    // which is 125.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        digits();
    }
    // The end of the mantissa is remembered so that an exponent marker with no digits can be
    // dropped again.
    const qsizetype mantissaEnd = i;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            ++i;
        }
        const qsizetype expStart = i;
        digits();
        // "3e" or "3e+" has no exponent digits, so the scan falls back to "3" and strtod is never
        // given a dangling marker.
        if (i == expStart) {
            i = mantissaEnd;
        }
    }
    // nearbyint rounds in the current rounding mode, which by default sends halves to even: "2.5"
    // gives 2 and "3.5" gives 4. An empty prefix or a lone sign gives 0.
    const double value = std::nearbyint(std::strtod(t.left(i).constData(), nullptr));
    // The negated test also rejects NaN, and an overflowing prefix such as "1e400" becomes
    // HUGE_VAL from strtod and fails the range.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

// Reads table entries from 0 on, one a field, until the file or the table ends. An entry
// that cannot be read is left as it was; a file that cannot be read changes nothing more.
void readEntries(const QString& path)
{
    auto& colours = colourTable().Colours;
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        // Entries from fields read before an error keep their new values, because the catch below
        // only stops the loop.
        for (int i = 0; i < ColourCount && !file.eof(); ++i) {
            if (const auto value = leadingNumber(file.inputField())) {
                colours[i] = *value;
            }
        }
    } catch (const platform::RuntimeError&) {
    }
}

} // namespace

ColourTable& colourTable()
{
    // Constructed on first use; every caller shares this one table.
    static ColourTable table;
    return table;
}

PrinterFlags& printerFlags()
{
    static PrinterFlags flags;
    return flags;
}

PrinterRecord PrinterRecord::decode(const char* bytes)
{
    platform::RecordReader r(bytes, Size);
    PrinterRecord rec;
    // The field order here must match encode: ColourFlag first, then WhiteAsBlackFlag.
    rec.ColourFlag = r.int16();
    rec.WhiteAsBlackFlag = r.int16();
    return rec;
}

QByteArray PrinterRecord::encode() const
{
    platform::RecordWriter w(Size);
    w.int16(ColourFlag);
    w.int16(WhiteAsBlackFlag);
    return w.bytes();
}

void LoadColourScheme(const QString& scheme)
{
    auto& colours = colourTable().Colours;
    // Entries 0 to 15 are reset for every scheme, even before the scheme file is read.
    std::copy(StandardColours.begin(), StandardColours.end(), colours.begin());

    const QString name = scheme.trimmed();
    QString file;
    if (name == QLatin1String("Black")) {
        file = programFile(BlackSchemeFileName);
    } else if (name == QLatin1String("White")) {
        file = programFile(WhiteSchemeFileName);
    } else if (name == QLatin1String("Blue")) {
        file = programFile(BlueSchemeFileName);
    }
    // When the scheme file exists, entries that it does not reach keep the values they had before
    // this call and do not get the built-in mapping.
    if (!file.isEmpty() && platform::fileExists(file)) {
        readEntries(file);
        return;
    }
    // Each chart element takes the standard colour at its builtIn index; for example "Background"
    // takes index 0, black.
    for (std::size_t i = 0; i < ChartElements.size(); ++i) {
        colours[FirstChartElement + i] = StandardColours[ChartElements[i].builtIn];
    }
}

namespace {

QString userColourFile()
{
    return platform::joinPath(platform::userSettingsDir(), ColourFileName);
}

bool saveColourTableTo(const QString& path)
{
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
        for (const qint32 value : colourTable().Colours) {
            const QString number = QString::number(value);
            // A non-negative value gets a leading blank: 255 is written as " 255" and -1 as "-1".
            file.printLine(value >= 0 ? QLatin1Char(' ') + number : number);
        }
        file.close();
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

} // namespace

bool SaveColourTable()
{
    return saveColourTableTo(programFile(ColourFileName));
}

bool SaveUserColourTable()
{
    // A save into the program folder removes the per-user copy, so the next LoadUserColourTable
    // reads the file just written.
    if (SaveColourTable()) {
        platform::removeEntry(QFile::encodeName(userColourFile()));
        return true;
    }
    // The per-user folder is made before the copy is written there.
    platform::makeFolders(QFile::encodeName(platform::userSettingsDir()));
    return saveColourTableTo(userColourFile());
}

bool LoadUserColourTable()
{
    const QString file = userColourFile();
    // The per-user copy is preferred; the program folder's file is read only when that copy is
    // absent.
    if (platform::fileExists(file)) {
        readEntries(file);
        return true;
    }
    return LoadColourTable();
}

bool LoadColourTable()
{
    const QString file = programFile(ColourFileName);
    if (!platform::fileExists(file)) {
        return false;
    }
    readEntries(file);
    return true;
}

bool readPrinterRec()
{
    platform::RecordFile file;
    try {
        file = platform::RecordFile::open(programFile(PrinterFileName), PrinterRecord::Size,
                                          platform::RecordFile::Existing);
    } catch (const platform::RuntimeError& e) {
        // Error number 53 gives false; any other error is raised again to the caller.
        if (e.number() == 53) {
            return false;
        }
        throw;
    }
    // The record count is the length / 4 rounded half to even: a file of 3 bytes counts one
    // record (its missing byte reads as zero), a file of 2 bytes none.
    const qint64 length = file.lof();
    qint64 records = length / PrinterRecord::Size;
    const qint64 rest = length % PrinterRecord::Size;
    // With a length of 6, records is 1 and rest is 2; records is odd, so the count becomes 2. With
    // a length of 2, records is 0 (even), so it stays 0.
    if (rest > 2 || (rest == 2 && records % 2 == 1)) {
        ++records;
    }
    if (records == 0) {
        return false;
    }
    PrinterFlags& flags = printerFlags();
    flags.PrinterRec = PrinterRecord::decode(file.get(1).constData());
    // The two copies follow the record just read, so chart printing sees the file's values.
    flags.ColourPrinter = flags.PrinterRec.ColourFlag;
    flags.WhiteAsBlack = flags.PrinterRec.WhiteAsBlackFlag;
    return true;
}

void writePrinterRec(qint16 colourFlag, qint16 whiteAsBlackFlag)
{
    // The flags in memory are set before the file is opened, so they hold the new values even when
    // opening or writing raises.
    PrinterFlags& flags = printerFlags();
    flags.PrinterRec.ColourFlag = colourFlag;
    flags.PrinterRec.WhiteAsBlackFlag = whiteAsBlackFlag;
    flags.ColourPrinter = colourFlag;
    flags.WhiteAsBlack = whiteAsBlackFlag;
    platform::RecordFile file = platform::RecordFile::open(
        programFile(PrinterFileName), PrinterRecord::Size, platform::RecordFile::CreateIfMissing);
    file.put(1, flags.PrinterRec.encode());
    file.close();
}

} // namespace frame
