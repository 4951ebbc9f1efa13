#include "tools/samplesnapshots.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>

namespace tools {

namespace {

void writeOnce(const QString& path, const QByteArray& bytes)
{
    if (!platform::fileExists(path)) {
        platform::writeFileAtomically(path, bytes);
    }
}

} // namespace

void writeSampleSnapshots(const QString& programFolder, const QString& handOffFolder)
{
    writeOnce(platform::joinPath(programFolder, QStringLiteral("Snapshot.Dat")),
              QByteArrayLiteral("ACM,S\r\nBRX,S\r\nFTH,S\r\nGLX,S\r\nXSM,I\r\n"));
    writeOnce(platform::joinPath(programFolder, QStringLiteral("Snap2.Dat")),
              QByteArrayLiteral("CWL,S\r\nDNV,S\r\nKPW,S\r\n"));
    // The download program names the hand-off folder, with its separator, in the first field.
    const QString folder = QDir(handOffFolder).absolutePath() + QLatin1Char('/');
    writeOnce(platform::joinPath(handOffFolder, QStringLiteral("OrSystem.Lst")),
              "\"" + folder.toUtf8() + "\",1\r\n");
}

} // namespace tools
