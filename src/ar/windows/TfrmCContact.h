#pragma once
// One contact of a customer: the party contact window on the customers' contact table.

#include "Customers.h"
#include "PartyContactWindow.h"

namespace ar {

class TfrmCContact : public ui::PartyContactWindow {
    Q_OBJECT
public:
    // contact: nullopt for a new contact of the customer.
    TfrmCContact(const ui::WindowContext& context, qint64 customerID, const QString& customerName,
                 const std::optional<CustomerContact>& contact, QWidget* parent = nullptr);
    qint64 customerID() const { return partyID(); }
    // The contact as it is stored now; null when it is no longer there.
    static TfrmCContact* open(const ui::WindowContext& context, const QString& customerName,
                              const CustomerContact& listed, QWidget* parent = nullptr);
};

} // namespace ar
