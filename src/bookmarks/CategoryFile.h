#pragma once
// The bookmark files: one category file per category (a header with the site
// count and the stored password, then one line per site), temp.twk, which
// hands the chosen category from the launcher to the search window, and
// gen.twk, which counts the launcher's loads. All of them follow the record
// rules and access patterns of the settings files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/SettingsFile.h"

namespace obre::bookmarks {

inline constexpr std::string_view kWorkFile = "temp.twk";
inline constexpr std::string_view kCounterFile = "gen.twk";
inline constexpr std::string_view kCategoryExtension = ".dat";
// The header keeps the site count as a 16-bit signed number.
inline constexpr long kMaxSites = 32767;

struct Site {
    std::string label;
    std::string address;
    bool operator==(const Site&) const = default;
};

struct Header {
    long count = 0;
    std::string password;  // as stored: a password hash, or an older plain password
};

// The name of a category's file: the category name and ".dat".
std::string categoryFileName(std::string_view category);
// True when the category's file would be one of the program's own files in
// the program folder (url.dat, end.dat, ...). Names are compared exactly, as
// the file system does: "URL" is no such name.
bool namesProgramFile(std::string_view category);

// The file of a category, or nothing when the name cannot be a plain file
// name in the folder (empty, "." or "..", a path separator, a control
// character) or would name one of the program's own files.
std::optional<settings::File> categoryFile(const settings::Folder& folder, std::string_view category);

std::string headerLine(const Header& header);
std::string siteLine(const Site& site);

// Reads a category: its header, then at most header-count site lines. A file
// holding fewer site lines than its header counts ends early.
class CategoryReader {
public:
    // Nothing when the file is missing or its header cannot be read.
    static std::optional<CategoryReader> open(const settings::File& file);
    // The same over contents already read.
    static std::optional<CategoryReader> fromContents(settings::FieldReader reader);

    const Header& header() const { return header_; }
    // The next site; nothing after the counted sites or at the file's end.
    std::optional<Site> nextSite();
    // Every site that is left.
    std::vector<Site> remainingSites();

private:
    CategoryReader(settings::FieldReader reader, Header header)
        : reader_(std::move(reader)), header_(std::move(header)) {}
    settings::FieldReader reader_;
    Header header_;
    long sitesRead_ = 0;
};

// A new category block (header and sites) after whatever the file holds
// already; a name whose file exists thus gets a second block, which readers
// never reach. Written in one atomic replace, so a failure leaves the file as
// it was.
settings::WriteResult appendCategory(const settings::File& file, const Header& header,
                                     const std::vector<Site>& sites);
// The file afterwards holds exactly this header and these sites.
settings::WriteResult replaceCategory(const settings::File& file, const Header& header,
                                      const std::vector<Site>& sites);

// temp.twk: the category the launcher hands to the search window.
settings::WriteResult handOverCategory(const settings::Folder& folder, std::string_view category);
// The first category name in temp.twk; nothing when it holds none.
std::optional<std::string> handedCategory(const settings::Folder& folder);
settings::WriteResult emptyWorkFile(const settings::Folder& folder);

// gen.twk: counts one more launcher load and gives the count so far (this
// load included): the number of fields the file holds, one empty line each.
long countLauncherLoad(const settings::Folder& folder);

// "Number of sites" as typed: a whole number from 0 up to kMaxSites, digits
// only (surrounding spaces allowed); nothing otherwise.
std::optional<long> parseSiteCount(std::string_view text);

}  // namespace obre::bookmarks
