#pragma once

// The cheques that pay one invoice, posted or not, as the invoice list shows them.

#include "Money.h"

#include <QDate>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace ap {

struct InvoiceChequeRow {
    qint64 chequeID = 0;
    std::optional<qint64> chequeNo;
    QDate chequeDate;
    core::Money paymentAmount;
    bool posted = false;
    bool isVoid = false;
};

// By cheque date and number.
std::vector<InvoiceChequeRow> chequesOfInvoice(store::Database& db, qint64 apInvoiceID);

} // namespace ap
