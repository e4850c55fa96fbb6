#pragma once
// What the two entry windows share: the site boxes, "Next", the counter box
// and the count of sites entered. The category and the password come from
// the launcher's boxes, the number of sites from the creation window.
//
// An entry keeps its sites in memory and writes the category file once, when
// it finishes; a window closed before then has written nothing, so the file
// always agrees with its header. A finished entry unloads its window, so the
// next entry starts afresh with its opening steps.
#include <string>
#include <vector>

#include "bookmarks/CategoryFile.h"
#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::bookmarks {

class SiteEntry : public platform::Form {
public:
    // urlIndex: the index of the address caption in the control array Label1.
    SiteEntry(platform::ProgramServices& program, std::string formName, int urlIndex, std::string urlCaption);

    // The opening steps; a refused entry says why and unloads the window.
    void Form_Load() override;

    void Command1_Click();  // Next
    void qn_Change();

    // The control array Label1: index 0 captions `us`, the address caption
    // has the index given at construction.
    platform::Label& Label1(int index);

    platform::TextBox us;
    platform::TextBox res;
    platform::Button Command1;
    platform::TextBox qn;

    settings::Folder appFolder;
    short sitesEntered = 0;
    short sitesWanted = 0;

protected:
    // The window's own opening steps, after the shared checks. A refusal
    // unloads the window (refuse) or ends the program.
    virtual void open(const std::string& typedPassword) = 0;
    // Writes the entry; false when writing failed (the user was told).
    virtual bool write() = 0;
    virtual const char* finishedMessage() const = 0;

    // Tells the user why the entry cannot go on and unloads the window.
    void refuse(const std::string& message);

    platform::ProgramServices& program_;
    std::string category_;
    std::vector<Site> entered_;

private:
    void counterSteps();
    void finish();

    platform::Label label0_;
    platform::Label urlLabel_;
    int urlIndex_;
};

}  // namespace obre::bookmarks
