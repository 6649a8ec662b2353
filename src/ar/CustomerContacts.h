#pragma once

// The contacts kept with a customer: CContact rows keyed by CustomerID, under the party contact
// rules.

#include "PartyContacts.h"

namespace ar {

using CustomerContact = reference::PartyContact;

// The customers' contact table.
inline const reference::PartyContacts& customerContacts()
{
    static const reference::PartyContacts contacts(QStringLiteral("CContact"),
                                                   QStringLiteral("CustomerID"));
    return contacts;
}

} // namespace ar
