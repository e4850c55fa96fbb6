// The "Parental Control" frame: the content guard's switches and blocked
// sites in the system folder, behind the parental password in ps.dat.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ProgramServices.h"
#include "options/Form2.h"
#include "settings/Files.h"
#include "settings/ParentalSettings.h"
#include "settings/StoredPassword.h"

namespace obre::options {

namespace sf = obre::settings;

// Copies both block switches from the system folder's settings and fills the site boxes only while
// manual blocking is on. It then sets both click toggles to 0, so the next click on either switch
// turns it on whatever was loaded.
void Form2::loadParentalSettings() {
    const auto parental = sf::readParentalSettings(program_.folders().system);
    autoBlockOn = parental.autoBlock;
    manualBlockOn = parental.manualBlock;
    if (manualBlockOn) {
        const auto boxes = siteBoxes();
        // Indexes parental.sites by the box position, so it relies on sites holding at least one
        // entry per site box.
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(parental.sites[i]);
    }
    autoBlockToggle = 0;
    manualBlockToggle = 0;
}

// Alternates on the toggle, not on autoBlockOn: toggle 0 turns blocking on and sets the toggle to
// 1; toggle 1 turns it off and sets the toggle back to 0.
void Form2::autoblock_Click() {
    if (autoBlockToggle == 0) {
        autoBlockOn = true;
        autoBlockToggle = 1;
    } else {
        autoBlockToggle = 0;
        autoBlockOn = false;
    }
}

// Same alternation as autoblock_Click, driven by manualBlockToggle.
void Form2::maner_Click() {
    if (manualBlockToggle == 0) {
        manualBlockOn = true;
        manualBlockToggle = 1;
    } else {
        manualBlockToggle = 0;
        manualBlockOn = false;
    }
}

// Gives back whatever InputBox answered unless the program ended while the box was open.
std::optional<std::string> Form2::askPassword(const char* prompt) {
    auto answer = program_.host().InputBox(prompt, kPasswordTitle, true);
    // A box that the program's end closed was answered by nobody.
    if (program_.ended()) return std::nullopt;
    return answer;
}

// Appends the no-password marker and then reads the first field. A file that held no password
// yields the marker and starts setting a new one; otherwise the site boxes are checked, the
// password is asked for, and the settings are saved.
void Form2::psset_Click() {
    auto& host = program_.host();
    const auto passwordFile = systemFile(sf::kParentalPasswordFile);

    // The seeded read in its two steps, so that a seed that could not be
    // written is known when the file cannot be read either.
    const auto seeded = passwordFile.append(sf::Field::text(sf::kNoPasswordMarker).encoded());
    // A denied append means the user cannot write the system folder, so reading is not tried.
    if (seeded.denied()) {
        reportSystemWriteFailure({seeded});
        return;
    }
    const auto stored = sf::firstField(passwordFile.read());
    if (!stored) {
        // Without a field, a failed seed explains the unreadable file better than a plain read
        // error.
        if (!seeded) {
            reportSystemWriteFailure({seeded});
        } else {
            host.MsgBox("Could not read " + passwordFile.path().string() + ".", platform::vbCritical,
                        kPasswordTitle);
        }
        return;
    }

    // When no password is set yet, this click only sets one; the parental settings are not saved.
    if (*stored == sf::kNoPasswordMarker) {
        setNewPassword(passwordFile);
        return;
    }

    // The site boxes are checked before the password prompt, so nobody types a password for a save
    // that would be refused. Sites are numbered from 1 in the message.
    if (manualBlockOn) {
        const auto boxes = siteBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (sf::storableAsText(boxes[i]->text())) continue;
            host.MsgBox("Site " + std::to_string(i + 1) +
                            " cannot contain a double quote (\") or a line break. Nothing was saved.",
                        platform::vbCritical, kPasswordTitle);
            return;
        }
    }
    const auto typed = askPassword(kEnterPassword);
    // A cancelled prompt or a wrong password ends the click without any message.
    if (!typed || !sf::passwordMatches(*stored, *typed)) return;
    saveParentalSettings(passwordFile, *stored, *typed);
}

// Asks twice until both answers agree; after a mismatch both boxes are asked again. The stored
// value is the hash, never the typed text.
void Form2::setNewPassword(const settings::File& passwordFile) {
    auto& host = program_.host();
    std::string password;
    for (;;) {
        // Cancelling either box ends the flow; nothing is written.
        const auto first = askPassword(kEnterNewPassword);
        if (!first) return;
        const auto again = askPassword(kReenterPassword);
        if (!again) return;
        if (*again == *first) {
            password = *first;
            break;
        }
        host.MsgBox(kPasswordNotMatch, platform::vbCritical, kPasswordTitle);
        if (program_.ended()) return;
    }

    // The emptiness check comes after matching, so two empty answers reach it and are refused
    // here.
    if (password.empty()) {
        host.MsgBox(kEmptyPassword, platform::vbCritical, kPasswordTitle);
        return;
    }
    // The marker stands for "no password" in ps.dat, so it cannot be one.
    if (password == sf::kNoPasswordMarker) {
        host.MsgBox("\"" + std::string(sf::kNoPasswordMarker) +
                        "\" cannot be the parental password: it means that no password is set. "
                        "Please choose another password.",
                    platform::vbCritical, kPasswordTitle);
        return;
    }
    // An empty result from hashPassword is treated as failure.
    const std::string hash = sf::hashPassword(password);
    if (hash.empty()) {
        host.MsgBox("The password could not be stored safely (not enough memory). Nothing was saved.",
                    platform::vbCritical, kPasswordTitle);
        return;
    }
    if (const auto result = passwordFile.replace({sf::Field::text(hash).encoded()}); !result) {
        reportSystemWriteFailure({result});
        return;
    }
    host.MsgBox(kPasswordSaved, platform::vbInformation, kPasswordTitle);
}

// Writes the auto-block file with "true" or "false". The manual-block file gets the flag first,
// then one field per site box only while manual blocking is on.
void Form2::saveParentalSettings(const settings::File& passwordFile, const std::string& stored,
                                 const std::string& typed) {
    std::vector<std::string> manual{sf::Field::text(manualBlockOn ? "true" : "false").encoded()};
    if (manualBlockOn) {
        for (const auto* box : siteBoxes()) manual.push_back(sf::Field::text(box->text()).encoded());
    }
    std::vector<sf::WriteResult> failures;
    for (const auto& result :
         {systemFile(sf::kAutoBlockFile).replace({sf::Field::text(autoBlockOn ? "true" : "false").encoded()}),
          systemFile(sf::kManualBlockFile).replace(manual)}) {
        if (!result) failures.push_back(result);
    }
    // Fixed before the password rewrite, so the saved message depends only on the two settings
    // files.
    const bool saved = failures.empty();

    // A password an older version kept in the clear is replaced by its hash.
    if (!sf::isPasswordHash(stored)) {
        // If hashing fails, the old password stays as stored and nothing is reported.
        const std::string hash = sf::hashPassword(typed);
        if (!hash.empty()) {
            if (const auto result = passwordFile.replace({sf::Field::text(hash).encoded()}); !result) {
                failures.push_back(result);
            }
        }
    }

    // Both messages can appear: the settings were saved but the password rewrite failed.
    if (saved) program_.host().MsgBox(kParentalSaved, platform::vbInformation, kPasswordTitle);
    if (!failures.empty()) reportSystemWriteFailure(failures);
}

void Form2::reportSystemWriteFailure(const std::vector<settings::WriteResult>& failures) {
    auto& host = program_.host();
    // The folder is the group's: a user outside it is told so, plainly.
    if (std::all_of(failures.begin(), failures.end(), [](const auto& f) { return f.denied(); })) {
        host.MsgBox(notInGroupMessage(loginName()), platform::vbCritical, kPasswordTitle);
        return;
    }
    std::string text;
    for (const auto& failure : failures) text += failure.message() + "\n";
    // Otherwise each failure's message is followed by the folder and the commands that create it
    // for the group.
    const std::string folder = program_.folders().system.text();
    text += "\nThe parental settings are kept in " + folder +
            ", shared by every user of this computer and changed by the members of the group " +
            std::string(kParentsGroup) + ". If that folder is missing, an administrator can create it with:\n"
            "sudo groupadd -f " + std::string(kParentsGroup) + "\nsudo install -d -o root -g " +
            std::string(kParentsGroup) + " -m 2775 " + folder;
    host.MsgBox(text, platform::vbCritical, kPasswordTitle);
}

std::string notInGroupMessage(const std::string& user) {
    const std::string group(kParentsGroup);
    return "Only members of the group " + group + " can change the parental settings. Nothing was saved.\n\n"
           "An administrator can add you to the group with:\nsudo usermod -aG " + group + " " + user +
           "\nThen log out and log in again.";
}

std::string loginName() {
    // Uses the passwd entry of the effective user and falls back to "USER" when there is no entry
    // or its name is empty.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name && *entry->pw_name) {
        return entry->pw_name;
    }
    return "USER";
}

}  // namespace obre::options
