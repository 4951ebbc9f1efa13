/*
 * Reads and writes the two folder list files from the data-type folders in folders(), and converts
 * the selector between text and a row. Every write checks each folder it will list before opening
 * the file, so a bad folder raises error 5 with nothing written. readChtPaths swallows runtime
 * errors and returns whatever selector it had read by then, or no value when the file did not
 * open.
 */
#include "frame/folderlists.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QStringList>

namespace frame {

namespace {

QString programFile(QLatin1String name)
{
    return platform::joinPath(folders().SystemPath, name);
}

// A folder that its line could not give back stops the write before anything is touched. A
// backslash is read back as a separator, as the Windows edition wrote them.
void requireListed(DataType type, const QString& folder)
{
    // An empty fault means the folder can be written as one list line and read back unchanged.
    QString fault = platform::listTextFault(folder, platform::ListSplit::WholeLine);
    if (fault.isEmpty() && folder.contains(QLatin1Char('\\'))) {
        fault = QStringLiteral("holds a backslash, which the list reads as a folder separator");
    }
    if (!fault.isEmpty()) {
        platform::raiseError(5, QStringLiteral("The folder for %1 %2.")
                                    .arg(QLatin1String(DataTypes[type].description), fault));
    }
}

void writeLines(const QString& path, const QStringList& lines)
{
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
}

} // namespace

QString selectorText(std::optional<int> row)
{
    if (!row) {
        return QString();
    }
    // Row 4 gives " 4"; a negative row such as -1 gives "-1", with no leading blank.
    return *row >= 0 ? QLatin1Char(' ') + QString::number(*row) : QString::number(*row);
}

std::optional<int> selectorRow(const QString& selector)
{
    const QString text = selector.trimmed();
    qsizetype end = 0;
    // Takes at most three leading digits: " 4" gives 4, "7abc" gives 7, "12" gives 12 (then
    // refused), and "-1" or "x" give no digits and so no row.
    while (end < text.size() && text[end].isDigit() && end < 3) {
        ++end;
    }
    if (end == 0) {
        return std::nullopt;
    }
    // Three digits at most keep toInt well inside int range before the check against
    // DataTypeCount.
    const int row = text.left(end).toInt();
    if (row >= DataTypeCount) {
        return std::nullopt;
    }
    return row;
}

std::optional<QString> readChtPaths(std::vector<platform::ListLineFault>* faults)
{
    std::optional<QString> selector;
    try {
        platform::TextFile file =
            platform::TextFile::open(programFile(ChtPathsFileName), platform::TextFile::Input);
        // An empty file gives an empty selector rather than no value, and the loop then reads no
        // folders.
        selector = file.eof() ? QString() : file.lineInput();
        auto& paths = folders().dataTypePaths;
        // Stops at end of file, so the folders of missing lines keep their values.
        for (int row = 0; row < DataTypeCount && !file.eof(); ++row) {
            const int number = file.lineNumber();
            const QString line = file.lineInput();
            // An empty line stays empty instead of passing through fromStored.
            paths[row] = line.isEmpty() ? line : platform::fromStored(line);
            const QString fault = platform::listTextFault(line, platform::ListSplit::WholeLine);
            // The fault is only reported; the line has already been stored as it stands.
            if (faults && !fault.isEmpty()) {
                faults->push_back(
                    {number, QStringLiteral("the folder for %1 %2")
                                 .arg(QLatin1String(DataTypes[row].description), fault)});
            }
        }
    } catch (const platform::RuntimeError&) {
    }
    return selector;
}

void writeChtPaths(const QString& selector)
{
    QStringList lines{selector};
    for (const DataTypeInfo& info : DataTypes) {
        const QString& folder = folders().dataTypePaths[info.type];
        requireListed(info.type, folder);
        lines.append(folder);
    }
    // Reached only when every folder passed requireListed, so a raise above leaves the old file as
    // it was.
    writeLines(programFile(ChtPathsFileName), lines);
}

void writeWMPaths(const QString& selector)
{
    Folders& f = folders();
    const QString fallback = platform::driveOf(f.SystemPath) + QStringLiteral("Revizid/Data/");
    QStringList lines;
    // The overseas folder comes before the options folder here, unlike the row order.
    for (const DataType type : {AsxStk, AsxIdx, SfeFut, WcmOvs, AsxOpt}) {
        const QString& folder = f.dataTypePaths[type];
        lines.append(folder.trimmed().isEmpty() ? fallback : folder);
        // Checks the value actually listed, which is the fallback when the folder was blank.
        requireListed(type, lines.last());
    }
    lines.append(selector);
    // Repeats the stocks folder, or its fallback, as the seventh and last line.
    lines.append(lines.first());
    writeLines(programFile(WMPathsFileName), lines);
}

} // namespace frame
