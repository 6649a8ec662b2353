/*
 * Sets up the shared document find dialog for invoices: a vendor lookup plus an invoice number,
 * searched over the rows the list holds.
 */
#include "TfrmAPInvoicesFind.h"

#include <QLineEdit>

#include <utility>

namespace ap {

TfrmAPInvoicesFind::TfrmAPInvoicesFind(const ui::WindowContext& context, Rows rows,
                                       Positioner positioner, QWidget* parent)
    : ui::DocumentFindDialog(
          context, QStringLiteral("Find Invoice"), QStringLiteral("Vendor no."),
          QStringLiteral("Vendor"), ui::LookupTable::Vendor, QStringLiteral("Invoice no.:"),
          [rows = std::move(rows)](std::optional<qint64> vendorID, const QString& vendorName,
                                   const QString& number) {
              // The rows are fetched again on every search, so a list read again since the dialog
              // opened is searched as it is now. answer keys the match by apInvoiceID for the
              // positioner.
              const std::vector<APInvoiceListRow> shown = rows();
              return answer(shown, findAPInvoice(shown, vendorID, vendorName, number),
                            [](const APInvoiceListRow& row) { return row.invoice.apInvoiceID; });
          },
          std::move(positioner), parent)
{
    setObjectName(QStringLiteral("frmAPInvoicesFind"));
    invoiceNoEdit()->setObjectName(QStringLiteral("edtInvoiceNo"));
}

} // namespace ap
