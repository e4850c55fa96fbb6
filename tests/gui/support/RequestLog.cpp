#include "support/RequestLog.h"

namespace obre::guitest {

namespace {
// A port of this machine where nothing listens: the connection is refused at
// once. (A request blocked outright can stall the page's next navigation.)
const QUrl kNowhere(QStringLiteral("http://127.0.0.1:1/"));
}  // namespace

void RequestLog::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (url.host() == kNowhere.host() && url.port() == kNowhere.port()) return;
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) pages_ << url;
    const bool network = url.scheme() != QLatin1String("data") && url.scheme() != QLatin1String("about") &&
                         url.host() != QLatin1String("127.0.0.1");
    if (network) info.redirect(kNowhere);
}

}  // namespace obre::guitest
