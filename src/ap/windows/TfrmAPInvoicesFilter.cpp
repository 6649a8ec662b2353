/*
 * Gives the shared vendor-documents filter its caption and object name.
 */
#include "TfrmAPInvoicesFilter.h"

namespace ap {

TfrmAPInvoicesFilter::TfrmAPInvoicesFilter(const ui::WindowContext& context, QWidget* parent)
    : VendorDocumentsFilter(context, QStringLiteral("AP Invoices Filter"), parent)
{
    setObjectName(QStringLiteral("frmAPInvoicesFilter"));
}

} // namespace ap
