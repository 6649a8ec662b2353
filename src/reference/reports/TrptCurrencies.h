#pragma once

// "Currencies": every currency by name with its exchange rate, as printed from the currency list.

#include "CurrencyRules.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace reference {

struct CurrenciesReportOptions {
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptCurrencies : public reports::ListReport {
public:
    explicit TrptCurrencies(const reports::PageSetup& pageSetup);

    void addCurrency(const CurrencyRow& currency);
};

std::unique_ptr<TrptCurrencies> buildCurrenciesReport(store::Database& db,
                                                      const CurrenciesReportOptions& options);

} // namespace reference
