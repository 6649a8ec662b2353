#pragma once

// The customer list as printed from the customer list: number, name, phone and the whole notes,
// in the list's order and with its filter.

#include "Customers.h"
#include "PartyListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ar {

struct CustomersReportOptions {
    CustomerListQuery query;
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptCustomers : public reports::PartyListReport {
public:
    explicit TrptCustomers(const reports::PageSetup& pageSetup);
};

std::unique_ptr<TrptCustomers> buildCustomersReport(store::Database& db,
                                                    const CustomersReportOptions& options);

} // namespace ar
