/*
 * Builds the AP cheque list report on the shared payment-list report. The constructor names the
 * title, the vendor labels and fields, and the eight columns. buildAPChequesReport adds one line
 * per row from listAPCheques, in the query's order.
 */
#include "TrptAPCheques.h"

namespace ap {

// The trailing space in "Not Printed " is part of the text that appears on the report.
QString chequeNoText(const APCheque& cheque)
{
    return cheque.chequeNo ? QString::number(*cheque.chequeNo) : QStringLiteral("Not Printed ");
}

TrptAPCheques::TrptAPCheques(const reports::PageSetup& pageSetup, bool outstanding)
    : reference::TrptPaymentList(
          {QStringLiteral("AP Cheques"),
           QStringLiteral("Vendor no."),
           QStringLiteral("VendorNo"),
           QStringLiteral("VendorName"),
           QStringLiteral("ChequeDate"),
           {Column::PartyNo, Column::PartyName, Column::ChequeNo, Column::Amount, Column::Date,
            Column::Reconciled, Column::Period, Column::Posted}},
          pageSetup, outstanding)
{}

void TrptAPCheques::addCheque(const APChequeListRow& row)
{
    addDocument(row.partyNo, row.partyName, chequeNoText(row.document), row.document.chequeDate,
                row.document);
}

std::unique_ptr<TrptAPCheques> buildAPChequesReport(store::Database& db,
                                                    const APChequesReportOptions& options)
{
    auto report = std::make_unique<TrptAPCheques>(options.pageSetup, options.query.outstanding);
    report->locale = options.locale;
    for (const APChequeListRow& row : listAPCheques(db, options.query))
        report->addCheque(row);
    return report;
}

} // namespace ap
