#include "CustomerTypes.h"

#include "Database.h"
#include "Query.h"
#include "RowValues.h"

namespace reference {

int insertCustomerType(store::Database& db, const CustomerTypeRow& row)
{
    const int id = detail::identifierFor(db, "CusType", "CustomerTypeID", row.customerTypeID);
    store::Query insert =
        db.query(QStringLiteral("INSERT INTO CusType (CustomerTypeID, TypeName) VALUES (?, ?)"));
    insert.bindInteger(1, id).bindText(2, row.typeName);
    insert.exec();
    return id;
}

std::optional<CustomerTypeRow> readCustomerType(store::Database& db, int customerTypeID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT CustomerTypeID, TypeName FROM CusType WHERE CustomerTypeID = ?"));
    read.bindInteger(1, customerTypeID);
    if (!read.next())
        return std::nullopt;
    return CustomerTypeRow{read.toInt(0), read.text(1)};
}

} // namespace reference
