/*
 * Tests hashPassword and verifyPassword: the stored text is an argon2id hash that fits the
 * 128-character column and differs on each call, and only the exact password verifies against it.
 * No stored password accepts only an empty entry, and a stored text that is not a hash accepts
 * nothing.
 */
#include "Passwords.h"

#include "SecurityTestPrinters.h"

#include <gtest/gtest.h>

using namespace security;

namespace {

TEST(Passwords, AreStoredAsHashesThatVerifyOnlyTheSamePassword)
{
    const QString typed = QStringLiteral("Pässword 1");
    const QString hash = hashPassword(typed);
    EXPECT_FALSE(hash.contains(typed));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_LE(hash.size(), 128) << "Users.Password holds 128 characters";
    EXPECT_NE(hashPassword(typed), hash) << "every hash has its own salt";

    EXPECT_TRUE(verifyPassword(hash, typed));
    // Case, a trailing space, a shorter prefix and an empty entry each fail.
    for (const QString& wrong : {QStringLiteral("pässword 1"), QStringLiteral("Pässword 1 "),
                                 QStringLiteral("Pässword"), QString()})
        EXPECT_FALSE(verifyPassword(hash, wrong)) << wrong.toStdString();
}

TEST(Passwords, NoStoredPasswordAcceptsOnlyAnEmptyOne)
{
    EXPECT_TRUE(verifyPassword(QString(), QString()));
    EXPECT_FALSE(verifyPassword(QString(), QStringLiteral("x")));
}

TEST(Passwords, AClearTextLeftInTheTableIsNotAccepted)
{
    // A password that was stored as typed must not let in whoever types it.
    EXPECT_FALSE(verifyPassword(QStringLiteral("secret"), QStringLiteral("secret")));
}

} // namespace
