#pragma once
// The one connection to the profile's downloads: every file a page of any
// window sends to be saved is reported to the program's download list,
// which decides where it goes; its progress and end are reported as they
// come. A download belongs to no window.
#include <QObject>
#include <QPointer>
#include <map>

#include "platform/Downloads.h"

class QWebEngineDownloadRequest;

namespace obre::qt {

class QtDownloads : public QObject {
    Q_OBJECT
public:
    void setEvents(platform::DownloadEvents* events) { events_ = events; }
    // The profile's request for a download.
    void requested(QWebEngineDownloadRequest* download);
    void cancel(platform::DownloadId id);

private:
    void place(QWebEngineDownloadRequest* download, const QString& path);

    platform::DownloadEvents* events_ = nullptr;
    // The downloads placed so far, by their number; the engine asks again,
    // with a request of the same number, for one it takes up after a break.
    std::map<platform::DownloadId, QPointer<QWebEngineDownloadRequest>> placed_;
};

}  // namespace obre::qt
