#pragma once
// Passwords kept in OBRE's files (the parental password, each bookmark
// category's password) are stored as salted Argon2id hashes in the same
// quoted field that once held the password itself.
#include <string>
#include <string_view>

namespace obre::settings {

// A stored form of the password: "$argon2id$..." (libsodium's
// crypto_pwhash_str, interactive limits). Empty when hashing failed.
std::string hashPassword(std::string_view password);

// True when the stored field is a hash made by hashPassword.
bool isPasswordHash(std::string_view stored);

// True when a stored hash names a cost no higher than hashPassword's (memory,
// passes and one lane), so that verifying it takes no longer than a hash
// OBRE wrote.
bool withinStoredCost(std::string_view stored);

// Whether the typed password matches the stored field: a hash is verified
// when its cost is within hashPassword's, and matches nothing otherwise; any
// other field is a password written in the clear by an older version and is
// compared exactly.
bool passwordMatches(std::string_view stored, std::string_view typed);

}  // namespace obre::settings
