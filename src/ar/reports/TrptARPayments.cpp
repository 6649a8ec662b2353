/*
 * Builds the printed AR payment list on the shared payment list layout, feeding each row from
 * listARPayments through addPayment. It also turns command-line options into the payment query.
 * The sort keys are its own, while the filters are parsed by the invoice list's parser and copied
 * across.
 */
#include "TrptARPayments.h"

#include "TrptARInvoices.h"

#include <map>

namespace ar {

// The base gets the title, the party caption and field names, the date field, and the eight
// columns to show. The outstanding flag is passed straight through to it.
TrptARPayments::TrptARPayments(const reports::PageSetup& pageSetup, bool outstanding)
    : reference::TrptPaymentList(
          {QStringLiteral("AR Payments"),
           QStringLiteral("Customer"),
           QStringLiteral("CustomerNo"),
           QStringLiteral("CustomerName"),
           QStringLiteral("PaymentDate"),
           {Column::PartyNo, Column::PartyName, Column::ChequeNo, Column::Amount, Column::Date,
            Column::Period, Column::Posted, Column::Reconciled}},
          pageSetup, outstanding)
{}

void TrptARPayments::addPayment(const ARPaymentListRow& row)
{
    // The cheque number and payment date are passed on their own as well as inside the whole
    // document.
    addDocument(row.partyNo, row.partyName, row.document.chequeNo, row.document.paymentDate,
                row.document);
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
    static const std::map<QString, gl::PaymentListOrder> orders = {
        {QStringLiteral("date-descending"), gl::PaymentListOrder::DateDescending},
        {QStringLiteral("date-ascending"), gl::PaymentListOrder::DateAscending},
        {QStringLiteral("customer-no"), gl::PaymentListOrder::CustomerNo},
        {QStringLiteral("name"), gl::PaymentListOrder::CustomerName},
        {QStringLiteral("cheque-no"), gl::PaymentListOrder::ChequeNo},
        {QStringLiteral("amount"), gl::PaymentListOrder::Amount},
    };
    ARPaymentListQuery query;
    query.outstanding = outstanding;
    // An empty sort keeps the query's starting order, and an unknown key stops with the list of
    // valid ones.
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
    // Only the three filter fields are copied; outstanding was already set above and the order
    // came from this function's own keys.
    query.currencyID = filtered->currencyID;
    query.customerID = filtered->customerID;
    query.posted = filtered->posted;
    return query;
}

} // namespace ar
