#include "Banks.h"

#include "Database.h"
#include "Query.h"
#include "RowValues.h"

namespace reference {

int insertBank(store::Database& db, const BankRow& row)
{
    const int id = detail::identifierFor(db, "Bank", "BankID", row.bankID);
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES (?, ?, ?, ?)"));
    insert.bindInteger(1, id)
        .bindText(2, row.bankName)
        .bind(3, detail::orNull(row.currencyID))
        .bind(4, detail::orNull(row.bankGLAccountID));
    insert.exec();
    return id;
}

std::optional<BankRow> readBank(store::Database& db, int bankID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT BankID, BankName, CurrencyID, BankGLAccountID FROM Bank WHERE BankID = ?"));
    read.bindInteger(1, bankID);
    if (!read.next())
        return std::nullopt;
    return BankRow{read.toInt(0), read.text(1), read.toInt(2), read.toInt(3)};
}

} // namespace reference
