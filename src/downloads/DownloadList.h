#pragma once
// Every download of the program, whatever window its page was in: the one
// list above the windows, owned by the program object, as browsers keep one
// download manager. A download belongs to the list, not to its window: it
// goes on when the window closes. Which window it came from is kept only to
// ask that window's guard and to tell it of the end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommonDialog.h"
#include "platform/Downloads.h"
#include "platform/Host.h"

namespace obre::downloads {

enum class DownloadState { Running, Complete, Cancelled, Failed };

struct Download {
    platform::DownloadId id = 0;
    std::string file;  // where it is saved
    std::string address;
    DownloadState state = DownloadState::Running;
    long long received = 0;
    long long total = -1;  // unknown
    std::string reason;    // why it failed
    platform::WebBrowser* from = nullptr;
    bool brokenOff = false;  // interrupted, perhaps to be taken up again
    platform::Host::Clock::time_point started{};
    platform::Host::Clock::time_point lastReport{};
};

// Whether a file could run as a program if it were opened: it is executable,
// or a desktop entry.
bool mayRunAsProgram(const std::string& file);

class DownloadList : public platform::DownloadEvents {
public:
    explicit DownloadList(platform::Host& host);

    const std::vector<Download>& downloads() const { return downloads_; }
    bool anyRunning() const;
    // Told after every change of the list (a new download, progress, an end),
    // and when a download starts.
    std::function<void()> onChange;
    std::function<void()> onStart;

    // Cancels a running download; what it wrote goes.
    void cancel(platform::DownloadId id);
    // Hands a finished download to the desktop's application for its type;
    // a file that could run as a program (executable, or a desktop entry) is
    // never run: its folder is shown instead.
    void open(platform::DownloadId id);
    void cancelAll();
    // A browser control goes with its window: its downloads go on, and the
    // window is told of nothing more.
    void controlGone(const platform::WebBrowser& web);

    std::optional<std::string> download_Requested(const platform::DownloadRequest& request) override;
    void download_Progress(platform::DownloadId id, long long received, long long total) override;
    void download_Interrupted(platform::DownloadId id, const std::string& reason) override;
    void download_Resumed(platform::DownloadId id) override;
    void download_Finished(platform::DownloadId id, platform::DownloadEnd end, const std::string& reason) override;

private:
    Download* find(platform::DownloadId id);
    // The download has ended as it did: its window (if still there) is told,
    // a failure is named in a message.
    void ended(Download& download, platform::DownloadEnd end, const std::string& reason);
    void changed();

    platform::Host& host_;
    std::unique_ptr<platform::CommonDialog> dialog_;
    std::vector<Download> downloads_;
};

inline constexpr const char* kDownloadDialogTitle = "Save As";

}  // namespace obre::downloads
