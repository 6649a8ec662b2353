/*
 * Tests setting one key of an INI text and writing the result to disk. withIniValue works on the
 * text alone and must change only the key's own line, keeping line endings, case, spacing,
 * comments and other sections. writeIniValue applies the same change to a file by writing the new
 * contents aside and renaming them over the old file, and reports a failure through an error
 * string.
 */
#include "IniText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(IniText, SettingAKeyChangesOnlyItsOwnLine)
{
    // Every row edits section General. A new key goes straight after the section's last entry, and
    // comments are not entries: in the last row it lands before ";System=AP". An empty file has no
    // line ending to copy and gets "\n".
    const struct {
        const char* name;
        const char* text;
        const char* key;
        const char* value;
        const char* expected;
    } cases[] = {
        {"Windows line endings and blank lines stay",
         "[General]\r\nViewToolbar=1\r\n\r\nSystem=AP\r\n\r\n[Other]\r\nKept=yes\r\n",
         "ViewToolbar", "0",
         "[General]\r\nViewToolbar=0\r\n\r\nSystem=AP\r\n\r\n[Other]\r\nKept=yes\r\n"},
        {"a missing key goes after the section's last entry, before its blank line",
         "; by hand\r\n[General]\r\nSystem=AP\r\n\r\n; about Other\r\n[Other]\r\nKept=yes\r\n",
         "ViewConfirmExit", "1",
         "; by hand\r\n[General]\r\nSystem=AP\r\nViewConfirmExit=1\r\n\r\n; about Other\r\n"
         "[Other]\r\nKept=yes\r\n"},
        {"section and key match ignoring case and blanks; the spelling and spacing stay",
         "[general]\n  viewtoolbar = 1\nDatabase=D:\\Books\n", "ViewToolbar", "0",
         "[general]\n  viewtoolbar = 0\nDatabase=D:\\Books\n"},
        {"the key of another section is not touched", "[Other]\nSystem=AP\n[General]\nSystem=AR\n",
         "System", "GL", "[Other]\nSystem=AP\n[General]\nSystem=GL\n"},
        {"a last line without its ending gets one before the new key", "[General]\r\nSystem=AP",
         "DialerPort", "com2", "[General]\r\nSystem=AP\r\nDialerPort=com2\r\n"},
        {"a missing section is added at the end", "; only a comment\r\n", "System", "GL",
         "; only a comment\r\n[General]\r\nSystem=GL\r\n"},
        {"an empty file", "", "Security", "1", "[General]\nSecurity=1\n"},
        {"a byte-order mark before the section stays", "\xEF\xBB\xBF[General]\r\nSecurity=0\r\n",
         "Security", "1", "\xEF\xBB\xBF[General]\r\nSecurity=1\r\n"},
        {"a commented-out key is a comment", "[General]\n;System=AP\n", "System", "GL",
         "[General]\nSystem=GL\n;System=AP\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts are compared as std::string, so a failure prints them with their carriage
        // returns and newlines visible.
        EXPECT_EQ(core::withIniValue(c.text, "General", c.key, c.value).toStdString(),
                  std::string(c.expected));
    }
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(IniText, TheFileIsWrittenAsideAndRenamedIntoPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tamsel.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\r\nSystem=AP\r\n");
    }
    // A second name for the same file: a write in place would change what it shows too.
    const QString before = dir.filePath(QStringLiteral("before.ini"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(before).constData()),
              0);
    // The permission bits set here must survive the replacement.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    QString error;
    ASSERT_TRUE(core::writeIniValue(path, "General", "System", "GL", &error))
        << error.toStdString();
    EXPECT_EQ(contentsOf(path), QByteArray("[General]\r\nSystem=GL\r\n"));
    // The hard link still shows the old text, which holds only because the new file was renamed
    // into place rather than written over the old one.
    EXPECT_EQ(contentsOf(before), QByteArray("[General]\r\nSystem=AP\r\n"));
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the file keeps its permissions";
    // The two entries are the INI file and its hard link.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "nothing is left aside";
}

TEST(IniText, AFolderThatCannotBeWrittenIsReportedAndTheFileStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/Tamsel.ini"));
    QString error;
    EXPECT_FALSE(core::writeIniValue(path, "General", "System", "GL", &error));
    // The error names the path as given and goes on with the system's reason, which is not
    // compared.
    EXPECT_TRUE(error.startsWith(u"Unable to write '" + path + u"': ")) << error.toStdString();
    // Nothing is created when the folder is missing.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
