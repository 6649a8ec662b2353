/*
 * Hashes and verifies passwords with libsodium's crypto_pwhash_str functions, initialising the
 * library before each use. ClearText holds the password's UTF-8 bytes for the length of one call
 * and zeroes them in its destructor.
 */
#include "Passwords.h"

#include <QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace security {

namespace {

void requireSodium()
{
    // sodium_init is safe to call repeatedly and from several threads.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

// The clear text's bytes are wiped when they go out of scope.
class ClearText {
public:
    explicit ClearText(const QString& text)
        : m_bytes(text.toUtf8())
    {}
    ~ClearText() { sodium_memzero(m_bytes.data(), static_cast<size_t>(m_bytes.size())); }
    ClearText(const ClearText&) = delete;
    ClearText& operator=(const ClearText&) = delete;

    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

QString hashPassword(const QString& password)
{
    requireSodium();
    const ClearText clear(password);
    // crypto_pwhash_STRBYTES holds the whole encoded hash with its terminating zero.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, clear.data(), clear.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("the password could not be hashed (out of memory)");
    // The encoded hash is ASCII text, so Latin-1 converts it both ways without loss.
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& storedHash, const QString& typed)
{
    // An empty stored hash means no password: only an empty typed password passes, and libsodium
    // is not called.
    if (storedHash.isEmpty())
        return typed.isEmpty();
    requireSodium();
    const QByteArray hash = storedHash.toLatin1();
    const ClearText clear(typed);
    return crypto_pwhash_str_verify(hash.constData(), clear.data(), clear.size()) == 0;
}

} // namespace security
