/*
 * Plain insert and read of a Tax row, using the column order TaxID, TaxName, Rate, TaxCode,
 * TaxDescription, TaxGLAccountID. insertTax writes row.taxID exactly as given, so the caller picks
 * the identifier. readTax returns nullopt when no row has that identifier and otherwise fills a
 * TaxRow in member order.
 */
#include "Taxes.h"

#include "Database.h"
#include "Query.h"

namespace reference {

int insertTax(store::Database& db, const TaxRow& row)
{
    store::Query insert =
        db.query(QStringLiteral("INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, "
                                "TaxGLAccountID) VALUES (?, ?, ?, ?, ?, ?)"));
    insert.bindInteger(1, row.taxID)
        .bindText(2, row.taxName)
        .bindReal(3, row.rate)
        .bindText(4, row.taxCode)
        .bindText(5, row.taxDescription)
        .bindInteger(6, row.taxGLAccountID);
    insert.exec();
    return row.taxID;
}

std::optional<TaxRow> readTax(store::Database& db, int taxID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID "
                       "FROM Tax WHERE TaxID = ?"));
    read.bindInteger(1, taxID);
    if (!read.next())
        return std::nullopt;
    return TaxRow{read.toInt(0), read.text(1), read.real(2),
                  read.text(3),  read.text(4), read.optionalInt(5)};
}

} // namespace reference
