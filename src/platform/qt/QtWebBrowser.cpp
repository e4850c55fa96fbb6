#include "platform/qt/QtWebBrowser.h"

#include <QAuthenticator>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineSettings>
#include <QWheelEvent>
#include <QWebEngineScript>
#include <QFileInfo>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <utility>

#include "platform/qt/QtText.h"

namespace obre::qt {

namespace {

// A page without a title of its own is titled by its address, shortened the
// way browsers show addresses (no "http://", no lone trailing slash), or a
// local file by its name.
bool isAddressTitle(const QString& title, const QUrl& url) {
    if (title.isEmpty()) return true;
    if (url.isLocalFile() && title == url.fileName()) return true;
    for (const QString& shown : {url.toString(), url.toDisplayString()}) {
        if (title == shown) return true;
    }
    QString withoutScheme = url.toDisplayString(QUrl::RemoveScheme);
    if (withoutScheme.startsWith(QStringLiteral("//"))) withoutScheme.remove(0, 2);
    if (title == withoutScheme) return true;
    return withoutScheme.endsWith(QLatin1Char('/')) && title == withoutScheme.chopped(1);
}

const QString kCannotOpenTitle = QStringLiteral("Cannot open address");
const QString kUntrustedTitle = QStringLiteral("Site identity not confirmed");

}  // namespace

QtWebBrowser::QtWebBrowser(std::string name, const platform::Rect& design, bool visible, WebPage* page)
    : platform::WebBrowser(std::move(name), design, visible), view_(new QWebEngineView), page_(page) {
    page_->setParent(this);
    view_->setPage(page_);
    view_->setObjectName(QString::fromStdString(this->name()));
    connect(page_, &QWebEnginePage::loadStarted, this, &QtWebBrowser::onLoadStarted);
    connect(page_, &QWebEnginePage::loadProgress, this, &QtWebBrowser::onLoadProgress);
    connect(page_, &QWebEnginePage::loadFinished, this, &QtWebBrowser::onLoadFinished);
    connect(page_, &QWebEnginePage::titleChanged, this, [this] {
        if (readyState_ == platform::kReadyStateComplete) requestSource();
    });
    connect(page_, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        if (events()) events()->web_StatusTextChange(utf8(url));
    });
    page_->setNewWindowHandler([this] { return onNewWindow(); });
    connect(page_, &WebPage::frameShown, this,
            [this](const QString& frame, const QString& markup) { frames_[frame] = utf8(markup); });
    connect(page_, &WebPage::frameGone, this, [this](const QString& frame) { frames_.erase(frame); });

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
    // The wheel turns over the page's own surface, which the view makes anew
    // with each page process.
    view_->installEventFilter(this);
}

bool QtWebBrowser::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the view also reports events while it is destroyed,
    // when it is no view any more.
    if (event->type() == QEvent::ChildPolished && watched == view_) {
        if (QWidget* surface = view_->focusProxy()) {
            surface->removeEventFilter(this);
            surface->installEventFilter(this);
        }
    } else if (event->type() == QEvent::Wheel && view_ && watched == view_->focusProxy()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One notch is 120; a touchpad sends smaller turns.
            wheelAngle_ += wheel->angleDelta().y();
            const int steps = wheelAngle_ / 120;
            wheelAngle_ -= steps * 120;
            if (steps != 0 && events()) events()->web_ZoomWheel(steps);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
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

QtWebBrowser::~QtWebBrowser() {
    // A page that goes answers its pending scripts; those answers are void.
    ++loadNumber_;
    forgetPermissions();
    // The view shows the page, so it goes first.
    if (view_) view_->removeEventFilter(this);
    delete view_;
    delete page_;
}

void QtWebBrowser::release() {
    pendingLoad_.reset();
    // A snapshot still on its way belongs to a window that is gone.
    ++loadNumber_;
    sourceWanted_ = false;
    setEvents(nullptr);
    if (!page_) return;
    page_->disconnect(this);
    forgetPermissions();
    page_->setNewWindowHandler({});
    page_->triggerAction(QWebEnginePage::Stop);
    busy_ = false;
    if (view_) view_->deleteLater();
    page_->deleteLater();
}

void QtWebBrowser::Navigate(const std::string& address) {
    if (!page_) return;
    const QString typed = qs(address);
    // A local path names exactly that file: "%", "#" and "?" in it are part
    // of the name, not an escape, a fragment or a query.
    const QFileInfo local(typed);
    const bool isLocalPath = typed.startsWith(QLatin1Char('/')) ||
                             (!typed.contains(QLatin1Char(':')) && !typed.isEmpty() && local.exists());
    const QUrl url = isLocalPath ? QUrl::fromLocalFile(local.absoluteFilePath()) : QUrl::fromUserInput(typed);
    Load load{url, std::nullopt};
    // Text no browser can resolve would start no load at all, and a script
    // address would run in the page on display instead of loading one.
    if (!url.isValid() || url.scheme() == QLatin1String("javascript")) load = {QUrl(), typed};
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
    if (load->cannotOpen) return showCannotOpen(*load->cannotOpen);
    cannotOpen_.reset();
    page_->load(load->url);
}

void QtWebBrowser::showCannotOpen(const QString& typed) {
    showInPlace(typed, kCannotOpenTitle,
                QStringLiteral("<p>OBRE cannot open the address <code>%1</code>.</p>").arg(typed.toHtmlEscaped()));
}

void QtWebBrowser::showInPlace(const QString& address, const QString& title, const QString& body) {
    cannotOpen_ = address;
    page_->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                  "<body><h1>%1</h1>%2</body></html>")
                       .arg(title, body));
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
            untrustedHosts_.push_back(url.host());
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

bool QtWebBrowser::showingCannotOpen() const {
    if (!cannotOpen_ || !page_) return false;
    const QLatin1String data("data");
    return page_->url().scheme() == data || page_->requestedUrl().scheme() == data;
}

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
    page_->triggerAction(level == 3 ? QWebEnginePage::ReloadAndBypassCache : QWebEnginePage::Reload);
}

std::string QtWebBrowser::LocationName() const {
    if (!page_) return {};
    const QString title = page_->title();
    return isAddressTitle(title, page_->url()) ? std::string() : utf8(title);
}

bool QtWebBrowser::ConnectionTrusted() const {
    if (!page_ || showingCannotOpen()) return false;
    return std::find(untrustedHosts_.begin(), untrustedHosts_.end(), page_->url().host()) == untrustedHosts_.end();
}

std::string QtWebBrowser::LocationURL() const {
    // The error page stands for the text typed, as a browser keeps a failed
    // address in its address bar.
    if (showingCannotOpen()) return utf8(*cannotOpen_);
    return page_ ? utf8(page_->url().toString()) : std::string();
}

std::vector<std::string_view> QtWebBrowser::FrameSources() const {
    std::vector<std::string_view> sources(blankFrames_.begin(), blankFrames_.end());
    for (const auto& [frame, markup] : frames_) sources.emplace_back(markup);
    return sources;
}

void QtWebBrowser::onLoadStarted() {
    ++loadNumber_;
    source_.reset();
    blankFrames_.clear();
    // The frames of the page that goes tell of their end themselves; a load
    // within the same document leaves them where they are.
    // A request about the page that goes may never be answered.
    sourceInFlight_ = false;
    sourceWanted_ = false;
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
        ++loadNumber_;
        source_.reset();
        blankFrames_.clear();
        sourceInFlight_ = false;
        sourceWanted_ = false;
        const QString address = refused->url.toString();
        showInPlace(address, kUntrustedTitle,
                    QStringLiteral("<p>OBRE could not confirm that the site at <code>%1</code> is the site it "
                                   "claims to be, so the page was not opened. Someone may be trying to pass "
                                   "themselves off as this site.</p><p>Reason: %2</p>")
                        .arg(address.toHtmlEscaped(), refused->reason.toHtmlEscaped()));
        return;
    }
    if (explaining_) {
        explaining_ = false;
        refused_.reset();
    }
    // Answers to requests made during the load may tell of the page that was
    // left or of a part of this one: the finished page is asked afresh.
    ++loadNumber_;
    source_.reset();
    blankFrames_.clear();
    sourceInFlight_ = false;
    sourceWanted_ = false;
    readyState_ = platform::kReadyStateComplete;
    busy_ = false;
    if (events()) {
        events()->web_DownloadComplete();
        const bool cannotOpen = showingCannotOpen();
        if (ok && !cannotOpen) {
            events()->web_StatusTextChange("Done");
        } else {
            const QString failed = cannotOpen ? *cannotOpen_ : page_->requestedUrl().toString();
            events()->web_StatusTextChange(utf8(QStringLiteral("Cannot open ") + failed));
        }
    }
    requestSource();
}

void QtWebBrowser::requestSource() {
    if (!page_ || refused_) return;  // see onCertificateError
    if (sourceInFlight_) {
        sourceWanted_ = true;
        return;
    }
    sourceInFlight_ = true;
    sourceWanted_ = false;
    const quint64 load = loadNumber_;
    QPointer<QtWebBrowser> self(this);
    // The application's own script world: the page's scripts cannot change
    // what this reads.
    page_->runJavaScript(
        page_->sourceScript(), QWebEngineScript::ApplicationWorld, [self, load](const QVariant& result) {
            // An answer about an earlier page is void; the start of the load
            // that replaced it ended its request.
            if (!self || self->loadNumber_ != load) return;
            self->sourceInFlight_ = false;
            self->blankFrames_.clear();
            const QVariantList parts = result.toList();
            if (result.isNull() || !result.isValid() || parts.isEmpty()) {
                self->source_.reset();
            } else {
                self->source_ = utf8(parts.front().toString());
                for (qsizetype i = 1; i < parts.size(); ++i) self->blankFrames_.push_back(utf8(parts.at(i).toString()));
            }
            if (self->events()) self->events()->web_SourceChanged();
            // The handler may have released the control; a request made
            // while this one was on its way is served now.
            if (self && self->sourceWanted_) self->requestSource();
        });
}

QWebEnginePage* QtWebBrowser::onNewWindow() {
    if (!events()) return nullptr;
    auto* target = dynamic_cast<QtWebBrowser*>(events()->web_NewWindow2());
    if (!target) return nullptr;
    // The new window shows the requested page, not its own start page.
    target->pendingLoad_.reset();
    return target->page();
}

}  // namespace obre::qt
