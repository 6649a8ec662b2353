#include "APChequePosting.h"

#include "APMessages.h"
#include "AllocateJV.h"
#include "CurrencyRules.h"
#include "Database.h"
#include "DocumentVouchers.h"
#include "HomeCurrency.h"
#include "JVPosting.h"
#include "PostingReferences.h"
#include "Query.h"
#include "TableLocks.h"

#include <map>
#include <set>
#include <variant>

namespace ap {

namespace {

const QString ChequeTable = QStringLiteral("APCheq");
const QString BalanceTable = QStringLiteral("VBalance");

using PostingContext = reference::PostingReferences;

std::vector<qint64> chequesToPost(store::Database& db)
{
    store::Query read = db.query(
        QStringLiteral("SELECT ChequeID FROM APCheq WHERE coalesce(Posted, 0) = 0 AND ChequeNo IS "
                       "NOT NULL ORDER BY ChequeID"));
    std::vector<qint64> ids;
    while (read.next())
        ids.push_back(read.integer(0));
    return ids;
}

struct ChequeToPost {
    qint64 chequeID = 0;
    qint64 chequeNo = 0;
    qint64 vendorID = 0;
    std::optional<int> bankID;
    QDate chequeDate;
    core::GLPeriod period;
    core::Money amount;
    bool isVoid = false;
    bool vendorExists = false;
    std::optional<int> currencyID;
    QString vendorNo;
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

class ChequeWriter {
public:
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
        , m_markPosted(db.query(QStringLiteral("UPDATE APCheq SET Posted = 1 WHERE ChequeID = ? "
                                               "AND coalesce(Posted, 0) = 0")))
        , m_payInvoice(db.query(QStringLiteral("UPDATE APInv SET PaidAmount = ?, DiscountTaken = "
                                               "?, Owing = ? WHERE APInvoiceID = ?")))
        , m_addBalance(db.query(QStringLiteral(
              "UPDATE VBalance SET Balance = coalesce(Balance, 0) + ? WHERE VendorID = ?")))
        , m_insertBalance(
              db.query(QStringLiteral("INSERT INTO VBalance (VendorID, Balance) VALUES (?, ?)")))
    {}

    std::optional<ChequeToPost> cheque(qint64 chequeID)
    {
        m_cheque.bindInteger(1, chequeID);
        if (!m_cheque.next())
            return std::nullopt;
        ChequeToPost cheque;
        cheque.chequeID = chequeID;
        cheque.chequeNo = m_cheque.integer(0);
        cheque.vendorID = m_cheque.integer(1);
        cheque.bankID = m_cheque.optionalInt(2);
        cheque.chequeDate = m_cheque.date(3);
        cheque.period = core::GLPeriod{m_cheque.toInt(4), m_cheque.toInt(5)};
        cheque.amount = m_cheque.money(6);
        cheque.isVoid = m_cheque.boolean(7);
        cheque.vendorExists = !m_cheque.isNull(8);
        cheque.currencyID = m_cheque.optionalInt(9);
        cheque.vendorNo = cheque.vendorExists ? m_cheque.text(10)
                                              : u"Vendor ID " + QString::number(cheque.vendorID);
        m_cheque.reset();
        return cheque;
    }

    // Each application's invoice (none when the line names none) and payment.
    std::vector<std::pair<std::optional<qint64>, core::Money>> lines(qint64 chequeID)
    {
        m_lines.bindInteger(1, chequeID);
        std::vector<std::pair<std::optional<qint64>, core::Money>> result;
        while (m_lines.next())
            result.emplace_back(m_lines.optionalInteger(0), m_lines.money(1));
        m_lines.reset();
        return result;
    }

    std::optional<PaidInvoice> invoice(qint64 apInvoiceID)
    {
        m_invoice.bindInteger(1, apInvoiceID);
        std::optional<PaidInvoice> invoice;
        if (m_invoice.next()) {
            invoice = PaidInvoice{apInvoiceID,        m_invoice.money(0), m_invoice.money(1),
                                  m_invoice.money(2), m_invoice.date(3),  m_invoice.boolean(4),
                                  core::Money()};
        }
        m_invoice.reset();
        return invoice;
    }

    bool markPosted(qint64 chequeID)
    {
        m_markPosted.bindInteger(1, chequeID);
        const bool changed = m_markPosted.exec() > 0;
        m_markPosted.reset();
        return changed;
    }

    void payInvoice(const PaidInvoice& invoice)
    {
        m_payInvoice.bindMoney(1, invoice.paidAmount)
            .bindBool(2, invoice.discountTaken)
            .bindMoney(3, invoice.owing)
            .bindInteger(4, invoice.apInvoiceID);
        m_payInvoice.exec();
        m_payInvoice.reset();
    }

    void addToBalance(qint64 vendorID, core::Money amount)
    {
        m_addBalance.bindMoney(1, amount).bindInteger(2, vendorID);
        const bool updated = m_addBalance.exec() > 0;
        m_addBalance.reset();
        if (updated)
            return;
        m_insertBalance.bindInteger(1, vendorID).bindMoney(2, amount);
        m_insertBalance.exec();
        m_insertBalance.reset();
    }

private:
    store::Query m_cheque;
    store::Query m_lines;
    store::Query m_invoice;
    store::Query m_markPosted;
    store::Query m_payInvoice;
    store::Query m_addBalance;
    store::Query m_insertBalance;
};

// The payment applied to the invoice: paid, the discount when this payment completes it within
// its discount date, and what is left owing. Returns the discount newly taken.
core::Money applyPayment(PaidInvoice& invoice, core::Money payment, const QDate& chequeDate)
{
    invoice.paidAmount += payment;
    core::Money taken;
    if (!invoice.discountTaken && !invoice.discountAmount.isZero() &&
        invoice.discountDate.isValid() && invoice.discountDate >= chequeDate) {
        const core::Money settled = invoice.paidAmount + invoice.discountAmount;
        const core::Money zero;
        if ((invoice.invoiceAmount > zero && settled >= invoice.invoiceAmount) ||
            (invoice.invoiceAmount < zero && settled <= invoice.invoiceAmount)) {
            invoice.discountTaken = true;
            taken = invoice.discountAmount;
        }
    }
    invoice.owing = invoice.invoiceAmount - invoice.paidAmount;
    if (invoice.discountTaken)
        invoice.owing -= invoice.discountAmount;
    return taken;
}

struct Posting {
    std::vector<PaidInvoice> invoices;
    core::Money discount;
    gl::JVHeader header;
    std::vector<gl::JVLine> lines;
};

// Everything the cheque writes, worked out before anything is written; or why it cannot be.
std::variant<Posting, QString> workOut(ChequeWriter& writer, const PostingContext& context,
                                       const ChequeToPost& cheque)
{
    if (!cheque.vendorExists)
        return messages::SkipVendorMissing;
    const auto currency =
        cheque.currencyID ? context.currencies.find(*cheque.currencyID) : context.currencies.end();
    if (currency == context.currencies.end())
        return messages::SkipCurrencyMissing;
    const auto bank =
        cheque.bankID ? context.bankAccounts.find(*cheque.bankID) : context.bankAccounts.end();
    if (bank == context.bankAccounts.end())
        return messages::SkipBankMissing;
    Posting posting;
    core::Money total;
    std::set<qint64> seen;
    for (const auto& [apInvoiceID, payment] : writer.lines(cheque.chequeID)) {
        std::optional<PaidInvoice> invoice =
            apInvoiceID ? writer.invoice(*apInvoiceID) : std::nullopt;
        if (!invoice || !seen.insert(*apInvoiceID).second)
            return messages::SkipInvoiceMissing;
        total += payment;
        posting.discount += applyPayment(*invoice, payment, cheque.chequeDate);
        if (owingPastZero(invoice->invoiceAmount.tenThousandths(), invoice->owing.tenThousandths()))
            return messages::SkipOwingPastZero;
        posting.invoices.push_back(*invoice);
    }
    if (total != cheque.amount)
        return messages::SkipApplicationsDoNotTotal;
    const core::Money c = cheque.amount;
    const core::Money d = posting.discount;
    const core::Money home = reference::toHomeCurrency(d, currency->second.exchangeRate);
    posting.lines = gl::apChequeJVLines({currency->second.apGLAccountID, c + d}, {bank->second, -c},
                                        {currency->second.apDiscGLAccountID, -home},
                                        {currency->second.gainLossExchangeGLAccntID, home - d});
    for (const gl::JVLine& line : posting.lines) {
        if (!line.glAccountID || !context.accounts.count(*line.glAccountID))
            return messages::SkipAccountMissing;
    }
    posting.header = gl::apChequeJVHeader(cheque.period, cheque.chequeDate, cheque.chequeNo,
                                          cheque.vendorID, cheque.chequeID);
    return posting;
}

// One cheque inside its savepoint, read again there: numbered and unposted, or passed over.
store::DocumentVerdict postCheque(store::Database& db, ChequeWriter& writer,
                                  const PostingContext& context,
                                  const std::map<qint64, gl::DocumentVoucher>& earlierVouchers,
                                  qint64 chequeID, SkippedCheque& named)
{
    const std::optional<ChequeToPost> cheque = writer.cheque(chequeID);
    if (!cheque)
        return store::DocumentVerdict::notDue();
    named = SkippedCheque{chequeID, QString::number(cheque->chequeNo), cheque->vendorNo, QString()};
    // Posted before, its mark cleared since: paying its invoices again would pay them twice.
    if (const auto earlier = earlierVouchers.find(chequeID); earlier != earlierVouchers.end())
        return store::DocumentVerdict::refused(gl::alreadyHasVoucher(earlier->second));
    // A spoiled number: marked posted, nothing else; it has no vendor, currency or amount.
    if (cheque->isVoid) {
        if (!writer.markPosted(chequeID))
            return store::DocumentVerdict::notDue();
        return store::DocumentVerdict::written();
    }
    std::variant<Posting, QString> worked = workOut(writer, context, *cheque);
    if (const QString* reason = std::get_if<QString>(&worked))
        return store::DocumentVerdict::refused(*reason);
    const Posting& posting = std::get<Posting>(worked);
    if (!writer.markPosted(chequeID))
        return store::DocumentVerdict::notDue();
    for (const PaidInvoice& invoice : posting.invoices)
        writer.payInvoice(invoice);
    writer.addToBalance(cheque->vendorID, -(cheque->amount + posting.discount));
    if (!posting.lines.empty())
        gl::writeGeneratedJV(db, posting.header, posting.lines);
    return store::DocumentVerdict::written();
}

bool lockTables(store::TableLocks& locks, store::BusyHandler& busy)
{
    if (!gl::openJVControl(locks, busy))
        return false;
    if (!locks.writeLock(ChequeTable, messages::ChequesBusy, busy))
        return false;
    if (!locks.writeLock(BalanceTable, messages::VendorBalanceBusy, busy)) {
        locks.writeUnlock(ChequeTable);
        return false;
    }
    return true;
}

void postAll(store::Database& db, store::BusyHandler& busy, gl::PostingProgress* progress,
             store::GroupLimits limits, APChequePostingResult& result)
{
    const std::vector<qint64> ids = chequesToPost(db);
    if (ids.empty())
        return;
    const PostingContext context = reference::readPostingReferences(db);
    const std::map<qint64, gl::DocumentVoucher> earlierVouchers =
        gl::earlierVouchers(db, gl::APChequeVouchers);
    if (progress)
        progress->start(static_cast<int>(ids.size()));
    ChequeWriter writer(db);
    store::PostingBatch batch(db, busy, std::move(limits));
    for (const qint64 id : ids) {
        SkippedCheque named{id, QString(), QString(), QString()};
        const store::PostingBatch::Outcome outcome =
            batch.post([&] { return postCheque(db, writer, context, earlierVouchers, id, named); });
        if (outcome == store::PostingBatch::Outcome::Stopped)
            break;
        if (outcome == store::PostingBatch::Outcome::Skipped) {
            named.reason = batch.skipReason();
            result.skipped.push_back(named);
        }
        if (progress)
            progress->advance();
    }
    batch.finish();
    result.posted = batch.committed();
    if (batch.stopped()) {
        result.outcome = batch.cancelled() ? APChequePostingResult::Outcome::Cancelled
                                           : APChequePostingResult::Outcome::Failed;
        result.error = batch.error();
        result.message = batch.error()->message();
        return;
    }
    result.outcome = APChequePostingResult::Outcome::Done;
    result.message = skippedChequesMessage(result.skipped);
}

} // namespace

bool owingPastZero(qint64 invoiceAmount, qint64 owing)
{
    if (invoiceAmount > 0)
        return owing < 0;
    if (invoiceAmount < 0)
        return owing > 0;
    return owing != 0;
}

QString skippedChequesMessage(const std::vector<SkippedCheque>& skipped)
{
    if (skipped.empty())
        return {};
    QString text = messages::ChequesNotPosted;
    for (const SkippedCheque& cheque : skipped)
        text += u"\r" + cheque.chequeNo + u" (" + cheque.vendorNo + u"): " + cheque.reason;
    return text;
}

APChequePostingResult postAPCheques(store::Database& db, store::BusyHandler& busy,
                                    gl::PostingProgress* progress, bool chequeWindowOpen,
                                    store::GroupLimits limits)
{
    APChequePostingResult result;
    if (chequeWindowOpen) {
        result.outcome = APChequePostingResult::Outcome::Refused;
        result.message = messages::ChequeWindowOpen;
        return result;
    }
    store::TableLocks locks(db);
    if (!lockTables(locks, busy)) {
        result.outcome = APChequePostingResult::Outcome::Cancelled;
        return result;
    }
    try {
        postAll(db, busy, progress, std::move(limits), result);
    } catch (const store::StoreError& error) {
        result.outcome = APChequePostingResult::Outcome::Failed;
        result.error = error;
        result.message = error.message();
    }
    return result;
}

} // namespace ap
