/*
 * Maps category names to their .dat files in the app folder, and reads and writes those files as
 * records through the settings field reader and writer. CategoryReader takes the two header fields
 * first, then yields label and address pairs until the header count is reached. Every writer
 * builds a whole list of lines and hands it to a single File::replace. The same folder also holds
 * temp.twk, which the launcher writes and the search window reads, and gen.twk, which grows by one
 * line on each launcher load.
 */
#include "bookmarks/CategoryFile.h"

#include <algorithm>
#include <cctype>

#include "settings/Files.h"

namespace obre::bookmarks {

namespace sf = obre::settings;

// Appends the extension as it stands, with no checks: "news" gives "news.dat". Whether the name is
// usable is left to categoryFile.
std::string categoryFileName(std::string_view category) {
    std::string name(category);
    name += kCategoryExtension;
    return name;
}

bool namesProgramFile(std::string_view category) {
    const auto name = categoryFileName(category);
    return std::find(sf::kProgramFolderFiles.begin(), sf::kProgramFolderFiles.end(), name) !=
           sf::kProgramFolderFiles.end();
}

std::optional<sf::File> categoryFile(const sf::Folder& folder, std::string_view category) {
    // The plain-name check runs first, so a name such as "a/b" is refused before it is compared
    // with the program's own files.
    if (!sf::isPlainFileName(category) || namesProgramFile(category)) return std::nullopt;
    return folder.file(categoryFileName(category));
}

std::string headerLine(const Header& header) {
    return sf::recordLine({sf::Field::number(header.count), sf::Field::text(header.password)});
}

std::string siteLine(const Site& site) {
    return sf::recordLine({sf::Field::text(site.label), sf::Field::text(site.address)});
}

std::optional<CategoryReader> CategoryReader::open(const sf::File& file) {
    auto reader = file.read();
    if (!reader) return std::nullopt;
    return fromContents(std::move(*reader));
}

std::optional<CategoryReader> CategoryReader::fromContents(sf::FieldReader reader) {
    // Both header fields must read, the count first, or the whole file counts as unreadable.
    const auto count = reader.nextNumber();
    if (!count) return std::nullopt;
    auto password = reader.next();
    if (!password) return std::nullopt;
    return CategoryReader(std::move(reader), Header{*count, std::move(*password)});
}

std::optional<Site> CategoryReader::nextSite() {
    // Stopping at the header count rather than at the end of the file is what keeps a second,
    // appended block out of reach.
    if (sitesRead_ >= header_.count) return std::nullopt;
    auto label = reader_.next();
    if (!label) return std::nullopt;
    auto address = reader_.next();
    if (!address) return std::nullopt;
    // Counted only once both fields of the pair have been read, so a half site at the end is
    // neither counted nor returned.
    ++sitesRead_;
    return Site{std::move(*label), std::move(*address)};
}

std::vector<Site> CategoryReader::remainingSites() {
    std::vector<Site> sites;
    while (auto site = nextSite()) sites.push_back(std::move(*site));
    return sites;
}

namespace {
void addBlock(std::vector<std::string>& lines, const Header& header, const std::vector<Site>& sites) {
    lines.push_back(headerLine(header));
    for (const auto& site : sites) lines.push_back(siteLine(site));
}
}  // namespace

sf::WriteResult appendCategory(const sf::File& file, const Header& header, const std::vector<Site>& sites) {
    std::vector<std::string> lines;
    // A missing file simply starts from no lines. The old lines are copied unparsed, so earlier
    // blocks survive exactly as they were.
    if (file.exists()) {
        auto old = file.read();
        // An existing file that cannot be read must not be written over.
        if (!old) return {file.path().string(), "the file exists but cannot be read"};
        while (auto line = old->nextLine()) lines.push_back(std::move(*line));
    }
    addBlock(lines, header, sites);
    return file.replace(lines);
}

sf::WriteResult replaceCategory(const sf::File& file, const Header& header, const std::vector<Site>& sites) {
    std::vector<std::string> lines;
    // The old file is not read, so whatever it held is dropped by the replace.
    addBlock(lines, header, sites);
    return file.replace(lines);
}

sf::WriteResult handOverCategory(const sf::Folder& folder, std::string_view category) {
    return folder.file(kWorkFile).replace({sf::recordLine({sf::Field::text(category)})});
}

std::optional<std::string> handedCategory(const sf::Folder& folder) {
    auto name = sf::firstField(folder.file(kWorkFile).read());
    // An empty first field is what emptyWorkFile leaves behind, so it reads as no category handed
    // over.
    if (!name || name->empty()) return std::nullopt;
    return name;
}

sf::WriteResult emptyWorkFile(const sf::Folder& folder) { return folder.file(kWorkFile).replace({}); }

long countLauncherLoad(const sf::Folder& folder) {
    const auto file = folder.file(kCounterFile);
    (void)file.append("");  // a counter that cannot grow still shows what it holds
    // Each empty line reads as one field, so the count equals the number of loads so far: the
    // first load writes one line and gives 1.
    long count = 0;
    if (auto reader = file.read()) {
        while (reader->next()) ++count;
    }
    return count;
}

std::optional<long> parseSiteCount(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    // Trims spaces at both ends, so "  42 " becomes "42". Text made only of spaces has already
    // returned nothing.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    long value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is checked after each digit, so the value never grows past one step beyond
        // kMaxSites and long cannot overflow. For "40000", the value 4000 becomes 40000 at the
        // fifth digit, which is over 32767, so the text is refused.
        if (value > kMaxSites) return std::nullopt;
    }
    return value;
}

}  // namespace obre::bookmarks
