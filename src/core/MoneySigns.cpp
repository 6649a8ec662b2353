/*
 * Compares each amount with the zero amount, so the owing and settlement of a credit invoice read
 * in the credit's own direction.
 */
#include "MoneySigns.h"

namespace core {

bool owingPastZero(Money invoiceAmount, Money owing)
{
    const Money zero;
    if (invoiceAmount > zero)
        return owing < zero;
    if (invoiceAmount < zero)
        return owing > zero;
    return owing != zero;
}

bool settlesInvoice(Money invoiceAmount, Money settled)
{
    const Money zero;
    // Invoice -50: settled -50 or -60 settles it, -40 does not.
    return (invoiceAmount > zero && settled >= invoiceAmount) ||
           (invoiceAmount < zero && settled <= invoiceAmount);
}

} // namespace core
