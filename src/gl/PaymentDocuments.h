#pragma once
// What the payables' cheques and the receivables' payments agree on: an allocation line names one
// of the party's invoices, chosen among those still open to it, and the lists filter both by
// whether they are posted.

#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace gl {

enum class DocumentPostedFilter { All, Yes, No };

// What the cheque and payment lists choose by besides their order and party: outstanding (not
// reconciled) or all, one currency, posted or not.
struct PaymentListFilter {
    bool outstanding = true; // only the documents not reconciled
    std::optional<int> currencyID;
    DocumentPostedFilter posted = DocumentPostedFilter::All;
};

// What a cheque or payment list row knows of its party besides number and name.
struct PartyContact {
    int currencyID = 0;
    QString phone;
    QString eMail;
};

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
