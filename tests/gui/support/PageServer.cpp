/*
 * A QTcpServer that answers each connection's first request from pages held in memory and records
 * every request target. serve waits for the full request head and looks up the path without its
 * query. It then writes a head giving the total Content-Length, sends the parts on their delays
 * and closes the connection.
 */
#include "support/PageServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace obre::guitest {

PageServer::PageServer(QObject* parent) : QTcpServer(parent) {
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

// Port 0 lets the system choose a free port, which url then reads back through serverPort.
bool PageServer::start() { return listen(QHostAddress::LocalHost, 0); }

QUrl PageServer::url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(pathAndQuery));
}

void PageServer::setPage(const QString& path, const QByteArray& html, int delayMs) {
    pages_[path] = {{Part{html, delayMs}}};
}

void PageServer::setPageInParts(const QString& path, const QList<Part>& parts) { pages_[path] = {parts}; }

void PageServer::setTitledPage(const QString& path, const QString& title, int delayMs) {
    setPage(path,
            QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>").arg(title).toUtf8(),
            delayMs);
}

int PageServer::requestCount(const QString& path) const {
    int count = 0;
    for (const QString& target : requests_) {
        if (QUrl(target).path() == path) ++count;
    }
    return count;
}

void PageServer::serve(QTcpSocket* socket) {
    // Wait for the whole request head; only GET without a body is served.
    if (!socket->property("head").isNull() || !socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) return;
    socket->setProperty("head", true);
    const QByteArray requestLine = socket->readLine().trimmed();
    socket->readAll();
    const QList<QByteArray> parts = requestLine.split(' ');
    const QString target = parts.size() >= 2 ? QString::fromLatin1(parts[1]) : QString();
    requests_ << target;

    const auto page = pages_.constFind(QUrl(target).path());
    const bool found = page != pages_.constEnd();
    const QList<Part> sent =
        found ? page->parts : QList<Part>{{QByteArrayLiteral("<html><body>Not found</body></html>"), 0}};
    qsizetype length = 0;
    for (const Part& part : sent) length += part.bytes.size();
    QByteArray head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    head += "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";

    QPointer<QTcpSocket> guarded(socket);
    int at = 0;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        // The head goes out with the first part, so a delayed first part also delays the status
        // line.
        const QByteArray bytes = (i == 0 ? head : QByteArray()) + sent[i].bytes;
        const bool last = i + 1 == sent.size();
        const auto send = [guarded, bytes, last] {
            // The socket may be deleted before a delayed part is due; the QPointer then reads null
            // and the part is dropped.
            if (!guarded) return;
            guarded->write(bytes);
            if (last) guarded->disconnectFromHost();
        };
        // Delays add up: parts with delays 0, 100 and 50 go out at 0, 100 and 150 ms, and only a
        // running total of 0 is sent at once.
        at += sent[i].delayMs;
        if (at > 0) {
            QTimer::singleShot(at, this, send);
        } else {
            send();
        }
    }
}

bool PageServer::startWithHomePage() {
    if (!start()) return false;
    setTitledPage(QStringLiteral("/home"), QStringLiteral("Home Page"));
    return true;
}

}  // namespace obre::guitest
