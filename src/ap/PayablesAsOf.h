#pragma once

// Payables as of any day or period end, worked out from the documents: each invoice's amount less
// the cheques applied to it that count by then and the discount, which dates from the cheque
// whose posting took it. Void cheques count for nothing; cheques applied to invoices that do not
// count yet show as the vendor's unapplied payments. One read of the invoices with their cheques.

#include "AgedDocuments.h"
#include "Money.h"

#include <QDate>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace ap {

struct AgedPayablesSelection {
    std::optional<int> currencyID;
    std::optional<qint64> vendorID;
    reference::AsOfCount count;
    bool byDueDate = false; // aged from DueDate, with a "Not yet due" column
    core::Money minOwing;   // 0: no minimum
    int minDaysOld = 0;     // 0: no minimum
};

// A cheque's payment of an invoice, in the order the cheques' vouchers were written.
struct ChequeApplication {
    qint64 chequeID = 0;
    QDate chequeDate;
    core::Money payment;
};

// Which of the applications took the invoice's discount: the first, in voucher order, dated on or
// before the discount date whose payments so far and the discount settle the invoice; none when
// the discount was not taken.
std::optional<size_t> discountTakenBy(const std::vector<ChequeApplication>& applications,
                                      core::Money invoiceAmount, core::Money discountAmount,
                                      const QDate& discountDate, bool discountTaken);

// The invoices owing as of the count (and unapplied payments), by vendor name, number, invoice
// date and number; home amounts at the currency's rate today.
std::vector<reference::AgedDocument> agedPayables(store::Database& db,
                                                  const AgedPayablesSelection& selection);

// Every posted AP invoice and cheque as its voucher moves the payables account: the invoice's
// amount negated, the cheque's payments and the discounts it took.
std::vector<reference::ControlMovement> payableMovements(store::Database& db);

} // namespace ap
