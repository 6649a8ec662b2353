#pragma once

// The vendor list as printed from the vendor list: number, name, phone and the whole notes, in
// the list's order and with its filter.

#include "PartyListReport.h"
#include "Vendors.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ap {

struct VendorsReportOptions {
    VendorListQuery query;
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptVendors : public reports::PartyListReport {
public:
    explicit TrptVendors(const reports::PageSetup& pageSetup);
};

std::unique_ptr<TrptVendors> buildVendorsReport(store::Database& db,
                                                const VendorsReportOptions& options);

} // namespace ap
