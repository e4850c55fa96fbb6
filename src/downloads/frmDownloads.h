#pragma once
// The Downloads window: one for the program, listing every download of
// every browser window with where it stands; Cancel for a running one, Open
// and Show in Folder for one that is done. It shows itself when a download
// starts, without taking the keyboard; Ctrl+Shift+Y and a browser window's
// "Downloads" button bring it up.
#include "downloads/DownloadList.h"
#include "platform/Form.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::downloads {

class frmDownloads : public platform::Form {
public:
    frmDownloads(platform::ProgramServices& program, DownloadList& list);

    void Form_Load() override;
    bool sizable() const override { return true; }
    void Form_Resize() override;

    // The list changed: the lines and the buttons follow.
    void refresh();

    void List1_Click();
    void cmdCancel_Click();
    void cmdOpen_Click();
    void cmdFolder_Click();

    platform::ListBox List1;
    platform::Button cmdCancel;
    platform::Button cmdOpen;
    platform::Button cmdFolder;

private:
    const Download* selected() const;

    platform::ProgramServices& program_;
    DownloadList& list_;
};

inline constexpr const char* kDownloadsTitle = "Downloads";

}  // namespace obre::downloads
