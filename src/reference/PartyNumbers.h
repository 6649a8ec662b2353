#pragma once

// A new party's numbers (a vendor's or a customer's): its shown number and its key, taken from
// the party's control row (VendCtl, CustCtl) while that row is held exclusively.

#include "Identifiers.h"

#include <QString>

#include <chrono>
#include <optional>

namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace reference {

struct PartyNumbers {
    QString partyNo;
    qint64 partyID = 0;
};

// The counters of one kind of party in its control row, and the question asked while another
// workstation holds that row.
struct PartyCounters {
    const store::ControlCounter& number;
    const store::ControlCounter& id;
    QString busyMessage;
};

// Takes the next number and key. While another workstation holds the control row, tries again
// for `retryFor`, then asks `busy` and on Retry waits as long again. Empty on Cancel.
std::optional<PartyNumbers> takePartyNumbers(store::Database& db, const PartyCounters& counters,
                                             store::BusyHandler& busy,
                                             std::chrono::milliseconds retryFor);

} // namespace reference
