/*
 * Adapts the generic payment list window to AR payments. One constant Kind table holds the
 * captions, the six sort orders, the help context and the customer command. It also holds the
 * payment fields and the store functions the list uses to list, read, delete, mark reconciled,
 * count for posting and preview payments. The constructor only passes that table to
 * PaymentListWindow, which does the listing, editing and posting with it.
 */
#include "TfrmARPayments.h"

#include "ARPaymentMessages.h"
#include "TfrmARPayment.h"
#include "TfrmARPaymentsFilter.h"
#include "TfrmARPaymentsFind.h"
#include "TrptARPayments.h"

namespace ar {

namespace {

// The list's document number for a payment is its cheque number.
QString chequeNo(const ARPayment& payment)
{
    return payment.chequeNo;
}

// Designated initialisers must follow the declaration order of Kind's members, so a new entry goes
// where its member is declared.
const TfrmARPayments::Kind paymentList{
    .objectName = QStringLiteral("frmARPayments"),
    .caption = QStringLiteral("AR Payments"),
    .helpContext = 230,
    .sortOptions = {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
                    QStringLiteral("&Customer no."), QStringLiteral("&Name"),
                    QStringLiteral("C&heque no."), QStringLiteral("A&mount")},
    .partyNoCaption = QStringLiteral("Customer no."),
    .partyNoWidth = 88,
    .partyCommand = QStringLiteral("&Customer"),
    .partyCommandName = QStringLiteral("mnuCustomer"),
    .partyList = QStringLiteral("Customers"),
    .id = &ARPayment::paymentID,
    .party = &ARPayment::customerID,
    .date = &ARPayment::paymentDate,
    .partyOfQuery = &ARPaymentListQuery::customerID,
    .documentNo = &chequeNo,
    .deleteQuestion =
        [](const ARPaymentListRow& row) {
            // The delete question names the cheque number of the row being deleted.
            return messages::deletePaymentQuestion(row.document.chequeNo);
        },
    .markedByStatement = &messages::paymentReconciledByStatement,
    .list = &listARPayments,
    .reconciledByStatement = &paymentsReconciledByStatement,
    .start = &newARPayment,
    .read = &readARPayment,
    .remove = &deleteARPayment,
    .toggleReconciled = &toggleReconciled,
    .countToPost = &countPaymentsToPost,
    .preview = &gl::previewPaymentList<ARPaymentsReportOptions, &buildARPaymentsReport>,
};

} // namespace

TfrmARPayments::TfrmARPayments(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PaymentListWindow(context, paymentList, printerIsA4, parent)
{}

} // namespace ar
