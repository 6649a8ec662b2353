#pragma once

// What the vendor (AP) and customer (AR) reports print alike: the selection under the title, the
// empty cell of a missing date or amount, and the history of a period's invoices and payments.
// The callers read the names they show, so nothing here knows a vendor from a customer.

#include "HistoryTally.h"
#include "ListReport.h"
#include "ReportValue.h"

#include <optional>

namespace reports {

// An empty cell for an invalid date or a missing amount.
ReportValue optionalDate(const QDate& date);
ReportValue optionalMoney(const std::optional<core::Money>& amount);

// An open invoice's columns as the AP and AR reports show them: "Invoice no." (InvoiceNo), "Date"
// (InvoiceDate), "Amount" (InvoiceAmount), "Owing" and "Due" (DueDate).
void addOpenInvoiceColumns(ListReport& report, qreal numberWidth, qreal dateWidth,
                           qreal moneyWidth);

// "     Currency: <name>" and "     <kind>: <name>" under the title, each only when chosen.
void addSelectionLines(ListReport& report, const std::optional<QString>& currencyName,
                       const QString& partyKind, const std::optional<QString>& partyName);

// The AP or AR history of a period: a line per party, a line per invoice or payment below it,
// then the count and total of the invoices and of the payments ("cheques").
class PartyHistoryReport : public ListReport {
public:
    struct Columns {
        QString numberCaption; // "Vendor no."
        QString kind;          // "Vendor": the fields VendorNo and VendorName
        bool amountBeforeDate = false;
        bool countsUnderName = false; // "3 invoices" in the name column, not the invoice no.
    };

    PartyHistoryReport(const QString& title, const Columns& columns, const PageSetup& pageSetup);

    // The period under the title, each party (partyNo, partyName) with its documents (isPayment,
    // number, date, amount), then the totals.
    template <typename Parties>
    void addHistory(const core::GLPeriod& period, const Parties& parties)
    {
        addTitleLine(historyPeriodTitle(period));
        for (const auto& party : parties) {
            addParty(party.partyNo, party.partyName);
            for (const auto& document : party.documents)
                addDocument(document.isPayment, document.number, document.date, document.amount);
        }
        addTotals();
    }

private:
    void addParty(const QString& number, const QString& name);
    // An invoice shows its number in the invoice column, a payment in the cheque column.
    void addDocument(bool isPayment, const QString& number, const QDate& date, core::Money amount);
    void addTotals();

    Columns m_columns;
    HistoryTally m_tally;
};

} // namespace reports
