#pragma once
// The three web search services the options dialog offers: the code kept on
// the first line of search.dat and the address text around the search terms.
#include <optional>
#include <string_view>

namespace obre::options {

struct SearchEngine {
    short code;
    // "https://" & host & path and query: the words go over an encrypted
    // connection. A prefix stored in search.dat before is used as it is
    // stored until the options are confirmed again.
    std::string_view prefix;
    std::string_view suffix;
};

inline constexpr SearchEngine kGoogle{1, "https://www.google.com/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=",
                                      "&btnG=Google+Search"};
inline constexpr SearchEngine kYahoo{2, "https://search.yahoo.com/bin/search?p=", ""};
inline constexpr SearchEngine kAskJeeves{3, "https://www.ask.com/main/askjeeves.asp?ask=", ""};

// The engine with this code; nothing for a code outside 1 to 3.
inline std::optional<SearchEngine> searchEngineByCode(long code) {
    for (const auto& engine : {kAskJeeves, kYahoo, kGoogle}) {
        if (engine.code == code) return engine;
    }
    return std::nullopt;
}

}  // namespace obre::options
