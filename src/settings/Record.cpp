/*
 * Encodes and decodes the comma-separated record lines of the settings files. Field builds each
 * encoded value, recordLine joins them, and storableAsText tells whether text survives quoting.
 * FieldReader walks one buffer with a single position that next, nextNumber and nextLine share, so
 * each call continues where the last one stopped. toNumber parses the leading number of a field.
 */
#include "settings/Record.h"

#include <charconv>

namespace obre::settings {

Field Field::text(std::string_view value) {
    std::string s;
    s.reserve(value.size() + 2);
    s += '"';
    s += value;
    s += '"';
    return Field(std::move(s));
}

Field Field::number(long value) { return Field(std::to_string(value)); }

std::string recordLine(const std::vector<Field>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += fields[i].encoded();
    }
    return line;
}

bool storableAsText(std::string_view value) {
    return value.find_first_of("\"\r\n") == std::string_view::npos;
}

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

void FieldReader::skipLineEnd() {
    // Takes CR LF, a lone LF or a lone CR as one line end.
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
}

std::optional<std::string> FieldReader::next() {
    if (atEnd()) return std::nullopt;
    while (pos_ < data_.size() && isSpace(data_[pos_])) ++pos_;
    std::string field;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        const auto close = data_.find('"', pos_ + 1);
        const auto end = close == std::string::npos ? data_.size() : close;
        field = data_.substr(pos_ + 1, end - pos_ - 1);
        // An unclosed quote takes the rest of the contents, line ends included, as the field.
        pos_ = close == std::string::npos ? data_.size() : close + 1;
        // Anything between the closing quote and the separator is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    } else {
        const auto start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
        // Trailing spaces and tabs are trimmed back from the stop, e.g. "12 \t," gives "12".
        auto last = pos_;
        while (last > start && isSpace(data_[last - 1])) --last;
        field = data_.substr(start, last - start);
    }
    // After a comma the next call starts on the same line; otherwise one line end is consumed, so
    // an empty line yields one empty field.
    if (pos_ < data_.size() && data_[pos_] == ',') {
        ++pos_;
    } else {
        skipLineEnd();
    }
    return field;
}

std::optional<long> FieldReader::nextNumber() {
    auto field = next();
    if (!field) return std::nullopt;
    return toNumber(*field);
}

std::optional<std::string> FieldReader::nextLine() {
    if (atEnd()) return std::nullopt;
    const auto start = pos_;
    while (pos_ < data_.size() && !isLineEnd(data_[pos_])) ++pos_;
    std::string line = data_.substr(start, pos_ - start);
    skipLineEnd();
    return line;
}

std::optional<long> toNumber(std::string_view field) {
    while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
    long value = 0;
    const auto* first = field.data();
    if (!field.empty() && field.front() == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, field.data() + field.size(), value);
    // A value outside long's range, or a field with no digits, gives nothing.
    if (ec != std::errc{} || ptr == first) return std::nullopt;
    return value;
}

}  // namespace obre::settings
