/*
 * Sets up the shared find dialog for vendors: a number field, a name field and the vendor lookup
 * table.
 */
#include "TfrmVendorsFind.h"

namespace ap {

TfrmVendorsFind::TfrmVendorsFind(const ui::WindowContext& context, QWidget* parent)
    : ui::FindDialog(context, QStringLiteral("Find Vendor"), QStringLiteral("Vendor no."),
                     QStringLiteral("Name"), ui::LookupTable::Vendor, parent)
{
    setObjectName(QStringLiteral("frmVendorsFind"));
}

} // namespace ap
