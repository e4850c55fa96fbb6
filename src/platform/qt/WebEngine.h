#pragma once
// The web engine of the program: one profile shared by every browser window,
// and a warm-up that starts the engine and a first renderer before any
// window needs them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/qt/WebPage.h"

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace obre::qt {

class QtDownloads;

class WebEngine : public QObject {
    Q_OBJECT
public:
    // storagePath: where the profile keeps cookies and cache; empty means the
    // per-user data folder.
    explicit WebEngine(QString storagePath = {});
    ~WebEngine() override;

    QWebEngineProfile* profile();
    // Where the profile's downloads go, from whichever page: connected once,
    // when the profile is made.
    void setDownloads(QtDownloads* downloads);

    // Creates the profile and a page that loads about:blank, so that the
    // engine and a renderer process are running, unless that page is
    // waiting for a window already. Given a window on screen, the page is
    // also drawn there, in a view that shows one pixel beneath the window's
    // own controls: drawing a page in a window is then set up (graphics
    // contexts, compiled shaders, which on a software renderer cost more
    // than the page itself) before the first browser window needs it. The
    // view goes when a window takes the page.
    void warmUp(QWidget* shownIn = nullptr);

    // A page for a new browser control: the warm-up page while no window
    // has taken it, else a fresh page (made as its window is, which costs a
    // window shown at once less time and memory than a page made ahead of
    // its window). The caller owns it.
    WebPage* newPage();

signals:
    // The warm-up page has finished loading.
    void warmedUp();

private:
    QString storagePath_;
    std::unique_ptr<QWebEngineProfile> profile_;
    QPointer<WebPage> warmUpPage_;
    QPointer<QWebEngineView> warmUpView_;
    QPointer<QtDownloads> downloads_;
};

}  // namespace obre::qt
