#include "platform/qt/WebEngine.h"

#include <QWebEngineProfile>
#include <utility>

namespace obre::qt {

namespace {
constexpr auto kProfileName = "OBRE";
}

WebEngine::WebEngine(QString storagePath) : storagePath_(std::move(storagePath)) {}

WebEngine::~WebEngine() {
    // Pages must go before their profile.
    delete warmPage_;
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

void WebEngine::warmUp() {
    if (warmUpStarted_) return;
    warmUpStarted_ = true;
    warmPage_ = new WebPage(profile());
    connect(warmPage_, &QWebEnginePage::loadFinished, this, &WebEngine::warmedUp, Qt::SingleShotConnection);
    warmPage_->load(QUrl(QStringLiteral("about:blank")));
}

WebPage* WebEngine::newPage() {
    // A window needs the engine now: no separate warm-up any more.
    warmUpStarted_ = true;
    if (warmPage_) {
        // The first window takes over the page whose renderer is already up.
        return std::exchange(warmPage_, nullptr).data();
    }
    return new WebPage(profile());
}

}  // namespace obre::qt
