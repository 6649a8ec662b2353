#pragma once

// The AP invoice list as printed from it: vendor, invoice, dates, amount and owing in the list's
// order and with its filter, and the totals of both amounts.

#include "APInvoices.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ap {

struct APInvoicesReportOptions {
    APInvoiceListQuery query;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptAPInvoices : public reports::ListReport {
public:
    // outstanding: the title says the report holds only invoices with something owing.
    TrptAPInvoices(const reports::PageSetup& pageSetup, bool outstanding);

    void addInvoice(const APInvoiceListRow& row);
};

std::unique_ptr<TrptAPInvoices> buildAPInvoicesReport(store::Database& db,
                                                      const APInvoicesReportOptions& options);

} // namespace ap
