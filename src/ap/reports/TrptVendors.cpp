/*
 * Builds the vendor list report by handing the shared party-list builder this report class and the
 * vendor rules, along with the caller's options.
 */
#include "TrptVendors.h"

#include "BuildPartyListReport.h"
#include "PartyRecords.h"

namespace ap {

TrptVendors::TrptVendors(const reports::PageSetup& pageSetup)
    : reports::PartyListReport(QStringLiteral("Vendor"), pageSetup)
{}

std::unique_ptr<TrptVendors> buildVendorsReport(store::Database& db,
                                                const VendorsReportOptions& options)
{
    return reference::buildPartyListReport<TrptVendors, VendorRules>(db, options);
}

} // namespace ap
