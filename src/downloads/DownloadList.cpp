/*
 * Keeps every download in one vector and answers the engine's download events for it.
 * download_Requested asks the source window's guard, runs the save dialog and appends a Running
 * entry. Progress, Interrupted, Resumed and Finished then find that entry by id, and each way to
 * an end goes through ended, which sets the final state, tells the source window and reports a
 * failure. The handlers that change an entry's state ignore one that is no longer Running, so it
 * ends at most once. Entries are never removed, and each holds a raw pointer to its source
 * control, which controlGone clears.
 */
#include "downloads/DownloadList.h"

#include <algorithm>
#include <filesystem>

#include "downloads/DownloadName.h"
#include "platform/WebBrowser.h"
#include "settings/TextCase.h"
#include "textmode/TextFile.h"

namespace obre::downloads {

// One save dialog is made here and reused for every request, so it keeps the last folder and
// settings between downloads.
DownloadList::DownloadList(platform::Host& host) : host_(host), dialog_(host.createCommonDialog()) {}

Download* DownloadList::find(platform::DownloadId id) {
    // A linear search by id; the pointer returned points into the vector and is only good until
    // the next push_back.
    const auto it = std::find_if(downloads_.begin(), downloads_.end(), [id](const Download& d) { return d.id == id; });
    return it == downloads_.end() ? nullptr : &*it;
}

bool DownloadList::anyRunning() const {
    return std::any_of(downloads_.begin(), downloads_.end(),
                       [](const Download& d) { return d.state == DownloadState::Running; });
}

void DownloadList::changed() {
    if (onChange) onChange();
}

std::optional<std::string> DownloadList::download_Requested(const platform::DownloadRequest& request) {
    // The engine asks again when it takes up a download that broke off: the
    // user has answered already.
    if (const auto* known = find(request.id)) {
        // A download still running is given back its file, so the engine goes on writing there
        // without a second dialog; one that has ended is refused.
        if (known->state == DownloadState::Running) return known->file;
        return std::nullopt;
    }
    // A file is never shown, so the page check never sees it: the window's
    // guard judges its address as it judges a typed one.
    platform::WebBrowser* from = request.from && request.from->owner() ? request.from : nullptr;
    if (from && from->owner()->web_DownloadRefused(request.address)) return std::nullopt;
    // A window opened for this page has nothing to show: it goes first.
    if (from && from->owner()->web_PageIsDownload()) from = nullptr;
    dialog_->FileName = downloadPath(host_.downloadFolder(), request.suggestedName, request.address);
    dialog_->Filter = "All Files";
    dialog_->DialogTitle = kDownloadDialogTitle;
    if (!dialog_->ShowSave() || dialog_->FileName.empty()) return std::nullopt;
    const auto target = textmode::saveTarget(dialog_->FileName);
    if (!target.refusal) {
        host_.MsgBox(target.refusal.message(), platform::vbCritical);
        return std::nullopt;
    }
    if (target.exists && !host_.AskYesNo(textmode::replaceQuestion(target), kDownloadDialogTitle)) return std::nullopt;
    // The window may have gone while the dialog was open.
    if (from && !from->owner()) from = nullptr;
    const auto now = host_.now();
    // started and lastReport both begin at now, so the list shows no speed until the first
    // progress report moves lastReport; total -1 marks the length as unknown.
    downloads_.push_back({request.id, target.file.string(), request.address, DownloadState::Running, 0, -1, {}, from,
                          false, now, now});
    changed();
    if (onStart) onStart();
    return target.file.string();
}

void DownloadList::download_Progress(platform::DownloadId id, long long received, long long total) {
    auto* download = find(id);
    if (!download || download->state != DownloadState::Running) return;
    download->received = received;
    download->total = total;
    download->lastReport = host_.now();
    changed();
}

void DownloadList::download_Interrupted(platform::DownloadId id, const std::string& reason) {
    auto* download = find(id);
    if (!download || download->state != DownloadState::Running) return;
    download->brokenOff = true;
    // The engine takes up a broken-off download again by itself a few times,
    // passing through this state between its tries. Still broken off once
    // those have had their turn, it has failed: what it wrote goes.
    host_.later([this, id, reason] {
        auto* still = find(id);
        if (!still || still->state != DownloadState::Running || !still->brokenOff) return;
        host_.cancelDownload(id);
        ended(*still, platform::DownloadEnd::Failed, reason);
    });
}

void DownloadList::download_Resumed(platform::DownloadId id) {
    if (auto* download = find(id)) download->brokenOff = false;
}

void DownloadList::download_Finished(platform::DownloadId id, platform::DownloadEnd end, const std::string& reason) {
    auto* download = find(id);
    if (!download || download->state != DownloadState::Running) return;
    ended(*download, end, reason);
}

void DownloadList::ended(Download& download, platform::DownloadEnd end, const std::string& reason) {
    switch (end) {
    case platform::DownloadEnd::Complete: download.state = DownloadState::Complete; break;
    case platform::DownloadEnd::Cancelled: download.state = DownloadState::Cancelled; break;
    case platform::DownloadEnd::Failed: download.state = DownloadState::Failed; break;
    }
    // Only a failure keeps a reason, and an empty one becomes "unknown error" so the message below
    // never ends in a bare colon.
    download.reason = end == platform::DownloadEnd::Failed ? (reason.empty() ? "unknown error" : reason) : "";
    // Copies are taken because the window's handler and onChange run before the message, and the
    // message must not read through the reference after them.
    const std::string file = download.file;
    const std::string why = download.reason;
    if (download.from && download.from->owner()) download.from->owner()->web_DownloadEnded(file, end);
    changed();
    if (end == platform::DownloadEnd::Failed) {
        host_.MsgBox("The file " + file + " could not be downloaded: " + why + ".", platform::vbCritical);
    }
}

void DownloadList::cancel(platform::DownloadId id) {
    const auto* download = find(id);
    if (download && download->state == DownloadState::Running) host_.cancelDownload(id);
}

// A file whose status cannot be read counts as not executable; only the extension test can then
// make it runnable.
bool mayRunAsProgram(const std::string& file) {
    std::error_code ec;
    const auto perms = std::filesystem::status(file, ec).permissions();
    using std::filesystem::perms;
    const bool executable = !ec && (perms & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
    // The extension is lowercased first, so "setup.DESKTOP" counts as a desktop entry.
    return executable || settings::asciiLower(std::filesystem::path(file).extension().string()) == ".desktop";
}

void DownloadList::open(platform::DownloadId id) {
    const auto* download = find(id);
    if (!download || download->state != DownloadState::Complete) return;
    if (mayRunAsProgram(download->file)) return host_.showInFolder(download->file);
    host_.openFile(download->file);
}

void DownloadList::cancelAll() {
    for (const auto& download : downloads_) {
        if (download.state == DownloadState::Running) host_.cancelDownload(download.id);
    }
}

// Called when a control goes, so that ended never calls through a pointer to it.
void DownloadList::controlGone(const platform::WebBrowser& web) {
    for (auto& download : downloads_) {
        if (download.from == &web) download.from = nullptr;
    }
}

}  // namespace obre::downloads
