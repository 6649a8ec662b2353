#pragma once

// The AR payment list as printed from it: customer, name, cheque, amount, date, period, posted
// and reconciled in the list's order and with its filter, and the total of the amounts.

#include "ARPayments.h"
#include "TrptPaymentList.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ar {

struct ARPaymentsReportOptions {
    ARPaymentListQuery query;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptARPayments : public reference::TrptPaymentList {
public:
    TrptARPayments(const reports::PageSetup& pageSetup, bool outstanding);

    void addPayment(const ARPaymentListRow& row);
};

std::unique_ptr<TrptARPayments> buildARPaymentsReport(store::Database& db,
                                                      const ARPaymentsReportOptions& options);

// tamsel-cli's options for the payment list. Sort keys: "date-descending" (the default),
// "date-ascending", "customer-no", "name", "cheque-no", "amount". Filters as the invoice list's:
// "Currency=<CurrencyID>", "Customer=<CustomerID>", "Posted=yes|no|all".
std::optional<ARPaymentListQuery> arPaymentListQueryFromOptions(const QString& sort,
                                                                const QStringList& filters,
                                                                bool outstanding, QString* error);

} // namespace ar
