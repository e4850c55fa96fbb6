#include "settings/StoredPassword.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace obre::settings {

namespace {
void initSodium() {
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

bool isPasswordHash(std::string_view stored) {
    return stored.starts_with(crypto_pwhash_argon2id_STRPREFIX) && stored.size() < crypto_pwhash_STRBYTES;
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
    if (!isPasswordHash(stored)) return stored == typed;
    initSodium();
    const std::string hash(stored);  // crypto_pwhash_str_verify wants a terminated string
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace obre::settings
