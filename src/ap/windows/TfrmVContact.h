#pragma once
// One contact of a vendor: the party contact window on the vendors' contact table.

#include "PartyContactWindow.h"
#include "Vendors.h"

namespace ap {

class TfrmVContact : public ui::PartyContactWindow {
    Q_OBJECT
public:
    // contact: nullopt for a new contact of the vendor.
    TfrmVContact(const ui::WindowContext& context, qint64 vendorID, const QString& vendorName,
                 const std::optional<VendorContact>& contact, QWidget* parent = nullptr);
    qint64 vendorID() const { return partyID(); }
    // The contact as it is stored now; null when it is no longer there.
    static TfrmVContact* open(const ui::WindowContext& context, const QString& vendorName,
                              const VendorContact& listed, QWidget* parent = nullptr);
};

} // namespace ap
