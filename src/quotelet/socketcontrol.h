// The socket of the form post: one TCP connection at a time to a host and port, plain or TLS
// (with the system's certificate check), reporting what happens as the events Connect,
// DataArrival, Close (the server closed the connection) and Error.
//
// Closing from our side reports nothing; an error reports Error and nothing more.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QSslSocket;

namespace quotelet {

class SocketControl : public QObject
{
    Q_OBJECT
public:
    explicit SocketControl(QObject* parent = nullptr);
    ~SocketControl() override;

    void setRemote(const QString& host, int port, bool encrypted);
    QString remoteHost() const { return host_; }
    int remotePort() const { return port_; }
    bool encrypted() const { return encrypted_; }

    // Opens the connection to the remote end; Connect follows once it is up (for TLS, once
    // the server's certificate has been accepted). A connection still open is closed first.
    void connectToRemote();
    // Sends the bytes as they are.
    void sendData(const QByteArray& data);
    // Takes up to `count` received bytes as Windows-1252 text.
    QString getData(qint64 count);
    // Closes the connection without any event.
    void close();

    std::function<void()> onConnect;
    std::function<void(qint64 bytesTotal)> onDataArrival;
    std::function<void()> onClose;
    std::function<void(int number, const QString& description)> onError;

private:
    void deliverData();
    void remoteClosed();
    void failed();

    QPointer<QSslSocket> socket_;
    QString host_;
    int port_ = 0;
    bool encrypted_ = false;
};

} // namespace quotelet
