/*
 * Gives the addresses of the two brokers' pages. Each is read from the user settings under
 * "Brokers" with a key made of a name and the broker number, such as "HomePage1", and falls back
 * to a host built from that number.
 */
#include "quotelet/brokersites.h"

#include "platform/usersettings.h"

namespace quotelet {

namespace {

const QString kSection = QStringLiteral("Brokers");

QString setting(const QString& name, int brokerNo, const QString& fallback)
{
    return platform::getSetting(settingsApp(), kSection, name + QString::number(brokerNo),
                                fallback);
}

QString defaultHost(int brokerNo)
{
    return QStringLiteral("broker%1.invalid").arg(brokerNo);
}

} // namespace

QString settingsApp()
{
    return QStringLiteral("Quotelet");
}

QString homePageUrl(int brokerNo)
{
    // Only brokers 1 and 2 exist; any other number gives an empty address.
    if (brokerNo != 1 && brokerNo != 2) {
        return {};
    }
    return setting(QStringLiteral("HomePage"), brokerNo,
                   QStringLiteral("http://") + defaultHost(brokerNo) + QLatin1Char('/'));
}

QString builtInPageUrl(int brokerNo)
{
    if (brokerNo != 1 && brokerNo != 2) {
        return {};
    }
    const QString host = setting(QStringLiteral("PageHost"), brokerNo, defaultHost(brokerNo));
    // The configured host replaces only the host part; each broker keeps its own scheme and page
    // path.
    return brokerNo == 1 ? QStringLiteral("http://") + host +
                               QStringLiteral("/Private/WatchList/WatchList.aspx")
                         : QStringLiteral("https://") + host +
                               QStringLiteral("/Portfolios/Portfolios/Default.aspx");
}

} // namespace quotelet
