#include "TrptARPayments.h"

#include "DataSet.h"
#include "ReportBand.h"
#include "TrptARInvoices.h"

#include <map>

namespace ar {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

QString paymentPeriodText(const ARPayment& payment)
{
    if (payment.glPeriod == 0 && payment.glYear == 0)
        return QString();
    return QString::number(payment.glPeriod) + u'/' + QString::number(payment.glYear);
}

TrptARPayments::TrptARPayments(const reports::PageSetup& pageSetup, bool outstanding)
    : reports::ListReport(outstanding ? QStringLiteral("AR Payments (Outstanding)")
                                      : QStringLiteral("AR Payments"),
                          pageSetup)
{
    constexpr qreal number = 56, chequeNo = 62, date = 48, money = 64, reconciled = 62, period = 40,
                    posted = 40;
    const qreal name = widthBeside({number, chequeNo, money, date, reconciled, period, posted});
    addColumn(QStringLiteral("Customer"), QStringLiteral("CustomerNo"), number);
    addColumn(QStringLiteral("Name"), QStringLiteral("CustomerName"), name);
    addColumn(QStringLiteral("Cheque no."), QStringLiteral("ChequeNo"), chequeNo);
    addColumn(QStringLiteral("Amount"), QStringLiteral("ChequeAmount"), money,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Date"), QStringLiteral("PaymentDate"), date,
              reports::ColumnKind::Date);
    addColumn(QStringLiteral("Period"), QStringLiteral("Period"), period);
    addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), posted);
    addColumn(QStringLiteral("Reconciled"), QStringLiteral("Reconciled"), reconciled);
    reports::ReportBand& summary =
        addSummary(QStringLiteral("Report Total:"), {QStringLiteral("ChequeAmount")});
    summary.beforePrint = [this](reports::ReportBand&) {
        return data().rowCount() > 0;
    };
}

void TrptARPayments::addPayment(const ARPaymentListRow& row)
{
    const ARPayment& payment = row.document;
    data().appendRow({row.partyNo, row.partyName, payment.chequeNo,
                      payment.chequeAmount ? reports::ReportValue(*payment.chequeAmount)
                                           : reports::ReportValue(),
                      payment.paymentDate, paymentPeriodText(payment), yesNo(payment.posted),
                      yesNo(payment.reconciled)});
}

std::unique_ptr<TrptARPayments> buildARPaymentsReport(store::Database& db,
                                                      const ARPaymentsReportOptions& options)
{
    auto report = std::make_unique<TrptARPayments>(options.pageSetup, options.query.outstanding);
    report->locale = options.locale;
    for (const ARPaymentListRow& row : listARPayments(db, options.query))
        report->addPayment(row);
    return report;
}

std::optional<ARPaymentListQuery> arPaymentListQueryFromOptions(const QString& sort,
                                                                const QStringList& filters,
                                                                bool outstanding, QString* error)
{
    static const std::map<QString, ARPaymentOrder> orders = {
        {QStringLiteral("date-descending"), ARPaymentOrder::DateDescending},
        {QStringLiteral("date-ascending"), ARPaymentOrder::DateAscending},
        {QStringLiteral("customer-no"), ARPaymentOrder::CustomerNo},
        {QStringLiteral("name"), ARPaymentOrder::CustomerName},
        {QStringLiteral("cheque-no"), ARPaymentOrder::ChequeNo},
        {QStringLiteral("amount"), ARPaymentOrder::Amount},
    };
    ARPaymentListQuery query;
    query.outstanding = outstanding;
    if (!sort.isEmpty()) {
        const auto found = orders.find(sort);
        if (found == orders.end()) {
            if (error)
                *error = u"Unknown sort '" + sort +
                         u"' (date-descending, date-ascending, customer-no, name, cheque-no, "
                         u"amount)";
            return std::nullopt;
        }
        query.order = found->second;
    }
    // The same filters as the invoice list.
    const std::optional<ARInvoiceListQuery> filtered =
        arInvoiceListQueryFromOptions(QString(), filters, outstanding, error);
    if (!filtered)
        return std::nullopt;
    query.currencyID = filtered->currencyID;
    query.customerID = filtered->customerID;
    query.posted = filtered->posted;
    return query;
}

} // namespace ar
