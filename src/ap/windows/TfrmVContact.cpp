/*
 * Specialises the party contact window for vendor contacts by handing the base the vendors'
 * contact table. open goes through openStored, which starts from the contact as listed.
 */
#include "TfrmVContact.h"

namespace ap {

TfrmVContact::TfrmVContact(const ui::WindowContext& context, qint64 vendorID,
                           const QString& vendorName, const std::optional<VendorContact>& contact,
                           QWidget* parent)
    : ui::PartyContactWindow(context, vendorContacts(), vendorID, vendorName, contact, parent)
{
    setObjectName(QStringLiteral("frmVContact"));
}

TfrmVContact* TfrmVContact::open(const ui::WindowContext& context, const QString& vendorName,
                                 const VendorContact& listed, QWidget* parent)
{
    return openStored<TfrmVContact>(context, vendorContacts(), vendorName, listed, parent);
}

} // namespace ap
