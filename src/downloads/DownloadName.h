#pragma once
// The name a downloaded file is saved under. What a server suggests is a
// name, never a path: it cannot choose the folder, hide the file, or carry
// characters that a file name should not hold.
#include <string>
#include <string_view>

namespace obre::downloads {

// The longest file name, in bytes, that Linux file systems take.
inline constexpr std::size_t kMaxFileNameBytes = 255;
inline constexpr const char* kFallbackName = "download";

// The file name for a download: the server's suggestion (UTF-8) without
// any folder part, control or direction-changing characters, leading or
// trailing dots and spaces, cut to kMaxFileNameBytes keeping the extension.
// When nothing is left, the last segment of the address's path (its escapes
// decoded) made safe the same way, else "download".
std::string downloadFileName(std::string_view suggested, std::string_view address);

// Where the save dialog of a download starts: the file name above in the
// user's Downloads folder, which is made when it is missing, as browsers do.
std::string downloadPath(const std::string& folder, std::string_view suggested, std::string_view address);

}  // namespace obre::downloads
