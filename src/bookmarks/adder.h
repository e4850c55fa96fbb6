#pragma once
// The entry window of a new category: its sites follow a new header whose
// password is the launcher's password box, stored as a hash.
#include "bookmarks/SiteEntry.h"

namespace obre::bookmarks {

class adder : public SiteEntry {
public:
    explicit adder(platform::ProgramServices& program);

    std::string storedPassword;  // the header's password field

protected:
    void open(const std::string& typedPassword) override;
    bool write() override;
    const char* finishedMessage() const override { return "Done!"; }
};

}  // namespace obre::bookmarks
