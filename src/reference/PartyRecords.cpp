/*
 * Store helpers that vendor and customer records share: a count query, a nullable integer read,
 * the address block written and read through one table of column names and member pointers, and
 * the write and delete of a party's rows. writeParty and deletePartyRows run inside the caller's
 * transaction.
 */
#include "PartyRecords.h"

#include "Database.h"
#include "Identifiers.h"

namespace reference {

qint64 countFor(store::Database& db, const char* sql, qint64 id)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, id);
    // A query that returns no row counts as 0.
    return read.next() ? read.integer(0) : 0;
}

std::optional<int> optionalInt(const store::Query& read, int column)
{
    return read.isNull(column) ? std::nullopt : std::optional<int>(read.toInt(column));
}

namespace {

// The address block's columns in their stored order.
const std::pair<const char*, QString PartyAddress::*> AddressColumns[] = {
    {"AddressLine1", &PartyAddress::addressLine1},
    {"AddressLine2", &PartyAddress::addressLine2},
    {"City", &PartyAddress::city},
    {"StateProv", &PartyAddress::stateProv},
    {"ZipCode", &PartyAddress::zipCode},
    {"Country", &PartyAddress::country},
    {"Contact", &PartyAddress::contact},
    {"Phone", &PartyAddress::phone},
    {"Fax", &PartyAddress::fax},
    {"EMail", &PartyAddress::eMail},
    {"WebPage", &PartyAddress::webPage},
};

} // namespace

void addAddressFields(store::FieldValues& fields, const PartyAddress& address)
{
    // The fields are appended in AddressColumns order, so a caller adds the number and name first
    // to match the stored order.
    for (const auto& [column, member] : AddressColumns)
        fields.emplace_back(QString::fromLatin1(column), address.*member);
}

int readAddress(const store::Query& read, int first, PartyAddress& address)
{
    int column = first;
    // Reads eleven consecutive text columns: with first = 3 the block fills columns 3 to 13, and
    // 14 is returned.
    for (const auto& [name, member] : AddressColumns)
        address.*member = read.text(column++);
    return column;
}

qint64 writeParty(store::Database& db, const PartyTable& table, qint64 key,
                  const std::optional<store::FieldValues>& original,
                  const store::FieldValues& fields)
{
    // An original row means an edit, so the row as read is updated under the unchanged key.
    if (original) {
        store::updateRow(db, table.table, {{table.keyField, key}}, *original, fields);
        return key;
    }
    // A new party goes through insertNumbered, whose callback puts the key it is handed ahead of
    // the other fields, and the key the insert used is returned.
    return store::insertNumbered(db, table.idCounter, key, [&](qint64 newKey) {
        store::FieldValues row = fields;
        row.insert(row.begin(), {table.keyField, newKey});
        store::insertRow(db, table.table, row);
    });
}

void deletePartyRows(store::Database& db, const PartyTable& table, qint64 key,
                     const store::FieldValues& original)
{
    // The balance and contact rows are deleted before the party row itself.
    for (const QString& rows : {table.balanceTable, table.contactTable}) {
        store::Query remove =
            db.query(u"DELETE FROM " + rows + u" WHERE " + table.keyField + u" = ?");
        remove.bindInteger(1, key);
        remove.exec();
    }
    store::deleteRow(db, table.table, {{table.keyField, key}}, original);
}

} // namespace reference
