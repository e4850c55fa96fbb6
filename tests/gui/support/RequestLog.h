#pragma once
// Watches the requests of a web profile: records every page address asked
// for and refuses anything that would leave 127.0.0.1.
#include <QList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace obre::guitest {

class RequestLog : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    QList<QUrl> pages() const { return pages_; }

private:
    QList<QUrl> pages_;
};

}  // namespace obre::guitest
