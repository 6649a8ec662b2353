#include "UsersIni.h"

#include "AccessControl.h"
#include "SecurityTestPrinters.h"
#include "TestBooks.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace security;

namespace {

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
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(UsersIni, MissingFileOrKeyReadsOff)
{
    testsupport::TestBooks books;
    EXPECT_FALSE(readSecurityOn(books.dataDirectory()));
    writeText(usersIniPath(books.dataDirectory()), "[General]\nOther=1\n");
    EXPECT_FALSE(readSecurityOn(books.dataDirectory()));
    writeText(usersIniPath(books.dataDirectory()), "[General]\nSecurity=1\n");
    EXPECT_TRUE(readSecurityOn(books.dataDirectory()));
}

TEST(UsersIni, TheSwitchWritesOneOrZeroAndKeepsTheRest)
{
    testsupport::TestBooks books;
    const QString path = usersIniPath(books.dataDirectory());
    writeText(path, "; kept by hand\n[General]\nSecurity=0\nNote=C:\\Tamsel\\Data\n");
    AccessControl access(books.db(), false, QString());

    ASSERT_TRUE(switchSecurity(books.dataDirectory(), access, true));
    EXPECT_TRUE(access.securityOn());
    EXPECT_TRUE(readSecurityOn(books.dataDirectory()));
    QString text = fileText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Security=1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("; kept by hand")));
    EXPECT_TRUE(text.contains(QStringLiteral("Note=C:\\Tamsel\\Data")));

    ASSERT_TRUE(switchSecurity(books.dataDirectory(), access, false));
    EXPECT_FALSE(access.securityOn());
    text = fileText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Security=0"))) << text.toStdString();
    EXPECT_EQ(access.currentUserName(), QString()) << "nobody is logged in by the switch";
}

} // namespace
