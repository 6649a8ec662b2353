#pragma once

// The rows of the AR reports: the aged trial balance (every invoice with something owing, aged
// into Current, Over 30, Over 60 and Over 90 as of a date, by customer, in the customer's and the
// home currency), AR history (the invoices and payments of one GL period, by customer) and the
// statements (each customer's open invoices with their due dates). The minimum owing and the
// minimum days old judge a customer over all its open invoices.

#include "GLPeriod.h"
#include "Money.h"
#include "PartyReportRows.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace ar {

struct ReceivablesSelection {
    std::optional<int> currencyID;
    std::optional<qint64> customerID;
    QDate asOf;           // the day the invoices' age is counted to
    core::Money minOwing; // 0: no minimum
    int minDaysOld = 0;   // 0: no minimum
    // As of a period's end instead: the documents whose voucher is posted in it or before.
    std::optional<core::GLPeriod> asOfPeriod;
    bool postedOnly = false; // only documents whose voucher is posted
    bool byDueDate = false;  // aged from InvoiceDate + NetDays, with a "Not yet due" column
    QDate today = QDate::currentDate();
};

// Whether the owing as of the day must be worked out from the documents: any day but today, a
// period end, or posted documents only. Otherwise today's Owing is what the invoices owe.
bool readsDocuments(const ReceivablesSelection& selection);

enum AgeColumn { Current, Over30, Over60, Over90, AgeColumnCount };

// Age in days to its column: up to 30 Current, 31 to 60, 61 to 90, above 90.
AgeColumn ageColumn(qint64 age);

struct AgedInvoice {
    qint64 customerID = 0;
    QString customerNo;
    QString customerName;
    QString invoiceNo;
    QDate invoiceDate;
    core::Money invoiceAmount;
    core::Money owing;
    bool posted = false;
    qint64 age = 0;
    AgeColumn column = Current;
    std::optional<double> exchangeRate;
    core::Money domestic; // Owing in the home currency (a rate above 0 converts)
};

// By customer name, number, invoice date and number; posted and unposted alike.
std::vector<AgedInvoice> agedInvoices(store::Database& db, const ReceivablesSelection& selection);

// A period's invoices and payments of one customer: invoices by number, then payments by
// cheque no.
using ARHistoryDocument = reference::PartyHistoryDocument;
using CustomerHistory = reference::PartyHistory;

// Customers by name with invoices or payments in the period, posted or not.
std::vector<CustomerHistory> arHistory(store::Database& db, const ReceivablesSelection& selection,
                                       core::GLPeriod period);

struct StatementLine {
    QString description;
    QString invoiceNo;
    QDate invoiceDate;
    std::optional<core::Money> invoiceAmount; // none for a credit applied to no invoice yet
    core::Money owing;
    QDate dueDate; // InvoiceDate + NetDays
};

struct CustomerStatement {
    qint64 customerID = 0;
    QString customerNo;
    QString customerName;
    QStringList address; // the address block, line by line
    QString currencyName;
    QString customerMessage;
    std::vector<StatementLine> lines;
    core::Money total;
};

// One statement per customer with open invoices; a run for every customer only those whose
// PrintStatement is set, a chosen customer whatever it says.
std::vector<CustomerStatement> statements(store::Database& db,
                                          const ReceivablesSelection& selection);

// The customers a statement run is for, in statement order, each with its address and currency
// and no lines: every customer of the selection whose PrintStatement is set, or the chosen one.
std::vector<CustomerStatement> statementHeads(store::Database& db,
                                              const ReceivablesSelection& selection);

} // namespace ar
