#include "TrptCustomers.h"

namespace ar {

TrptCustomers::TrptCustomers(const reports::PageSetup& pageSetup)
    : reports::PartyListReport(QStringLiteral("Customer"), pageSetup)
{}

void TrptCustomers::addCustomer(const Customer& customer)
{
    addParty(customer.customerNo, customer.customerName, customer.phone, customer.notes);
}

std::unique_ptr<TrptCustomers> buildCustomersReport(store::Database& db,
                                                    const CustomersReportOptions& options)
{
    auto report = std::make_unique<TrptCustomers>(options.pageSetup);
    report->locale = options.locale;
    const std::vector<CustomerListRow> rows = listCustomers(db, options.query);
    report->data().reserve(static_cast<int>(rows.size()));
    for (const CustomerListRow& row : rows)
        report->addCustomer(row.customer);
    return report;
}

} // namespace ar
