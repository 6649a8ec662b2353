/*
 * Tests how initialProgramState works out where the books and the private scratch space are, and
 * whether security is on, from the program directory, two optional path arguments and the files
 * found there. It also tests how proposedUserName picks a user name from a process environment.
 */
#include "Startup.h"

#include "UsersIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;

namespace {

// A failed ASSERT here ends only this helper, so the test that called it goes on.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(Startup, WhereTheBooksAndTheScratchSpaceAre)
{
    QTemporaryDir program;
    const QDir dir(program.path());
    const QString data = dir.filePath(QStringLiteral("Elsewhere"));

    // With no arguments and no Tamsel.ini, both folders default to Data and Priv beside the
    // program directory.
    ProgramState state = initialProgramState(program.path(), QString(), QString());
    EXPECT_EQ(state.dataDirectory, dir.filePath(QStringLiteral("Data")));
    EXPECT_EQ(state.privateDirectory, dir.filePath(QStringLiteral("Priv")));
    EXPECT_FALSE(state.securityOn);
    EXPECT_EQ(state.currentUserName, QString());

    // Database is read relative to the program directory, so Database=Configured gives
    // <program>/Configured.
    writeFile(dir.filePath(QStringLiteral("Tamsel.ini")), "[General]\nDatabase=Configured\n");
    state = initialProgramState(program.path(), QString(), QString());
    EXPECT_EQ(state.dataDirectory, dir.filePath(QStringLiteral("Configured")))
        << "an empty first argument counts as absent";

    // Non-empty arguments override both the defaults and the ini.
    state = initialProgramState(program.path(), data, dir.filePath(QStringLiteral("Scratch")));
    EXPECT_EQ(state.dataDirectory, data);
    EXPECT_EQ(state.privateDirectory, dir.filePath(QStringLiteral("Scratch")));
}

TEST(Startup, SecurityComesFromUsersIniInTheDataDirectory)
{
    QTemporaryDir program;
    const QString data = QDir(program.path()).filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // The flag is read again from the data directory on every call, so each rewrite shows at once.
    ASSERT_TRUE(security::writeSecurityOn(data, true));
    EXPECT_TRUE(initialProgramState(program.path(), data, QString()).securityOn);
    ASSERT_TRUE(security::writeSecurityOn(data, false));
    EXPECT_FALSE(initialProgramState(program.path(), data, QString()).securityOn);
}

TEST(Startup, TheProposedUserNameComesFromTheEnvironment)
{
    QProcessEnvironment environment;
    EXPECT_EQ(proposedUserName(environment), QString());
    environment.insert(QStringLiteral("USERNAME"), QStringLiteral("anna"));
    EXPECT_EQ(proposedUserName(environment), QStringLiteral("anna"));
    // With both set, USER wins over USERNAME, and its 35 characters are cut to 30.
    environment.insert(QStringLiteral("USER"), QString(35, u'x'));
    EXPECT_EQ(proposedUserName(environment), QString(30, u'x'));
}

} // namespace
