/*
 * Writes one Bank row and reads one back by BankID, binding and reading the four columns by
 * position. The caller supplies the identifier, and an unknown identifier reads as empty.
 */
#include "Banks.h"

#include "Database.h"
#include "Query.h"

namespace reference {

int insertBank(store::Database& db, const BankRow& row)
{
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES (?, ?, ?, ?)"));
    insert.bindInteger(1, row.bankID)
        .bindText(2, row.bankName)
        .bindInteger(3, row.currencyID)
        .bindInteger(4, row.bankGLAccountID);
    insert.exec();
    // No identifier is generated here; the returned value is row.bankID exactly as passed in.
    return row.bankID;
}

std::optional<BankRow> readBank(store::Database& db, int bankID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT BankID, BankName, CurrencyID, BankGLAccountID FROM Bank WHERE BankID = ?"));
    read.bindInteger(1, bankID);
    if (!read.next())
        return std::nullopt;
    return BankRow{read.toInt(0), read.text(1), read.optionalInt(2), read.optionalInt(3)};
}

} // namespace reference
