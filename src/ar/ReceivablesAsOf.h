#pragma once

// Receivables as of any day or period end, worked out from the documents: each invoice's amount
// less the payments, discounts and write-offs applied to it by payments that count by then, and
// each customer's payments applied to invoices that do not count yet as an unapplied credit.
// One read of the invoices with their applications, whatever their number.

#include "AgedDocuments.h"
#include "ReceivablesReports.h"

#include <array>
#include <vector>

namespace store {
class Database;
}

namespace ar {

// How a selection counts its documents: by period end, or as of its day (posted only or not).
reference::AsOfCount asOfCount(const ReceivablesSelection& selection);

// How agedReceivables lists its rows: in the aged trial balance's order, or only each customer's
// rows together, for totals by age and by customer that need neither that order nor the texts
// of the invoices (their number and description are left empty), which cost a sort of every
// row and a text each.
enum class AgedOrder { Report, ByCustomer };

// The invoices owing as of the count (and unapplied credits), in the aged trial balance's order
// (customer name, number, invoice date and number; a customer's credit after its invoices), aged
// as the selection says, with the selection's minimums applied. Home amounts use the rate stored
// on the invoice where there is one, else the currency's rate today.
std::vector<reference::AgedDocument> agedReceivables(store::Database& db,
                                                     const ReceivablesSelection& selection,
                                                     const reference::AsOfCount& count,
                                                     AgedOrder order = AgedOrder::Report);

// One line of a statement with history.
struct HistoryLine {
    enum Kind { Invoice, Payment, Discount, WriteOff };
    Kind kind = Invoice;
    QString number; // the invoice's or the payment's cheque number
    QDate date;
    core::Money amount; // what it adds to the balance: invoices +, payments and the rest -
    core::Money balance;
};

struct CustomerHistoryStatement {
    qint64 customerID = 0;
    CustomerStatement head; // the customer, its address and currency; no lines
    core::Money opening;    // owing at the start of the day `from`
    std::vector<HistoryLine> lines;
    core::Money closing;
    std::array<core::Money, reference::AgingColumnCount> aging{};
};

// Per customer (in customer order) with a balance or movements between `from` and the day of
// `closing`, counted as `closing` counts (a period's count reads as of its last day).
std::vector<CustomerHistoryStatement> customerHistories(store::Database& db,
                                                        const ReceivablesSelection& selection,
                                                        const reference::AsOfCount& closing,
                                                        const QDate& from);

// The open-item statements as of the selection's count: each customer's invoices with what they
// owed then, and its unapplied credit as a line of its own.
std::vector<CustomerStatement> statementsAsOf(store::Database& db,
                                              const ReceivablesSelection& selection);

// Every posted AR invoice and payment as its voucher moves the receivable account: the invoice's
// amount, the payment's applied total (payments, discounts and write-offs) negated.
std::vector<reference::ControlMovement> receivableMovements(store::Database& db);

} // namespace ar
