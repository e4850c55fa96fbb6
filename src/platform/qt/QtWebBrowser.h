#pragma once
// The browser control `web` on Qt WebEngine: a QWebEngineView showing one
// WebPage of the shared profile. Page signals become the control's events;
// the page source is fetched after each load and whenever the core asks, and
// kept as a snapshot for the core's synchronous reads.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WebBrowser.h"
#include "platform/qt/WebPage.h"

#include <QWebEngineCertificateError>
#include <QWebEngineView>
#include <utility>

class QAuthenticator;

class QPrinter;
class QWebEngineNewWindowRequest;

namespace obre::qt {

class QtWebBrowser : public QObject, public platform::WebBrowser {
    Q_OBJECT
public:
    // Takes ownership of the page.
    QtWebBrowser(std::string name, const platform::Rect& design, bool visible, WebPage* page);
    ~QtWebBrowser() override;

    QWebEngineView* view() const { return view_; }
    WebPage* page() const { return page_; }

    // The control that shows the page, while there is one.
    static QtWebBrowser* of(const QWebEnginePage* page);
    // A Ctrl+wheel turn over a widget: the view it lies in zooms its window
    // in whole steps. False when it lies in no view.
    static bool zoomByWheel(const QWidget& over, int angle);

    // Starts a load that Navigate asked for, if it has not started yet.
    void startPendingLoad();
    // The window of the control is gone: the page stops, raises no more
    // events and is released with its renderer.
    void release();

    void Navigate(const std::string& address) override;
    void ShowCannotOpen(const std::string& text) override;
    bool GoBack() override;
    bool GoForward() override;
    void Stop() override;
    void Refresh2(int level) override;

    int ReadyState() const override { return readyState_; }
    bool Busy() const override { return busy_; }
    std::string LocationName() const override;
    std::string LocationURL() const override;
    std::optional<std::string> DocumentSource() const override { return source_; }
    void RequestSource() override { requestSource(); }
    void setPageTest(PageTest test) override;
    void setRegisterAsBrowser(bool on) override { registeredAsBrowser_ = on; }
    bool ExecWB_Print() override;
    void FindText(const std::string& text, bool backward) override;
    void setZoomFactor(double factor) override;
    void ExitFullScreen() override;
    std::string LocationHost() const override;
    bool ShowsErrorPage() const override { return engineErrorPage_; }

private:
    void onLoadStarted();
    void onLoadProgress(int percent);
    void onLoadFinished(bool ok);
    void requestSource();
    void onNewWindow(QWebEngineNewWindowRequest& request);
    // Shows the page that says the typed text cannot be opened; it loads
    // like any page, so the window sees a load begin and end.
    void showCannotOpenPage(const QString& typed);
    // Shows a page of OBRE's own in place of the address: the window sees a
    // load begin and end, and the address as the page's location.
    void showInPlace(const QString& address, platform::PageTrouble what, const QString& reason);
    // Shows the window's page of OBRE's own for that trouble.
    void showMessagePage(platform::PageTrouble what, const QString& address, const QString& reason);
    void onAuthentication(const QUrl& url, QAuthenticator* authenticator, const QString& proxyHost);
    void onPermission(const QUrl& origin, QWebEnginePage::Feature feature);
    void onCertificateError(QWebEngineCertificateError error);
    // Forgets every answer about permissions this control gave: none
    // outlives it.
    void forgetPermissions();
    bool showingCannotOpen() const;
    // The page's renderer process has ended without being asked to: a page
    // in its place says so, and a reload loads the address it had.
    void onRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status);
    void showStopped(const QUrl& url);
    bool showingStopped() const;
    bool showingMessagePage() const;
    // Forgets the page's markup and every request for it on its way.
    void forgetSnapshot();
    struct Load;
    // Starts the load once the window has been shown (see Navigate).
    void schedule(Load load);

    QPointer<QWebEngineView> view_;
    QPointer<WebPage> page_;
    int readyState_ = 0;
    bool busy_ = false;
    bool registeredAsBrowser_ = false;
    std::optional<std::string> source_;
    PageTest pageTest_;
    // The frames of the page on display that run the frame script, by its
    // name for them, as each last told (the others come with the page's
    // answer).
    std::map<QString, QString> frames_;
    // A load Navigate asked for: an address, or typed text that is none.
    struct Load {
        QUrl url;
        std::optional<QString> cannotOpen;
    };
    std::optional<Load> pendingLoad_;
    // The typed text the error page names, while that page is shown.
    std::optional<QString> cannotOpen_;
    // A site whose certificate was refused: its explanation replaces the
    // engine's error page when the failed load ends.
    struct Refused {
        QUrl url;
        QString reason;
    };
    std::optional<Refused> refused_;
    // The explanation is loading in place of the engine's error page.
    bool explaining_ = false;
    // The engine shows its own page for a load that failed.
    bool engineErrorPage_ = false;
    // The permissions this control answered, by site.
    std::vector<std::pair<QUrl, QWebEnginePage::Feature>> answered_;
    // The title of the page of OBRE's own shown last.
    QString messageTitle_;
    // The address whose renderer ended, while the page that says so is shown,
    // and the history as it stood then.
    std::optional<QUrl> stopped_;
    QByteArray historyBeforeStop_;
    // What the page of OBRE's own shown last stands in for.
    platform::PageTrouble shownTrouble_ = platform::PageTrouble::CannotOpen;
    // The printer of the print on its way.
    std::unique_ptr<QPrinter> printer_;
    // Counts load starts and ends, so that a snapshot of an earlier page (or
    // of a part of this one) is never kept.
    quint64 loadNumber_ = 0;
    // One source request at a time, from the question to the verdict.
    bool sourceInFlight_ = false;
    // The scale the window asked for; a new page is drawn at it too.
    double zoomFactor_ = 1.0;
    // Ctrl+wheel turns collected until they make a whole step.
    int wheelAngle_ = 0;
};

}  // namespace obre::qt
