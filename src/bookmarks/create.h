#pragma once
// The creation window: asks how many sites are to be entered, then opens an
// entry window for a new category ("Create") or for adding sites to the
// launcher's category ("Add on").
#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::bookmarks {

class create : public platform::Form {
public:
    explicit create(platform::ProgramServices& program);

    void Form_Load() override;

    void Command1_Click();  // Create
    void add_Click();       // Add on

    platform::Label Label1;
    platform::Label Label2;
    platform::TextBox no;
    platform::Button Command1;
    platform::Button add;

    settings::Folder appFolder;

private:
    // Loads the entry window (its opening steps run, and may refuse) and
    // shows it in place of this window.
    template <typename Entry>
    void startEntry();

    platform::ProgramServices& program_;
};

}  // namespace obre::bookmarks
