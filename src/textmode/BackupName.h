#pragma once
// The name of the "HTML Format" backup file in the program folder.
#include <string>
#include <string_view>

namespace obre::textmode {

// The longest file name the file systems OBRE runs on accept, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// "bkup" + the page title + ".txt", with the title made into a safe part of
// a plain file name: path separators, control characters and the characters
// other file systems refuse (: * ? " < > |) become "_", every ".." becomes
// "_", and the title is cut at a character boundary so the whole name fits
// in kMaxFileNameBytes. A page title never chooses the folder.
std::string backupFileName(std::string_view pageTitle);

}  // namespace obre::textmode
