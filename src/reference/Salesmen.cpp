#include "Salesmen.h"

#include "Database.h"
#include "Query.h"
#include "RowValues.h"

namespace reference {

int insertSalesman(store::Database& db, const SalesmanRow& row)
{
    const int id = detail::identifierFor(db, "Salesman", "SalesmanID", row.salesmanID);
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO Salesman (SalesmanID, LastName, FirstName, JobTitle) VALUES (?, ?, ?, ?)"));
    insert.bindInteger(1, id)
        .bindText(2, row.lastName)
        .bindText(3, row.firstName)
        .bindText(4, row.jobTitle);
    insert.exec();
    return id;
}

std::optional<SalesmanRow> readSalesman(store::Database& db, int salesmanID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT SalesmanID, LastName, FirstName, JobTitle FROM Salesman WHERE SalesmanID = ?"));
    read.bindInteger(1, salesmanID);
    if (!read.next())
        return std::nullopt;
    return SalesmanRow{read.toInt(0), read.text(1), read.text(2), read.text(3)};
}

} // namespace reference
