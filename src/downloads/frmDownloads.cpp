/*
 * Shows the download list in one resizable window, with a list box above a row of three buttons.
 * refresh rebuilds every line from the list, keeps or picks a selection and then calls
 * List1_Click, which enables each button only for a selected download in a state it fits. The
 * buttons act on the selected download through the list or the host.
 */
#include "downloads/frmDownloads.h"

#include <vector>

#include "downloads/DownloadText.h"
#include "platform/ProgramServices.h"

namespace obre::downloads {

using platform::Rect;

namespace {
constexpr int kWidth = 6600;
constexpr int kHeight = 3300;
constexpr int kButtonsHeight = 375;
constexpr int kMargin = 120;
}  // namespace

// The list fills the width between margins, and its height leaves room for three margins and the
// button row: 3300 - 360 - 375 = 2565.
frmDownloads::frmDownloads(platform::ProgramServices& program, DownloadList& list)
    : Form("frmDownloads", kDownloadsTitle, kWidth, kHeight),
      List1("List1", Rect{kMargin, kMargin, kWidth - 2 * kMargin, kHeight - 3 * kMargin - kButtonsHeight}),
      cmdCancel("cmdCancel", "Cancel", Rect{kMargin, kHeight - kMargin - kButtonsHeight, 1200, kButtonsHeight}),
      cmdOpen("cmdOpen", "Open", Rect{kMargin + 1320, kHeight - kMargin - kButtonsHeight, 1200, kButtonsHeight}),
      cmdFolder("cmdFolder", "Show in Folder",
                Rect{kMargin + 2640, kHeight - kMargin - kButtonsHeight, 1800, kButtonsHeight}),
      program_(program),
      list_(list) {
    List1.accessibleName = "Downloads";
    add({&List1, &cmdCancel, &cmdOpen, &cmdFolder});
    List1.onClick = [this] { List1_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    cmdOpen.onClick = [this] { cmdOpen_Click(); };
    cmdFolder.onClick = [this] { cmdFolder_Click(); };
    addShortcut("Esc", [this] { program_.closeRequested(*this); });
}

void frmDownloads::Form_Load() { refresh(); }

void frmDownloads::Form_Resize() {
    // A client area too small for the margins and the button row is left as it is, so no control
    // gets a negative size.
    if (placement.clientWidth <= 2 * kMargin || placement.clientHeight <= 3 * kMargin + kButtonsHeight) return;
    List1.setRect(Rect{kMargin, kMargin, placement.clientWidth - 2 * kMargin,
                       placement.clientHeight - 3 * kMargin - kButtonsHeight});
    const int top = placement.clientHeight - kMargin - kButtonsHeight;
    for (platform::Button* button : {&cmdCancel, &cmdOpen, &cmdFolder}) {
        // Only the top moves; each button keeps its left edge and width from the constructor.
        button->setRect(Rect{button->rect().left, top, button->rect().width, kButtonsHeight});
    }
}

const Download* frmDownloads::selected() const {
    const int index = List1.listIndex();
    // Row i is download i because refresh writes the lines in list order; -1 means nothing is
    // selected.
    if (index < 0 || index >= static_cast<int>(list_.downloads().size())) return nullptr;
    return &list_.downloads()[static_cast<std::size_t>(index)];
}

void frmDownloads::refresh() {
    std::vector<std::string> lines;
    for (const auto& download : list_.downloads()) lines.push_back(downloadLine(download));
    List1.setItems(std::move(lines));
    // The newest download is selected while nothing else is.
    if (List1.listIndex() < 0 && !List1.items().empty()) List1.setListIndex(static_cast<int>(List1.items().size()) - 1);
    // Called even without a click, so the buttons match the new states.
    List1_Click();
}

void frmDownloads::List1_Click() {
    const Download* download = selected();
    cmdCancel.setEnabled(download && download->state == DownloadState::Running);
    const bool done = download && download->state == DownloadState::Complete;
    cmdOpen.setEnabled(done);
    cmdFolder.setEnabled(done);
}

void frmDownloads::cmdCancel_Click() {
    if (const Download* download = selected()) list_.cancel(download->id);
}

void frmDownloads::cmdOpen_Click() {
    if (const Download* download = selected()) list_.open(download->id);
}

void frmDownloads::cmdFolder_Click() {
    // Shows the folder directly, while Open goes through the list, which does the same for a file
    // that could run as a program.
    if (const Download* download = selected()) program_.host().showInFolder(download->file);
}

}  // namespace obre::downloads
