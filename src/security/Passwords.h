#pragma once

// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str); the clear text
// lives no longer than the call that hashes or verifies it.

#include <QString>

namespace security {

// The hash to store for a typed password (interactive limits); throws std::runtime_error when
// the library cannot work (out of memory).
QString hashPassword(const QString& password);

// A user without a password (no stored hash) logs in with an empty one; anything else must
// verify against the stored hash.
bool verifyPassword(const QString& storedHash, const QString& typed);

} // namespace security
