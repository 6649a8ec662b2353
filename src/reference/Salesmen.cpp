/*
 * Reads and writes Salesman rows through the store helpers. salesmanFields gives the column/value
 * pairs without the key; insert, update and delete use them, and the key is supplied separately.
 * salesmanFromRow maps a SELECT of SalesmanColumns back by position. saveSalesman checks the name
 * and then, in one transaction, either updates using the original row's identifier and values or
 * inserts under the next identifier. deleteSalesman refuses while a customer refers to the
 * salesman, and listSalesmen offers two orders.
 */
#include "Salesmen.h"

#include "Database.h"
#include "DisplayTexts.h"
#include "Query.h"
#include "ReferenceMessages.h"
#include "RowValues.h"
#include "Rows.h"
#include "Transaction.h"

namespace reference {

namespace {

const QString SalesmanTable = QStringLiteral("Salesman");
// The order here fixes the indexes 0 to 13 read in salesmanFromRow. Adding or moving a column
// means changing both places.
const QString SalesmanColumns = QStringLiteral(
    "SalesmanID, LastName, FirstName, JobTitle, BusinessPhone, BusinessPhoneExt, BusinessPhone2, "
    "BusinessPhone2Ext, HomePhone, Fax, Cellular, Pager, EMail, Notes");

// SalesmanID is left out because it is the key. insertSalesman prepends it, and updateRow and
// deleteRow receive it as the separate key argument.
store::FieldValues salesmanFields(const SalesmanRow& row)
{
    return {
        {QStringLiteral("LastName"), row.lastName},
        {QStringLiteral("FirstName"), row.firstName},
        {QStringLiteral("JobTitle"), row.jobTitle},
        {QStringLiteral("BusinessPhone"), row.businessPhone},
        {QStringLiteral("BusinessPhoneExt"), row.businessPhoneExt},
        {QStringLiteral("BusinessPhone2"), row.businessPhone2},
        {QStringLiteral("BusinessPhone2Ext"), row.businessPhone2Ext},
        {QStringLiteral("HomePhone"), row.homePhone},
        {QStringLiteral("Fax"), row.fax},
        {QStringLiteral("Cellular"), row.cellular},
        {QStringLiteral("Pager"), row.pager},
        {QStringLiteral("EMail"), row.eMail},
        {QStringLiteral("Notes"), row.notes},
    };
}

SalesmanRow salesmanFromRow(const store::Query& read)
{
    SalesmanRow row;
    row.salesmanID = read.toInt(0);
    row.lastName = read.text(1);
    row.firstName = read.text(2);
    row.jobTitle = read.text(3);
    row.businessPhone = read.text(4);
    row.businessPhoneExt = read.text(5);
    row.businessPhone2 = read.text(6);
    row.businessPhone2Ext = read.text(7);
    row.homePhone = read.text(8);
    row.fax = read.text(9);
    row.cellular = read.text(10);
    row.pager = read.text(11);
    row.eMail = read.text(12);
    row.notes = read.text(13);
    return row;
}

} // namespace

QString salesmanFullName(const SalesmanRow& row)
{
    return core::FullName(row.firstName, row.lastName);
}

int insertSalesman(store::Database& db, const SalesmanRow& row)
{
    store::FieldValues fields = salesmanFields(row);
    // insertSalesman does not choose the identifier itself: row.salesmanID must already be set, as
    // saveSalesman does before calling it.
    fields.insert(fields.begin(), {QStringLiteral("SalesmanID"), row.salesmanID});
    store::insertRow(db, SalesmanTable, fields);
    return row.salesmanID;
}

std::optional<SalesmanRow> readSalesman(store::Database& db, int salesmanID)
{
    store::Query read =
        db.query(u"SELECT " + SalesmanColumns + u" FROM Salesman WHERE SalesmanID = ?");
    read.bindInteger(1, salesmanID);
    if (!read.next())
        return std::nullopt;
    return salesmanFromRow(read);
}

SalesmanSave saveSalesman(store::Database& db, const SalesmanRow& edited,
                          const std::optional<SalesmanRow>& original)
{
    SalesmanSave result;
    SalesmanRow row = edited;
    // Only the joined name counts. A first name alone passes; two blank names return before any
    // transaction is opened.
    if (salesmanFullName(row).trimmed().isEmpty()) {
        result.problem = core::Problem{messages::SalesmanNameRequired, QStringLiteral("FirstName")};
        return result;
    }
    store::Transaction transaction(db);
    if (original) {
        // The stored identifier wins, so any salesmanID in `edited` is ignored when editing. The
        // original's fields go to updateRow alongside the new ones.
        row.salesmanID = original->salesmanID;
        store::updateRow(db, SalesmanTable, {{QStringLiteral("SalesmanID"), row.salesmanID}},
                         salesmanFields(*original), salesmanFields(row));
    } else {
        // Taken inside the same transaction as the insert. With identifiers 1, 2 and 5 in the
        // table, the new salesman gets 6.
        row.salesmanID = detail::nextIdentifierOf(db, "Salesman", "SalesmanID");
        insertSalesman(db, row);
    }
    transaction.commit();
    result.salesmanID = row.salesmanID;
    return result;
}

std::optional<core::Problem> deleteSalesman(store::Database& db, const SalesmanRow& row)
{
    store::Transaction transaction(db);
    store::Query used =
        db.query(QStringLiteral("SELECT 1 FROM Customer WHERE SalesmanID = ? LIMIT 1"));
    used.bindInteger(1, row.salesmanID);
    // Returning here skips deleteRow and commit, so the row stays.
    if (used.next())
        return core::Problem{
            messages::unableToDelete(salesmanFullName(row), messages::CustomersExistForSalesman),
            QString()};
    store::deleteRow(db, SalesmanTable, {{QStringLiteral("SalesmanID"), row.salesmanID}},
                     salesmanFields(row));
    transaction.commit();
    return std::nullopt;
}

std::vector<SalesmanRow> listSalesmen(store::Database& db, SalesmanOrder order)
{
    // The two orders can differ. For last "Le" first "Zoe" and last "Lee" first "Ab",
    // ByLastThenFirst puts "Le" first because it is shorter. ByJoinedName compares "LEZOE" with
    // "LEEAB", and E before Z puts "Lee" first. COALESCE keeps a null name part from making the
    // whole key null.
    const QString orderBy =
        order == SalesmanOrder::ByLastThenFirst
            ? QStringLiteral("LastName COLLATE UNICODE_NOCASE, FirstName COLLATE UNICODE_NOCASE")
            : QStringLiteral("UPPER(COALESCE(LastName, '') || COALESCE(FirstName, ''))");
    // SalesmanID is the final tie-break, so rows with equal names keep a fixed order.
    store::Query read = db.query(u"SELECT " + SalesmanColumns + u" FROM Salesman ORDER BY " +
                                 orderBy + u", SalesmanID");
    std::vector<SalesmanRow> rows;
    while (read.next())
        rows.push_back(salesmanFromRow(read));
    return rows;
}

} // namespace reference
