/*
 * Posts unposted customer payments, each worked out fully before anything is written. For each
 * payment, PaymentWriter reads its head and allocation lines. settleInvoices then applies the
 * allocations to running invoice figures, and voucherLines builds the journal lines, both called
 * from workOutPayment. workOutPayment returns either a Posting (ledger entry plus the invoices to
 * settle) or a skip reason. PaymentPosting binds the writer's payment reader, workOutPayment and
 * PaymentWriter::settle into the shared settling-document run, which postARPayments starts over
 * the unposted payments in PaymentID order. PaymentWriter's four prepared queries are reused from
 * payment to payment, so each write resets its statement.
 */
#include "ARPaymentPosting.h"

#include "ARPaymentMessages.h"
#include "AllocateJV.h"
#include "Database.h"
#include "HomeCurrency.h"
#include "MoneySigns.h"
#include "PartyDocumentPosting.h"
#include "PostingReferences.h"
#include "Query.h"

#include <set>
#include <variant>

namespace ar {

namespace {

// Name of the customer balance table, handed to the posting run together with the selection query
// and messages.
const QString BalanceTable = QStringLiteral("CBalance");

// party: the customer; date: the payment's.
struct PaymentToPost : gl::PartyPaymentHead {
    // Zero until payment() fills it from the ID it was asked for.
    qint64 paymentID = 0;
    // Column 0 of the head query; its member pointer is one of PaymentPosting's template
    // arguments.
    QString chequeNo;
};

// One ARInvPmt row; an empty arInvoiceID (NULL column) is treated by settleInvoices as a missing
// invoice.
struct Allocation {
    int seq = 0;
    std::optional<qint64> arInvoiceID;
    core::Money payment;
    core::Money discount;
    core::Money writeOff;
    std::optional<int> writeOffAccount;
};

// An invoice as a payment leaves it.
struct SettledInvoice {
    qint64 arInvoiceID = 0;
    core::Money invoiceAmount;
    core::Money paid;
    core::Money discount;
    core::Money writeOff;
    // Left at zero by invoice() and recomputed by settleInvoices after every allocation applied to
    // this invoice.
    core::Money owing;
};

class PaymentWriter {
public:
    // The head query returns no row once Posted is non-zero, so a payment posted since it was
    // selected reads as absent; the customer columns come from a LEFT JOIN and are NULL when the
    // customer row is gone.
    explicit PaymentWriter(store::Database& db)
        : m_payment(db.query(QStringLiteral(
              "SELECT P.ChequeNo, P.CustomerID, P.BankID, P.PaymentDate, P.GLYear, P.GLPeriod, "
              "P.ChequeAmount, C.CustomerID, C.CurrencyID, C.CustomerNo "
              "FROM ARPmt P LEFT JOIN Customer C ON C.CustomerID = P.CustomerID "
              "WHERE P.PaymentID = ? AND coalesce(P.Posted, 0) = 0")))
        , m_lines(db.query(QStringLiteral(
              "SELECT Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, WriteOffAmount, "
              "WriteOffGLAccountID FROM ARInvPmt WHERE PaymentID = ? ORDER BY Seq")))
        , m_invoice(db.query(
              QStringLiteral("SELECT InvoiceAmount, PaidAmount, DiscTakenAmount, WriteOffAmount "
                             "FROM ARInv WHERE ARInvoiceID = ?")))
        , m_settle(db.query(QStringLiteral("UPDATE ARInv SET PaidAmount = ?, DiscTakenAmount = ?, "
                                           "WriteOffAmount = ?, Owing = ? WHERE ARInvoiceID = ?")))
    {}

    std::optional<PaymentToPost> payment(qint64 paymentID)
    {
        // The customer part of the head starts at column 7 (after the payment's own columns); the
        // cheque number is column 0.
        return gl::readRowFor(m_payment, paymentID, [paymentID](const store::Query& read) {
            return PaymentToPost{gl::readPartyPaymentHead(read, 7, QStringLiteral("Customer")),
                                 paymentID, read.text(0)};
        });
    }

    std::vector<Allocation> allocations(qint64 paymentID)
    {
        return gl::readRowsFor(m_lines, paymentID, [](const store::Query& read) {
            return Allocation{read.toInt(0), read.optionalInteger(1), read.money(2),
                              read.money(3), read.money(4),           read.optionalInt(5)};
        });
    }

    std::optional<SettledInvoice> invoice(qint64 arInvoiceID)
    {
        return gl::readRowFor(m_invoice, arInvoiceID, [arInvoiceID](const store::Query& read) {
            // Starts from the invoice's stored totals, which already include earlier posted
            // payments, so new allocations add to them.
            return SettledInvoice{arInvoiceID,   read.money(0), read.money(1),
                                  read.money(2), read.money(3), core::Money()};
        });
    }

    void settle(const SettledInvoice& invoice)
    {
        // Bind positions follow the UPDATE's placeholders; InvoiceAmount itself is never written.
        m_settle.bindMoney(1, invoice.paid)
            .bindMoney(2, invoice.discount)
            .bindMoney(3, invoice.writeOff)
            .bindMoney(4, invoice.owing)
            .bindInteger(5, invoice.arInvoiceID);
        m_settle.exec();
        // Reset so the same statement can be bound again for the next invoice of the payment.
        m_settle.reset();
    }

private:
    store::Query m_payment;
    store::Query m_lines;
    store::Query m_invoice;
    store::Query m_settle;
};

struct Posting : gl::LedgerEntry {
    std::vector<SettledInvoice> invoices;
};

// The allocations applied to their invoices; the same invoice on two lines is applied twice to
// one running figure, so that it cannot pass zero unseen.
std::variant<std::vector<SettledInvoice>, QString>
settleInvoices(PaymentWriter& writer, const std::vector<Allocation>& allocations)
{
    // Running figures per invoice, in first-seen order, so a repeated invoice accumulates into one
    // entry.
    std::vector<SettledInvoice> settled;
    for (const Allocation& allocation : allocations) {
        auto same = std::find_if(settled.begin(), settled.end(), [&](const SettledInvoice& i) {
            return i.arInvoiceID == allocation.arInvoiceID;
        });
        if (same == settled.end()) {
            // A NULL invoice ID and an ID with no ARInv row both skip the whole payment with the
            // same message.
            std::optional<SettledInvoice> invoice =
                allocation.arInvoiceID ? writer.invoice(*allocation.arInvoiceID) : std::nullopt;
            if (!invoice)
                return messages::SkipPaymentInvoiceMissing;
            settled.push_back(*invoice);
            // Re-taken after push_back, because the vector may have reallocated and invalidated
            // the old iterator.
            same = settled.end() - 1;
        }
        same->paid += allocation.payment;
        same->discount += allocation.discount;
        same->writeOff += allocation.writeOff;
        // Example: invoice 100 with 0 paid, one line paying 60 then another paying 50: owing goes
        // 40, then -10, and it is this running value that owingPastZero is asked about after each
        // line.
        same->owing = same->invoiceAmount - same->paid - same->discount - same->writeOff;
        if (core::owingPastZero(same->invoiceAmount, same->owing))
            return messages::SkipPaymentOwingPastZero;
    }
    return settled;
}

// The voucher: receivable, bank and discount at their fixed places, each write-off after its
// allocation, the exchange difference of the converted lines after the last allocation.
std::vector<gl::JVLine> voucherLines(const reference::CurrencyRow& currency, int bankAccount,
                                     const PaymentToPost& payment,
                                     const std::vector<Allocation>& allocations,
                                     core::Money applied)
{
    // Discounts are summed first and converted once; each write-off is converted on its own.
    core::Money discount;
    core::Money exchange;
    std::vector<gl::WriteOffLine> writeOffs;
    for (const Allocation& allocation : allocations) {
        discount += allocation.discount;
        if (allocation.writeOff.isZero())
            continue;
        const core::Money home =
            reference::toHomeCurrency(allocation.writeOff, currency.exchangeRate);
        // Each conversion's home-minus-foreign difference accumulates; e.g. a write-off of 10 that
        // converts to 12 adds 2, and the gain/loss line carries -2.
        exchange += home - allocation.writeOff;
        writeOffs.push_back(gl::WriteOffLine{allocation.seq, {allocation.writeOffAccount, home}});
    }
    const core::Money homeDiscount = reference::toHomeCurrency(discount, currency.exchangeRate);
    exchange += homeDiscount - discount;
    // Zero when there are no allocations, so the exchange line then has no allocation to follow.
    const int lastSeq = allocations.empty() ? 0 : allocations.back().seq;
    // Receivable is credited with minus the full applied amount, the bank debited with the cheque
    // amount, the discount account with the converted discount.
    return gl::arPaymentJVLines({currency.arGLAccountID, -applied}, {bankAccount, payment.amount},
                                {currency.arDiscGLAccountID, homeDiscount}, writeOffs,
                                {currency.gainLossExchangeGLAccntID, -exchange}, lastSeq);
}

// Everything the payment writes, worked out before anything is written; or why it cannot be.
std::variant<Posting, QString> workOutPayment(PaymentWriter& writer,
                                              const reference::PostingReferences& references,
                                              const PaymentToPost& payment)
{
    const auto accounts = references.settlingAccounts(
        payment, {messages::SkipCustomerMissing, messages::SkipCustomerCurrencyMissing,
                  messages::SkipPaymentBankMissing});
    // Missing customer, customer currency or bank stops the payment with the matching reason.
    if (const QString* reason = std::get_if<QString>(&accounts))
        return *reason;
    const auto [currency, bankAccount] = std::get<reference::SettlingAccounts>(accounts);
    const std::vector<Allocation> allocations = writer.allocations(payment.paymentID);
    auto settled = settleInvoices(writer, allocations);
    if (const QString* reason = std::get_if<QString>(&settled))
        return *reason;
    Posting posting;
    posting.invoices = std::get<std::vector<SettledInvoice>>(std::move(settled));
    core::Money paid;
    core::Money applied; // P: payments, discounts and write-offs
    for (const Allocation& allocation : allocations) {
        paid += allocation.payment;
        applied += allocation.payment + allocation.discount + allocation.writeOff;
    }
    // Only payment amounts must match the cheque; e.g. cheque 90 with an allocation paying 90 and
    // discounting 10 passes, with applied 100.
    if (paid != payment.amount)
        return messages::SkipAllocationsDoNotTotal;
    posting.lines = voucherLines(*currency, bankAccount, payment, allocations, applied);
    // Checked after the lines are built, since write-off accounts come from the allocations
    // themselves.
    if (!references.accountsExist(posting.lines))
        return messages::SkipPaymentAccountMissing;
    posting.partyID = payment.party.id;
    // The customer balance falls by everything applied, discounts and write-offs included, not
    // just the cash.
    posting.balance = -applied;
    posting.header = gl::arPaymentJVHeader(payment.period, payment.date, payment.chequeNo,
                                           payment.party.id, payment.paymentID);
    return posting;
}

// Each unposted payment settles its invoices; one posted before, its mark cleared since, would
// settle them twice.
using PaymentPosting =
    gl::SettlingDocumentPosting<PaymentToPost, Posting, PaymentWriter,
                                &reference::readPostingReferences, &PaymentWriter::payment,
                                &PaymentToPost::chequeNo, &workOutPayment, &PaymentWriter::settle>;

} // namespace

// Builds the run from the voucher kind, the unposted-payment selection, the balance table and its
// busy and failure messages, then runs it with the caller's progress, window flag and group
// limits.
gl::PostingResult postARPayments(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool paymentWindowOpen,
                                 store::GroupLimits limits)
{
    return PaymentPosting({gl::ARPaymentVouchers,
                           QStringLiteral("SELECT PaymentID FROM ARPmt WHERE coalesce(Posted, "
                                          "0) = 0 ORDER BY PaymentID"),
                           BalanceTable, messages::PaymentsNotPosted, messages::PaymentsBusy,
                           messages::CustomerBalanceBusy, messages::PaymentWindowOpen})
        .run(db, busy, progress, paymentWindowOpen, std::move(limits));
}

} // namespace ar
