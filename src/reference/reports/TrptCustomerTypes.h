#pragma once

// "Customer Types" and "Salesmen": the two small lists of the customer classifications, as
// printed from their list windows (the salesmen by last and first name joined).

#include "CustomerTypes.h"
#include "ListReport.h"
#include "Salesmen.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace reference {

struct ClassificationReportOptions {
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptCustomerTypes : public reports::ListReport {
public:
    explicit TrptCustomerTypes(const reports::PageSetup& pageSetup);
};

class TrptSalesmen : public reports::ListReport {
public:
    explicit TrptSalesmen(const reports::PageSetup& pageSetup);
};

std::unique_ptr<TrptCustomerTypes>
buildCustomerTypesReport(store::Database& db, const ClassificationReportOptions& options);
std::unique_ptr<TrptSalesmen> buildSalesmenReport(store::Database& db,
                                                  const ClassificationReportOptions& options);

} // namespace reference
