#include "platform/qt/WebEngine.h"

#include <QWebEngineProfile>
#include <QWebEngineView>
#include <utility>

namespace obre::qt {

namespace {
constexpr auto kProfileName = "OBRE";
// About the page area of a browser window at its design size.
constexpr QSize kReadyViewSize{505, 360};
}

WebEngine::WebEngine(QString storagePath) : storagePath_(std::move(storagePath)) {}

WebEngine::~WebEngine() {
    // Pages must go before their profile, and views before their pages.
    for (auto& view : readyViews_) {
        if (!view) continue;
        QWebEnginePage* page = view->page();
        delete view;
        delete page;
    }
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
    }
    return profile_.get();
}

QWebEngineView* WebEngine::readyView() {
    // A blank page gets a renderer process of its own, which it keeps for the
    // first address it is sent to. Shown off screen, the view also sets up
    // its drawing now rather than when its window opens.
    auto* view = new QWebEngineView;
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setPage(new WebPage(profile()));
    view->resize(kReadyViewSize);
    view->show();
    view->page()->load(QUrl(QStringLiteral("about:blank")));
    readyViews_.emplace_back(view);
    return view;
}

void WebEngine::warmUp() {
    if (warmUpStarted_) return;
    warmUpStarted_ = true;
    connect(readyView()->page(), &QWebEnginePage::loadFinished, this, &WebEngine::warmedUp,
            Qt::SingleShotConnection);
}

void WebEngine::prepare(int count) {
    // Windows are coming: no separate warm-up any more.
    warmUpStarted_ = true;
    while (static_cast<int>(readyViews_.size()) < count) readyView();
}

QWebEngineView* WebEngine::newView() {
    warmUpStarted_ = true;
    while (!readyViews_.empty()) {
        QPointer<QWebEngineView> view = readyViews_.front();
        readyViews_.pop_front();
        if (!view) continue;
        view->hide();
        view->setAttribute(Qt::WA_DontShowOnScreen, false);
        return view.data();
    }
    auto* view = new QWebEngineView;
    view->setPage(new WebPage(profile()));
    return view;
}

}  // namespace obre::qt
