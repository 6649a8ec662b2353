/*
 * Ties the customer list to the shared party list report. The constructor names the party
 * "Customer", and buildCustomersReport fills the report through the generic builder using
 * CustomerRules.
 */
#include "TrptCustomers.h"

#include "BuildPartyListReport.h"
#include "PartyRecords.h"

namespace ar {

TrptCustomers::TrptCustomers(const reports::PageSetup& pageSetup)
    : reports::PartyListReport(QStringLiteral("Customer"), pageSetup)
{}

std::unique_ptr<TrptCustomers> buildCustomersReport(store::Database& db,
                                                    const CustomersReportOptions& options)
{
    return reference::buildPartyListReport<TrptCustomers, CustomerRules>(db, options);
}

} // namespace ar
