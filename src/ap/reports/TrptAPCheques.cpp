#include "TrptAPCheques.h"

#include "DataSet.h"
#include "ReportBand.h"

namespace ap {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

QString chequeNoText(const APCheque& cheque)
{
    return cheque.chequeNo ? QString::number(*cheque.chequeNo) : QStringLiteral("Not Printed ");
}

QString chequePeriodText(const APCheque& cheque)
{
    if (cheque.glPeriod == 0 && cheque.glYear == 0)
        return QString();
    return QString::number(cheque.glPeriod) + u'/' + QString::number(cheque.glYear);
}

TrptAPCheques::TrptAPCheques(const reports::PageSetup& pageSetup, bool outstanding)
    : reports::ListReport(outstanding ? QStringLiteral("AP Cheques (Outstanding)")
                                      : QStringLiteral("AP Cheques"),
                          pageSetup)
{
    constexpr qreal number = 56, chequeNo = 62, date = 48, money = 64, reconciled = 62, period = 40,
                    posted = 40;
    const qreal name = widthBeside({number, chequeNo, money, date, reconciled, period, posted});
    addColumn(QStringLiteral("Vendor no."), QStringLiteral("VendorNo"), number);
    addColumn(QStringLiteral("Name"), QStringLiteral("VendorName"), name);
    addColumn(QStringLiteral("Cheque no."), QStringLiteral("ChequeNo"), chequeNo);
    addColumn(QStringLiteral("Amount"), QStringLiteral("ChequeAmount"), money,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Date"), QStringLiteral("ChequeDate"), date,
              reports::ColumnKind::Date);
    addColumn(QStringLiteral("Reconciled"), QStringLiteral("Reconciled"), reconciled);
    addColumn(QStringLiteral("Period"), QStringLiteral("Period"), period);
    addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), posted);
    reports::ReportBand& summary =
        addSummary(QStringLiteral("Report Total:"), {QStringLiteral("ChequeAmount")});
    summary.beforePrint = [this](reports::ReportBand&) {
        return data().rowCount() > 0;
    };
}

void TrptAPCheques::addCheque(const APChequeListRow& row)
{
    const APCheque& cheque = row.document;
    data().appendRow(
        {row.partyNo, row.partyName, chequeNoText(cheque),
         cheque.chequeAmount ? reports::ReportValue(*cheque.chequeAmount) : reports::ReportValue(),
         cheque.chequeDate, yesNo(cheque.reconciled), chequePeriodText(cheque),
         yesNo(cheque.posted)});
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
