// The local test server's certificate (127.0.0.1, valid 2000 to 2099) and its key, made for
// these tests alone, and a way to trust it for one test's connections.
#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace quotelettest {

QSslCertificate serverCertificate();
QSslKey serverKey();

// Makes the local server's certificate trusted by every new connection while it lives.
class TrustServerCertificate
{
public:
    TrustServerCertificate();
    ~TrustServerCertificate();
    TrustServerCertificate(const TrustServerCertificate&) = delete;
    TrustServerCertificate& operator=(const TrustServerCertificate&) = delete;

private:
    QSslConfiguration saved_;
};

} // namespace quotelettest
