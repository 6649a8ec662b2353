#pragma once

// What the rules of a party (a vendor or a customer) answer alike: a save, a find in the list,
// and the Suspended choice of a list's filter; and those rules themselves, run on the facts of
// one kind of party.

#include "Problem.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace reference {

// Which parties a list shows by their Suspended mark.
enum class PartySuspended { All, Yes, No };

template <typename Party> struct PartySave {
    std::optional<core::Problem> problem;
    Party saved;
};

struct PartyFind {
    std::optional<size_t> row; // in the list's rows
    std::optional<core::Problem> problem;
};

// How one kind of party is stored and checked (PartyRecords.h).
template <typename Party, typename Row> struct PartyKind;

// The rules every kind of party answers alike, on the facts `Kind` of one kind. The party's own
// rules define Kind and instantiate these (PartyRecords.h); everyone else calls them.
template <typename P, typename R, const PartyKind<P, R>& Kind> struct PartyRules {
    using Party = P;
    using Row = R; // a row of the party's list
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
};

} // namespace reference
