/*
 * Builds the "Currencies" list report: the constructor lays out a name column and a rate column,
 * addCurrency appends one row per currency, and buildCurrenciesReport fills a new report from
 * listCurrencies on the caller's page and locale, in the order that call returns them.
 */
#include "TrptCurrencies.h"

#include "RateText.h"

namespace reference {

TrptCurrencies::TrptCurrencies(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Currencies"), pageSetup)
{
    addColumn(QStringLiteral("Name"), QStringLiteral("CurrencyName"), 160);
    // The rate arrives as text from rateText, so this is a text column given right alignment by
    // hand rather than a number column.
    addColumn({QStringLiteral("Exchange Rate"), QStringLiteral("ExchangeRate"), 80,
               reports::ColumnKind::Text, Qt::AlignRight});
}

void TrptCurrencies::addCurrency(const CurrencyRow& currency)
{
    // A rate never written prints empty rather than as 0.
    data().appendRow({currency.currencyName,
                      currency.exchangeRate ? reports::ReportValue(rateText(*currency.exchangeRate))
                                            : reports::ReportValue()});
}

std::unique_ptr<TrptCurrencies> buildCurrenciesReport(store::Database& db,
                                                      const CurrenciesReportOptions& options)
{
    auto report = std::make_unique<TrptCurrencies>(options.pageSetup);
    report->locale = options.locale;
    for (const CurrencyRow& currency : listCurrencies(db))
        report->addCurrency(currency);
    return report;
}

} // namespace reference
