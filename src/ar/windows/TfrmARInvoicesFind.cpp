/*
 * Puts the find-invoice dialog on the shared document-find dialog. Each search reads the rows the
 * list shows and looks for a match by customer id or name and invoice number. It then passes the
 * result to answer, keyed by arInvoiceID, for the positioner to use.
 */
#include "TfrmARInvoicesFind.h"

#include <QLineEdit>

#include <utility>

namespace ar {

TfrmARInvoicesFind::TfrmARInvoicesFind(const ui::WindowContext& context, Rows rows,
                                       Positioner positioner, QWidget* parent)
    : ui::DocumentFindDialog(
          context, QStringLiteral("Find Invoice"), QStringLiteral("Customer no."),
          QStringLiteral("Customer"), ui::LookupTable::Customer, QStringLiteral("Invoice no.:"),
          [rows = std::move(rows)](std::optional<qint64> customerID, const QString& customerName,
                                   const QString& number) {
              // The rows are read on each search, not at construction, so the search sees the list
              // as it stands when OK is pressed.
              const std::vector<ARInvoiceListRow> shown = rows();
              return answer(shown, findARInvoice(shown, customerID, customerName, number),
                            [](const ARInvoiceListRow& row) { return row.invoice.arInvoiceID; });
          },
          std::move(positioner), parent)
{
    setObjectName(QStringLiteral("frmARInvoicesFind"));
    invoiceNoEdit()->setObjectName(QStringLiteral("edtInvoiceNo"));
}

} // namespace ar
