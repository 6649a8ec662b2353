/*
 * Fits the shared document find dialog to cheques: vendor number, vendor lookup and cheque number.
 */
#include "TfrmAPChequesFind.h"

#include <QLineEdit>

#include <utility>

namespace ap {

TfrmAPChequesFind::TfrmAPChequesFind(const ui::WindowContext& context, Rows rows,
                                     Positioner positioner, QWidget* parent)
    : ui::DocumentFindDialog(
          context, QStringLiteral("Find Cheque"), QStringLiteral("Vendor no."),
          QStringLiteral("Vendor"), ui::LookupTable::Vendor, QStringLiteral("Cheque no.:"),
          [rows = std::move(rows)](std::optional<qint64> vendorID, const QString& vendorName,
                                   const QString& number) {
              // The rows are fetched again on each search, so the search follows the list's
              // current filter and order. The matched row's chequeID is what the positioner
              // receives.
              const std::vector<APChequeListRow> shown = rows();
              return answer(shown, findAPCheque(shown, vendorID, vendorName, number),
                            [](const APChequeListRow& row) { return row.document.chequeID; });
          },
          std::move(positioner), parent)
{
    setObjectName(QStringLiteral("frmAPChequesFind"));
    chequeNoEdit()->setObjectName(QStringLiteral("edtChequeNo"));
}

} // namespace ap
