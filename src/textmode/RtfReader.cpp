/*
 * Reads an RTF file into runs of formatted UTF-8 text. Parser walks the bytes once and keeps a
 * stack of Group states that braces push and pop. Control words, found in one lookup table, change
 * the top group's character state, the font and color tables, or the document code page. Body
 * bytes build up in pendingBytes_ and are decoded together whenever the state is about to change,
 * so each run uses the code page and format that applied when it was written. Adjacent runs with
 * equal formats merge. isRtf and readRtf look for "{\rtf" after an optional BOM and whitespace.
 */
#include "textmode/RtfReader.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "textmode/CodePage.h"

namespace obre::textmode {
namespace {

using platform::CharFormat;
using platform::Color;
using platform::FormattedText;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRtfStart = "{\\rtf";
constexpr int kDefaultHalfPoints = 24;  // RTF's default size, 12 points
constexpr int kMaxHalfPoints = 3276;    // the largest size word processors allow
// Longer control words are consumed whole but looked up by their first 32 letters only, so they
// match no table entry.
constexpr std::size_t kMaxWordLength = 32;
constexpr char32_t kReplacement = 0xFFFD;

// Where text bytes go: body text, font name bytes, color entries ended by ';', or nowhere.
enum class Destination { Body, FontTable, ColorTable, Skipped };

// Copied into each new group, so a closing brace brings back the state from before the group;
// color indexes into colors_.
struct CharState {
    int font = -1;  // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    bool hidden = false;
    int color = 0;
};

// What a group saves and its closing brace restores.
struct Group {
    CharState chars;
    Destination destination = Destination::Body;
    int unicodeSkip = 1;  // \ucN: fallback characters that follow each \uN
};

struct Font {
    std::string name;
    int codePage = 0;  // 0: the document's
};

// One kind of handling for each control word the reader knows; control words missing from the
// table are ignored.
enum class Action {
    FontTable, ColorTable, Skip,
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont,
    Font, FontCharset, FontCodePage, Red, Green, Blue,
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Hidden, FontSize, ColorIndex,
    UnicodeSkip, Unicode, Character, Binary,
};

struct WordMeaning {
    Action action;
    char32_t character = 0;  // for Action::Character
};

// Built once, on the first call; the keys view string literals, so they stay valid for the whole
// run.
const std::unordered_map<std::string_view, WordMeaning>& controlWords() {
    static const std::unordered_map<std::string_view, WordMeaning> words = [] {
        std::unordered_map<std::string_view, WordMeaning> w = {
            {"fonttbl", {Action::FontTable}}, {"colortbl", {Action::ColorTable}},
            {"ansi", {Action::Ansi}}, {"mac", {Action::Mac}}, {"pc", {Action::Pc}},
            {"pca", {Action::Pca}}, {"ansicpg", {Action::AnsiCodePage}}, {"deff", {Action::DefaultFont}},
            {"f", {Action::Font}}, {"fcharset", {Action::FontCharset}}, {"cpg", {Action::FontCodePage}},
            {"red", {Action::Red}}, {"green", {Action::Green}}, {"blue", {Action::Blue}},
            {"plain", {Action::Plain}}, {"b", {Action::Bold}}, {"i", {Action::Italic}},
            {"ulnone", {Action::UnderlineNone}}, {"strike", {Action::Strike}}, {"striked", {Action::Strike}},
            {"v", {Action::Hidden}}, {"fs", {Action::FontSize}}, {"cf", {Action::ColorIndex}},
            {"uc", {Action::UnicodeSkip}}, {"u", {Action::Unicode}}, {"bin", {Action::Binary}},
            {"par", {Action::Character, '\n'}}, {"line", {Action::Character, '\n'}},
            {"sect", {Action::Character, '\n'}}, {"page", {Action::Character, '\n'}},
            {"row", {Action::Character, '\n'}}, {"nestrow", {Action::Character, '\n'}},
            {"tab", {Action::Character, '\t'}}, {"cell", {Action::Character, '\t'}},
            {"nestcell", {Action::Character, '\t'}},
            {"emdash", {Action::Character, 0x2014}}, {"endash", {Action::Character, 0x2013}},
            {"bullet", {Action::Character, 0x2022}}, {"lquote", {Action::Character, 0x2018}},
            {"rquote", {Action::Character, 0x2019}}, {"ldblquote", {Action::Character, 0x201C}},
            {"rdblquote", {Action::Character, 0x201D}}, {"emspace", {Action::Character, 0x2003}},
            {"enspace", {Action::Character, 0x2002}}, {"qmspace", {Action::Character, 0x2005}},
            {"zwj", {Action::Character, 0x200D}}, {"zwnj", {Action::Character, 0x200C}},
            {"ltrmark", {Action::Character, 0x200E}}, {"rtlmark", {Action::Character, 0x200F}},
        };
        // Every kind of underline shows as underline.
        for (const std::string_view u : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                         "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                         "ulthldash", "ululdbwave", "ulw", "ulwave"}) {
            w.emplace(u, WordMeaning{Action::Underline});
        }
        // Destinations whose text is not part of the document's body text.
        for (const std::string_view d :
             {"info", "stylesheet", "pict", "object", "objdata", "objclass", "header", "headerl", "headerr",
              "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "xe", "tc", "tcn",
              "txe", "rxe", "bkmkstart", "bkmkend", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc",
              "aftncn", "annotation", "atnid", "atnauthor", "atrfstart", "atrfend", "atndate", "author",
              "operator", "title", "subject", "keywords", "comment", "doccomm", "company", "category",
              "manager", "hlinkbase", "creatim", "revtim", "printim", "buptim", "filetbl", "listtable",
              "listoverridetable", "revtbl", "rsidtbl", "themedata", "colorschememapping", "latentstyles",
              "datastore", "generator", "xmlnstbl", "nonshppict", "shpinst", "pgdsctbl", "template",
              "userprops", "private", "pn", "sp", "datafield", "formfield", "mmathPr", "fchars", "lchars"}) {
            // Skip marks the group Skipped; nested groups copy that state, so everything up to the
            // group's closing brace is ignored.
            w.emplace(d, WordMeaning{Action::Skip});
        }
        return w;
    }();
    return words;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// -1 marks a non-hex character, which makes controlSymbol drop a \' escape.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only a BOM, spaces, tabs, CR and LF may come before "{\rtf"; the result is the offset of its
// brace, or npos.
std::size_t rtfStart(std::string_view bytes) {
    std::size_t pos = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t' || bytes[pos] == '\r' ||
                                  bytes[pos] == '\n')) {
        ++pos;
    }
    return bytes.substr(pos).starts_with(kRtfStart) ? pos : std::string_view::npos;
}

// Only spaces are trimmed, not tabs; a name made only of spaces becomes empty.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// One pass over the file: a flat loop with an explicit group stack, so that no
// input can exhaust the call stack.
class Parser {
public:
    // in_ is a view, so the bytes must outlive the Parser.
    explicit Parser(std::string_view in) : in_(in) {}

    // Raw CR and LF are ignored as text, and bytes after the brace that closes the outermost group
    // are never read.
    FormattedText run(std::size_t start) {
        pos_ = start;
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                closeGroup();
                if (groups_.empty()) break;  // the end of the document
            } else if (c == '\\') {
                controlSequence();
            } else if (c != '\r' && c != '\n') {
                textByte(c);
            }
        }
        // A high surrogate still waiting at the end of input becomes U+FFFD; this needs an open
        // group, because character() reads top().
        if (!groups_.empty()) endLoneSurrogate();
        flushBody();
        return std::move(out_);
    }

private:
    Group& top() { return groups_.back(); }

    // False before the first group, inside groups past the depth limit, and in Skipped
    // destinations.
    bool reading() const { return overflow_ == 0 && !groups_.empty() && groups_.back().destination != Destination::Skipped; }

    // Whether this character is the fallback of a \uN and so left out.
    bool skippedAsFallback() {
        if (fallbackLeft_ == 0) return false;
        --fallbackLeft_;
        return true;
    }

    void openGroup() {
        fallbackLeft_ = 0;
        // Groups past kMaxRtfGroupDepth only increase a counter, and their content is not read, so
        // deep nesting costs no memory; once the limit is reached, later opens are counted as
        // well.
        if (groups_.size() >= static_cast<std::size_t>(kMaxRtfGroupDepth) || overflow_ > 0) {
            ++overflow_;
            return;
        }
        // Gathered body bytes are flushed under the current format before the new group can change
        // it.
        charStateChanging();
        // The first group starts from defaults, and each nested group starts as a copy of its
        // parent.
        groups_.push_back(groups_.empty() ? Group{} : top());
    }

    void closeGroup() {
        fallbackLeft_ = 0;
        // Closing braces match overflow groups first, so the stack is popped only after every
        // uncounted group has closed.
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (groups_.empty()) return;
        charStateChanging();
        const Destination closing = top().destination;
        groups_.pop_back();
        const Destination parent = groups_.empty() ? Destination::Body : top().destination;
        // Commits a font entry that no ';' has ended; after a ';' the entry is already reset, so
        // this only clears it again.
        if (closing == Destination::FontTable) commitFont();
        // Only the closing of the color table group itself commits a pending entry, so a last
        // "\red1\green2\blue3" with no ';' still counts.
        if (closing == Destination::ColorTable && parent != Destination::ColorTable && colorEntryHasValue_) {
            commitColor();
        }
    }

    void controlSequence() {
        // A backslash at the very end of the input is ignored.
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const std::size_t wordStart = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        const std::string_view word = in_.substr(wordStart, std::min(pos_ - wordStart, kMaxWordLength));
        std::optional<int> parameter;
        const bool negative = pos_ < in_.size() && in_[pos_] == '-';
        if (negative) ++pos_;
        if (pos_ < in_.size() && isDigit(in_[pos_])) {
            long long value = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                // Clamped to INT_MAX, so a very long number gives INT_MAX, or -INT_MAX after '-'.
                value = std::min<long long>(value * 10 + (in_[pos_] - '0'), INT_MAX);
                ++pos_;
            }
            // No digits means no parameter: "\b" has none and later counts as 1, while "\b0" gives
            // 0; a '-' with no digits is consumed anyway.
            parameter = static_cast<int>(negative ? -value : value);
        }
        // Only a single space is consumed as the delimiter; any other character is read next as
        // input.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        controlWord(word, parameter);
    }

    void controlSymbol(char c) {
        // \'hh is passed to textByte before the fallback and reading checks, because textByte
        // makes those checks itself; a hex byte therefore counts as one fallback character.
        if (c == '\'') {
            const int high = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            if (high >= 0) ++pos_;
            const int low = high >= 0 && pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            // In "\'4z", the '4' is consumed and the escape dropped, and 'z' is then read as text.
            if (low < 0) return;  // a broken escape is dropped, its digits with it
            ++pos_;
            textByte(static_cast<char>(high * 16 + low));
            return;
        }
        if (skippedAsFallback() || !reading()) return;
        switch (c) {
        // Escaped braces and backslashes go through textByte, so they also become literal
        // characters in font names.
        case '\\': case '{': case '}': textByte(c); break;
        case '~': character(0x00A0); break;
        case '_': character(0x2011); break;
        // A backslash followed by a raw line end counts as a paragraph end, like \par.
        case '\n': case '\r': character('\n'); break;
        // Any \* group is skipped in full, whether or not the word after it is known, because
        // reading() now stays false until the group closes.
        case '*': top().destination = Destination::Skipped; break;
        default: break;  // \- optional hyphen, \: index subentry, \| formula
        }
    }

    void controlWord(std::string_view word, std::optional<int> parameter) {
        const auto found = controlWords().find(word);
        const bool binary = found != controlWords().end() && found->second.action == Action::Binary;
        if (binary) {
            // Raw bytes that follow the word: never read as RTF.
            const auto length = static_cast<std::size_t>(std::max(parameter.value_or(0), 0));
            // \binN skips its bytes even in skipped groups, so the raw data is never read as RTF;
            // the length is clamped to the bytes that remain, and a missing or negative N skips
            // nothing.
            pos_ += std::min(length, in_.size() - pos_);
        }
        if (skippedAsFallback() || !reading() || found == controlWords().end() || binary) return;
        // A switch word with no parameter turns its effect on; a 0 parameter turns it off.
        const int value = parameter.value_or(1);
        const bool on = value != 0;
        Group& group = top();
        CharState& chars = group.chars;
        switch (found->second.action) {
        case Action::FontTable:
            group.destination = Destination::FontTable;
            fontEntry_ = {};
            break;
        case Action::ColorTable:
            // Earlier runs have already taken their colors from the old table, because the flush
            // happens before the table is cleared.
            charStateChanging();
            group.destination = Destination::ColorTable;
            colors_.clear();
            colorEntry_ = 0;
            colorEntryHasValue_ = false;
            break;
        case Action::Skip: group.destination = Destination::Skipped; break;
        case Action::Ansi: setDocumentCodePage(kCodePage1252); break;
        case Action::Mac: setDocumentCodePage(10000); break;
        case Action::Pc: setDocumentCodePage(437); break;
        case Action::Pca: setDocumentCodePage(850); break;
        case Action::AnsiCodePage:
            // \ansicpg with no number leaves the code page as it is.
            if (parameter) setDocumentCodePage(*parameter);
            break;
        case Action::DefaultFont:
            if (parameter) {
                charStateChanging();
                defaultFont_ = *parameter;
            }
            break;
        case Action::Font:
            if (group.destination == Destination::FontTable) {
                // A new \fN in the table commits the previous entry if no ';' ended it.
                if (fontEntry_.number) commitFont();
                fontEntry_.number = parameter.value_or(0);
            } else {
                // Outside the font table, \fN selects a font for the text; with no number it
                // selects font 0.
                changeChars(chars.font, parameter.value_or(0));
            }
            break;
        case Action::FontCharset:
            if (group.destination == Destination::FontTable && !fontEntry_.codePageGiven) {
                fontEntry_.font.codePage = codePageOfCharset(value);
            }
            break;
        case Action::FontCodePage:
            if (group.destination == Destination::FontTable) {
                fontEntry_.font.codePage = value;
                fontEntry_.codePageGiven = true;
            }
            break;
        // The shifts pack the components as 0xRRGGBB.
        case Action::Red: colorComponent(16, value); break;
        case Action::Green: colorComponent(8, value); break;
        case Action::Blue: colorComponent(0, value); break;
        case Action::Plain:
            charStateChanging();
            // This also sets font back to -1, so text after \plain uses the \deff font.
            chars = CharState{};
            break;
        case Action::Bold: changeChars(chars.bold, on); break;
        case Action::Italic: changeChars(chars.italic, on); break;
        case Action::Underline: changeChars(chars.underline, on); break;
        case Action::UnderlineNone: changeChars(chars.underline, false); break;
        case Action::Strike: changeChars(chars.strikethru, on); break;
        case Action::Hidden: changeChars(chars.hidden, on); break;
        case Action::FontSize:
            // A size of nothing or less is no size; a huge one is cut down.
            if (value > 0) changeChars(chars.halfPoints, std::min(value, kMaxHalfPoints));
            break;
        case Action::ColorIndex: changeChars(chars.color, value); break;
        case Action::UnicodeSkip: group.unicodeSkip = std::max(value, 0); break;
        case Action::Unicode:
            if (parameter) {
                // Values above 32767 are written as negative 16-bit numbers.
                const int codeUnit = *parameter < 0 ? *parameter + 65536 : *parameter;
                character(codeUnit < 0 ? kReplacement : static_cast<char32_t>(codeUnit));
                fallbackLeft_ = group.unicodeSkip;
            }
            break;
        case Action::Character: character(found->second.character); break;
        case Action::Binary: break;
        }
    }

    template <typename T>
    void changeChars(T& field, T value) {
        // An unchanged value leaves the current run in one piece.
        if (field == value) return;
        charStateChanging();
        field = value;
    }

    // The flush comes first, so bytes already gathered decode in the old code page.
    void setDocumentCodePage(int codePage) {
        charStateChanging();
        documentCodePage_ = codePage;
    }

    void colorComponent(int shift, int value) {
        if (top().destination != Destination::ColorTable) return;
        const auto component = static_cast<Color>(std::clamp(value, 0, 255));
        // Only this component's byte is replaced; \red255\green128 gives 0xFF8000.
        colorEntry_ = (colorEntry_ & ~(Color{0xFF} << shift)) | (component << shift);
        colorEntryHasValue_ = true;
    }

    void commitColor() {
        charStateChanging();
        // An entry with no component, such as the empty first entry of a usual table, is stored as
        // no color, so text using it gets no color in its format.
        colors_.push_back(colorEntryHasValue_ ? std::optional<Color>(colorEntry_) : std::nullopt);
        colorEntry_ = 0;
        colorEntryHasValue_ = false;
    }

    void commitFont() {
        if (fontEntry_.number) {
            charStateChanging();
            decoder_.decode(fontEntry_.nameBytes, fontEntryCodePage(), fontEntry_.nameText);
            fontEntry_.font.name = trimmed(fontEntry_.nameText);
            // A repeated font number replaces the earlier entry; an entry with no number is
            // dropped.
            fonts_[*fontEntry_.number] = std::move(fontEntry_.font);
        }
        fontEntry_ = {};
    }

    int fontEntryCodePage() const {
        return fontEntry_.font.codePage != 0 ? fontEntry_.font.codePage : documentCodePage_;
    }

    // A byte of text in the current code page.
    void textByte(char c) {
        if (skippedAsFallback() || !reading()) return;
        const auto b = static_cast<unsigned char>(c);
        // Raw CR and LF never reach this point, and other control bytes except tab are dropped.
        if (b < 0x20 && b != '\t') return;  // line ends come only from control words
        switch (top().destination) {
        case Destination::Body:
            if (top().chars.hidden) return;
            // A waiting high surrogate becomes U+FFFD before these bytes, keeping the output in
            // order.
            endLoneSurrogate();
            pendingBytes_ += c;
            break;
        case Destination::FontTable:
            // ';' ends the font name; the semicolon is not part of it.
            if (c == ';') {
                commitFont();
            } else {
                fontEntry_.nameBytes += c;
            }
            break;
        case Destination::ColorTable:
            // In the color table, only ';' matters, and any other text is ignored.
            if (c == ';') commitColor();
            break;
        case Destination::Skipped: break;
        }
    }

    // A Unicode character, or one half of a surrogate pair from \uN.
    void character(char32_t cp) {
        // NUL and control characters other than tab and newline are dropped.
        if (cp == 0 || (cp < 0x20 && cp != '\t' && cp != '\n')) return;
        const Destination destination = top().destination;
        if (destination == Destination::Body && top().chars.hidden) return;
        // Characters in color tables and skipped groups are dropped.
        if (destination != Destination::Body && destination != Destination::FontTable) return;
        if (destination == Destination::FontTable && cp < 0x20) return;
        // A high half waits for the next character; a second high half first turns the waiting one
        // into U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            endLoneSurrogate();
            highSurrogate_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (highSurrogate_ == 0) {
                cp = kReplacement;
            } else {
                // For example, 0xD83D then 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
                highSurrogate_ = 0;
            }
        }
        // A waiting high half followed by a non-surrogate becomes U+FFFD before this character.
        endLoneSurrogate();
        if (destination == Destination::FontTable) {
            // Name bytes gathered so far are decoded first, so they stay before this character.
            decoder_.decode(fontEntry_.nameBytes, fontEntryCodePage(), fontEntry_.nameText);
            fontEntry_.nameBytes.clear();
            appendUtf8(cp, fontEntry_.nameText);
            return;
        }
        // Pending body bytes are output first, so they come before this character.
        flushBody();
        std::string utf8;
        appendUtf8(cp, utf8);
        appendRun(utf8, currentFormat());
    }

    void endLoneSurrogate() {
        if (highSurrogate_ == 0) return;
        highSurrogate_ = 0;
        // highSurrogate_ is cleared before this call, so the recursive call cannot loop.
        character(kReplacement);
    }

    // Called before the character state or the code page changes: the bytes
    // gathered so far take the format they were written in.
    void charStateChanging() {
        flushBody();
        // The next currentFormat() builds the format again from the new state.
        formatKnown_ = false;
    }

    void flushBody() {
        if (pendingBytes_.empty()) return;
        std::string utf8;
        // The current font's code page is used, or the document's if the font has none.
        decoder_.decode(pendingBytes_, bodyCodePage(), utf8);
        pendingBytes_.clear();
        appendRun(utf8, currentFormat());
    }

    int bodyCodePage() const {
        // With no group, the lookup uses -1.
        const auto font = fonts_.find(groups_.empty() ? -1 : fontNumber(groups_.back().chars));
        if (font != fonts_.end() && font->second.codePage != 0) return font->second.codePage;
        return documentCodePage_;
    }

    // Font -1, the state before any \fN or after \plain, means the \deff font.
    int fontNumber(const CharState& chars) const { return chars.font >= 0 ? chars.font : defaultFont_; }

    const CharFormat& currentFormat() {
        // The cached format is reused until charStateChanging clears formatKnown_.
        if (formatKnown_ || groups_.empty()) return format_;
        const CharState& chars = top().chars;
        format_ = CharFormat{};
        const auto font = fonts_.find(fontNumber(chars));
        if (font != fonts_.end()) format_.fontName = font->second.name;
        // Half-points become points: 24 gives 12.0.
        format_.size = static_cast<float>(chars.halfPoints) / 2.0f;
        format_.bold = chars.bold;
        format_.italic = chars.italic;
        format_.underline = chars.underline;
        format_.strikethru = chars.strikethru;
        // A color index outside the table leaves the color unset.
        if (chars.color >= 0 && static_cast<std::size_t>(chars.color) < colors_.size()) {
            format_.color = colors_[static_cast<std::size_t>(chars.color)];
        }
        formatKnown_ = true;
        return format_;
    }

    void appendRun(const std::string& utf8, const CharFormat& format) {
        if (utf8.empty()) return;
        // Runs with equal formats merge, so a state change that is later undone still yields one
        // run.
        if (!out_.empty() && out_.back().format == format) {
            out_.back().text += utf8;
        } else {
            out_.push_back({utf8, format});
        }
    }

    struct FontEntry {
        std::optional<int> number;
        Font font;
        bool codePageGiven = false;  // \cpgN outranks \fcharsetN
        std::string nameBytes;       // not yet decoded
        std::string nameText;        // decoded, UTF-8
    };

    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<Group> groups_;
    int overflow_ = 0;           // groups opened beyond the depth limit, not read
    int fallbackLeft_ = 0;       // characters still to leave out after a \uN
    // 0 means that no high surrogate is waiting.
    char32_t highSurrogate_ = 0;

    // Stays 1252 until \ansi, \mac, \pc, \pca or \ansicpgN changes it.
    int documentCodePage_ = kCodePage1252;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    FontEntry fontEntry_;
    std::vector<std::optional<Color>> colors_;
    Color colorEntry_ = 0;
    bool colorEntryHasValue_ = false;

    CodePageDecoder decoder_;
    std::string pendingBytes_;  // body text in the code page, not yet decoded
    CharFormat format_;
    bool formatKnown_ = false;
    FormattedText out_;
};

}  // namespace

bool isRtf(std::string_view bytes) { return rtfStart(bytes) != std::string_view::npos; }

std::optional<FormattedText> readRtf(std::string_view bytes) {
    const std::size_t start = rtfStart(bytes);
    if (start == std::string_view::npos) return std::nullopt;
    // Any input found to begin with "{\rtf" yields a result, however it continues.
    return Parser(bytes).run(start);
}

}  // namespace obre::textmode
