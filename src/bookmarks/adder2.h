#pragma once
// The entry window that adds sites to an existing category. Its opening
// steps check the launcher's password against the category's; a wrong one
// ends the program. The category is rewritten with the old sites and the new
// ones under the old password, when the entry finishes.
#include "bookmarks/SiteEntry.h"

namespace obre::bookmarks {

class adder2 : public SiteEntry {
public:
    explicit adder2(platform::ProgramServices& program);

    short oldCount = 0;            // the sites the category holds
    std::string categoryPassword;  // the header's password field, kept as stored

protected:
    void open(const std::string& typedPassword) override;
    bool write() override;
    const char* finishedMessage() const override { return "File copied"; }

private:
    std::vector<Site> oldSites_;
};

}  // namespace obre::bookmarks
