#include "TableColumns.h"

#include "Database.h"
#include "Query.h"

namespace store {

QStringList tableColumns(Database& db, const QString& table)
{
    Query names = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    names.bindText(1, table);
    QStringList columns;
    while (names.next())
        columns << names.text(0);
    return columns;
}

} // namespace store
