#pragma once
// What an amount's sign says about a document's balance. An invoice of a negative amount (a
// credit) is paid towards zero from below, so each rule reads the same for both signs.

#include "Money.h"

namespace core {

// The owing has gone past zero: it has the other sign than the invoice amount, or is anything at
// all on an invoice of zero.
bool owingPastZero(Money invoiceAmount, Money owing);

// `settled` (paid and discount together) reaches the invoice amount in the amount's own
// direction; never on an invoice of zero.
bool settlesInvoice(Money invoiceAmount, Money settled);

} // namespace core
