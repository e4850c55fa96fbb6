#pragma once
// The search window: finds a site of the category the launcher handed over
// (in temp.twk) by its label, and launches it in a new browser window.
#include <chrono>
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

    void ss_Click();
    void lbls_KeyPress(int keyAscii);
    void l_Click();

    // Launch waits until more than this has passed before the new window opens.
    static constexpr std::chrono::seconds kLaunchPause{3};

    platform::Label Label1;
    platform::TextBox lbls;
    platform::Button ss;
    platform::Button l;

    settings::Folder appFolder;
    std::string foundAddress;

private:
    void search();

    platform::ProgramServices& program_;
};

}  // namespace obre::bookmarks
