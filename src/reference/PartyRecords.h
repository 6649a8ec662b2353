#pragma once

// The store side of a party's record (a vendor's or a customer's), alike for both: the save in
// one transaction with its checks, the delete with its balance row and contacts, a row read by
// key or number, and the find among a list's rows (PartyRules). Each kind of party gives its
// facts (PartyKind): its table's names, its fields and its own checks and texts.

#include "Company.h"
#include "Database.h"
#include "PartyContacts.h"
#include "PartyResults.h"
#include "Query.h"
#include "Rows.h"
#include "StoreError.h"
#include "Transaction.h"
#include "WebPage.h"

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
    QString nameField;    // "VendorName"
    QString columns;      // every column read, the key first
    QString balanceTable; // "VBalance"
    QString contactTable; // "VContact"
    QString numberExists; // the refusal of a number another party has
    const store::ControlCounter& idCounter;
    const store::ControlCounter& numberCounter;
    QString controlBusy;          // asked while another workstation holds the control row
    const char* invoiceCount;     // "SELECT count(*) FROM APInv WHERE VendorID = ?"
    QString currencyCannotChange; // the refusal of a currency change once invoices exist
    // The refusals of a save without a number, a name or a currency, or with a currency gone.
    QString numberRequired;
    QString nameRequired;
    QString currencyRequired;
    QString currencyGone;
};

// The row of `sql` counted for one key ("SELECT count(*) FROM APInv WHERE VendorID = ?").
qint64 countFor(store::Database& db, const char* sql, qint64 id);

template <typename T> QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
std::optional<int> optionalInt(const store::Query& read, int column);

// The address block's fields as written, after the party's number and name.
void addAddressFields(store::FieldValues& fields, const PartyAddress& address);
// The address block from its columns, `first` on; returns the column after it.
int readAddress(const store::Query& read, int first, PartyAddress& address);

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

// How one kind of party is stored and checked: its table, the row's key, number, name and (in a
// list's row) party members, its columns but the key as written, a row read with the table's
// columns, its own checks of a save (the look-ups it names, checked before the currency, and the
// rest, after it; either may be null) and of a delete, the find's texts and its list.
template <typename Party, typename Row, typename Query> struct PartyKind {
    const PartyTable& (*table)();
    qint64 Party::*id;
    QString Party::*number;
    QString Party::*name;
    Party Row::*partyOf;
    store::FieldValues (*fields)(const Party&);
    Party (*fromRow)(const store::Query&);
    std::optional<core::Problem> (*lookupRefusal)(store::Database&, const Party&);
    std::optional<core::Problem> (*ownRefusal)(store::Database&, const Party&);
    std::optional<core::Problem> (*deleteRefusal)(store::Database&, const Party&);
    QString (*notFound)(const QString& number);
    QString (*nameNotFound)(const QString& name);
    std::vector<Row> (*list)(store::Database&, const Query&);
};

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::optional<PartyNumbers>
PartyRules<P, R, Q, Kind>::TakeNumbers::operator()(store::Database& db, store::BusyHandler& busy,
                                                   std::chrono::milliseconds retryFor) const
{
    const PartyTable& table = Kind.table();
    return takePartyNumbers(db, {table.numberCounter, table.idCounter, table.controlBusy}, busy,
                            retryFor);
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::optional<P> PartyRules<P, R, Q, Kind>::NewParty::operator()(
    store::Database& db, const company::Company& company, store::BusyHandler& busy,
    std::chrono::milliseconds retryFor) const
{
    const std::optional<PartyNumbers> numbers = takeNumbers(db, busy, retryFor);
    if (!numbers)
        return std::nullopt;
    Party party;
    party.*Kind.number = numbers->partyNo;
    party.*Kind.id = numbers->partyID;
    party.currencyID = company.defaultCurrencyID;
    return party;
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::optional<core::Problem>
PartyRules<P, R, Q, Kind>::currencyChangeRefusal(store::Database& db, const Party& original,
                                                 std::optional<int> newCurrencyID)
{
    if (newCurrencyID == original.currencyID)
        return std::nullopt;
    const PartyTable& table = Kind.table();
    if (countFor(db, table.invoiceCount, original.*Kind.id) > 0)
        return core::Problem{table.currencyCannotChange, QStringLiteral("CurrencyID")};
    return std::nullopt;
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::optional<core::Problem>
PartyRules<P, R, Q, Kind>::validate(store::Database& db, const Party& party,
                                    const std::optional<Party>& original)
{
    const PartyTable& table = Kind.table();
    const QString currencyField = QStringLiteral("CurrencyID");
    if ((party.*Kind.number).trimmed().isEmpty())
        return core::Problem{table.numberRequired, table.numberField};
    if ((party.*Kind.name).trimmed().isEmpty())
        return core::Problem{table.nameRequired, table.nameField};
    if (!party.currencyID)
        return core::Problem{table.currencyRequired, currencyField};
    if (Kind.lookupRefusal) {
        if (std::optional<core::Problem> problem = Kind.lookupRefusal(db, party))
            return problem;
    }
    if (countFor(db, "SELECT count(*) FROM Currency WHERE CurrencyID = ?", *party.currencyID) == 0)
        return core::Problem{table.currencyGone, currencyField};
    if (Kind.ownRefusal) {
        if (std::optional<core::Problem> problem = Kind.ownRefusal(db, party))
            return problem;
    }
    if (std::optional<core::Problem> problem = webPageRefusal(party.webPage))
        return problem;
    if (original)
        return currencyChangeRefusal(db, *original, party.currencyID);
    return std::nullopt;
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::vector<R> PartyRules<P, R, Q, Kind>::list(store::Database& db, const Query& query)
{
    return Kind.list(db, query);
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
PartySave<P> PartyRules<P, R, Q, Kind>::save(store::Database& db, const Party& edited,
                                             const std::optional<Party>& original)
{
    const PartyTable& table = Kind.table();
    PartySave<Party> result;
    result.saved = edited;
    if (original)
        result.saved.*Kind.id = (*original).*Kind.id;
    try {
        // Checked inside the transaction, so no invoice can arrive between check and write.
        store::Transaction transaction(db);
        if ((result.problem = validate(db, result.saved, original)))
            return result;
        result.saved.*Kind.id =
            writeParty(db, table, result.saved.*Kind.id,
                       original ? std::optional(Kind.fields(*original)) : std::nullopt,
                       Kind.fields(result.saved));
        transaction.commit();
    } catch (const store::StoreError& error) {
        if (error.kind() != store::StoreError::Kind::KeyViolation ||
            error.clash() != store::StoreError::Clash::UniqueIndex)
            throw;
        result.problem = core::Problem{table.numberExists, table.numberField};
    }
    return result;
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::optional<core::Problem> PartyRules<P, R, Q, Kind>::remove(store::Database& db,
                                                               const Party& party)
{
    store::Transaction transaction(db);
    if (auto refusal = Kind.deleteRefusal(db, party))
        return refusal;
    deletePartyRows(db, Kind.table(), party.*Kind.id, Kind.fields(party));
    transaction.commit();
    return std::nullopt;
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::optional<P> PartyRules<P, R, Q, Kind>::byId(store::Database& db, qint64 id)
{
    const PartyTable& table = Kind.table();
    return readOneParty(db, table, table.keyField, id, Kind.fromRow);
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
std::optional<P> PartyRules<P, R, Q, Kind>::byNumber(store::Database& db, const QString& number)
{
    if (number.isEmpty())
        return std::nullopt;
    const PartyTable& table = Kind.table();
    return readOneParty(db, table, table.numberField, number, Kind.fromRow);
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
PartyFind PartyRules<P, R, Q, Kind>::find(store::Database& db, const std::vector<Row>& rows,
                                          const QString& number, std::optional<qint64> chosenID)
{
    const QString numberField = Kind.table().numberField;
    const QString typed = number.trimmed();
    std::optional<Party> wanted;
    if (!typed.isEmpty()) {
        wanted = byNumber(db, typed);
        if (!wanted)
            return {std::nullopt, core::Problem{Kind.notFound(typed), numberField}};
    } else if (chosenID) {
        wanted = byId(db, *chosenID);
    }
    if (!wanted)
        return {};
    for (size_t i = 0; i < rows.size(); ++i) {
        if ((rows[i].*Kind.partyOf).*Kind.id == (*wanted).*Kind.id)
            return {i, std::nullopt};
    }
    return {std::nullopt, core::Problem{Kind.nameNotFound((*wanted).*Kind.name), numberField}};
}

template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind>
const PartyContacts& PartyRules<P, R, Q, Kind>::contacts()
{
    static const PartyContacts kept(Kind.table().contactTable, Kind.table().keyField);
    return kept;
}

} // namespace reference
