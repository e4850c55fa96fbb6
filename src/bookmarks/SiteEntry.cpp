/*
 * Runs the part shared by the two site entry windows. Form_Load checks that the launcher and the
 * creation window are loaded and that the category name and site count are usable, then passes the
 * launcher's password to the subclass's open. Each Next click stores one site in entered_ and
 * clears the boxes. Once the count is reached, the next click calls write and, if it succeeds,
 * unloads the window.
 */
#include "bookmarks/SiteEntry.h"

#include <stdexcept>

#include "bookmarks/Messages.h"
#include "bookmarks/create.h"
#include "bookmarks/main.h"
#include "platform/ProgramServices.h"

namespace obre::bookmarks {

using platform::Rect;

namespace {
constexpr const char* kAddressStart = "http://";
}

SiteEntry::SiteEntry(platform::ProgramServices& program, std::string formName, int urlIndex, std::string urlCaption)
    : Form(std::move(formName), "Adding Sites", 4560, 2040),
      us("us", "", Rect{1380, 540, 3000, 315}),
      res("res", kAddressStart, Rect{1380, 960, 3000, 315}),
      Command1("Command1", "Next", Rect{3120, 1500, 1260, 375}),
      qn("qn", "0", Rect{120, 120, 495, 285}),
      program_(program),
      label0_("Label1", "Site Label:", Rect{120, 570, 1200, 255}),
      urlLabel_("Label1", std::move(urlCaption), Rect{120, 990, 1200, 255}),
      urlIndex_(urlIndex) {
    // What a screen reader calls the boxes: the words of their labels, and
    // the count of sites entered so far.
    us.accessibleName = "Site label";
    res.accessibleName = "Site URL";
    qn.accessibleName = "Sites entered";
    add({&qn, &label0_, &us, &urlLabel_, &res, &Command1});
    Command1.onClick = [this] { Command1_Click(); };
    qn.onChange = [this] { qn_Change(); };
}

platform::Label& SiteEntry::Label1(int index) {
    if (index == 0) return label0_;
    if (index == urlIndex_) return urlLabel_;
    // Any other index has no label on this window.
    throw std::out_of_range("no such Label1 on " + name());
}

void SiteEntry::refuse(const std::string& message) {
    program_.host().MsgBox(message);
    program_.unload(*this);
}

void SiteEntry::Form_Load() {
    appFolder = program_.folders().app;
    const auto* launcher = program_.loaded<main>();
    const auto* creator = program_.loaded<create>();
    // Both windows are read just below, so the entry cannot go on without them.
    if (!launcher || !creator) return refuse(kLauncherClosed);

    category_ = launcher->Text1.text();
    if (!categoryFile(appFolder, category_)) return refuse(refusedCategoryName(category_));
    if (!settings::storableAsText(category_)) return refuse(kQuoteInCategoryName);
    const auto wanted = parseSiteCount(creator->no.text());
    if (!wanted) return refuse(kBadSiteCount);
    // The value fits a short, since parseSiteCount accepts at most kMaxSites.
    sitesWanted = static_cast<short>(*wanted);

    open(launcher->Text2.text());
}

void SiteEntry::Command1_Click() {
    // With a count of 0, the first click finishes at once and writes a header with no sites.
    if (sitesEntered == sitesWanted) return finish();
    if (!settings::storableAsText(us.text())) return program_.host().MsgBox(kQuoteInLabel);
    if (!settings::storableAsText(res.text())) return program_.host().MsgBox(kQuoteInAddress);

    ++sitesEntered;
    entered_.push_back({us.text(), res.text()});
    res.setText(kAddressStart);
    us.setText("");
    counterSteps();
}

// Whatever is typed into the counter box is put back to the count of sites entered.
void SiteEntry::qn_Change() { counterSteps(); }

void SiteEntry::counterSteps() {
    qn.setText(std::to_string(sitesEntered));
    if (sitesWanted == sitesEntered) Command1.setCaption("Exit");
}

void SiteEntry::finish() {
    // A failed write keeps the window open and its entered sites in memory, and the count still
    // equals the wanted number, so a further click retries the write.
    if (!write()) return;
    program_.host().MsgBox(finishedMessage());
    program_.unload(*this);
}

}  // namespace obre::bookmarks
