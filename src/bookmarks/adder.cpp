/*
 * Builds a new category. The typed password, refused if it holds a quote, is hashed once in open;
 * write then appends a header with that hash and the entered sites to the category's file.
 */
#include "bookmarks/adder.h"

#include "bookmarks/Messages.h"
#include "platform/ProgramServices.h"
#include "settings/StoredPassword.h"

namespace obre::bookmarks {

adder::adder(platform::ProgramServices& program) : SiteEntry(program, "adder", 1, "Site URL:") {}

void adder::open(const std::string& typedPassword) {
    if (!settings::storableAsText(typedPassword)) return refuse(kQuoteInPassword);
    storedPassword = settings::hashPassword(typedPassword);
    // An empty hash means hashing failed.
    if (storedPassword.empty()) return refuse(kPasswordNotStored);
}

bool adder::write() {
    const auto file = categoryFile(appFolder, category_);
    const auto written = appendCategory(*file, Header{sitesWanted, storedPassword}, entered_);
    if (!written) program_.host().MsgBox(written.message(), platform::vbCritical);
    return written.ok();
}

}  // namespace obre::bookmarks
