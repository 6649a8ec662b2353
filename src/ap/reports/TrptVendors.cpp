#include "TrptVendors.h"

namespace ap {

TrptVendors::TrptVendors(const reports::PageSetup& pageSetup)
    : reports::PartyListReport(QStringLiteral("Vendor"), pageSetup)
{}

void TrptVendors::addVendor(const Vendor& vendor)
{
    addParty(vendor.vendorNo, vendor.vendorName, vendor.phone, vendor.notes);
}

std::unique_ptr<TrptVendors> buildVendorsReport(store::Database& db,
                                                const VendorsReportOptions& options)
{
    auto report = std::make_unique<TrptVendors>(options.pageSetup);
    report->locale = options.locale;
    const std::vector<VendorListRow> rows = listVendors(db, options.query);
    report->data().reserve(static_cast<int>(rows.size()));
    for (const VendorListRow& row : rows)
        report->addVendor(row.vendor);
    return report;
}

} // namespace ap
