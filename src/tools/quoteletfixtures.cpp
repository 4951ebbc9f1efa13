// quotelet-fixtures: a local stand-in for both brokers' web sites, to try Quotelet by hand.
//
//   quotelet-fixtures [--port N]
//
// Listens on 127.0.0.1 (a free port unless one is given), prints the site's address on its
// first line, then one line per request (method and path only), until it is stopped. The
// pages show today's date and a time inside trading hours, so an update works at any hour.
#include "tools/brokerserver.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--port")) {
        bool ok = false;
        port = static_cast<quint16>(args[1].toUShort(&ok));
        if (!ok) {
            std::fprintf(stderr, "usage: quotelet-fixtures [--port N]\n");
            return 2;
        }
    } else if (!args.isEmpty()) {
        std::fprintf(stderr, "usage: quotelet-fixtures [--port N]\n");
        return 2;
    }

    brokerfixtures::BrokerServer server;
    const QDate today = QDate::currentDate();
    server.watchListDate = today.toString(QStringLiteral("d/M/yyyy"));
    server.portfolioStamp =
        today.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 14:35:12");
    server.onRequest = [](const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    if (!server.listen(port)) {
        std::fprintf(stderr, "quotelet-fixtures: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("%s\n", qPrintable(server.url(QStringLiteral("/"))));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
