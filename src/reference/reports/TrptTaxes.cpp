/*
 * Builds the "Taxes" list report: four columns per tax, with one row from addTax for each row
 * listTaxes returns, in that order, on the caller's page and locale.
 */
#include "TrptTaxes.h"

#include "RateText.h"

namespace reference {

TrptTaxes::TrptTaxes(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Taxes"), pageSetup)
{
    addColumn(QStringLiteral("Name"), QStringLiteral("TaxName"), 150);
    addColumn({QStringLiteral("Rate"), QStringLiteral("Rate"), 50, reports::ColumnKind::Text,
               Qt::AlignRight});
    addColumn(QStringLiteral("Code"), QStringLiteral("TaxCode"), 40);
    addColumn(QStringLiteral("Description"), QStringLiteral("TaxDescription"), 150);
}

void TrptTaxes::addTax(const TaxRow& tax)
{
    // The rate goes through rateText into the right-aligned text column set up in the constructor.
    data().appendRow({tax.taxName, rateText(tax.rate), tax.taxCode, tax.taxDescription});
}

std::unique_ptr<TrptTaxes> buildTaxesReport(store::Database& db, const TaxesReportOptions& options)
{
    auto report = std::make_unique<TrptTaxes>(options.pageSetup);
    report->locale = options.locale;
    for (const TaxRow& tax : listTaxes(db))
        report->addTax(tax);
    return report;
}

} // namespace reference
