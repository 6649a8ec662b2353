#include "ARPaymentPosting.h"

#include "ARPaymentMessages.h"
#include "AllocateJV.h"
#include "Database.h"
#include "DocumentVouchers.h"
#include "HomeCurrency.h"
#include "JVPosting.h"
#include "MoneySigns.h"
#include "PostingReferences.h"
#include "Query.h"

#include <map>
#include <set>
#include <variant>

namespace ar {

namespace {

const QString PaymentTable = QStringLiteral("ARPmt");
const QString BalanceTable = QStringLiteral("CBalance");

std::vector<qint64> paymentsToPost(store::Database& db)
{
    return gl::documentIDs(
        db, QStringLiteral(
                "SELECT PaymentID FROM ARPmt WHERE coalesce(Posted, 0) = 0 ORDER BY PaymentID"));
}

struct PaymentToPost {
    qint64 paymentID = 0;
    QString chequeNo;
    qint64 customerID = 0;
    std::optional<int> bankID;
    QDate paymentDate;
    core::GLPeriod period;
    core::Money amount;
    bool customerExists = false;
    std::optional<int> currencyID;
    QString customerNo;
};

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
    core::Money owing;
};

class PaymentWriter {
public:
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
        , m_posted(db, PaymentTable, QStringLiteral("PaymentID"))
        , m_balances(db, BalanceTable, QStringLiteral("CustomerID"))
    {}

    std::optional<PaymentToPost> payment(qint64 paymentID)
    {
        m_payment.bindInteger(1, paymentID);
        if (!m_payment.next())
            return std::nullopt;
        PaymentToPost payment;
        payment.paymentID = paymentID;
        payment.chequeNo = m_payment.text(0);
        payment.customerID = m_payment.integer(1);
        payment.bankID = m_payment.optionalInt(2);
        payment.paymentDate = m_payment.date(3);
        payment.period = core::GLPeriod{m_payment.toInt(4), m_payment.toInt(5)};
        payment.amount = m_payment.money(6);
        payment.customerExists = !m_payment.isNull(7);
        payment.currencyID = m_payment.optionalInt(8);
        payment.customerNo = payment.customerExists
                                 ? m_payment.text(9)
                                 : u"Customer ID " + QString::number(payment.customerID);
        m_payment.reset();
        return payment;
    }

    std::vector<Allocation> allocations(qint64 paymentID)
    {
        m_lines.bindInteger(1, paymentID);
        std::vector<Allocation> result;
        while (m_lines.next())
            result.push_back(Allocation{m_lines.toInt(0), m_lines.optionalInteger(1),
                                        m_lines.money(2), m_lines.money(3), m_lines.money(4),
                                        m_lines.optionalInt(5)});
        m_lines.reset();
        return result;
    }

    std::optional<SettledInvoice> invoice(qint64 arInvoiceID)
    {
        m_invoice.bindInteger(1, arInvoiceID);
        std::optional<SettledInvoice> invoice;
        if (m_invoice.next())
            invoice = SettledInvoice{arInvoiceID,        m_invoice.money(0), m_invoice.money(1),
                                     m_invoice.money(2), m_invoice.money(3), core::Money()};
        m_invoice.reset();
        return invoice;
    }

    void settle(const SettledInvoice& invoice)
    {
        m_settle.bindMoney(1, invoice.paid)
            .bindMoney(2, invoice.discount)
            .bindMoney(3, invoice.writeOff)
            .bindMoney(4, invoice.owing)
            .bindInteger(5, invoice.arInvoiceID);
        m_settle.exec();
        m_settle.reset();
    }

    // False when the document is posted already: it is then left alone.
    bool markPosted(qint64 id) { return m_posted.set(id); }
    void addToBalance(qint64 partyID, core::Money amount) { m_balances.add(partyID, amount); }

private:
    store::Query m_payment;
    store::Query m_lines;
    store::Query m_invoice;
    store::Query m_settle;
    gl::PostedMark m_posted;
    gl::BalanceWriter m_balances;
};

struct Posting {
    std::vector<SettledInvoice> invoices;
    core::Money applied; // P: payments, discounts and write-offs
    gl::JVHeader header;
    std::vector<gl::JVLine> lines;
};

// The allocations applied to their invoices; the same invoice on two lines is applied twice to
// one running figure, so that it cannot pass zero unseen.
std::variant<std::vector<SettledInvoice>, QString>
settleInvoices(PaymentWriter& writer, const std::vector<Allocation>& allocations)
{
    std::vector<SettledInvoice> settled;
    for (const Allocation& allocation : allocations) {
        auto same = std::find_if(settled.begin(), settled.end(), [&](const SettledInvoice& i) {
            return i.arInvoiceID == allocation.arInvoiceID;
        });
        if (same == settled.end()) {
            std::optional<SettledInvoice> invoice =
                allocation.arInvoiceID ? writer.invoice(*allocation.arInvoiceID) : std::nullopt;
            if (!invoice)
                return messages::SkipPaymentInvoiceMissing;
            settled.push_back(*invoice);
            same = settled.end() - 1;
        }
        same->paid += allocation.payment;
        same->discount += allocation.discount;
        same->writeOff += allocation.writeOff;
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
    core::Money discount;
    core::Money exchange;
    std::vector<gl::WriteOffLine> writeOffs;
    for (const Allocation& allocation : allocations) {
        discount += allocation.discount;
        if (allocation.writeOff.isZero())
            continue;
        const core::Money home =
            reference::toHomeCurrency(allocation.writeOff, currency.exchangeRate);
        exchange += home - allocation.writeOff;
        writeOffs.push_back(gl::WriteOffLine{allocation.seq, {allocation.writeOffAccount, home}});
    }
    const core::Money homeDiscount = reference::toHomeCurrency(discount, currency.exchangeRate);
    exchange += homeDiscount - discount;
    const int lastSeq = allocations.empty() ? 0 : allocations.back().seq;
    return gl::arPaymentJVLines({currency.arGLAccountID, -applied}, {bankAccount, payment.amount},
                                {currency.arDiscGLAccountID, homeDiscount}, writeOffs,
                                {currency.gainLossExchangeGLAccntID, -exchange}, lastSeq);
}

// Everything the payment writes, worked out before anything is written; or why it cannot be.
std::variant<Posting, QString> workOut(PaymentWriter& writer,
                                       const reference::PostingReferences& references,
                                       const PaymentToPost& payment)
{
    if (!payment.customerExists)
        return messages::SkipCustomerMissing;
    const reference::CurrencyRow* currency =
        payment.currencyID ? references.currency(*payment.currencyID) : nullptr;
    if (!currency)
        return messages::SkipCustomerCurrencyMissing;
    const std::optional<int> bankAccount =
        payment.bankID ? references.bankAccount(*payment.bankID) : std::nullopt;
    if (!bankAccount)
        return messages::SkipPaymentBankMissing;
    const std::vector<Allocation> allocations = writer.allocations(payment.paymentID);
    auto settled = settleInvoices(writer, allocations);
    if (const QString* reason = std::get_if<QString>(&settled))
        return *reason;
    Posting posting;
    posting.invoices = std::get<std::vector<SettledInvoice>>(std::move(settled));
    core::Money paid;
    for (const Allocation& allocation : allocations) {
        paid += allocation.payment;
        posting.applied += allocation.payment + allocation.discount + allocation.writeOff;
    }
    if (paid != payment.amount)
        return messages::SkipAllocationsDoNotTotal;
    posting.lines = voucherLines(*currency, *bankAccount, payment, allocations, posting.applied);
    for (const gl::JVLine& line : posting.lines) {
        if (!line.glAccountID || !references.accounts.count(*line.glAccountID))
            return messages::SkipPaymentAccountMissing;
    }
    posting.header = gl::arPaymentJVHeader(payment.period, payment.paymentDate, payment.chequeNo,
                                           payment.customerID, payment.paymentID);
    return posting;
}

// One payment inside its savepoint, read again there: unposted, or passed over.
store::DocumentVerdict postPayment(store::Database& db, PaymentWriter& writer,
                                   const reference::PostingReferences& references,
                                   const std::map<qint64, gl::DocumentVoucher>& earlierVouchers,
                                   qint64 paymentID, gl::SkippedDocument& named)
{
    const std::optional<PaymentToPost> payment = writer.payment(paymentID);
    if (!payment)
        return store::DocumentVerdict::notDue();
    named = gl::SkippedDocument{paymentID, payment->chequeNo, payment->customerNo, QString()};
    // Posted before, its mark cleared since: applying it again would settle its invoices twice.
    if (const auto earlier = earlierVouchers.find(paymentID); earlier != earlierVouchers.end())
        return store::DocumentVerdict::refused(gl::alreadyHasVoucher(earlier->second));
    std::variant<Posting, QString> worked = workOut(writer, references, *payment);
    if (const QString* reason = std::get_if<QString>(&worked))
        return store::DocumentVerdict::refused(*reason);
    const Posting& posting = std::get<Posting>(worked);
    if (!writer.markPosted(paymentID))
        return store::DocumentVerdict::notDue();
    for (const SettledInvoice& invoice : posting.invoices)
        writer.settle(invoice);
    writer.addToBalance(payment->customerID, -posting.applied);
    // A payment of nothing is posted without a voucher: never an empty header.
    if (!posting.lines.empty())
        gl::writeGeneratedJV(db, posting.header, posting.lines);
    return store::DocumentVerdict::written();
}

class PaymentPosting : public gl::DocumentPosting {
public:
    std::vector<qint64> due(store::Database& db) override { return paymentsToPost(db); }

    void prepare(store::Database& db) override
    {
        m_db = &db;
        m_references = reference::readPostingReferences(db);
        m_earlierVouchers = gl::earlierVouchers(db, gl::ARPaymentVouchers);
        m_writer.emplace(db);
    }

    store::DocumentVerdict write(qint64 id, gl::SkippedDocument& named) override
    {
        return postPayment(*m_db, *m_writer, m_references, m_earlierVouchers, id, named);
    }

    QString skippedMessage(const std::vector<gl::SkippedDocument>& skipped) const override
    {
        return gl::skippedDocumentsMessage(messages::PaymentsNotPosted, skipped);
    }

private:
    store::Database* m_db = nullptr;
    reference::PostingReferences m_references;
    std::map<qint64, gl::DocumentVoucher> m_earlierVouchers;
    std::optional<PaymentWriter> m_writer;
};

} // namespace

gl::PostingResult postARPayments(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool paymentWindowOpen,
                                 store::GroupLimits limits)
{
    PaymentPosting posting;
    return gl::runPosting(db, busy, progress,
                          {.windowOpen = paymentWindowOpen,
                           .windowOpenMessage = messages::PaymentWindowOpen,
                           .tables = {{PaymentTable, messages::PaymentsBusy},
                                      {BalanceTable, messages::CustomerBalanceBusy}},
                           .limits = std::move(limits)},
                          posting);
}

} // namespace ar
