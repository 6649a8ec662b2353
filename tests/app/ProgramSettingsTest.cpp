#include "ProgramSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;

namespace {

QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(ProgramSettings, AMissingFileOrKeyGivesTheDefaults)
{
    QTemporaryDir dir;
    ProgramSettings settings(dir.path());
    const ProgramSettingsValues defaults;
    const ProgramSettingsValues read = settings.read();
    EXPECT_TRUE(read.viewToolbar);
    EXPECT_TRUE(read.viewCompanyName);
    EXPECT_FALSE(read.viewConfirmExit);
    EXPECT_EQ(read.system, QStringLiteral("Time Billing"));
    EXPECT_EQ(read.database, QString());
    EXPECT_EQ(read.dialerPort, QStringLiteral("com1"));
    EXPECT_FALSE(read.printRichText);

    writeFile(settings.path(), "[General]\nViewConfirmExit=1\n");
    const ProgramSettingsValues partly = settings.read();
    EXPECT_TRUE(partly.viewConfirmExit);
    EXPECT_TRUE(partly.viewToolbar) << "keys that are not there keep their defaults";
    EXPECT_EQ(partly.system, defaults.system);
}

TEST(ProgramSettings, ReadsWhatWasWrittenByHand)
{
    QTemporaryDir dir;
    ProgramSettings settings(dir.path());
    writeFile(settings.path(), "[General]\r\nViewToolbar=0\r\nViewCompanyName=0\r\n"
                               "ViewConfirmExit=1\r\nSystem=AP\r\nDatabase=\\\\server\\Tamsel\\Data"
                               "\r\nDialerPort=com2\r\nPrintRichText=1\r\n");
    const ProgramSettingsValues read = settings.read();
    EXPECT_FALSE(read.viewToolbar);
    EXPECT_FALSE(read.viewCompanyName);
    EXPECT_TRUE(read.viewConfirmExit);
    EXPECT_EQ(read.system, QStringLiteral("AP"));
    EXPECT_EQ(read.database, QStringLiteral("\\\\server\\Tamsel\\Data"));
    EXPECT_EQ(read.dialerPort, QStringLiteral("com2"));
    EXPECT_TRUE(read.printRichText);
}

TEST(ProgramSettings, ARewriteKeepsHandWrittenTextAndWritesBooleansAsDigits)
{
    QTemporaryDir dir;
    ProgramSettings settings(dir.path());
    writeFile(settings.path(), "; set up by the installer\n"
                               "[General]\n"
                               "Database=D:\\Books\\Tamsel Data\n"
                               "; the company's own key\n"
                               "Installer=3.1\n"
                               "[Other]\n"
                               "Kept=yes\n");

    ASSERT_TRUE(settings.writeViewToolbar(false));
    ASSERT_TRUE(settings.writeViewConfirmExit(true));
    ASSERT_TRUE(settings.writeSystem(QStringLiteral("GL")));

    const QString text = fileText(settings.path());
    for (const char* kept : {"; set up by the installer", "Database=D:\\Books\\Tamsel Data",
                             "; the company's own key", "Installer=3.1", "[Other]", "Kept=yes",
                             "ViewToolbar=0", "ViewConfirmExit=1", "System=GL"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(kept))) << kept << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(" = "))) << "keys are written Key=Value";
    EXPECT_FALSE(text.contains(QStringLiteral("true")));

    const ProgramSettingsValues read = settings.read();
    EXPECT_FALSE(read.viewToolbar);
    EXPECT_TRUE(read.viewConfirmExit);
    EXPECT_EQ(read.system, QStringLiteral("GL"));
    EXPECT_EQ(read.database, QStringLiteral("D:\\Books\\Tamsel Data"));

    ASSERT_TRUE(settings.writeViewToolbar(true));
    EXPECT_TRUE(fileText(settings.path()).contains(QStringLiteral("ViewToolbar=1")));
    EXPECT_EQ(fileText(settings.path()).count(QStringLiteral("ViewToolbar=")), 1);
}

TEST(ProgramSettings, ARewriteKeepsTheLineEndingsAndLayoutOfAWindowsFile)
{
    QTemporaryDir dir;
    ProgramSettings settings(dir.path());
    const QByteArray handWritten = "[General]\r\n"
                                   "ViewToolbar=1\r\n"
                                   "\r\n"
                                   "; where the books are\r\n"
                                   "Database=\\\\server\\Tamsel\\Data\r\n"
                                   "\r\n"
                                   "[Other]\r\n"
                                   "Kept=yes\r\n";
    writeFile(settings.path(), handWritten);
    ASSERT_TRUE(settings.writeViewToolbar(false));
    ASSERT_TRUE(settings.writeSystem(QStringLiteral("GL")));
    ASSERT_TRUE(settings.writeViewToolbar(true));
    ASSERT_TRUE(settings.writeViewToolbar(false));

    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), std::string("[General]\r\n"
                                                        "ViewToolbar=0\r\n"
                                                        "\r\n"
                                                        "; where the books are\r\n"
                                                        "Database=\\\\server\\Tamsel\\Data\r\n"
                                                        "System=GL\r\n"
                                                        "\r\n"
                                                        "[Other]\r\n"
                                                        "Kept=yes\r\n"));
}

TEST(ProgramSettings, EachWriteKeepsWhatWasChangedByHandSinceStartUp)
{
    QTemporaryDir dir;
    ProgramSettings settings(dir.path());
    ASSERT_TRUE(settings.writeViewCompanyName(false));
    writeFile(settings.path(), fileText(settings.path()).toUtf8() + "Database=E:\\New\n");
    ASSERT_TRUE(settings.writeDialerPort(QStringLiteral("com3")));
    const ProgramSettingsValues read = settings.read();
    EXPECT_FALSE(read.viewCompanyName);
    EXPECT_EQ(read.database, QStringLiteral("E:\\New"));
    EXPECT_EQ(read.dialerPort, QStringLiteral("com3"));
}

} // namespace
