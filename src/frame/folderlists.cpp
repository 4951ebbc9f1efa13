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
    return *row >= 0 ? QLatin1Char(' ') + QString::number(*row) : QString::number(*row);
}

std::optional<int> selectorRow(const QString& selector)
{
    const QString text = selector.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit() && end < 3) {
        ++end;
    }
    if (end == 0) {
        return std::nullopt;
    }
    const int row = text.left(end).toInt();
    if (row >= DataTypeCount) {
        return std::nullopt;
    }
    return row;
}

std::optional<QString> readChtPaths()
{
    std::optional<QString> selector;
    try {
        platform::TextFile file =
            platform::TextFile::open(programFile(ChtPathsFileName), platform::TextFile::Input);
        selector = file.eof() ? QString() : file.lineInput();
        auto& paths = folders().dataTypePaths;
        for (int row = 0; row < DataTypeCount && !file.eof(); ++row) {
            const QString line = file.lineInput();
            paths[row] = line.isEmpty() ? line : platform::fromStored(line);
        }
    } catch (const platform::RuntimeError&) {
    }
    return selector;
}

void writeChtPaths(const QString& selector)
{
    QStringList lines{selector};
    for (const QString& folder : folders().dataTypePaths) {
        lines.append(folder);
    }
    writeLines(programFile(ChtPathsFileName), lines);
}

void writeWMPaths(const QString& selector)
{
    Folders& f = folders();
    const QString fallback = platform::driveOf(f.SystemPath) + QStringLiteral("Revizid/Data/");
    QStringList lines;
    for (const DataType type : {AsxStk, AsxIdx, SfeFut, WcmOvs, AsxOpt}) {
        const QString& folder = f.dataTypePaths[type];
        lines.append(folder.trimmed().isEmpty() ? fallback : folder);
    }
    lines.append(selector);
    lines.append(lines.first());
    writeLines(programFile(WMPathsFileName), lines);
}

} // namespace frame
