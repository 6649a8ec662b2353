// Books replaced under an open connection, as a pack or an import on another workstation does
// with one rename: the connection finds them replaced and opens the new ones, and a write through
// a connection left on the old file is refused for what it is, never as a permissions problem.

#include "Query.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

using namespace store;

namespace {

qint64 bankCount(Database& db)
{
    Query count = db.query(QStringLiteral("SELECT count(*) FROM Bank"));
    return count.next() ? count.integer(0) : -1;
}

// New books with one bank more, renamed over the old ones while `db` has them open.
void replaceBooksUnder(testsupport::TestBooks& books)
{
    const QString newBooks = books.databasePath() + u".new";
    {
        auto writer = books.openAnother();
        writer->execute(QStringLiteral("VACUUM INTO '%1'").arg(newBooks));
    }
    {
        auto fresh = Database::open(newBooks);
        fresh->execute(QStringLiteral(
            "INSERT INTO Bank (BankID, BankName, CurrencyID) VALUES (77, 'New bank', 1)"));
    }
    ASSERT_EQ(std::rename(QFile::encodeName(newBooks).constData(),
                          QFile::encodeName(books.databasePath()).constData()),
              0);
}

} // namespace

TEST(ReplacedBooks, AConnectionFindsTheBooksReplacedAndOpensTheNewOnes)
{
    testsupport::TestBooks books;
    EXPECT_FALSE(books.db().reopenIfReplaced());
    ASSERT_EQ(bankCount(books.db()), 0);

    replaceBooksUnder(books);
    EXPECT_TRUE(books.db().reopenIfReplaced());
    EXPECT_EQ(bankCount(books.db()), 1);
    books.db().execute(QStringLiteral(
        "INSERT INTO Bank (BankID, BankName, CurrencyID) VALUES (78, 'Another bank', 1)"));
    EXPECT_FALSE(books.db().reopenIfReplaced());
    EXPECT_EQ(bankCount(*books.openAnother()), 2);
}

TEST(ReplacedBooks, AWriteToBooksReplacedMeanwhileIsNotCalledAPermissionsProblem)
{
    testsupport::TestBooks books;
    replaceBooksUnder(books);
    try {
        books.db().execute(QStringLiteral(
            "INSERT INTO Bank (BankID, BankName, CurrencyID) VALUES (78, 'Lost bank', 1)"));
        ADD_FAILURE() << "a write into books that were replaced went through";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message().toStdString(),
                  "The books were replaced by another job (a pack or an import) after this one "
                  "opened them; run it again.");
        EXPECT_TRUE(error.isStoreFailure());
    }
}
