#include "tools/samplesnapshots.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/usersettings.h"
#include "quotelet/brokersites.h"

#include <QDir>
#include <QFile>

namespace tools {

namespace {

void writeOnce(const QString& path, const QByteArray& bytes)
{
    if (!platform::fileExists(path)) {
        platform::writeFileAtomically(path, bytes);
    }
}

// Quotelet runs DataFolder & "QbManager.Exe" and waits for it; the program search finds this
// script by that name. It reads the hand-off files whatever their letter case.
const QByteArray distributionProgram = QByteArrayLiteral(
    "#!/bin/sh\n"
    "# Stand-in for the distribution program QbManager of the sample installation: Quotelet\n"
    "# runs it after each \"Update database\", with \"US\" in Dm.Stt and the prices in\n"
    "# DistrPrices.Lst. It tells what it was handed and changes nothing.\n"
    "cd \"$(dirname \"$0\")\" || exit 0\n"
    "for f in [Dd][Mm].[Ss][Tt][Tt] [Dd][Ii][Ss][Tt][Rr][Pp][Rr][Ii][Cc][Ee][Ss].[Ll][Ss][Tt]; do\n"
    "  [ -f \"$f\" ] && { echo \"QbManager (sample stand-in) was handed $f:\"; "
    "tr -d '\\r' < \"$f\"; }\n"
    "done\n"
    "exit 0\n");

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
    writeSampleDistributionProgram(handOffFolder);
}

void writeSampleDistributionProgram(const QString& handOffFolder)
{
    const QString path = platform::joinPath(handOffFolder, QStringLiteral("QbManager"));
    writeOnce(path, distributionProgram);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

void writeSampleBrokerSite(const QString& handOffFolder, const QString& siteUrl)
{
    QString site = siteUrl;
    while (site.endsWith(QLatin1Char('/'))) {
        site.chop(1);
    }
    const QString quotelet = quotelet::settingsApp();
    const QString brokers = QStringLiteral("Brokers");
    platform::saveSetting(quotelet, brokers, QStringLiteral("HomePage1"), site + QLatin1Char('/'));
    platform::saveSetting(quotelet, brokers, QStringLiteral("HomePage2"), site + QLatin1Char('/'));
    // The second broker's built-in page is https; the stand-in site speaks plain http, so both
    // price pages are named here.
    platform::writeFileAtomically(platform::joinPath(handOffFolder, QStringLiteral("Quotelet.Lst")),
                                  (site + QStringLiteral("/Private/WatchList/WatchList.aspx\r\n") +
                                   site + QStringLiteral("/Portfolios/Portfolios/Default.aspx\r\n"))
                                      .toUtf8());
}

} // namespace tools
