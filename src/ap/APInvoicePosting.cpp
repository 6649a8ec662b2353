#include "APInvoicePosting.h"

#include "APInvoices.h"
#include "APMessages.h"
#include "AllocateJV.h"
#include "CurrencyRules.h"
#include "Database.h"
#include "DocumentVouchers.h"
#include "HomeCurrency.h"
#include "JVPosting.h"
#include "PostingRun.h"
#include "Query.h"
#include "TableLocks.h"

#include <map>
#include <set>

namespace ap {

namespace {

const QString InvoiceTable = QStringLiteral("APInv");
const QString BalanceTable = QStringLiteral("VBalance");

struct UnpostedInvoice {
    qint64 apInvoiceID = 0;
    qint64 vendorID = 0;
    QString invoiceNo;
    core::Money invoiceAmount;
    core::GLPeriod period;
    bool posted = false;
    bool vendorExists = false;
    std::optional<int> currencyID;
    QString vendorNo;
    bool amountsAreNumbers = true;
};

// What the run reads once it holds its locks: nothing another workstation changed before then
// is missed, and nothing read earlier is trusted.
struct PostingContext {
    std::map<int, reference::CurrencyRow> currencies;
    std::set<int> accounts;
    std::map<qint64, gl::DocumentVoucher> earlierVouchers; // unposted, yet with their voucher
};

PostingContext readContext(store::Database& db)
{
    PostingContext context;
    for (const reference::CurrencyRow& currency : reference::listCurrencies(db))
        context.currencies.emplace(currency.currencyID, currency);
    store::Query accounts = db.query(QStringLiteral("SELECT GLAccountID FROM GLAccnt"));
    while (accounts.next())
        context.accounts.insert(accounts.toInt(0));
    context.earlierVouchers = gl::earlierVouchers(db, gl::APInvoiceVouchers);
    return context;
}

std::vector<qint64> unpostedInvoiceIDs(store::Database& db)
{
    // Every unposted invoice, its vendor there or not: one whose vendor is gone is named.
    store::Query read = db.query(QStringLiteral(
        "SELECT APInvoiceID FROM APInv WHERE coalesce(Posted, 0) = 0 ORDER BY APInvoiceID"));
    std::vector<qint64> ids;
    while (read.next())
        ids.push_back(read.integer(0));
    return ids;
}

// The statements a run repeats for every invoice, prepared once.
class InvoiceWriter {
public:
    explicit InvoiceWriter(store::Database& db)
        : m_invoice(db.query(QStringLiteral(
              "SELECT I.VendorID, I.InvoiceNo, I.InvoiceAmount, I.GLYear, I.GLPeriod, "
              "coalesce(I.Posted, 0), V.VendorID, V.CurrencyID, V.VendorNo FROM APInv I "
              "LEFT JOIN Vendor V ON I.VendorID = V.VendorID WHERE I.APInvoiceID = ?")))
        , m_lines(db.query(QStringLiteral("SELECT Seq, GLAccountID, GLAmount FROM APInvDet "
                                          "WHERE APInvoiceID = ? ORDER BY Seq")))
        , m_markPosted(db.query(QStringLiteral("UPDATE APInv SET Posted = 1 WHERE APInvoiceID = "
                                               "? AND coalesce(Posted, 0) = 0")))
        , m_addBalance(db.query(QStringLiteral(
              "UPDATE VBalance SET Balance = coalesce(Balance, 0) + ? WHERE VendorID = ?")))
        , m_insertBalance(
              db.query(QStringLiteral("INSERT INTO VBalance (VendorID, Balance) VALUES (?, ?)")))
    {}

    std::optional<UnpostedInvoice> invoice(qint64 apInvoiceID)
    {
        m_invoice.bindInteger(1, apInvoiceID);
        if (!m_invoice.next())
            return std::nullopt;
        UnpostedInvoice invoice;
        invoice.apInvoiceID = apInvoiceID;
        invoice.vendorID = m_invoice.integer(0);
        invoice.invoiceNo = m_invoice.text(1);
        invoice.invoiceAmount = m_invoice.money(2);
        invoice.amountsAreNumbers = m_invoice.holdsMoney(2);
        invoice.period = core::GLPeriod{m_invoice.toInt(3), m_invoice.toInt(4)};
        invoice.posted = m_invoice.boolean(5);
        invoice.vendorExists = !m_invoice.isNull(6);
        invoice.currencyID = m_invoice.optionalInt(7);
        invoice.vendorNo = invoice.vendorExists ? m_invoice.text(8)
                                                : u"Vendor ID " + QString::number(invoice.vendorID);
        m_invoice.reset();
        return invoice;
    }

    std::vector<reference::DocumentLine> lines(qint64 apInvoiceID, bool& amountsAreNumbers)
    {
        m_lines.bindInteger(1, apInvoiceID);
        std::vector<reference::DocumentLine> result;
        while (m_lines.next()) {
            amountsAreNumbers = amountsAreNumbers && m_lines.holdsMoney(2);
            result.push_back(reference::DocumentLine{m_lines.toInt(0), m_lines.optionalInt(1),
                                                     m_lines.money(2)});
        }
        m_lines.reset();
        return result;
    }

    // False when the invoice is posted already: it is then left alone.
    bool markPosted(qint64 apInvoiceID)
    {
        m_markPosted.bindInteger(1, apInvoiceID);
        const bool changed = m_markPosted.exec() > 0;
        m_markPosted.reset();
        return changed;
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
    store::Query m_invoice;
    store::Query m_lines;
    store::Query m_markPosted;
    store::Query m_addBalance;
    store::Query m_insertBalance;
};

struct Voucher {
    gl::JVHeader header;
    std::vector<gl::JVLine> lines;
};

Voucher voucherOf(const UnpostedInvoice& invoice, const reference::CurrencyRow& currency,
                  const std::vector<reference::DocumentLine>& lines, const QDate& runDate)
{
    const reference::HomeCurrencyLines home = reference::toHomeCurrency(lines, currency);
    std::vector<gl::JVLine> distribution;
    distribution.reserve(home.lines.size());
    for (const reference::DocumentLine& line : home.lines)
        distribution.push_back(gl::JVLine{line.seq, line.glAccountID, line.amount});
    // The control account carries what is owed in the vendor's own currency.
    const gl::PostingLine control{currency.apGLAccountID, -invoice.invoiceAmount};
    Voucher voucher;
    voucher.lines = gl::apInvoiceJVLines(distribution, control, home.gainLoss);
    voucher.header = gl::apInvoiceJVHeader(invoice.period, runDate, invoice.invoiceNo,
                                           invoice.vendorID, invoice.apInvoiceID);
    return voucher;
}

// Why the invoice cannot be posted as it stands, or nothing.
std::optional<QString> skipReason(const PostingContext& context, const UnpostedInvoice& invoice,
                                  const std::vector<reference::DocumentLine>& lines,
                                  const Voucher* voucher)
{
    if (!invoice.vendorExists)
        return messages::SkipVendorMissing;
    if (!invoice.amountsAreNumbers)
        return messages::SkipAmountsNotNumbers;
    if (!invoice.currencyID || !context.currencies.count(*invoice.currencyID))
        return messages::SkipCurrencyMissing;
    if (lines.empty())
        return messages::SkipNoLines;
    core::Money total;
    for (const reference::DocumentLine& line : lines)
        total += line.amount;
    if (total != invoice.invoiceAmount)
        return messages::SkipLinesDoNotTotal;
    if (voucher) {
        for (const gl::JVLine& line : voucher->lines) {
            if (!line.glAccountID || !context.accounts.count(*line.glAccountID))
                return messages::SkipAccountMissing;
        }
    }
    return std::nullopt;
}

// One invoice inside its savepoint, read again there (the locks were let go between groups):
// flag, balance, voucher with its lines and JVCtl, or nothing.
store::DocumentVerdict postInvoice(store::Database& db, InvoiceWriter& writer,
                                   const PostingContext& context, qint64 apInvoiceID,
                                   const QDate& runDate, SkippedInvoice& named)
{
    std::optional<UnpostedInvoice> invoice = writer.invoice(apInvoiceID);
    if (!invoice || invoice->posted)
        return store::DocumentVerdict::notDue();
    named = SkippedInvoice{apInvoiceID, invoice->invoiceNo, invoice->vendorNo, QString()};
    if (const auto earlier = context.earlierVouchers.find(apInvoiceID);
        earlier != context.earlierVouchers.end())
        return store::DocumentVerdict::refused(gl::alreadyHasVoucher(earlier->second));
    const std::vector<reference::DocumentLine> lines =
        writer.lines(apInvoiceID, invoice->amountsAreNumbers);
    std::optional<QString> reason = skipReason(context, *invoice, lines, nullptr);
    std::optional<Voucher> voucher;
    if (!reason) {
        voucher = voucherOf(*invoice, context.currencies.at(*invoice->currencyID), lines, runDate);
        reason = skipReason(context, *invoice, lines, &*voucher);
    }
    if (reason)
        return store::DocumentVerdict::refused(*reason);
    if (!writer.markPosted(apInvoiceID))
        return store::DocumentVerdict::notDue();
    writer.addToBalance(invoice->vendorID, invoice->invoiceAmount);
    gl::writeGeneratedJV(db, voucher->header, voucher->lines);
    return store::DocumentVerdict::written();
}

bool lockTables(store::TableLocks& locks, store::BusyHandler& busy)
{
    if (!gl::openJVControl(locks, busy))
        return false;
    if (!locks.writeLock(InvoiceTable, messages::InvoicesBusy, busy))
        return false;
    if (!locks.writeLock(BalanceTable, messages::VendorBalanceBusy, busy)) {
        locks.writeUnlock(InvoiceTable);
        return false;
    }
    return true;
}

void postAll(store::Database& db, store::BusyHandler& busy, gl::PostingProgress* progress,
             const QDate& runDate, store::GroupLimits limits, APPostingResult& result)
{
    const std::vector<qint64> ids = unpostedInvoiceIDs(db);
    if (ids.empty())
        return;
    const PostingContext context = readContext(db);
    InvoiceWriter writer(db);
    SkippedInvoice named;
    const gl::DocumentRun run = gl::postEachDocument(
        db, busy, progress, ids, std::move(limits),
        [&](qint64 id) {
            named = SkippedInvoice{id, QString(), QString(), QString()};
            return postInvoice(db, writer, context, id, runDate, named);
        },
        [&](qint64, const QString& reason) {
            named.reason = reason;
            result.skipped.push_back(named);
        });
    result.posted = run.committed;
    if (run.stopped) {
        result.outcome =
            run.cancelled ? APPostingResult::Outcome::Cancelled : APPostingResult::Outcome::Failed;
        result.error = run.error;
        result.message = run.error->message();
        return;
    }
    result.outcome = APPostingResult::Outcome::Done;
    result.message = skippedInvoicesMessage(result.skipped);
}

} // namespace

QString skippedInvoicesMessage(const std::vector<SkippedInvoice>& skipped)
{
    if (skipped.empty())
        return {};
    QString text = messages::InvoicesNotPosted;
    for (const SkippedInvoice& invoice : skipped)
        text += u"\r" + invoice.invoiceNo + u" (" + invoice.vendorNo + u"): " + invoice.reason;
    return text;
}

APPostingResult postAPInvoices(store::Database& db, store::BusyHandler& busy,
                               gl::PostingProgress* progress, bool invoiceWindowOpen,
                               const QDate& runDate, store::GroupLimits limits)
{
    APPostingResult result;
    if (invoiceWindowOpen) {
        result.outcome = APPostingResult::Outcome::Refused;
        result.message = messages::InvoiceWindowOpen;
        return result;
    }
    store::TableLocks locks(db);
    if (!lockTables(locks, busy)) {
        result.outcome = APPostingResult::Outcome::Cancelled;
        return result;
    }
    try {
        postAll(db, busy, progress, runDate, std::move(limits), result);
    } catch (const store::StoreError& error) {
        result.outcome = APPostingResult::Outcome::Failed;
        result.error = error;
        result.message = error.message();
    }
    return result;
}

} // namespace ap
