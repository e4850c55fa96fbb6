#pragma once
// Downloads at the seam: the platform tells the program's download list of
// every file a page sends to be saved, whatever window the page is in, and
// of each download's progress and end; the list decides where a file goes
// and when a download has failed.
#include <cstdint>
#include <optional>
#include <string>

namespace obre::platform {

class WebBrowser;

using DownloadId = std::uint32_t;

// How a download ended.
enum class DownloadEnd { Complete, Cancelled, Failed };

// A file a page sends that the browser control does not show (an
// attachment, a type it cannot display): from that address, under the name
// the server suggests (any text at all), asked for by the page of `from`
// (nothing when that control is gone).
struct DownloadRequest {
    DownloadId id = 0;
    std::string address;
    std::string suggestedName;
    WebBrowser* from = nullptr;
};

class DownloadEvents {
public:
    virtual ~DownloadEvents() = default;
    // Gives the path to save the file to; nothing refuses it, and then
    // nothing is saved.
    virtual std::optional<std::string> download_Requested(const DownloadRequest& request) = 0;
    // Bytes received so far; total is -1 while unknown.
    virtual void download_Progress(DownloadId id, long long received, long long total) = 0;
    // The transfer broke off, for that reason; the engine may take it up
    // again by itself (download_Resumed follows then).
    virtual void download_Interrupted(DownloadId id, const std::string& reason) = 0;
    virtual void download_Resumed(DownloadId id) = 0;
    // The download has ended; reason tells why it failed.
    virtual void download_Finished(DownloadId id, DownloadEnd end, const std::string& reason) = 0;
};

}  // namespace obre::platform
