#pragma once

// The AR invoice list as printed from it: customer, invoice, amount, date, owing, printed, period,
// posted and age in the list's order and with its filter, and the totals of amount and owing.

#include "ARInvoices.h"
#include "ListReport.h"

#include <QDate>
#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ar {

struct ARInvoicesReportOptions {
    ARInvoiceListQuery query;
    QDate today = QDate::currentDate(); // the invoices' age is counted to it
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptARInvoices : public reports::ListReport {
public:
    // outstanding: the title says the report holds only invoices with something owing.
    TrptARInvoices(const reports::PageSetup& pageSetup, bool outstanding);

    void addInvoice(const ARInvoiceListRow& row, const QDate& today);
};

std::unique_ptr<TrptARInvoices> buildARInvoicesReport(store::Database& db,
                                                      const ARInvoicesReportOptions& options);

// tamsel-cli's options for the invoice list. Sort keys: "date-descending" (the default),
// "date-ascending", "customer-no", "name", "invoice-no", "amount", "owing". Filters:
// "Currency=<CurrencyID>", "Customer=<CustomerID>", "Posted=yes|no|all".
std::optional<ARInvoiceListQuery> arInvoiceListQueryFromOptions(const QString& sort,
                                                                const QStringList& filters,
                                                                bool outstanding, QString* error);

} // namespace ar
