/*
 * Writes one Currency row and reads one back by CurrencyID, with the nine columns in the same
 * fixed order in both statements. The caller supplies the identifier, and an absent exchange rate
 * is stored and read as SQL NULL.
 */
#include "Currencies.h"

#include "Database.h"
#include "Query.h"

namespace reference {

int insertCurrency(store::Database& db, const CurrencyRow& row)
{
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, GainLossExchangeGLAccntID, "
        "APGLAccountID, APDiscGLAccountID, ARGLAccountID, ARDiscGLAccountID, "
        "DfltWriteOffGLAccountID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bindInteger(1, row.currencyID).bindText(2, row.currencyName);
    // An empty rate is bound as NULL explicitly, so it is never stored as a number such as 0.
    if (row.exchangeRate)
        insert.bindReal(3, *row.exchangeRate);
    else
        insert.bindNull(3);
    insert.bindInteger(4, row.gainLossExchangeGLAccntID)
        .bindInteger(5, row.apGLAccountID)
        .bindInteger(6, row.apDiscGLAccountID)
        .bindInteger(7, row.arGLAccountID)
        .bindInteger(8, row.arDiscGLAccountID)
        .bindInteger(9, row.dfltWriteOffGLAccountID);
    insert.exec();
    return row.currencyID;
}

std::optional<CurrencyRow> readCurrency(store::Database& db, int currencyID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT CurrencyID, CurrencyName, ExchangeRate, GainLossExchangeGLAccntID, APGLAccountID, "
        "APDiscGLAccountID, ARGLAccountID, ARDiscGLAccountID, DfltWriteOffGLAccountID "
        "FROM Currency WHERE CurrencyID = ?"));
    read.bindInteger(1, currencyID);
    // An unknown identifier gives an empty result, not a default-built CurrencyRow.
    if (!read.next())
        return std::nullopt;
    CurrencyRow row;
    row.currencyID = read.toInt(0);
    row.currencyName = read.text(1);
    // Only a non-NULL column fills exchangeRate, so a row inserted with no rate reads back empty
    // and compares equal to the row that was written.
    if (!read.isNull(2))
        row.exchangeRate = read.real(2);
    row.gainLossExchangeGLAccntID = read.optionalInt(3);
    row.apGLAccountID = read.optionalInt(4);
    row.apDiscGLAccountID = read.optionalInt(5);
    row.arGLAccountID = read.optionalInt(6);
    row.arDiscGLAccountID = read.optionalInt(7);
    row.dfltWriteOffGLAccountID = read.optionalInt(8);
    return row;
}

} // namespace reference
