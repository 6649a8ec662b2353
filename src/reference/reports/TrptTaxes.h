#pragma once

// "Taxes": every tax by name with its rate, code and description, as printed from the tax list.

#include "ListReport.h"
#include "TaxRules.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace reference {

struct TaxesReportOptions {
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptTaxes : public reports::ListReport {
public:
    explicit TrptTaxes(const reports::PageSetup& pageSetup);

    void addTax(const TaxRow& tax);
};

std::unique_ptr<TrptTaxes> buildTaxesReport(store::Database& db, const TaxesReportOptions& options);

} // namespace reference
