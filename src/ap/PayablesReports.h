#pragma once

// The rows of the AP reports: Open Payables (every invoice with something owing, by vendor, with
// totals in the vendor's currency and the home currency) and AP History (the invoices and cheques
// of one GL period, by vendor).

#include "GLPeriod.h"
#include "Money.h"
#include "PartyReportRows.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace ap {

struct PayablesSelection {
    std::optional<int> currencyID;
    std::optional<qint64> vendorID;
};

struct OpenPayable {
    QString vendorNo;
    QString vendorName;
    QString invoiceNo;
    QDate invoiceDate;
    core::Money invoiceAmount;
    core::Money owing;
    QDate dueDate;
    bool posted = false;
    std::optional<core::Money> paidAmount;
    std::optional<core::Money> discountAmount;
    QDate discountDate;
    std::optional<double> exchangeRate;
    core::Money domestic; // Owing in the home currency, rounded to cents
};

// By vendor name, vendor number, invoice date and number; posted and unposted alike.
std::vector<OpenPayable> openPayables(store::Database& db, const PayablesSelection& selection);

// A period's invoices and cheques of one vendor: invoices by number, then cheques by number.
using HistoryDocument = reference::PartyHistoryDocument; // isPayment: a cheque
using VendorHistory = reference::PartyHistory;

// Vendors by name that have invoices or cheques in the period, posted or not.
std::vector<VendorHistory> apHistory(store::Database& db, const PayablesSelection& selection,
                                     core::GLPeriod period);

} // namespace ap
