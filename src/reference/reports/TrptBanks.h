#pragma once

// "Banks": every bank by name with its currency, as printed from the bank list.

#include "BankRules.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace reference {

struct BanksReportOptions {
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptBanks : public reports::ListReport {
public:
    explicit TrptBanks(const reports::PageSetup& pageSetup);

    void addBank(const BankListRow& bank);
};

std::unique_ptr<TrptBanks> buildBanksReport(store::Database& db, const BanksReportOptions& options);

} // namespace reference
