#include "support/RequestLog.h"

namespace obre::guitest {

void RequestLog::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) pages_ << url;
    const bool network = url.scheme() != QLatin1String("data") && url.scheme() != QLatin1String("about") &&
                         url.host() != QLatin1String("127.0.0.1");
    if (network) info.block(true);
}

}  // namespace obre::guitest
