/*
 * Builds the Find Payment dialog on the shared document find dialog, with a customer lookup and a
 * cheque number field. Its search reads the rows the list now shows, matches them with
 * findARPayment and answers with the matching row's payment id for the positioner.
 */
#include "TfrmARPaymentsFind.h"

#include <QLineEdit>

#include <utility>

namespace ar {

TfrmARPaymentsFind::TfrmARPaymentsFind(const ui::WindowContext& context, Rows rows,
                                       Positioner positioner, QWidget* parent)
    : ui::DocumentFindDialog(
          context, QStringLiteral("Find Payment"), QStringLiteral("Customer no."),
          QStringLiteral("Customer"), ui::LookupTable::Customer, QStringLiteral("Cheque no.:"),
          [rows = std::move(rows)](std::optional<qint64> customerID, const QString& customerName,
                                   const QString& number) {
              // The rows are fetched again on each search, so Find always works on what the list
              // shows at that moment.
              const std::vector<ARPaymentListRow> shown = rows();
              return answer(shown, findARPayment(shown, customerID, customerName, number),
                            [](const ARPaymentListRow& row) { return row.document.paymentID; });
          },
          std::move(positioner), parent)
{
    setObjectName(QStringLiteral("frmARPaymentsFind"));
    chequeNoEdit()->setObjectName(QStringLiteral("edtChequeNo"));
}

} // namespace ar
