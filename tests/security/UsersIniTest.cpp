/*
 * Checks how the users settings file in a data directory is read and written: readSecurityOn and
 * readSecuritySetting turn its single Security key in [General] into on or off, plus a problem
 * message, while writeSecurityOn and switchSecurity rewrite that one value. Each test builds fresh
 * books with testsupport::TestBooks and writes the file's bytes directly with writeText. It then
 * checks the result through the reading functions, or as raw text through fileText.
 */
#include "UsersIni.h"

#include "AccessControl.h"
#include "SecurityTestPrinters.h"
#include "TestBooks.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace security;

namespace {

// Returns the file's contents decoded as UTF-8, or an empty string when the file cannot be opened,
// so a missing file compares equal to an empty one.
QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on, though
    // the failure is still recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(UsersIni, MissingFileOrKeyReadsOff)
{
    testsupport::TestBooks books;
    EXPECT_FALSE(readSecurityOn(books.dataDirectory()));
    // A file that exists but holds only a comment and an empty [General] section reads as off, the
    // same as no file at all.
    writeText(usersIniPath(books.dataDirectory()), "; kept by hand\n[General]\n");
    EXPECT_FALSE(readSecurityOn(books.dataDirectory()));
    writeText(usersIniPath(books.dataDirectory()), "[General]\nSecurity=1\n");
    EXPECT_TRUE(readSecurityOn(books.dataDirectory()));
}

TEST(UsersIni, TheSwitchWritesOneOrZeroAndKeepsTheRest)
{
    testsupport::TestBooks books;
    const QString path = usersIniPath(books.dataDirectory());
    // The comment line with its backslashes is written first, so both switches can be shown to
    // leave it untouched.
    writeText(path, "; kept by hand, from C:\\Tamsel\\Data\n[General]\nSecurity=0\n");
    // Built with false and an empty name; the test expects switchSecurity to change this object's
    // securityOn along with the file.
    AccessControl access(books.db(), false, QString());

    ASSERT_TRUE(switchSecurity(books.dataDirectory(), access, true));
    EXPECT_TRUE(access.securityOn());
    EXPECT_TRUE(readSecurityOn(books.dataDirectory()));
    QString text = fileText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Security=1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("; kept by hand, from C:\\Tamsel\\Data")));

    ASSERT_TRUE(switchSecurity(books.dataDirectory(), access, false));
    EXPECT_FALSE(access.securityOn());
    text = fileText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Security=0"))) << text.toStdString();
    EXPECT_EQ(access.currentUserName(), QString()) << "nobody is logged in by the switch";
}

TEST(UsersIni, TheSwitchKeepsTheFilesLineEndingsAndBlankLines)
{
    testsupport::TestBooks books;
    const QString path = usersIniPath(books.dataDirectory());
    // CRLF endings and blank lines go in, and the expected text differs only in the Security
    // value, so the writer must change that value in place rather than write the file anew.
    writeText(path, "[General]\r\n\r\nSecurity=0\r\n\r\n; by hand\r\nNote=1\r\n");
    ASSERT_TRUE(writeSecurityOn(books.dataDirectory(), true));
    EXPECT_EQ(fileText(path).toStdString(),
              std::string("[General]\r\n\r\nSecurity=1\r\n\r\n; by hand\r\nNote=1\r\n"));
}

TEST(UsersIni, AFileThatIsThereButCannotBeUsedIsAProblemNamingItNeverOff)
{
    const struct {
        const char* name;
        QByteArray text; // empty: a folder stands where the file should be
        QString reason;
    } cases[] = {
        {"a folder in its place", QByteArray(), QStringLiteral("file to open is a directory")},
        {"binary garbage",
         QByteArray("\x7f"
                    "ELF\x02\x01\x00\x00junk",
                    12),
         QStringLiteral("it is not a settings file")},
        {"a line that is no setting", "[General]\nSecurity=1\nthis is not a setting\n",
         QStringLiteral("it is not a settings file")},
        {"a section left open", "[General\nSecurity=1\n",
         QStringLiteral("it is not a settings file")},
        {"Security not a boolean", "[General]\nSecurity=maybe\n",
         QStringLiteral("Security is 'maybe', not 1 or 0")},
        {"Security empty", "[General]\nSecurity=\n", QStringLiteral("Security is '', not 1 or 0")},
        // A key or section the file does not hold would leave security off without a word.
        {"the only key misspelt", "[General]\nSecurty=1\n",
         QStringLiteral("'Securty' is no setting of it; it holds only Security in [General]")},
        {"a key beside the switch", "[General]\nSecurity=1\nNote=C:\\Tamsel\n",
         QStringLiteral("'Note' is no setting of it; it holds only Security in [General]")},
        {"the switch in another section", "[Security]\nSecurity=1\n",
         QStringLiteral("[Security] is no section of it; it holds only Security in [General]")},
        {"another section beside it", "[General]\nSecurity=1\n[Users]\n",
         QStringLiteral("[Users] is no section of it; it holds only Security in [General]")},
        {"a setting before any section", "Security=1\n[General]\n",
         QStringLiteral("a setting stands before [General]; it holds only Security in [General]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestBooks books;
        const QString path = usersIniPath(books.dataDirectory());
        if (c.text.isEmpty())
            ASSERT_TRUE(QDir().mkpath(path));
        else
            writeText(path, c.text);
        // Each damaged file must give exactly the message built below: the path in native
        // separators, the case's reason, and the closing sentence about the program not starting.
        const SecuritySetting setting = readSecuritySetting(books.dataDirectory());
        EXPECT_EQ(setting.problem,
                  QString(u"The security settings '" + QDir::toNativeSeparators(path) +
                          u"' cannot be used: " + c.reason +
                          u". The program does not start until the file is mended."));
        // readSecurityOn must still answer true for every damaged file, so a file that is present
        // but unusable never leaves security off.
        EXPECT_TRUE(readSecurityOn(books.dataDirectory())) << "a damaged file reads as off";
    }
}

TEST(UsersIni, TheUsualSpellingsOfABooleanAreRead)
{
    const struct {
        QByteArray text;
        bool on;
    } cases[] = {
        {"[General]\nSecurity=1\n", true},
        {"[General]\r\nSecurity=0\r\n", false},
        {"; note\n[General]\nSecurity=true\n", true},
        {"[General]\nSecurity=No\n", false},
        {"\xEF\xBB\xBF[General]\nSecurity=yes\n", true},
    };
    for (const auto& c : cases) {
        // The raw bytes name the case; the last one begins with a UTF-8 byte order mark, which
        // must be passed over before [General] is found.
        SCOPED_TRACE(c.text.toStdString());
        testsupport::TestBooks books;
        writeText(usersIniPath(books.dataDirectory()), c.text);
        const SecuritySetting setting = readSecuritySetting(books.dataDirectory());
        // Each of 1, 0, true, No and yes must read without any problem and give the expected
        // switch.
        EXPECT_EQ(setting.problem, QString());
        EXPECT_EQ(setting.on, c.on);
    }
}

} // namespace
