#include "bookmarks/adder2.h"

#include "bookmarks/Messages.h"
#include "platform/ProgramServices.h"
#include "settings/StoredPassword.h"

namespace obre::bookmarks {

adder2::adder2(platform::ProgramServices& program) : SiteEntry(program, "adder2", 2, "Site's URL:") {}

void adder2::open(const std::string& typedPassword) {
    auto reader = CategoryReader::open(*categoryFile(appFolder, category_));
    if (!reader) return refuse(kCategoryNotFound);
    categoryPassword = reader->header().password;
    if (!settings::passwordMatches(categoryPassword, typedPassword)) {
        program_.host().MsgBox("Invalid password");
        return program_.endAtOnce();
    }
    // A file with fewer site lines than its header counts is taken for what
    // it holds, so the rewritten header counts the lines that follow it.
    oldSites_ = reader->remainingSites();
    const auto held = static_cast<long>(oldSites_.size());
    if (held + sitesWanted > kMaxSites) return refuse(tooManySites(held));
    oldCount = static_cast<short>(held);
}

bool adder2::write() {
    auto sites = oldSites_;
    sites.insert(sites.end(), entered_.begin(), entered_.end());
    const auto file = categoryFile(appFolder, category_);
    const auto written = replaceCategory(*file, Header{static_cast<long>(sites.size()), categoryPassword}, sites);
    if (!written) program_.host().MsgBox(written.message(), platform::vbCritical);
    return written.ok();
}

}  // namespace obre::bookmarks
