/*
 * Gives the shared vendor documents filter the cheque list's title and object name; its fields
 * come from the base.
 */
#include "TfrmAPChequesFilter.h"

namespace ap {

TfrmAPChequesFilter::TfrmAPChequesFilter(const ui::WindowContext& context, QWidget* parent)
    : VendorDocumentsFilter(context, QStringLiteral("AP Cheques Filter"), parent)
{
    setObjectName(QStringLiteral("frmAPChequesFilter"));
}

} // namespace ap
