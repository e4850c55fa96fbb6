#pragma once
// The splash window: asks how many browser windows to open (one key, 1 to 9),
// runs its progress bar, opens the windows and marks the new session.
#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::browser {

class frmSplash : public platform::Form {
public:
    explicit frmSplash(platform::ProgramServices& program);

    bool keyPreview() const override { return true; }
    void Form_KeyPress(int keyAscii) override;

    // The progress run counts this many steps, or the short run's after an
    // unfinished start; it only animates the bar.
    static constexpr int kFullRunSteps = 3500;
    static constexpr int kShortRunSteps = 800;
    static constexpr int kNoWindows = 100;
    // How often a run shows the bar on its way.
    static constexpr int kRunRepaints = 5;

    platform::Frame Frame1;
    platform::Label lblCompanyProduct0;
    platform::Label lblProductName;
    platform::Label lblCompanyProduct1;
    platform::Label lblVersion;
    platform::Label Label1;
    platform::Label Label2;
    platform::ProgressBar ProgressBar1;

    short windowCount = kNoWindows;
    settings::Folder appFolder;

private:
    void loading();
    void progressRun(int steps);

    platform::ProgramServices& program_;
};

}  // namespace obre::browser
