#pragma once
// The record rules every OBRE settings and bookmark file follows: one record a
// line, text fields between double quotes with no escaping, numbers bare,
// lines ended by CR LF (readers also accept LF).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obre::settings {

inline constexpr std::string_view kLineEnd = "\r\n";

// A value written by one quoted write: text between quotes, or a bare number.
// A value that was never set is written as an empty line (Field{}).
class Field {
public:
    Field() = default;
    static Field text(std::string_view value);
    static Field number(long value);
    const std::string& encoded() const { return encoded_; }

private:
    explicit Field(std::string encoded) : encoded_(std::move(encoded)) {}
    std::string encoded_;
};

// One line of fields separated by commas, without its line end.
std::string recordLine(const std::vector<Field>& fields);

// True when the text can be stored as a quoted field (holds no double quote
// and no line break, which the format cannot hold).
bool storableAsText(std::string_view value);

// Reads fields one after another from file contents. A field that begins with
// a double quote runs to the next double quote; any other field runs to the
// next comma or line end and loses surrounding spaces. An empty line reads as
// one empty field. Reading past the end gives nothing.
class FieldReader {
public:
    explicit FieldReader(std::string contents) : data_(std::move(contents)) {}

    std::optional<std::string> next();
    // The next field as a whole number: its leading sign and digits.
    std::optional<long> nextNumber();
    // The rest of the current line verbatim (without its line end).
    std::optional<std::string> nextLine();
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    void skipLineEnd();
    std::string data_;
    std::size_t pos_ = 0;
};

// The leading whole number of a field ("12abc" -> 12); nothing when it has none.
std::optional<long> toNumber(std::string_view field);

}  // namespace obre::settings
