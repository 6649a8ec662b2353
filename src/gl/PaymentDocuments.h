#pragma once
// What the payables' and the receivables' documents agree on: an allocation line of a cheque or
// payment names one of the party's invoices, chosen among those still open to it, and the lists
// of invoices, cheques and payments filter and show their rows alike.

#include "Money.h"
#include "Query.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace gl {

struct VoucheredKind;

enum class DocumentPostedFilter { All, Yes, No };

// What the vendor and customer document lists choose by besides their order and party:
// outstanding or all, one currency, posted or not.
struct DocumentListFilter {
    bool outstanding = true; // cheques and payments not reconciled, invoices with something owing
    std::optional<int> currencyID;
    DocumentPostedFilter posted = DocumentPostedFilter::All;
};

// What a document list row knows of its party besides number and name.
struct PartyContact {
    int currencyID = 0;
    QString phone;
    QString eMail;
};

// The orders of a cheque or payment list, in the order its sort choices offer them. The party
// orders go by each side's own names too.
enum class PaymentListOrder {
    DateAscending,
    DateDescending, // the default
    PartyNo,
    PartyName,
    ChequeNo,
    Amount,
    VendorNo = PartyNo,
    VendorName = PartyName,
    CustomerNo = PartyNo,
    CustomerName = PartyName,
};

// What a cheque's or payment's header holds besides its key, number, party and date: the bank,
// the GL period, the amount and the marks.
struct PaymentDocumentHead {
    std::optional<int> bankID;
    int glYear = 0;
    int glPeriod = 0;
    std::optional<core::Money> chequeAmount;
    bool posted = false;
    bool reconciled = false;

    bool operator==(const PaymentDocumentHead&) const = default;
};

// "<period>/<year>"; empty for a document without a period (a void cheque).
QString periodText(const PaymentDocumentHead& document);

// What a cheque or payment list asks for: the shared filter, an order, and from PartyKey the one
// party it is kept to under the side's name (`vendorID`, `customerID`; none: every party).
template <typename PartyKey> struct PaymentListQuery : DocumentListFilter, PartyKey {
    PaymentListOrder order = PaymentListOrder::DateDescending;
};

// A row of a cheque or payment list: the document without its lines, its party's number and
// name, and the party's contact.
template <typename Document> struct PaymentListRow : PartyContact {
    Document document;
    QString partyNo;
    QString partyName;
};

// A payment list's rows as read from its query: the document's header by `headerFromRow`, then
// the party's columns from `partyFirst` on (listedPartyColumns).
template <typename Document, typename HeaderFromRow>
std::vector<PaymentListRow<Document>> readPaymentListRows(store::Query& read, int partyFirst,
                                                          HeaderFromRow headerFromRow)
{
    std::vector<PaymentListRow<Document>> rows;
    while (read.next()) {
        PaymentListRow<Document> row;
        row.document = headerFromRow(read);
        readListedParty(read, partyFirst, row.partyNo, row.partyName, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The conditions of `filter` that every document list words alike, each " AND ...": posted or
// not (the document's alias `document`), the party's currency (its alias `party`). Outstanding
// is the list's own.
QString postedAndCurrencyConditions(const DocumentListFilter& filter, const QString& document,
                                    const QString& party);

// The party's columns a document list selects after its document's ("V", "Vendor"): number,
// name, currency, phone and e-mail, as readListedParty reads them.
QString listedPartyColumns(const QString& party, const QString& partyTable);
// Those columns of a list row, from `first` on.
void readListedParty(const store::Query& read, int first, QString& number, QString& name,
                     PartyContact& contact);

// Inverts the Reconciled mark of one of `documents` (the cheques or the payments), posted or not;
// StoreError 8708 when its row is gone.
void toggleReconciled(store::Database& db, const VoucheredKind& documents, qint64 id);
// Those of `documents` whose Reconciled mark a finished bank statement set, each with that
// statement (BankMatch names them by the documents' key).
std::map<qint64, qint64> reconciledByStatement(store::Database& db, const VoucheredKind& documents);

// An invoice as a payment document offers it to its lines: what is owing on it less what other
// unposted payment documents already allocate.
struct OpenInvoice {
    qint64 invoiceID = 0;
    QString invoiceNo;
    QDate invoiceDate;
    core::Money owing;

    bool operator==(const OpenInvoice&) const = default;
};

// What a line's invoice drop-down offers: the party's open invoices, in their order, and the
// line's own invoice first when nothing is owing on it any more (the line keeps it on offer).
// `lineInvoice`: the line's invoice, none for a new line; `own` reads it when it is needed.
template <typename ReadOwn>
std::vector<OpenInvoice> invoicesOnOffer(std::vector<OpenInvoice> open,
                                         std::optional<qint64> lineInvoice, ReadOwn own)
{
    bool lineOffered = !lineInvoice;
    for (const OpenInvoice& invoice : open)
        lineOffered = lineOffered || invoice.invoiceID == *lineInvoice;
    if (!lineOffered) {
        if (const std::optional<OpenInvoice> mine = own(*lineInvoice))
            open.insert(open.begin(), *mine);
    }
    return open;
}

} // namespace gl
