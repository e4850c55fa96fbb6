#pragma once
// A page of HTML for the benchmarks of the guard, without a keyword.
#include <cctype>
#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "browser/ContentGuard.h"

namespace obre::bench {

// HTML as pages have it: markup, style and script, English prose whose
// common words are far more frequent than the rest, some non-ASCII text, and
// the near misses real pages hold (strong, string, block, support, graph...)
// at about the rate of real pages.
inline std::string htmlPage(std::size_t size) {
    // Most frequent first: a word's chance falls with its place in the list.
    static constexpr std::string_view kCommon[] = {
        "the", "of", "and", "to", "a", "in", "is", "that", "for", "it", "as", "with", "on", "be", "this",
        "are", "by", "or", "from", "at", "an", "which", "was", "can", "you", "we", "not", "have", "will",
        "when", "if", "use", "more", "one", "all", "about", "other", "page", "value", "new", "time", "code",
        "type", "data", "first", "used", "returned", "defined", "information", "example", "function"};
    // Pieces of the long tail of rarer words.
    static constexpr std::string_view kSyllables[] = {
        "con", "ter", "men", "tion", "al", "i", "ca", "de", "ver", "pro", "com", "pa", "ti", "ble", "ment",
        "ly", "lo", "ri", "ge", "mo", "ta", "ci", "na", "ne", "li", "tu", "ra", "sa", "di", "ve", "ous",
        "ist", "ing", "er", "ed", "est", "un", "re", "in", "ex", "im", "sub", "per", "ho", "wa", "ful"};
    static constexpr std::string_view kNearMisses[] = {
        "string", "support", "important", "report", "program", "block", "position", "display", "strong",
        "graph", "paragraph", "street", "native", "named", "blog", "popular", "structure", "straße",
        "café", "naïve", "Zürich", "données", "résumé", "über", "self", "press", "rest", "full", "blue"};
    static constexpr std::string_view kOpen[] = {
        "<div class=\"content\">", "<p>", "<li>", "<span class=\"note\">", "<strong>", "<em>",
        "<td style=\"text-align:right\">", "<h2 class=\"section-title\">", "<nav class=\"menu\">",
        "<section>", "<button type=\"submit\">", "<label for=\"query\">"};
    // An inline element ends with a space, as words do: the text a person
    // reads never joins two words across elements.
    static constexpr std::string_view kClose[] = {"</div>\n", "</p>\n", "</li>\n", "</span> ", "</strong> ",
                                                  "</em> ", "</td>\n", "</h2>\n", "</nav>\n", "</section>\n",
                                                  "</button> ", "</label> "};
    static constexpr std::string_view kInline[] = {
        "<a href=\"https://www.example.org/news/2024/article-",
        "<img src=\"/images/photo-",
        "<script type=\"text/javascript\">var menu = document.getElementById(\"menu\"); "
        "if (menu) menu.style.display = \"block\"; function toggle(n) { return n.parentNode; }</script>\n",
        "<style>.nav { position: absolute; border: 1px solid #ccc; font-family: Arial, sans-serif; "
        "padding: 2px 4px; }</style>\n",
        "<input type=\"text\" name=\"q\" value=\"\" placeholder=\"Search the store\">",
        "<meta name=\"description\" content=\"Breaking news, reports and opinion\">\n"};

    std::mt19937 random(2024);
    const auto pick = [&random](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
    };
    const auto word = [&]() -> std::string {
        const auto kind = random() % 100;
        if (kind < 2) return std::string(pick(kNearMisses));
        if (kind < 40) {
            std::string rare;
            for (auto n = 2 + random() % 3; n > 0; --n) rare += pick(kSyllables);
            return rare;
        }
        // A squared uniform number favours the front of the list.
        const double u = std::uniform_real_distribution<double>(0, 1)(random);
        return std::string(kCommon[static_cast<std::size_t>(u * u * static_cast<double>(std::size(kCommon)))]);
    };
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>News</title>\n";
    page.reserve(size + 512);
    while (page.size() < size) {
        const auto tag = std::uniform_int_distribution<std::size_t>(0, std::size(kOpen) - 1)(random);
        page += kOpen[tag];
        const int words = std::uniform_int_distribution<int>(4, 40)(random);
        for (int w = 0; w < words; ++w) {
            if (w) page += ' ';
            page += word();
            if (random() % 31 == 0) {
                const auto snippet = pick(kInline);
                page += snippet;
                // A link or image address ends in a number.
                if (snippet.back() == '-') page += std::to_string(random() % 100000) + "\">";
            }
        }
        page += kClose[tag];
    }
    page.resize(size);
    // Joins of words may have formed a keyword; a capital letter undoes it.
    for (const auto keyword : browser::guard::kKeywords) {
        for (auto at = page.find(keyword); at != std::string::npos; at = page.find(keyword, at + 1)) {
            page[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(page[at])));
        }
    }
    return page;
}

}  // namespace obre::bench
