// Reads any bytes as a settings file, field by field, number by number and
// line by line: the reader must end, and never read outside the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/Record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string contents(reinterpret_cast<const char*>(data), size);
    for (int mode = 0; mode < 3; ++mode) {
        obre::settings::FieldReader reader(contents);
        std::size_t reads = 0;
        while (true) {
            const bool more = mode == 0 ? reader.next().has_value()
                              : mode == 1 ? reader.nextNumber().has_value() || !reader.atEnd()
                                          : reader.nextLine().has_value();
            if (!more) break;
            // Every read consumes at least one byte, so the reads are bounded.
            if (++reads > size + 1) __builtin_trap();
        }
    }
    return 0;
}
