/*
 * Wraps one QSslSocket at a time and turns its Qt signals into the four std::function callbacks,
 * each called only when it is set. connectToRemote builds a fresh socket after closing the old
 * one. close cuts the socket off from this object before aborting it, so no callback fires for
 * that socket afterwards.
 */
#include "quotelet/socketcontrol.h"

#include "platform/codepage.h"

#include <QSslSocket>

namespace quotelet {

SocketControl::SocketControl(QObject* parent) : QObject(parent) {}

SocketControl::~SocketControl()
{
    close();
}

void SocketControl::setRemote(const QString& host, int port, bool encrypted)
{
    host_ = host;
    port_ = port;
    encrypted_ = encrypted;
}

void SocketControl::connectToRemote()
{
    close();
    socket_ = new QSslSocket(this);
    QSslSocket* socket = socket_;
    connect(socket, &QSslSocket::readyRead, this, &SocketControl::deliverData);
    connect(socket, &QSslSocket::disconnected, this, &SocketControl::remoteClosed);
    connect(socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server closing its end is the normal end of a reply, reported by Close.
        if (error != QAbstractSocket::RemoteHostClosedError) {
            failed();
        }
    });
    if (encrypted_) {
        // For TLS, Connect waits for the encrypted signal, which comes after the handshake and
        // certificate check, not for the plain TCP connection.
        connect(socket, &QSslSocket::encrypted, this, [this] {
            if (onConnect) {
                onConnect();
            }
        });
        socket->connectToHostEncrypted(host_, static_cast<quint16>(port_));
    } else {
        connect(socket, &QSslSocket::connected, this, [this] {
            if (onConnect) {
                onConnect();
            }
        });
        socket->connectToHost(host_, static_cast<quint16>(port_));
    }
}

void SocketControl::sendData(const QByteArray& data)
{
    if (socket_) {
        socket_->write(data);
    }
}

QString SocketControl::getData(qint64 count)
{
    if (!socket_) {
        return {};
    }
    return platform::fromCp1252(socket_->read(count));
}

void SocketControl::close()
{
    if (socket_) {
        QSslSocket* socket = socket_;
        socket_ = nullptr;
        // Disconnecting before abort keeps abort's own disconnected and error signals from
        // reaching this object; deleteLater lets the socket finish any signal it may be emitting.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void SocketControl::deliverData()
{
    if (socket_ && socket_->bytesAvailable() > 0 && onDataArrival) {
        // The callback gets the number of bytes waiting, which getData can then read in full.
        onDataArrival(socket_->bytesAvailable());
    }
}

void SocketControl::remoteClosed()
{
    // Bytes that came with the close are delivered before it.
    deliverData();
    if (onClose) {
        onClose();
    }
}

void SocketControl::failed()
{
    if (!socket_) {
        return;
    }
    const QString description = socket_->errorString();
    const int number = static_cast<int>(socket_->error());
    if (onError) {
        onError(number, description);
    }
}

} // namespace quotelet
