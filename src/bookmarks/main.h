#pragma once
// The bookmark launcher: the user names a category and its password, then
// searches the category or goes on to create one or add sites to it. One
// launcher serves the whole program; its category and password boxes are
// read by the other bookmark windows.
#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::bookmarks {

class main : public platform::Form {
public:
    explicit main(platform::ProgramServices& program);

    void Form_Load() override;

    void Label3_Click();
    void Command1_Click();  // Search For Bookmarks
    void Command2_Click();  // Edit/ create new catergory
    void Command4_Click();  // Check For Updates

    platform::Label Label1;
    platform::Label Label2;
    platform::Label name0;  // the control array `name`, index 0
    platform::TextBox Text1;
    platform::Label name1;  // `name`, index 1
    platform::TextBox Text2;
    platform::Button Command1;
    platform::Button Command2;
    platform::Button Command4;
    platform::Label Label4;
    platform::Label Label3;

    settings::Folder appFolder;

private:
    platform::ProgramServices& program_;
};

}  // namespace obre::bookmarks
