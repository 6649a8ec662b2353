#include "TrptVendors.h"

#include <algorithm>

namespace ap {

TrptVendors::TrptVendors(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Vendors"), pageSetup)
{
    addColumn(QStringLiteral("Vendor no."), QStringLiteral("VendorNo"), 70);
    addColumn(QStringLiteral("Name"), QStringLiteral("VendorName"), 180);
    addColumn(QStringLiteral("Phone"), QStringLiteral("Phone"), 90);
    // The notes take what the page leaves, so long notes wrap rather than run off it.
    const qreal used = 70 + 180 + 90 + 3 * 6;
    const qreal notesWidth = std::max<qreal>(100, this->pageSetup().printableRect().width() - used);
    addColumn(QStringLiteral("Notes"), QStringLiteral("Notes"), notesWidth,
              reports::ColumnKind::Memo);
}

void TrptVendors::addVendor(const Vendor& vendor)
{
    data().appendRow({vendor.vendorNo, vendor.vendorName, vendor.phone, vendor.notes});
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
