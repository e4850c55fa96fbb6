#include "platform/qt/QtDownloads.h"

#include <QFileInfo>
#include <QWebEngineDownloadRequest>

#include "platform/qt/QtText.h"
#include "platform/qt/QtWebBrowser.h"

namespace obre::qt {

namespace {

// Why a download stopped, in words. The engine has reasons that Qt's list
// leaves out, for which Qt's text names another: those get their own.
std::string failureReason(const QWebEngineDownloadRequest& download) {
    // The connection closed before the length the server announced.
    constexpr int kContentLengthMismatch = 38;
    if (static_cast<int>(download.interruptReason()) == kContentLengthMismatch) {
        return "the server sent less than it announced";
    }
    return utf8(download.interruptReasonString());
}

platform::DownloadEnd downloadEnd(QWebEngineDownloadRequest::DownloadState state) {
    switch (state) {
    case QWebEngineDownloadRequest::DownloadCompleted: return platform::DownloadEnd::Complete;
    case QWebEngineDownloadRequest::DownloadCancelled: return platform::DownloadEnd::Cancelled;
    default: return platform::DownloadEnd::Failed;
    }
}

}  // namespace

void QtDownloads::requested(QWebEngineDownloadRequest* download) {
    // A page saved from the context menu is no download of the page's.
    if (!events_ || download->isSavePageDownload()) return;
    if (const auto known = placed_.find(download->id()); known != placed_.end()) {
        const auto again = events_->download_Requested({download->id(), {}, {}, nullptr});
        if (again) place(download, qs(*again));
        return;
    }
    QPointer<QWebEngineDownloadRequest> request(download);
    const auto path = events_->download_Requested({download->id(), utf8(download->url().toString()),
                                                   utf8(download->suggestedFileName()),
                                                   QtWebBrowser::of(download->page())});
    if (!request) return;
    // A download that is not placed is cancelled: nothing is saved without
    // the user's answer.
    if (!path) return request->cancel();
    place(request, qs(*path));
}

void QtDownloads::place(QWebEngineDownloadRequest* download, const QString& path) {
    const QFileInfo target(path);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    const platform::DownloadId id = download->id();
    // The engine may ask again for a download it takes up with a new request
    // of the same number: that one is followed from now on.
    if (placed_[id] != download) {
        if (placed_[id]) placed_[id]->disconnect(this);
        placed_[id] = download;
        const QPointer<QWebEngineDownloadRequest> request(download);
        connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, request, id] {
            if (request && events_) events_->download_Progress(id, request->receivedBytes(), request->totalBytes());
        });
        connect(download, &QWebEngineDownloadRequest::stateChanged, this,
                [this, request, id](QWebEngineDownloadRequest::DownloadState state) {
                    if (!request || !events_) return;
                    if (state == QWebEngineDownloadRequest::DownloadInterrupted) {
                        events_->download_Interrupted(id, failureReason(*request));
                    } else if (state == QWebEngineDownloadRequest::DownloadInProgress) {
                        events_->download_Resumed(id);
                    }
                });
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, request, id] {
            if (!request || !request->isFinished()) return;
            placed_.erase(id);
            if (events_) events_->download_Finished(id, downloadEnd(request->state()), failureReason(*request));
        });
    }
    download->accept();
}

void QtDownloads::cancel(platform::DownloadId id) {
    const auto it = placed_.find(id);
    if (it == placed_.end() || !it->second) return;
    // What it wrote goes with it.
    it->second->cancel();
}

}  // namespace obre::qt
