/*
 * Opens the shared find dialog on the customer lookup, labelled for customer numbers and names.
 */
#include "TfrmCustomersFind.h"

namespace ar {

TfrmCustomersFind::TfrmCustomersFind(const ui::WindowContext& context, QWidget* parent)
    : ui::FindDialog(context, QStringLiteral("Find Customer"), QStringLiteral("Customer no."),
                     QStringLiteral("Name"), ui::LookupTable::Customer, parent)
{
    setObjectName(QStringLiteral("frmCustomersFind"));
}

} // namespace ar
