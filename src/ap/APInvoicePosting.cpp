#include "APInvoicePosting.h"

#include "APInvoices.h"
#include "APMessages.h"
#include "AllocateJV.h"
#include "CurrencyRules.h"
#include "Database.h"
#include "DocumentVouchers.h"
#include "HomeCurrency.h"
#include "JVPosting.h"
#include "Query.h"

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
    return gl::documentIDs(
        db,
        QStringLiteral(
            "SELECT APInvoiceID FROM APInv WHERE coalesce(Posted, 0) = 0 ORDER BY APInvoiceID"));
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
        , m_posted(db, InvoiceTable, QStringLiteral("APInvoiceID"))
        , m_balances(db, BalanceTable, QStringLiteral("VendorID"))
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

    // False when the document is posted already: it is then left alone.
    bool markPosted(qint64 id) { return m_posted.set(id); }
    void addToBalance(qint64 partyID, core::Money amount) { m_balances.add(partyID, amount); }

private:
    store::Query m_invoice;
    store::Query m_lines;
    gl::PostedMark m_posted;
    gl::BalanceWriter m_balances;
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
                                   const QDate& runDate, gl::SkippedDocument& named)
{
    std::optional<UnpostedInvoice> invoice = writer.invoice(apInvoiceID);
    if (!invoice || invoice->posted)
        return store::DocumentVerdict::notDue();
    named = gl::SkippedDocument{apInvoiceID, invoice->invoiceNo, invoice->vendorNo, QString()};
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

class InvoicePosting : public gl::DocumentPosting {
public:
    explicit InvoicePosting(const QDate& runDate)
        : m_runDate(runDate)
    {}

    std::vector<qint64> due(store::Database& db) override { return unpostedInvoiceIDs(db); }

    void prepare(store::Database& db) override
    {
        m_db = &db;
        m_context = readContext(db);
        m_writer.emplace(db);
    }

    store::DocumentVerdict write(qint64 id, gl::SkippedDocument& named) override
    {
        return postInvoice(*m_db, *m_writer, m_context, id, m_runDate, named);
    }

    QString skippedMessage(const std::vector<gl::SkippedDocument>& skipped) const override
    {
        return gl::skippedDocumentsMessage(messages::InvoicesNotPosted, skipped);
    }

private:
    QDate m_runDate;
    store::Database* m_db = nullptr;
    PostingContext m_context;
    std::optional<InvoiceWriter> m_writer;
};

} // namespace

gl::PostingResult postAPInvoices(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool invoiceWindowOpen,
                                 const QDate& runDate, store::GroupLimits limits)
{
    InvoicePosting posting(runDate);
    return gl::runPosting(db, busy, progress,
                          {.windowOpen = invoiceWindowOpen,
                           .windowOpenMessage = messages::InvoiceWindowOpen,
                           .tables = {{InvoiceTable, messages::InvoicesBusy},
                                      {BalanceTable, messages::VendorBalanceBusy}},
                           .limits = std::move(limits)},
                          posting);
}

} // namespace ap
