#pragma once
// A small HTTP server on 127.0.0.1 for GUI tests: serves pages from memory,
// optionally after a delay, and records the requests it receives.
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace obre::guitest {

class PageServer : public QTcpServer {
    Q_OBJECT
public:
    explicit PageServer(QObject* parent = nullptr);

    // Listens on a free port of 127.0.0.1.
    bool start();
    // Starts, serving a page titled "Home Page" at /home, as most tests' windows start on.
    bool startWithHomePage();
    // The address of a path on this server, e.g. url("/home").
    QUrl url(const QString& pathAndQuery) const;
    QString address(const QString& pathAndQuery) const { return url(pathAndQuery).toString(); }

    // A page served at `path` (the query does not matter), after delayMs.
    void setPage(const QString& path, const QByteArray& html, int delayMs = 0);
    // A page that simply shows its title.
    void setTitledPage(const QString& path, const QString& title, int delayMs = 0);

    // A page sent in parts, each delayMs after the one before: a slow
    // server. The response announces the whole length at once.
    struct Part {
        QByteArray bytes;
        int delayMs = 0;
    };
    void setPageInParts(const QString& path, const QList<Part>& parts);

    // Every request target received (path and query), in order.
    QStringList requests() const { return requests_; }
    int requestCount(const QString& path) const;

private:
    struct Page {
        QList<Part> parts;
    };
    void serve(QTcpSocket* socket);

    QHash<QString, Page> pages_;
    QStringList requests_;
};

}  // namespace obre::guitest
