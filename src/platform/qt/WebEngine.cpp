#include "platform/qt/WebEngine.h"

#include "platform/qt/QtDownloads.h"

#include <QWebEngineProfile>
#include <QWebEngineView>
#include <utility>

namespace obre::qt {

namespace {
constexpr auto kProfileName = "OBRE";
}

WebEngine::WebEngine(QString storagePath) : storagePath_(std::move(storagePath)) {}

WebEngine::~WebEngine() {
    // A page must go before its profile.
    delete warmUpPage_;
}

QWebEngineProfile* WebEngine::profile() {
    if (!profile_) {
        // A named profile keeps cookies and cache between runs, as a
        // desktop browser does.
        profile_ = std::make_unique<QWebEngineProfile>(QString::fromLatin1(kProfileName));
        if (!storagePath_.isEmpty()) {
            profile_->setPersistentStoragePath(storagePath_ + QStringLiteral("/storage"));
            profile_->setCachePath(storagePath_ + QStringLiteral("/cache"));
        }
        if (downloads_) connect(profile_.get(), &QWebEngineProfile::downloadRequested, downloads_, &QtDownloads::requested);
    }
    return profile_.get();
}

void WebEngine::setDownloads(QtDownloads* downloads) {
    downloads_ = downloads;
    if (profile_) connect(profile_.get(), &QWebEngineProfile::downloadRequested, downloads, &QtDownloads::requested);
}

void WebEngine::warmUp(QWidget* shownIn) {
    if (warmUpPage_) return;
    // A blank page gets a renderer process of its own, which it keeps for the
    // first address it is sent to.
    auto* page = new WebPage(profile());
    page->load(QUrl(QStringLiteral("about:blank")));
    warmUpPage_ = page;
    connect(page, &QWebEnginePage::loadFinished, this, &WebEngine::warmedUp, Qt::SingleShotConnection);
    if (!shownIn) return;
    auto* view = new QWebEngineView(shownIn);
    view->setFocusPolicy(Qt::NoFocus);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // As large as the window, so that what is set up fits a page of its size
    // (a view of one pixel left most of it to the first browser window), yet
    // only its last pixel lies inside the window, beneath the controls.
    const QSize size = shownIn->size();
    view->setGeometry(1 - size.width(), 1 - size.height(), size.width(), size.height());
    view->setPage(page);
    view->lower();
    view->show();
    warmUpView_ = view;
}

WebPage* WebEngine::newPage() {
    if (WebPage* page = warmUpPage_.data()) {
        warmUpPage_.clear();
        // The page leaves its warm-up view for the window's own.
        if (warmUpView_ && warmUpView_->page() == page) delete warmUpView_;
        return page;
    }
    return new WebPage(profile());
}

}  // namespace obre::qt
