#pragma once
// The web engine of the program: one profile shared by every browser window,
// and a warm-up that starts the engine and a first renderer before any window
// needs them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/qt/WebPage.h"

class QWebEngineProfile;

namespace obre::qt {

class WebEngine : public QObject {
    Q_OBJECT
public:
    // storagePath: where the profile keeps cookies and cache; empty means the
    // per-user data folder.
    explicit WebEngine(QString storagePath = {});
    ~WebEngine() override;

    QWebEngineProfile* profile();

    // Creates the profile and a hidden page that loads about:blank, so that
    // the engine and a renderer process are running. Shows nothing.
    void warmUp();

    // A page for a new browser control: the warmed-up page while there is
    // one, else a fresh page. The caller owns it.
    WebPage* newPage();

signals:
    // The warm-up page has finished loading.
    void warmedUp();

private:
    QString storagePath_;
    std::unique_ptr<QWebEngineProfile> profile_;
    QPointer<WebPage> warmPage_;
    bool warmUpStarted_ = false;
};

}  // namespace obre::qt
