/*
 * Binds the generic party contact window to the customers' contact table, both for a new or given
 * contact of a customer and, through open, for a listed contact.
 */
#include "TfrmCContact.h"

namespace ar {

TfrmCContact::TfrmCContact(const ui::WindowContext& context, qint64 customerID,
                           const QString& customerName,
                           const std::optional<CustomerContact>& contact, QWidget* parent)
    : ui::PartyContactWindow(context, customerContacts(), customerID, customerName, contact, parent)
{
    setObjectName(QStringLiteral("frmCContact"));
}

TfrmCContact* TfrmCContact::open(const ui::WindowContext& context, const QString& customerName,
                                 const CustomerContact& listed, QWidget* parent)
{
    // openStored is handed the contact as listed; the window it gives may be null, in which case
    // no window is opened.
    return openStored<TfrmCContact>(context, customerContacts(), customerName, listed, parent);
}

} // namespace ar
