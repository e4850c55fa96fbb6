#pragma once
// The search window: finds a site of the category the launcher handed over
// (in temp.twk) by its label, and launches it in a new browser window.
#include <chrono>
#include <deque>
#include <string>

#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::bookmarks {

class searcher : public platform::Form {
public:
    explicit searcher(platform::ProgramServices& program);

    void Form_Load() override;
    // Closed with a launch still waiting: the window opens now.
    void Form_Unload() override;

    void ss_Click();
    void lbls_KeyPress(int keyAscii);
    void l_Click();
    void launchTimer_Timer();

    // Launch waits until more than this has passed before the new window
    // opens. The wait is a timer: every window goes on working meanwhile.
    static constexpr std::chrono::seconds kLaunchPause{3};

    platform::Label Label1;
    platform::TextBox lbls;
    platform::Button ss;
    platform::Button l;
    // Ends Launch's pause; off while no launch waits.
    platform::Timer launchTimer;

    settings::Folder appFolder;
    std::string foundAddress;

private:
    struct PendingLaunch {
        std::string address;
        platform::Host::Clock::time_point clicked;
    };

    void search();
    void openLaunched(const PendingLaunch& launch);
    // Sets launchTimer to end the pause of the oldest waiting launch.
    void armLaunchTimer();

    platform::ProgramServices& program_;
    // Launches waiting out their pause, oldest first.
    std::deque<PendingLaunch> pending_;
};

}  // namespace obre::bookmarks
