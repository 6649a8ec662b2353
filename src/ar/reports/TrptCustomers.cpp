#include "TrptCustomers.h"

#include <algorithm>

namespace ar {

TrptCustomers::TrptCustomers(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Customers"), pageSetup)
{
    addColumn(QStringLiteral("Customer no."), QStringLiteral("CustomerNo"), 70);
    addColumn(QStringLiteral("Name"), QStringLiteral("CustomerName"), 180);
    addColumn(QStringLiteral("Phone"), QStringLiteral("Phone"), 90);
    // The notes take what the page leaves, so long notes wrap rather than run off it.
    const qreal used = 70 + 180 + 90 + 3 * 6;
    const qreal notesWidth = std::max<qreal>(100, this->pageSetup().printableRect().width() - used);
    addColumn(QStringLiteral("Notes"), QStringLiteral("Notes"), notesWidth,
              reports::ColumnKind::Memo);
}

void TrptCustomers::addCustomer(const Customer& customer)
{
    data().appendRow({customer.customerNo, customer.customerName, customer.phone, customer.notes});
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
