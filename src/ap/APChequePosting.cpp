/*
 * Posts AP cheques: postAPCheques lists the unposted, numbered cheques and hands them to
 * gl::SettlingDocumentPosting together with ChequeWriter and workOutCheque. For each cheque the
 * run reads it through ChequeWriter::cheque, and workOutCheque works out every invoice change and
 * journal line before anything is written. ChequeWriter::payInvoice then writes each worked-out
 * invoice. ChequeWriter prepares its four queries once, and every cheque in the run reuses them. A
 * void cheque yields an empty Posting, so it is only marked posted.
 */
#include "APChequePosting.h"

#include "APMessages.h"
#include "AllocateJV.h"
#include "CurrencyRules.h"
#include "Database.h"
#include "HomeCurrency.h"
#include "MoneySigns.h"
#include "PartyDocumentPosting.h"
#include "PostingReferences.h"
#include "Query.h"

#include <set>
#include <variant>

namespace ap {

namespace {

// The vendor balance table; it is passed to the run as the table whose balances the cheques lower.
const QString BalanceTable = QStringLiteral("VBalance");

using PostingContext = reference::PostingReferences;

// party: the vendor; date: the cheque's.
struct ChequeToPost : gl::PartyPaymentHead {
    qint64 chequeID = 0;
    qint64 chequeNo = 0;
    bool isVoid = false;
};

// An invoice as a cheque leaves it.
struct PaidInvoice {
    qint64 apInvoiceID = 0;
    core::Money invoiceAmount;
    core::Money paidAmount;
    core::Money discountAmount;
    QDate discountDate;
    bool discountTaken = false;
    core::Money owing;
};

// Holds one prepared query per statement so a run over many cheques does not re-prepare them for
// each cheque.
class ChequeWriter {
public:
    // The cheque query repeats the run's selection conditions, so a cheque posted or unnumbered
    // since the list was read comes back empty. The LEFT JOIN leaves the vendor columns null when
    // the vendor row is gone, so workOutCheque can skip the cheque with a reason instead of losing
    // it.
    explicit ChequeWriter(store::Database& db)
        : m_cheque(db.query(QStringLiteral(
              "SELECT C.ChequeNo, C.VendorID, C.BankID, C.ChequeDate, C.GLYear, C.GLPeriod, "
              "C.ChequeAmount, coalesce(C.Void, 0), V.VendorID, V.CurrencyID, V.VendorNo "
              "FROM APCheq C LEFT JOIN Vendor V ON V.VendorID = C.VendorID "
              "WHERE C.ChequeID = ? AND coalesce(C.Posted, 0) = 0 AND C.ChequeNo IS NOT NULL")))
        , m_lines(db.query(QStringLiteral("SELECT APInvoiceID, PaymentAmount FROM APInvChq WHERE "
                                          "ChequeID = ? ORDER BY Seq")))
        , m_invoice(db.query(
              QStringLiteral("SELECT InvoiceAmount, PaidAmount, DiscountAmount, DiscountDate, "
                             "coalesce(DiscountTaken, 0) FROM APInv WHERE APInvoiceID = ?")))
        , m_payInvoice(db.query(QStringLiteral("UPDATE APInv SET PaidAmount = ?, DiscountTaken = "
                                               "?, Owing = ? WHERE APInvoiceID = ?")))
    {}

    std::optional<ChequeToPost> cheque(qint64 chequeID)
    {
        return gl::readRowFor(m_cheque, chequeID, [chequeID](const store::Query& read) {
            // Index 8 is where the joined vendor columns start; indices 0 and 7 are the cheque
            // number and the coalesced Void flag.
            return ChequeToPost{gl::readPartyPaymentHead(read, 8, QStringLiteral("Vendor")),
                                chequeID, read.integer(0), read.boolean(7)};
        });
    }

    // Each application's invoice (none when the line names none) and payment.
    std::vector<std::pair<std::optional<qint64>, core::Money>> lines(qint64 chequeID)
    {
        return gl::readRowsFor(m_lines, chequeID, [](const store::Query& read) {
            // A null APInvoiceID becomes an empty optional, which workOutCheque refuses as a
            // missing invoice.
            return std::pair{read.optionalInteger(0), read.money(1)};
        });
    }

    std::optional<PaidInvoice> invoice(qint64 apInvoiceID)
    {
        return gl::readRowFor(m_invoice, apInvoiceID, [apInvoiceID](const store::Query& read) {
            // Owing starts empty; applyPayment works it out.
            return PaidInvoice{apInvoiceID,  read.money(0),   read.money(1), read.money(2),
                               read.date(3), read.boolean(4), core::Money()};
        });
    }

    void payInvoice(const PaidInvoice& invoice)
    {
        // The placeholders follow the UPDATE's order: paid, discount flag, owing, then the invoice
        // key.
        m_payInvoice.bindMoney(1, invoice.paidAmount)
            .bindBool(2, invoice.discountTaken)
            .bindMoney(3, invoice.owing)
            .bindInteger(4, invoice.apInvoiceID);
        m_payInvoice.exec();
        // Reset so the same prepared statement can be bound again for the next invoice.
        m_payInvoice.reset();
    }

private:
    store::Query m_cheque;
    store::Query m_lines;
    store::Query m_invoice;
    store::Query m_payInvoice;
};

// The payment applied to the invoice: paid, the discount when this payment completes it within
// its discount date, and what is left owing. Returns the discount newly taken.
core::Money applyPayment(PaidInvoice& invoice, core::Money payment, const QDate& chequeDate)
{
    // Example: an invoice of 1000 with a 20 discount and nothing paid, paid 980 by a cheque dated
    // on or before the discount date, gives paid 980 and settled 1000; if core::settlesInvoice
    // accepts that, 20 is taken and owing is 1000 − 980 − 20 = 0.
    invoice.paidAmount += payment;
    core::Money taken;
    if (!invoice.discountTaken && !invoice.discountAmount.isZero() &&
        invoice.discountDate.isValid() && invoice.discountDate >= chequeDate) {
        const core::Money settled = invoice.paidAmount + invoice.discountAmount;
        if (core::settlesInvoice(invoice.invoiceAmount, settled)) {
            invoice.discountTaken = true;
            taken = invoice.discountAmount;
        }
    }
    // Once a discount has been taken, by this or an earlier payment, it keeps reducing owing; a
    // later payment returns zero taken.
    invoice.owing = invoice.invoiceAmount - invoice.paidAmount;
    if (invoice.discountTaken)
        invoice.owing -= invoice.discountAmount;
    return taken;
}

struct Posting : gl::LedgerEntry {
    std::vector<PaidInvoice> invoices;
};

// Everything the cheque writes, worked out before anything is written; or why it cannot be.
std::variant<Posting, QString> workOutCheque(ChequeWriter& writer, const PostingContext& context,
                                             const ChequeToPost& cheque)
{
    // A spoiled number: marked posted, nothing else; it has no vendor, currency or amount.
    if (cheque.isVoid)
        return Posting();
    const auto accounts = context.settlingAccounts(
        cheque,
        {messages::SkipVendorMissing, messages::SkipCurrencyMissing, messages::SkipBankMissing});
    if (const QString* reason = std::get_if<QString>(&accounts))
        return *reason;
    // The bank is the bank's GL account; the currency gives the AP, discount and exchange accounts
    // and the rate.
    const auto [currency, bank] = std::get<reference::SettlingAccounts>(accounts);
    Posting posting;
    core::Money total;
    core::Money discount;
    std::set<qint64> seen;
    for (const auto& [apInvoiceID, payment] : writer.lines(cheque.chequeID)) {
        std::optional<PaidInvoice> invoice =
            apInvoiceID ? writer.invoice(*apInvoiceID) : std::nullopt;
        // An invoice named twice on one cheque is refused like a missing one, so no invoice is
        // paid twice in one posting.
        if (!invoice || !seen.insert(*apInvoiceID).second)
            return messages::SkipInvoiceMissing;
        total += payment;
        discount += applyPayment(*invoice, payment, cheque.date);
        if (core::owingPastZero(invoice->invoiceAmount, invoice->owing))
            return messages::SkipOwingPastZero;
        posting.invoices.push_back(*invoice);
    }
    if (total != cheque.amount)
        return messages::SkipApplicationsDoNotTotal;
    // With c = 980 and d = 20 the lines are AP 1000, bank −980, discount −home and exchange home −
    // 20. They sum to zero whatever the rate makes home.
    const core::Money c = cheque.amount;
    const core::Money d = discount;
    const core::Money home = reference::toHomeCurrency(d, currency->exchangeRate);
    posting.lines = gl::apChequeJVLines({currency->apGLAccountID, c + d}, {bank, -c},
                                        {currency->apDiscGLAccountID, -home},
                                        {currency->gainLossExchangeGLAccntID, home - d});
    if (!context.accountsExist(posting.lines))
        return messages::SkipAccountMissing;
    posting.partyID = cheque.party.id;
    // The vendor's balance falls by the whole amount settled, cheque plus discount: −1000 in the
    // example above.
    posting.balance = -(c + d);
    posting.header = gl::apChequeJVHeader(cheque.period, cheque.date, cheque.chequeNo,
                                          cheque.party.id, cheque.chequeID);
    return posting;
}

// Each numbered, unposted cheque pays its invoices; one posted before, its mark cleared since,
// would pay them twice.
using ChequePosting =
    gl::SettlingDocumentPosting<ChequeToPost, Posting, ChequeWriter,
                                &reference::readPostingReferences, &ChequeWriter::cheque,
                                &ChequeToPost::chequeNo, &workOutCheque, &ChequeWriter::payInvoice>;

} // namespace

gl::PostingResult postAPCheques(store::Database& db, store::BusyHandler& busy,
                                gl::PostingProgress* progress, bool chequeWindowOpen,
                                store::GroupLimits limits)
{
    // The SQL lists the same cheques countChequesToPost counts, in ChequeID order, so cheques post
    // in the order they were numbered.
    return ChequePosting({gl::APChequeVouchers,
                          QStringLiteral("SELECT ChequeID FROM APCheq WHERE coalesce(Posted, "
                                         "0) = 0 AND ChequeNo IS NOT NULL ORDER BY ChequeID"),
                          BalanceTable, messages::ChequesNotPosted, messages::ChequesBusy,
                          messages::VendorBalanceBusy, messages::ChequeWindowOpen})
        .run(db, busy, progress, chequeWindowOpen, std::move(limits));
}

} // namespace ap
