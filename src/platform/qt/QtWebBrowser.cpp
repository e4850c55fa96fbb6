#include "platform/qt/QtWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <QFuture>
#include <QAuthenticator>
#include <QDataStream>
#include <QHash>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/qt/PageReading.h"
#include "platform/qt/QtText.h"

namespace obre::qt {

namespace {

// Every control by the page it shows, for the program's downloads, which
// the profile reports by page.
QHash<const QWebEnginePage*, QtWebBrowser*>& controls() {
    static QHash<const QWebEnginePage*, QtWebBrowser*> byPage;
    return byPage;
}

}  // namespace

QtWebBrowser::QtWebBrowser(std::string name, const platform::Rect& design, bool visible, WebPage* page)
    : platform::WebBrowser(std::move(name), design, visible), view_(new QWebEngineView), page_(page) {
    page_->setParent(this);
    controls().insert(page_, this);
    view_->setPage(page_);
    view_->setObjectName(QString::fromStdString(this->name()));
    // The engine's own page for a failed load (no connection, no such host)
    // is none of the site's content: the page check leaves it alone and the
    // address box shows no sign for it. A server's own error page is content
    // and is checked like any other. The end of a load is taken from here,
    // where the engine tells which of the two it shows (loadFinished comes
    // just before, without saying).
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus: engineErrorPage_ = false; break;
        case QWebEngineLoadingInfo::LoadSucceededStatus: onLoadFinished(true); break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            engineErrorPage_ = info.isErrorPage();
            onLoadFinished(false);
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus: onLoadFinished(false); break;
        }
    });
    connect(page_, &QWebEnginePage::loadStarted, this, &QtWebBrowser::onLoadStarted);
    connect(page_, &QWebEnginePage::loadProgress, this, &QtWebBrowser::onLoadProgress);
    connect(page_, &QWebEnginePage::titleChanged, this, [this] {
        if (readyState_ == platform::kReadyStateComplete) requestSource();
        if (events()) events()->web_TitleChange();
    });
    connect(page_, &QWebEnginePage::urlChanged, this, [this] {
        if (events()) events()->web_LocationChange();
    });
    connect(page_, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        if (events()) events()->web_LinkHovered(utf8(url));
    });
    connect(page_, &QWebEnginePage::windowCloseRequested, this, [this] {
        if (events()) events()->web_WindowClosing();
    });
    // "Save page" of the context menu saves nothing of the window's: it is
    // not offered.
    if (QAction* savePage = page_->action(QWebEnginePage::SavePage)) savePage->setVisible(false);
    // Every kind of new window (a link with a target, window.open, a
    // dialog) is asked for here, with whether the person asked for it.
    connect(page_, &QWebEnginePage::newWindowRequested, this, &QtWebBrowser::onNewWindow);
    page_->setNavigationHandler([this](const QUrl& url, bool mainFrame) {
        return events() && events()->web_BeforeNavigate2(utf8(url.toString(QUrl::FullyEncoded)), mainFrame);
    });
    page_->setDialogHandler([this](const platform::PageDialog& dialog) {
        return events() ? events()->web_PageDialog(dialog) : platform::PageDialogAnswer{};
    });
    connect(page_, &WebPage::frameShown, this,
            [this](const QString& frame, const QString& markup) { frames_[frame] = markup; });
    connect(page_, &WebPage::frameGone, this, [this](const QString& frame) { frames_.erase(frame); });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { onRenderProcessTerminated(status); });

    connect(page_, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult& result) {
        if (events()) events()->web_FindResult(result.activeMatch(), result.numberOfMatches());
    });
    page_->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(page_, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        if (events() && events()->web_FullScreenRequested(request.toggleOn())) {
            request.accept();
        } else {
            request.reject();
        }
    });
    connect(page_, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& url, QAuthenticator* authenticator) { onAuthentication(url, authenticator, {}); });
    connect(page_, &QWebEnginePage::proxyAuthenticationRequired, this, &QtWebBrowser::onAuthentication);
    connect(page_, &QWebEnginePage::featurePermissionRequested, this, &QtWebBrowser::onPermission);
    connect(page_, &QWebEnginePage::certificateError, this, &QtWebBrowser::onCertificateError);
    // A new document may come with the engine's own scale: the window's holds.
    const auto keepZoom = [this] {
        if (page_ && !qFuzzyCompare(page_->zoomFactor(), zoomFactor_)) page_->setZoomFactor(zoomFactor_);
    };
    connect(page_, &QWebEnginePage::urlChanged, this, keepZoom);
    connect(page_, &QWebEnginePage::loadFinished, this, keepZoom);
}

bool QtWebBrowser::zoomByWheel(const QWidget& over, int angle) {
    for (auto* control : std::as_const(controls())) {
        if (!control->view_ || !control->view_->isAncestorOf(&over)) continue;
        // One notch is 120; a touchpad sends smaller turns.
        control->wheelAngle_ += angle;
        const int steps = control->wheelAngle_ / 120;
        control->wheelAngle_ -= steps * 120;
        if (steps != 0 && control->events()) control->events()->web_ZoomWheel(steps);
        return true;
    }
    return false;
}

void QtWebBrowser::FindText(const std::string& text, bool backward) {
    if (!page_) return;
    page_->findText(qs(text), backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void QtWebBrowser::setZoomFactor(double factor) {
    zoomFactor_ = factor;
    if (page_) page_->setZoomFactor(factor);
}

void QtWebBrowser::ExitFullScreen() {
    if (page_) page_->triggerAction(QWebEnginePage::ExitFullScreen);
}

QtWebBrowser* QtWebBrowser::of(const QWebEnginePage* page) { return controls().value(page, nullptr); }

QtWebBrowser::~QtWebBrowser() {
    controls().remove(page_);
    // A page that goes answers its pending scripts; those answers are void.
    ++loadNumber_;
    forgetPermissions();
    // The view shows the page, so it goes first.
    delete view_;
    delete page_;
}

void QtWebBrowser::release() {
    pendingLoad_.reset();
    // A snapshot still on its way belongs to a window that is gone.
    ++loadNumber_;
    setEvents(nullptr);
    if (!page_) return;
    controls().remove(page_);
    page_->disconnect(this);
    page_->setDialogHandler({});
    page_->setNavigationHandler({});
    forgetPermissions();
    page_->triggerAction(QWebEnginePage::Stop);
    busy_ = false;
    if (view_) view_->deleteLater();
    page_->deleteLater();
}

void QtWebBrowser::Navigate(const std::string& address) {
    const QUrl url(qs(address), QUrl::TolerantMode);
    if (!url.isValid()) return ShowCannotOpen(address);
    schedule(Load{url, std::nullopt});
}

void QtWebBrowser::ShowCannotOpen(const std::string& text) { schedule(Load{QUrl(), qs(text)}); }

void QtWebBrowser::schedule(Load load) {
    if (!page_) return;
    // The load starts once the window that shows the page has been shown
    // and has fitted the page, or else when the handler returns: a page laid
    // out at one size and then resized keeps the memory of both.
    const bool scheduled = pendingLoad_.has_value();
    pendingLoad_ = std::move(load);
    if (!scheduled) QTimer::singleShot(0, this, &QtWebBrowser::startPendingLoad);
}

void QtWebBrowser::startPendingLoad() {
    auto load = std::exchange(pendingLoad_, std::nullopt);
    if (!load || !page_) return;
    if (load->cannotOpen) return showCannotOpenPage(*load->cannotOpen);
    cannotOpen_.reset();
    stopped_.reset();
    page_->load(load->url);
}

void QtWebBrowser::showCannotOpenPage(const QString& typed) {
    showInPlace(typed, platform::PageTrouble::CannotOpen, {});
}

void QtWebBrowser::showInPlace(const QString& address, platform::PageTrouble what, const QString& reason) {
    cannotOpen_ = address;
    stopped_.reset();
    showMessagePage(what, address, reason);
}

void QtWebBrowser::showMessagePage(platform::PageTrouble what, const QString& address, const QString& reason) {
    // A control without a window to report to shows nothing more.
    if (!events()) return;
    const platform::MessagePage page = events()->web_MessagePage(what, utf8(address), utf8(reason));
    messageTitle_ = QString::fromStdString(page.title);
    shownTrouble_ = what;
    page_->setHtml(QString::fromStdString(page.html));
}

void QtWebBrowser::onAuthentication(const QUrl& url, QAuthenticator* authenticator, const QString& proxyHost) {
    std::optional<platform::SignIn> answer;
    if (events()) {
        const bool proxy = !proxyHost.isEmpty();
        answer = events()->web_SignInRequested(
            {utf8(proxy ? proxyHost : url.host()), utf8(authenticator->realm()), proxy});
    }
    // No answer leaves the site's own page for a refused sign-in.
    if (!answer) {
        *authenticator = QAuthenticator();
        return;
    }
    authenticator->setUser(qs(answer->user));
    authenticator->setPassword(qs(answer->password));
}

namespace {

std::optional<platform::PagePermission> permissionOf(QWebEnginePage::Feature feature) {
    using P = platform::PagePermission;
    switch (feature) {
    case QWebEnginePage::Notifications: return P::Notifications;
    case QWebEnginePage::Geolocation: return P::Location;
    case QWebEnginePage::MediaAudioCapture: return P::Microphone;
    case QWebEnginePage::MediaVideoCapture: return P::Camera;
    case QWebEnginePage::MediaAudioVideoCapture: return P::CameraAndMicrophone;
    case QWebEnginePage::MouseLock: return P::MouseLock;
    case QWebEnginePage::DesktopVideoCapture:
    case QWebEnginePage::DesktopAudioVideoCapture: return P::Screen;
    }
    return std::nullopt;
}

}  // namespace

void QtWebBrowser::onPermission(const QUrl& origin, QWebEnginePage::Feature feature) {
    // The question is asked from the event loop, not from inside the engine.
    QTimer::singleShot(0, this, [this, origin, feature] {
        if (!page_) return;
        const auto what = permissionOf(feature);
        const bool granted = events() && what && events()->web_PermissionRequested(utf8(origin.host()), *what);
        if (!page_) return;
        answered_.emplace_back(origin, feature);
        page_->setFeaturePermission(origin, feature,
                                    granted ? QWebEnginePage::PermissionGrantedByUser
                                            : QWebEnginePage::PermissionDeniedByUser);
    });
}

void QtWebBrowser::forgetPermissions() {
    if (!page_) return;
    for (const auto& [origin, feature] : std::exchange(answered_, {}))
        page_->setFeaturePermission(origin, feature, QWebEnginePage::PermissionUnknown);
}

void QtWebBrowser::onCertificateError(QWebEngineCertificateError error) {
    error.defer();
    QTimer::singleShot(0, this, [this, error]() mutable {
        const QUrl url = error.url();
        const bool goOn = events() && page_ &&
                          events()->web_CertificateError(utf8(url.toString()), utf8(url.host()),
                                                         utf8(error.description()), error.isOverridable());
        if (goOn && error.isOverridable()) {
            error.acceptCertificate();
            return;
        }
        // The engine's error page that comes first is never read: a request
        // on its way is void, and none starts until the explanation shows.
        refused_ = Refused{url, error.description()};
        ++loadNumber_;
        sourceInFlight_ = false;
        error.rejectCertificate();
    });
}

void QtWebBrowser::onRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status) {
    if (status == QWebEnginePage::NormalTerminationStatus || !page_) return;
    // The message page itself needs a renderer; it is asked for once the
    // engine has finished with the one that ended.
    const QUrl url = showingStopped() ? *stopped_ : page_->url();
    // The history as it stood, to go back to when the page is loaded again:
    // the page that says it stopped is no page to go back or forward to.
    if (!showingStopped()) {
        historyBeforeStop_.clear();
        QDataStream out(&historyBeforeStop_, QIODevice::WriteOnly);
        out << *page_->history();
    }
    QPointer<QtWebBrowser> self(this);
    QTimer::singleShot(0, this, [self, url] {
        if (self && self->page_) self->showStopped(url);
    });
}

void QtWebBrowser::showStopped(const QUrl& url) {
    stopped_ = url;
    cannotOpen_.reset();
    showMessagePage(platform::PageTrouble::Stopped, url.toString(), {});
}

bool QtWebBrowser::showingMessagePage() const {
    if (!page_) return false;
    const QLatin1String data("data");
    return page_->url().scheme() == data || page_->requestedUrl().scheme() == data;
}

bool QtWebBrowser::showingStopped() const { return stopped_ && showingMessagePage(); }

bool QtWebBrowser::showingCannotOpen() const { return cannotOpen_ && showingMessagePage(); }

bool QtWebBrowser::GoBack() {
    if (!page_ || !page_->history()->canGoBack()) return false;
    page_->triggerAction(QWebEnginePage::Back);
    return true;
}

bool QtWebBrowser::GoForward() {
    if (!page_ || !page_->history()->canGoForward()) return false;
    page_->triggerAction(QWebEnginePage::Forward);
    return true;
}

void QtWebBrowser::Stop() {
    pendingLoad_.reset();
    if (page_) page_->triggerAction(QWebEnginePage::Stop);
}

void QtWebBrowser::Refresh2(int level) {
    if (!page_) return;
    if (showingStopped()) {
        const QUrl url = *std::exchange(stopped_, std::nullopt);
        if (historyBeforeStop_.isEmpty()) return page_->load(url);
        // Restored, the history loads its current page again: the one that stopped.
        QDataStream in(std::exchange(historyBeforeStop_, {}));
        in >> *page_->history();
        return;
    }
    // The explanation of a site whose identity was not confirmed stands for
    // that site: loading it again asks again.
    if (showingCannotOpen() && shownTrouble_ == platform::PageTrouble::Unconfirmed) {
        page_->load(QUrl(*std::exchange(cannotOpen_, std::nullopt)));
        return;
    }
    page_->triggerAction(level == 3 ? QWebEnginePage::ReloadAndBypassCache : QWebEnginePage::Reload);
}

std::string QtWebBrowser::LocationName() const { return page_ ? utf8(page_->title()) : std::string(); }

std::string QtWebBrowser::LocationHost() const {
    if (!page_ || showingCannotOpen()) return {};
    if (showingStopped()) return utf8(stopped_->host());
    return utf8(page_->url().host());
}

std::string QtWebBrowser::LocationURL() const {
    // The error page stands for the text typed, as a browser keeps a failed
    // address in its address bar.
    if (showingCannotOpen()) return utf8(*cannotOpen_);
    if (showingStopped()) return utf8(stopped_->toString());
    return page_ ? utf8(page_->url().toString()) : std::string();
}

void QtWebBrowser::forgetSnapshot() {
    // Answers to requests made before now are void, and a request about a
    // page that goes may never be answered: the next one starts afresh. The
    // frames tell of their own end.
    ++loadNumber_;
    source_.reset();
    sourceInFlight_ = false;
}

void QtWebBrowser::onLoadStarted() {
    forgetSnapshot();
    readyState_ = platform::kReadyStateLoading;
    busy_ = true;
    if (!events()) return;
    events()->web_DownloadBegin();
    const QString opening = showingCannotOpen() ? *cannotOpen_ : page_->requestedUrl().toString();
    events()->web_StatusTextChange(utf8(QStringLiteral("Opening page ") + opening));
}

void QtWebBrowser::onLoadProgress(int percent) {
    // The control counts a load from 1 up to 1000.
    if (events()) events()->web_ProgressChange(static_cast<long>(percent) * 10, 1000);
}

void QtWebBrowser::onLoadFinished(bool ok) {
    if (refused_ && !explaining_ && !ok && page_) {
        // The refused site's explanation takes the place of the engine's
        // error page at once: that page is neither reported nor read, also
        // while it stays on display during the explanation's load.
        explaining_ = true;
        const auto refused = refused_;
        forgetSnapshot();
        showInPlace(refused->url.toString(), platform::PageTrouble::Unconfirmed, refused->reason);
        return;
    }
    if (explaining_) {
        explaining_ = false;
        refused_.reset();
    }
    // Answers to requests made during the load may tell of the page that was
    // left or of a part of this one: the finished page is asked afresh.
    forgetSnapshot();
    readyState_ = platform::kReadyStateComplete;
    busy_ = false;
    if (events()) {
        events()->web_DownloadComplete();
        const bool cannotOpen = showingCannotOpen();
        if (ok && showingStopped()) {
            events()->web_StatusTextChange(utf8(messageTitle_ + QStringLiteral(": ") + stopped_->toString()));
        } else if (ok && !cannotOpen) {
            events()->web_StatusTextChange("Done");
        } else {
            const QString failed = cannotOpen ? *cannotOpen_ : page_->requestedUrl().toString();
            events()->web_StatusTextChange(utf8(QStringLiteral("Cannot open ") + failed));
        }
    }
    requestSource();
}

namespace {

// What one answer of the page holds, made ready away from the interface
// thread: the document's markup, and whether the page test held for any
// text of the page.
struct Snapshot {
    std::optional<std::string> document;
    bool found = false;
};

Snapshot judged(const PageAnswer& answer, const QStringList& frames, const platform::WebBrowser::PageTest& test) {
    Snapshot snapshot;
    const QList<QByteArray> parts = partsOf(answer);
    if (!parts.isEmpty()) snapshot.document = parts.front().toStdString();
    if (!test) return snapshot;
    snapshot.found =
        std::any_of(parts.begin(), parts.end(),
                    [&](const QByteArray& part) {
                        return test(std::string_view(part.constData(), static_cast<size_t>(part.size())));
                    }) ||
        std::any_of(frames.begin(), frames.end(), [&](const QString& frame) { return test(utf8(frame)); });
    return snapshot;
}

}  // namespace

void QtWebBrowser::setPageTest(PageTest test) {
    pageTest_ = std::move(test);
    // Without a test the page's markup is all the window asks for.
    if (page_ && pageTest_) page_->guard();
}

void QtWebBrowser::requestSource() {
    if (!page_ || refused_ || engineErrorPage_) return;  // see onCertificateError and loadingChanged
    // A request on its way is answered with the state as it is then; the
    // next one asks afresh. None queues behind it.
    if (sourceInFlight_) return;
    sourceInFlight_ = true;
    const quint64 load = loadNumber_;
    QPointer<QtWebBrowser> self(this);
    // An answer about an earlier page is void; the start of the load that
    // replaced it ended its request.
    const auto wanted = [self, load] { return self && self->loadNumber_ == load; };
    // The application's own script world: the page's scripts cannot change
    // what this reads.
    readPage(*page_, wanted, [self, wanted](std::optional<PageAnswer> answer) {
        // Asked for as the load ended, before the engine told that its own
        // error page stands in the page's place; or the document went while
        // it was read (the next request reads the new one).
        if (self->engineErrorPage_ || !answer) {
            self->sourceInFlight_ = false;
            return;
        }
        QStringList frames;
        for (const auto& [frame, markup] : self->frames_) frames.append(markup);
        // Joining and judging a large page takes a while: the interface
        // thread only hands the slices over (they are shared, not copied)
        // and takes the verdict back.
        QtConcurrent::run(judged, std::move(*answer), frames, self->pageTest_)
            .then(self.data(), [self, wanted](Snapshot snapshot) {
                if (!wanted()) return;
                self->sourceInFlight_ = false;
                self->source_ = std::move(snapshot.document);
                if (self->events()) self->events()->web_PageChecked(snapshot.found);
            });
    });
}

void QtWebBrowser::onNewWindow(QWebEngineNewWindowRequest& request) {
    if (!events()) return;
    // A window for an address the guard refuses never opens.
    if (events()->web_BeforeNavigate2(utf8(request.requestedUrl().toString(QUrl::FullyEncoded)), true)) return;
    auto* target = dynamic_cast<QtWebBrowser*>(events()->web_NewWindow2(request.isUserInitiated()));
    // A request left unanswered opens nothing.
    if (!target || !target->page()) return;
    // The new window shows the requested page, not its own start page.
    target->pendingLoad_.reset();
    request.openIn(target->page());
}

bool QtWebBrowser::ExecWB_Print() {
    if (!view_ || printer_) return false;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(page_ ? page_->title() : QString());
    QPrintDialog dialog(printer.get(), view_->window());
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted || !view_) return false;
    printer_ = std::move(printer);
    // A PDF file is written by the engine itself, with the page's text as
    // text; a printer is sent the page drawn.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty() && page_) {
        connect(page_, &QWebEnginePage::pdfPrintingFinished, this, [this](const QString&, bool ok) {
            printer_.reset();
            if (events()) events()->web_PrintComplete(ok);
        }, Qt::SingleShotConnection);
        page_->printToPdf(printer_->outputFileName(), printer_->pageLayout(), printer_->pageRanges());
        return true;
    }
    connect(view_, &QWebEngineView::printFinished, this, [this](bool ok) {
        printer_.reset();
        if (events()) events()->web_PrintComplete(ok);
    }, Qt::SingleShotConnection);
    view_->print(printer_.get());
    return true;
}

}  // namespace obre::qt
