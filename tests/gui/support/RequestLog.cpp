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
    // Only requests that would leave the machine go nowhere; local files,
    // inline data and the test server are served as usual.
    const bool network = (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
                          url.scheme() == QLatin1String("ws") || url.scheme() == QLatin1String("wss")) &&
                         url.host() != QLatin1String("127.0.0.1") && url.host() != QLatin1String("localhost");
    if (network) info.redirect(kNowhere);
}

}  // namespace obre::guitest
