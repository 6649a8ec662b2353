#include "Backup.h"
#include "DataLocation.h"
#include "Database.h"
#include "Query.h"
#include "SchemaCheck.h"
#include "TestBooks.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace store;

TEST(Backup, CopiesTheBooksAndTheOtherFilesButNotTheLockFile)
{
    testsupport::TestBooks books;
    books.db()
        .query(QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (1, 'Main')"))
        .exec();
    QFile users(QDir(books.dataDirectory()).filePath(QStringLiteral("Users.ini")));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("[General]\nSecurity=1\n");
    users.close();

    const QString target = QDir(books.dataDirectory()).filePath(QStringLiteral("backup"));
    backupDataDirectory(books.db(), books.dataDirectory(), target);
    // A second backup replaces the first in place.
    backupDataDirectory(books.db(), books.dataDirectory(), target);

    const QStringList copied = QDir(target).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(copied, (QStringList{QStringLiteral("Tamsel.sqlite"), QStringLiteral("Users.ini")}));
    auto copy = Database::open(databasePathIn(target));
    EXPECT_EQ(checkIntegrity(*copy), QStringList());
    EXPECT_EQ(checkSchema(*copy), QStringList());
    Query read = copy->query(QStringLiteral("SELECT BankName FROM Bank"));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.text(0), QStringLiteral("Main"));
}
