#pragma once

// The store side of a party's record (a vendor's or a customer's), alike for both: the save in
// one transaction with its checks, the delete with its balance row and contacts, a row read by
// key or number, and the find among a list's rows. Each kind of party gives its table's names,
// its fields and its own checks and texts.

#include "Database.h"
#include "PartyResults.h"
#include "Query.h"
#include "Rows.h"
#include "StoreError.h"
#include "Transaction.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace store {
struct ControlCounter;
}

namespace reference {

// How one kind of party is stored.
struct PartyTable {
    QString table;        // "Vendor"
    QString keyField;     // "VendorID"
    QString numberField;  // "VendorNo"
    QString columns;      // every column read, the key first
    QString balanceTable; // "VBalance"
    QString contactTable; // "VContact"
    QString numberExists; // the refusal of a number another party has
    const store::ControlCounter& idCounter;
};

// The row of `sql` counted for one key ("SELECT count(*) FROM APInv WHERE VendorID = ?").
qint64 countFor(store::Database& db, const char* sql, qint64 id);

template <typename T> QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
std::optional<int> optionalInt(const store::Query& read, int column);

// Writes a checked party inside the caller's transaction: the row as read updated when there is
// one (`original`), else inserted under the key the control row gave; returns the key written.
qint64 writeParty(store::Database& db, const PartyTable& table, qint64 key,
                  const std::optional<store::FieldValues>& original,
                  const store::FieldValues& fields);

// The party's balance row, its contacts and the party (as read), inside the caller's
// transaction.
void deletePartyRows(store::Database& db, const PartyTable& table, qint64 key,
                     const store::FieldValues& original);

// The one row whose `field` holds `value`, read by `fromRow`; empty when there is none.
template <typename Party>
std::optional<Party> readOneParty(store::Database& db, const PartyTable& table,
                                  const QString& field, const QVariant& value,
                                  Party (*fromRow)(const store::Query&))
{
    store::Query read = db.query(u"SELECT " + table.columns + u" FROM " + table.table + u" WHERE " +
                                 field + u" = ?");
    read.bind(1, value);
    if (!read.next())
        return std::nullopt;
    return fromRow(read);
}

// The rules of one kind of party the shared save, delete and find run on:
//   using Party, Row;  ID, Number, Name: the party's members; PartyOf: the row's party;
//   table(): its PartyTable;  fields(party): its columns but the key;
//   validate(db, party, original), deleteRefusal(db, party);
//   byId(db, id), byNumber(db, number); notFound(number), nameNotFound(name): the find's texts.
template <typename Rules>
PartySave<typename Rules::Party> saveParty(store::Database& db, const typename Rules::Party& edited,
                                           const std::optional<typename Rules::Party>& original)
{
    const PartyTable& table = Rules::table();
    PartySave<typename Rules::Party> result;
    result.saved = edited;
    if (original)
        result.saved.*Rules::ID = (*original).*Rules::ID;
    try {
        // Checked inside the transaction, so no invoice can arrive between check and write.
        store::Transaction transaction(db);
        if ((result.problem = Rules::validate(db, result.saved, original)))
            return result;
        result.saved.*Rules::ID =
            writeParty(db, table, result.saved.*Rules::ID,
                       original ? std::optional(Rules::fields(*original)) : std::nullopt,
                       Rules::fields(result.saved));
        transaction.commit();
    } catch (const store::StoreError& error) {
        if (error.kind() != store::StoreError::Kind::KeyViolation ||
            error.clash() != store::StoreError::Clash::UniqueIndex)
            throw;
        result.problem = core::Problem{table.numberExists, table.numberField};
    }
    return result;
}

template <typename Rules>
std::optional<core::Problem> deleteParty(store::Database& db, const typename Rules::Party& party)
{
    store::Transaction transaction(db);
    if (auto refusal = Rules::deleteRefusal(db, party))
        return refusal;
    deletePartyRows(db, Rules::table(), party.*Rules::ID, Rules::fields(party));
    transaction.commit();
    return std::nullopt;
}

// The find dialog: the typed number, else the chosen party, among the rows of the list.
template <typename Rules>
PartyFind findParty(store::Database& db, const std::vector<typename Rules::Row>& rows,
                    const QString& partyNo, std::optional<qint64> chosenID)
{
    const QString numberField = Rules::table().numberField;
    const QString number = partyNo.trimmed();
    std::optional<typename Rules::Party> wanted;
    if (!number.isEmpty()) {
        wanted = Rules::byNumber(db, number);
        if (!wanted)
            return {std::nullopt, core::Problem{Rules::notFound(number), numberField}};
    } else if (chosenID) {
        wanted = Rules::byId(db, *chosenID);
    }
    if (!wanted)
        return {};
    for (size_t i = 0; i < rows.size(); ++i) {
        if ((rows[i].*Rules::PartyOf).*Rules::ID == (*wanted).*Rules::ID)
            return {i, std::nullopt};
    }
    return {std::nullopt, core::Problem{Rules::nameNotFound((*wanted).*Rules::Name), numberField}};
}

} // namespace reference
