// Reads any bytes as a bookmark category file: the header, then the sites it
// counts. The reader must end and never give more sites than counted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bookmarks/CategoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string contents(reinterpret_cast<const char*>(data), size);
    auto reader = obre::bookmarks::CategoryReader::fromContents(obre::settings::FieldReader(std::move(contents)));
    if (!reader) return 0;
    const long count = reader->header().count;
    const auto sites = reader->remainingSites();
    if (static_cast<long>(sites.size()) > (count < 0 ? 0 : count)) __builtin_trap();
    if (sites.size() > size) __builtin_trap();
    return 0;
}
