#pragma once

// The vendor or customer list as printed from its window: Report (TrptVendors, TrptCustomers: a
// reports::PartyListReport made from the page set-up) filled with the rows Rules (the party's
// reference::PartyRules) list for the options' query, in the list's order.

#include <memory>
#include <vector>

namespace store {
class Database;
}

namespace reference {

template <typename Report, typename Rules, typename Options>
std::unique_ptr<Report> buildPartyListReport(store::Database& db, const Options& options)
{
    auto report = std::make_unique<Report>(options.pageSetup);
    report->locale = options.locale;
    const std::vector<typename Rules::Row> rows = Rules::list(db, options.query);
    report->data().reserve(static_cast<int>(rows.size()));
    for (const typename Rules::Row& row : rows) {
        const typename Rules::Party& party = row.*Rules::facts.partyOf;
        report->addParty(party.*Rules::facts.number, party.*Rules::facts.name, party.phone,
                         party.notes);
    }
    return report;
}

} // namespace reference
