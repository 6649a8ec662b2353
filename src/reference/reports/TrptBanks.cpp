#include "TrptBanks.h"

namespace reference {

TrptBanks::TrptBanks(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Banks"), pageSetup)
{
    addColumn(QStringLiteral("Name"), QStringLiteral("BankName"), 220);
    addColumn(QStringLiteral("Currency"), QStringLiteral("CurrencyName"), 160);
}

void TrptBanks::addBank(const BankListRow& bank)
{
    data().appendRow({bank.bank.bankName, bank.currencyName});
}

std::unique_ptr<TrptBanks> buildBanksReport(store::Database& db, const BanksReportOptions& options)
{
    auto report = std::make_unique<TrptBanks>(options.pageSetup);
    report->locale = options.locale;
    // The report joins banks to their currencies: a bank whose currency is gone is not printed.
    for (const BankListRow& bank : listBanks(db)) {
        if (!bank.currencyName.isEmpty())
            report->addBank(bank);
    }
    return report;
}

} // namespace reference
