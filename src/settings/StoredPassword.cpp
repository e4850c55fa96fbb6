/*
 * Hashes and verifies stored passwords in libsodium's Argon2id string format. hashPassword writes
 * hashes at the interactive limits. passwordMatches compares plain fields exactly, and verifies a
 * hash only after withinStoredCost has parsed its cost parameters and found them no higher than
 * those limits. Each path into libsodium first runs initSodium.
 */
#include "settings/StoredPassword.h"

#include <sodium.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace obre::settings {

namespace {
void initSodium() {
    // The static is set on the first call only; a failed initialisation then throws on every call.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

std::string hashPassword(std::string_view password) {
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return out;
}

namespace {

// Reads "<key>=<digits>" from the front of the text, then one separator.
std::optional<unsigned long long> costField(std::string_view& text, std::string_view key, char separator) {
    // The key must be followed by '=' and at least one more character.
    if (!text.starts_with(key) || text.size() <= key.size() || text[key.size()] != '=') return std::nullopt;
    text.remove_prefix(key.size() + 1);
    unsigned long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must be followed by the separator, so a field that ends the text, such as
    // "m=65536", is refused.
    if (ec != std::errc{} || end == text.data() || end == text.data() + text.size() || *end != separator) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return value;
}

}  // namespace

bool withinStoredCost(std::string_view stored) {
    // "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>"
    constexpr std::string_view kPrefix = crypto_pwhash_argon2id_STRPREFIX;
    if (!stored.starts_with(kPrefix)) return false;
    stored.remove_prefix(kPrefix.size());
    // Each call consumes its field from stored, so the calls must follow the order of the string.
    const auto version = costField(stored, "v", '$');
    const auto memory = costField(stored, "m", ',');
    const auto passes = costField(stored, "t", ',');
    const auto lanes = costField(stored, "p", '$');
    if (!version || !memory || !passes || !lanes) return false;
    // Memory is stored in KiB while the limit is in bytes, hence the division; exactly one lane is
    // accepted.
    return *memory <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 && *passes <= crypto_pwhash_OPSLIMIT_INTERACTIVE &&
           *lanes == 1;
}

bool isPasswordHash(std::string_view stored) {
    return stored.starts_with(crypto_pwhash_argon2id_STRPREFIX) && stored.size() < crypto_pwhash_STRBYTES;
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
    if (!isPasswordHash(stored)) return stored == typed;
    // A hash that names a higher cost than OBRE writes would hold the window
    // for as long as its author chose: it matches nothing.
    if (!withinStoredCost(stored)) return false;
    initSodium();
    const std::string hash(stored);  // crypto_pwhash_str_verify wants a terminated string
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace obre::settings
