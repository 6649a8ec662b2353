#pragma once

// What the rules of a party (a vendor or a customer) answer alike: a save, a find in the list,
// the order and Suspended choice of a list; and those rules themselves, run on the facts of one
// kind of party. A party's header declares its row, its list's query and row, and names these
// rules; its source gives the facts.

#include "PartyNumbers.h"
#include "Problem.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace company {
struct Company;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace reference {

// A party list's order.
enum class PartyOrder { ByName, ByNumber };

// Which parties a list shows by their Suspended mark.
enum class PartySuspended { All, Yes, No };

// How long a new party's numbers are tried for while another workstation holds the control row,
// before the user is asked.
inline constexpr std::chrono::milliseconds PartyNumbersRetry = std::chrono::seconds(3);

// The address block every party's row has, stored in these columns in this order after its key,
// number and name (AddressLine1 to WebPage): the rows Address to Web Page of its window.
struct PartyAddress {
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString stateProv;
    QString zipCode;
    QString country;
    QString contact;
    QString phone;
    QString fax;
    QString eMail;
    QString webPage; // as stored: without "http://"

    bool operator==(const PartyAddress&) const = default;
};

template <typename Party> struct PartySave {
    std::optional<core::Problem> problem;
    Party saved;
};

struct PartyFind {
    std::optional<size_t> row; // in the list's rows
    std::optional<core::Problem> problem;
};

// How one kind of party is stored and checked (PartyRecords.h).
template <typename Party, typename Row, typename Query> struct PartyKind;
class PartyContacts;
struct PartyContact;

// The rules every kind of party answers alike, on the facts `Kind` of one kind. The party's own
// rules define Kind and instantiate these (PartyRecords.h); everyone else calls them.
template <typename P, typename R, typename Q, const PartyKind<P, R, Q>& Kind> struct PartyRules {
    using Party = P;
    using Row = R;   // a row of the party's list
    using Query = Q; // what the list asks for
    using Save = PartySave<Party>;
    // The party's facts: its key, number, name and list row's party members among them.
    static constexpr const PartyKind<P, R, Q>& facts = Kind;

    // Takes the next number and key from the party's control row. While another workstation
    // holds it, tries again for `retryFor`, then asks `busy` (the party's "Unable to open ...
    // Control table exclusively.") and on Retry waits as long again. Empty on Cancel.
    struct TakeNumbers {
        std::optional<PartyNumbers>
        operator()(store::Database& db, store::BusyHandler& busy,
                   std::chrono::milliseconds retryFor = PartyNumbersRetry) const;
    };
    static constexpr TakeNumbers takeNumbers{};
    // A new party with its numbers taken, the company's default currency and the defaults of
    // the party's row; empty when the user cancelled while the control row stayed busy, so no
    // party is ever started without a number.
    struct NewParty {
        std::optional<Party>
        operator()(store::Database& db, const company::Company& company, store::BusyHandler& busy,
                   std::chrono::milliseconds retryFor = PartyNumbersRetry) const;
    };
    static constexpr NewParty newParty{};
    // Refused when the party already has invoices (posted or not); payments alone do not count.
    static std::optional<core::Problem> currencyChangeRefusal(store::Database& db,
                                                              const Party& original,
                                                              std::optional<int> newCurrencyID);
    // The checks of a save in their order: number, name and currency given, the party's own
    // look-ups, the currency still there, the party's own checks, the web page, and for a stored
    // party the currency change rule.
    static std::optional<core::Problem> validate(store::Database& db, const Party& party,
                                                 const std::optional<Party>& original);
    // The list's rows in its order, with the party's balance.
    static std::vector<Row> list(store::Database& db, const Query& query);
    // A new party (original empty; it comes with its key from the control row) or an edited one
    // that still holds `original` (otherwise StoreError 8708/8709), in one transaction after the
    // party's checks; a number another party holds is refused.
    static PartySave<Party> save(store::Database& db, const Party& edited,
                                 const std::optional<Party>& original);
    // The party's balance row, its contacts and the party (as read) in one transaction, unless
    // the party's rules refuse.
    static std::optional<core::Problem> remove(store::Database& db, const Party& party);
    static std::optional<Party> byId(store::Database& db, qint64 id);
    // None for an empty number.
    static std::optional<Party> byNumber(store::Database& db, const QString& number);
    // The find dialog: the typed number, else the chosen party, among the rows of the list.
    static PartyFind find(store::Database& db, const std::vector<Row>& rows, const QString& number,
                          std::optional<qint64> chosenID);
    // The contacts kept with the party, in its table's contact table under its key (VContact by
    // VendorID).
    static const PartyContacts& contacts();
};

} // namespace reference
