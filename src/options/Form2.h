#pragma once
// The options dialog: homepage, search service, start-up page and history
// mode, and the parental control frame behind its password. One instance for
// the whole program; "Confirm" hides it and keeps its state, the close box
// unloads it. Its handlers are spread over Form2.cpp (construction),
// Form2_Options.cpp (load and "Confirm") and Form2_Parental.cpp (the parental
// frame and the password flow).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::options {

class Form2 : public platform::Form {
public:
    explicit Form2(platform::ProgramServices& program);

    void Form_Load() override;
    // The one dialog outlives any window: it stays above the one it was
    // opened from while it is shown.
    bool staysAboveItsOpener() const override { return true; }

    // Each click stores a value in the dialog state and writes nothing.
    void google_Click();
    void Yahoo_Click();
    void askjeeves_Click();
    void lhp_Click();
    void llow_Click();
    void per_Click();
    void all_Click();
    void confirm_Click();

    // The parental frame.
    void autoblock_Click();
    void maner_Click();
    void psset_Click();

    // Controls, top to bottom.
    platform::Label Label1;
    platform::TextBox home;
    platform::Frame Frame1;
    platform::OptionButton google;
    platform::OptionButton Yahoo;
    platform::OptionButton askjeeves;
    platform::Frame Frame2;
    platform::OptionButton lhp;
    platform::OptionButton llow;
    platform::Frame Frame3;
    platform::OptionButton all;
    platform::OptionButton per;
    platform::Button confirm;
    platform::Frame Frame4;
    platform::CheckBox autoblock;
    platform::CheckBox maner;
    std::array<platform::Label, 6> Label2;
    platform::TextBox Text1;
    platform::TextBox Text2;
    platform::TextBox Text3;
    platform::TextBox Text4;
    platform::TextBox Text5;
    platform::TextBox Text6;
    platform::Button psset;

    // Dialog state, alive while the dialog is loaded.
    settings::Folder appFolder;
    std::string homePage = "http://";
    short searchEngine = 0;
    std::string searchPrefix;
    std::string searchSuffix;
    short startPageMode = 0;
    std::optional<long> historyMode;  // empty until known
    bool autoBlockOn = false;
    bool manualBlockOn = false;
    short autoBlockToggle = 0;
    short manualBlockToggle = 0;

    // The six site boxes, Text1 to Text6.
    std::array<platform::TextBox*, 6> siteBoxes();

private:
    void loadOptions();
    void loadParentalSettings();
    settings::File appFile(std::string_view name) const { return appFolder.file(name); }
    settings::File systemFile(std::string_view name) const;
    void setNewPassword(const settings::File& passwordFile);
    void saveParentalSettings(const settings::File& passwordFile, const std::string& stored,
                              const std::string& typed);
    // A failed write in the system folder: for a user outside the group of
    // the parents, how to join it; otherwise the file, the reason and how to
    // create the folder.
    void reportSystemWriteFailure(const std::vector<settings::WriteResult>& failures);
    // What the user typed; nothing when the box was cancelled or the program
    // began to end while it was open.
    std::optional<std::string> askPassword(const char* prompt);

    platform::ProgramServices& program_;
};

// Texts of the dialog's messages.
inline constexpr const char* kOptionsSaved = "Options Saved!";
inline constexpr const char* kConfirmTitle = "Confirm";
inline constexpr const char* kPasswordTitle = "Password";
inline constexpr const char* kEnterNewPassword = "Enter New Password";
inline constexpr const char* kReenterPassword = "Reenter Password To Confirm.";
inline constexpr const char* kEnterPassword = "Enter Password";
inline constexpr const char* kPasswordNotMatch = "Password Not Match!";
inline constexpr const char* kPasswordSaved = "Password saved!";
inline constexpr const char* kParentalSaved = "Parental options saved! Restart OBRE for change to take effect!";
inline constexpr const char* kEmptyPassword = "The parental password cannot be empty. Nothing was saved.";

// The group whose members may change the parental settings.
inline constexpr std::string_view kParentsGroup = "obre";
// Told to a user outside the group who tries to save: who may, and how an
// administrator adds the user.
std::string notInGroupMessage(const std::string& user);
// The name the user logs in with, or "USER" when it is not known.
std::string loginName();

}  // namespace obre::options
