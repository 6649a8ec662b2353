#include "Currencies.h"

#include "Database.h"
#include "Query.h"
#include "RowValues.h"

namespace reference {

int insertCurrency(store::Database& db, const CurrencyRow& row)
{
    const int id = detail::identifierFor(db, "Currency", "CurrencyID", row.currencyID);
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, GainLossExchangeGLAccntID, "
        "APGLAccountID, APDiscGLAccountID, ARGLAccountID, ARDiscGLAccountID, "
        "DfltWriteOffGLAccountID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bindInteger(1, id).bindText(2, row.currencyName);
    if (row.exchangeRate)
        insert.bindReal(3, *row.exchangeRate);
    else
        insert.bindNull(3);
    insert.bind(4, detail::orNull(row.gainLossExchangeGLAccntID))
        .bind(5, detail::orNull(row.apGLAccountID))
        .bind(6, detail::orNull(row.apDiscGLAccountID))
        .bind(7, detail::orNull(row.arGLAccountID))
        .bind(8, detail::orNull(row.arDiscGLAccountID))
        .bind(9, detail::orNull(row.dfltWriteOffGLAccountID));
    insert.exec();
    return id;
}

std::optional<CurrencyRow> readCurrency(store::Database& db, int currencyID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT CurrencyID, CurrencyName, ExchangeRate, GainLossExchangeGLAccntID, APGLAccountID, "
        "APDiscGLAccountID, ARGLAccountID, ARDiscGLAccountID, DfltWriteOffGLAccountID "
        "FROM Currency WHERE CurrencyID = ?"));
    read.bindInteger(1, currencyID);
    if (!read.next())
        return std::nullopt;
    CurrencyRow row;
    row.currencyID = read.toInt(0);
    row.currencyName = read.text(1);
    if (!read.isNull(2))
        row.exchangeRate = read.real(2);
    row.gainLossExchangeGLAccntID = read.toInt(3);
    row.apGLAccountID = read.toInt(4);
    row.apDiscGLAccountID = read.toInt(5);
    row.arGLAccountID = read.toInt(6);
    row.arDiscGLAccountID = read.toInt(7);
    row.dfltWriteOffGLAccountID = read.toInt(8);
    return row;
}

} // namespace reference
