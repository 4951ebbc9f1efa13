/*
 * Reads and writes the hand-off files by name in a given folder. The readers report a missing or
 * unreadable file as no value or empty text, while the writers let file errors rise.
 */
#include "quotelet/handoff.h"

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace quotelet {

namespace {

const QString kOrSystem = QStringLiteral("OrSystem.Lst");
const QString kToken = QStringLiteral("Dm.Stt");
const QString kAddresses = QStringLiteral("Quotelet.Lst");
const QString kPrices = QStringLiteral("DistrPrices.Lst");

} // namespace

QString dataFile(const QString& dataFolder, const QString& name)
{
    return platform::joinPath(dataFolder, name);
}

std::optional<QString> readDataFolder(const QString& currentFolder)
{
    // OrSystem.Lst is looked for in the current folder, not in the data folder it names.
    const QString path = platform::joinPath(currentFolder, kOrSystem);
    if (!platform::fileExists(path)) {
        return std::nullopt;
    }
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        // An empty file gives an empty folder rather than no value.
        if (file.eof()) {
            return QString();
        }
        return platform::fromStored(file.inputField());
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<int> takeLaunchToken(const QString& dataFolder)
{
    // Checked first, so a missing token is no value, distinct from 0 for a token naming no broker.
    const QString path = dataFile(dataFolder, kToken);
    if (!platform::fileExists(path)) {
        return std::nullopt;
    }
    int broker = 0;
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        const QString content = file.readAll();
        file.close();
        // Tested in this order, so a token holding both markers names broker 1.
        if (content.contains(QLatin1String("PD_FP6"), Qt::CaseInsensitive)) {
            broker = 1;
        } else if (content.contains(QLatin1String("YX_LO8"), Qt::CaseInsensitive)) {
            broker = 2;
        }
        if (broker != 0) {
            platform::kill(path);
        }
    } catch (const platform::RuntimeError&) {
        // A token that cannot be read or consumed names no broker: the program ends.
        return 0;
    }
    return broker;
}

void writeDistributionToken(const QString& dataFolder)
{
    platform::TextFile file =
        platform::TextFile::open(dataFile(dataFolder, kToken), platform::TextFile::Output);
    file.printLine(QStringLiteral("US"));
    file.close();
}

QString readPageAddress(const QString& currentFolder, int brokerNo)
{
    const QString path = platform::joinPath(currentFolder, kAddresses);
    QString address;
    if (!platform::fileExists(path)) {
        return address;
    }
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        // For any other broker number nothing is read and the empty address is returned.
        if (brokerNo == 1 || brokerNo == 2) {
            address = file.lineInput();
        }
        if (brokerNo == 2 && !file.eof()) {
            address = file.lineInput();
        }
    } catch (const platform::RuntimeError&) {
        // Whatever was read before the error stands.
    }
    return address;
}

void emptyPriceList(const QString& dataFolder)
{
    // An empty byte array leaves the file present with no content.
    platform::writeFileAtomically(dataFile(dataFolder, kPrices), QByteArray());
}

void writePriceList(const QString& dataFolder, const QStringList& lines)
{
    platform::TextFile file =
        platform::TextFile::open(dataFile(dataFolder, kPrices), platform::TextFile::Output);
    // An empty list leaves the file empty.
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
}

} // namespace quotelet
