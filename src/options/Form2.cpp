/*
 * Builds the options dialog: lays out its controls, names the site boxes for screen readers, adds
 * every control to the form, binds each click to its handler and binds Esc to the same close
 * request as the close box. Controls given a frame are placed inside that frame, so their
 * rectangles are measured from the frame's corner. Loading reads the parental settings first, then
 * the other options, and the parental files come from the shared system folder through systemFile.
 */
#include "options/Form2.h"

#include "platform/ProgramServices.h"

namespace obre::options {

using platform::Rect;

namespace {
constexpr int kClientWidth = 6000;
constexpr int kClientHeight = 6765;
constexpr int kFrameWidth = 5760;
constexpr int kHalfFrameWidth = 2820;
// Six site rows start at 930 inside the parental frame, 390 apart; the last box, row 5, ends at
// 930 + 1950 + 315 = 3195, above the button at 3300.
constexpr int kSiteRowsTop = 930;
constexpr int kSiteRowHeight = 390;

// The label sits 30 lower than its box, as it is 60 shorter (255 against 315); row 2 puts the box
// at 1710 and the label at 1740.
Rect siteLabelRect(int row) { return Rect{240, kSiteRowsTop + row * kSiteRowHeight + 30, 720, 255}; }
Rect siteBoxRect(int row) { return Rect{1020, kSiteRowsTop + row * kSiteRowHeight, 4500, 315}; }
}  // namespace

Form2::Form2(platform::ProgramServices& program)
    : Form("Form2", "Options", kClientWidth, kClientHeight),
      Label1("Label1", "Set Homepage:", Rect{120, 150, 1335, 255}),
      home("home", "", Rect{1500, 120, 4380, 315}),
      Frame1("Frame1", "Default Search Engine:", Rect{120, 555, kFrameWidth, 615}),
      google("google", "Google", Rect{240, 270, 1575, 255}, true, &Frame1),
      Yahoo("Yahoo", "Yahoo", Rect{2160, 270, 1575, 255}, true, &Frame1),
      askjeeves("askjeeves", "AskJeeves", Rect{4080, 270, 1575, 255}, true, &Frame1),
      Frame2("Frame2", "On Startup", Rect{120, 1290, kHalfFrameWidth, 975}),
      lhp("lhp", "Launch Homepage", Rect{120, 270, 2580, 255}, true, &Frame2),
      llow("llow", "Launch Last Visited Page", Rect{120, 600, 2580, 255}, true, &Frame2),
      Frame3("Frame3", "History", Rect{3060, 1290, kHalfFrameWidth, 975}),
      all("all", "Record All", Rect{120, 270, 2580, 255}, true, &Frame3),
      per("per", "Per Session", Rect{120, 600, 2580, 255}, true, &Frame3),
      confirm("confirm", "Confirm", Rect{120, 2385, kFrameWidth, 375}),
      Frame4("Frame4", "Parental Control", Rect{120, 2880, kFrameWidth, 3765}),
      // Clear of the frame's caption and edge.
      autoblock("autoblock", "Automatic Block", Rect{240, 330, 2580, 255}, true, &Frame4),
      maner("maner", "Manual Block", Rect{240, 630, 2580, 255}, true, &Frame4),
      Label2{{{"Label2", "Site 1:", siteLabelRect(0), true, &Frame4},
              {"Label2", "Site 2:", siteLabelRect(1), true, &Frame4},
              {"Label2", "Site 3:", siteLabelRect(2), true, &Frame4},
              {"Label2", "Site 4:", siteLabelRect(3), true, &Frame4},
              {"Label2", "Site 5:", siteLabelRect(4), true, &Frame4},
              {"Label2", "Site 6:", siteLabelRect(5), true, &Frame4}}},
      Text1("Text1", "http://", siteBoxRect(0), true, &Frame4),
      Text2("Text2", "http://", siteBoxRect(1), true, &Frame4),
      Text3("Text3", "http://", siteBoxRect(2), true, &Frame4),
      Text4("Text4", "http://", siteBoxRect(3), true, &Frame4),
      Text5("Text5", "http://", siteBoxRect(4), true, &Frame4),
      Text6("Text6", "http://", siteBoxRect(5), true, &Frame4),
      psset("psset", "Set Parental Options", Rect{240, 3300, 5280, 375}, true, &Frame4),
      program_(program) {
    // What a screen reader calls the boxes: the words of their labels.
    home.accessibleName = "Homepage";
    // The boxes are named "Blocked site 1" to "Blocked site 6", one more than the index.
    for (std::size_t i = 0; i < siteBoxes().size(); ++i) {
        siteBoxes()[i]->accessibleName = "Blocked site " + std::to_string(i + 1);
    }
    add({&Label1, &home, &Frame1, &google, &Yahoo, &askjeeves, &Frame2, &lhp, &llow, &Frame3, &all, &per, &confirm,
         &Frame4, &autoblock, &maner});
    // The six labels share the name "Label2" and are added one by one after the frame that holds
    // them.
    for (auto& label : Label2) add(label);
    for (auto* box : siteBoxes()) add(*box);
    add(psset);

    google.onClick = [this] { google_Click(); };
    Yahoo.onClick = [this] { Yahoo_Click(); };
    askjeeves.onClick = [this] { askjeeves_Click(); };
    lhp.onClick = [this] { lhp_Click(); };
    llow.onClick = [this] { llow_Click(); };
    per.onClick = [this] { per_Click(); };
    all.onClick = [this] { all_Click(); };
    confirm.onClick = [this] { confirm_Click(); };
    autoblock.onClick = [this] { autoblock_Click(); };
    maner.onClick = [this] { maner_Click(); };
    psset.onClick = [this] { psset_Click(); };
    // Esc does what the close box does.
    addShortcut("Esc", [this] { program_.closeRequested(*this); });
}

// Built on each call from the members, so the pointers stay good as long as the dialog does.
std::array<platform::TextBox*, 6> Form2::siteBoxes() { return {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6}; }

settings::File Form2::systemFile(std::string_view name) const {
    // The parental files are the group's to change: written with mode 0664.
    return settings::Folder(program_.folders().system.path(), settings::Sharing::Group).file(name);
}

void Form2::Form_Load() {
    loadParentalSettings();
    loadOptions();
}

}  // namespace obre::options
