/*
 * Reads and inserts GLAccnt rows through prepared queries. Both lookups share the column list in
 * SelectAccount and the row builder firstAccount, so the column order in one and the indexes in
 * the other must change together.
 */
#include "GLAccounts.h"

#include "Database.h"
#include "Query.h"

namespace gl {

namespace {

const QString SelectAccount = QStringLiteral(
    "SELECT GLAccountID, GLAccount, AccountName, Notes, AccountType, Suspended FROM GLAccnt");

// Takes only the first row the query yields and returns nothing when there is none. A number held
// by several rows gives whichever of them SQLite returns first.
std::optional<GLAccountRow> firstAccount(store::Query& read)
{
    if (!read.next())
        return std::nullopt;
    return GLAccountRow{read.toInt(0), read.text(1),  read.text(2),
                        read.text(3),  read.toInt(4), read.boolean(5)};
}

} // namespace

int insertAccount(store::Database& db, const GLAccountRow& row)
{
    // The identifier is written exactly as given and is not chosen here, so the caller must pass a
    // free one. It is returned unchanged.
    const int id = row.glAccountID;
    store::Query insert =
        db.query(QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, Notes, "
                                "AccountType, Suspended) VALUES (?, ?, ?, ?, ?, ?)"));
    insert.bindInteger(1, id)
        .bindText(2, row.glAccount)
        .bindText(3, row.accountName)
        .bindText(4, row.notes)
        .bindInteger(5, row.accountType)
        .bindBool(6, row.suspended);
    insert.exec();
    return id;
}

std::optional<GLAccountRow> readAccount(store::Database& db, int glAccountID)
{
    store::Query read = db.query(SelectAccount + u" WHERE GLAccountID = ?");
    read.bindInteger(1, glAccountID);
    return firstAccount(read);
}

std::optional<GLAccountRow> findAccountByNumber(store::Database& db, const QString& glAccount)
{
    store::Query read = db.query(SelectAccount + u" WHERE GLAccount = ?");
    read.bindText(1, glAccount);
    return firstAccount(read);
}

} // namespace gl
