#pragma once

// The contacts kept with a vendor: VContact rows keyed by VendorID, under the party contact
// rules.

#include "PartyContacts.h"

namespace ap {

using VendorContact = reference::PartyContact;

// The vendors' contact table.
inline const reference::PartyContacts& vendorContacts()
{
    static const reference::PartyContacts contacts(QStringLiteral("VContact"),
                                                   QStringLiteral("VendorID"));
    return contacts;
}

} // namespace ap
