/*
 * Fixed refusal texts for the bookmark windows, plus two builders that fill in a category's file
 * name or its site counts.
 */
#pragma once
// What the bookmark windows tell the user when they refuse a request.
#include <string>
#include <string_view>

#include "bookmarks/CategoryFile.h"

namespace obre::bookmarks {

inline constexpr const char* kCategoryNotFound = "Category not found";
inline constexpr const char* kBadCategoryName =
    "This category name cannot be used: a category name must not be empty, \".\" or \"..\", "
    "and must not hold \"/\", \"\\\" or control characters.";
inline constexpr const char* kQuoteInCategoryName = "A category name cannot hold a double quote (\").";
inline constexpr const char* kQuoteInPassword = "A password cannot hold a double quote (\").";
inline constexpr const char* kQuoteInLabel = "A site label cannot hold a double quote (\").";
inline constexpr const char* kQuoteInAddress = "A site address cannot hold a double quote (\").";
// The bound is the same kMaxSites that parseSiteCount enforces.
inline constexpr const char* kBadSiteCount = "Number of sites must be a whole number from 0 to 32767.";
inline constexpr const char* kLauncherClosed = "The launcher is closed: open it again and choose the category.";
inline constexpr const char* kPasswordNotStored = "The password could not be stored.";

// Why a category name that categoryFile refuses cannot be used.
inline std::string refusedCategoryName(std::string_view category) {
    // Meant for names that categoryFile refused. When the name is not one of the program's files,
    // the plain-name rule must be what failed, so the general text applies.
    if (!namesProgramFile(category)) return kBadCategoryName;
    return "This category name cannot be used: its file, " + categoryFileName(category) +
           ", is one of the program's own files.";
}

// The room left is kMaxSites minus what the category holds, never below zero. With 32000 held it
// says "at most 767 more"; with 40000 held it says 0.
inline std::string tooManySites(long held) {
    return "This category holds " + std::to_string(held) + " sites and can take at most " +
           std::to_string(held < kMaxSites ? kMaxSites - held : 0) + " more.";
}

}  // namespace obre::bookmarks
