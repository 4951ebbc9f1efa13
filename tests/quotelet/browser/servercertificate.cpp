#include "quotelet/browser/servercertificate.h"

namespace quotelettest {

namespace {

const char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBZzCCAQ2gAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABKZ5gJtl/Q/Gn+5V
yrDChSOKGqQ8UsfPjORj41Qys7FuU7YFWhx0AitFszwg15LWo3QGYxFSMbCc98Zj
kBRXsd+jTjBMMA8GA1UdEwEB/wQFMAMBAf8wGgYDVR0RBBMwEYcEfwAAAYIJbG9j
YWxob3N0MB0GA1UdDgQWBBT+JKEfZ8biaxoIH8mbcHjdJ4pYuTAKBggqhkjOPQQD
AgNIADBFAiBBWeR2TduSKM0Z5mUlSY5S2wrFpsTfr2qmanKHuXWg9gIhAMgRX5Pr
bz8OaS4k4zD1sPlhaPpbxDrk0A3HkPpTVEXE
-----END CERTIFICATE-----
)";

// A key made for these tests alone; it protects nothing.
const char kKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgjoovmb3JRh622r7S
2Z7Nl/eqK2KDQk680ZOMt8QzBmOhRANCAASmeYCbZf0Pxp/uVcqwwoUjihqkPFLH
z4zkY+NUMrOxblO2BVocdAIrRbM8INeS1qN0BmMRUjGwnPfGY5AUV7Hf
-----END PRIVATE KEY-----
)";

} // namespace

QSslCertificate serverCertificate()
{
    return QSslCertificate(QByteArray(kCertificate), QSsl::Pem);
}

QSslKey serverKey()
{
    return QSslKey(QByteArray(kKey), QSsl::Ec, QSsl::Pem);
}

TrustServerCertificate::TrustServerCertificate() : saved_(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = saved_;
    trusting.addCaCertificate(serverCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustServerCertificate::~TrustServerCertificate()
{
    QSslConfiguration::setDefaultConfiguration(saved_);
}

} // namespace quotelettest
