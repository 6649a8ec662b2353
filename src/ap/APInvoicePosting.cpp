/*
 * Turns each unposted AP invoice into one home-currency journal voucher through the shared
 * prepared posting run. InvoicePosting gives the run three things: the query that lists unposted
 * invoice ids, the vendor balance table and the messages. For each id the run calls read, which
 * rereads the header through InvoiceWriter and drops an invoice already posted. It then calls
 * workOut, which reads the lines, checks them, builds the voucher with voucherOf and checks the
 * voucher's accounts. InvoiceWriter's two statements are prepared once and rebound for every
 * invoice.
 */
#include "APInvoicePosting.h"

#include "APInvoices.h"
#include "APMessages.h"
#include "AllocateJV.h"
#include "CurrencyRules.h"
#include "Database.h"
#include "HomeCurrency.h"
#include "PartyDocumentPosting.h"
#include "PostingReferences.h"
#include "Query.h"

#include <variant>

namespace ap {

namespace {

// The vendors' balance table the run hands to the shared posting, where each voucher's balance is
// added.
const QString BalanceTable = QStringLiteral("VBalance");

// party: the vendor.
struct UnpostedInvoice : gl::PartyInvoiceHead {
    // Carried into the voucher header so the voucher refers back to its invoice.
    qint64 apInvoiceID = 0;
    // Read with a null Posted counted as false; read() uses it to drop an invoice posted since the
    // id list was taken.
    bool posted = false;
};

// What the run reads once it holds its locks: nothing another workstation changed before then
// is missed, and nothing read earlier is trusted.
using PostingContext = reference::PostingReferences;

// The statements a run repeats for every invoice, prepared once.
class InvoiceWriter {
public:
    // The LEFT JOIN keeps an invoice whose vendor row is gone, with null vendor columns from
    // column 6 on. skipReason can then report the missing vendor, rather than the invoice silently
    // dropping out of the run.
    explicit InvoiceWriter(store::Database& db)
        : m_invoice(db.query(QStringLiteral(
              "SELECT I.VendorID, I.InvoiceNo, I.InvoiceAmount, I.GLYear, I.GLPeriod, "
              "coalesce(I.Posted, 0), V.VendorID, V.CurrencyID, V.VendorNo FROM APInv I "
              "LEFT JOIN Vendor V ON I.VendorID = V.VendorID WHERE I.APInvoiceID = ?")))
        , m_lines(db.query(QStringLiteral("SELECT Seq, GLAccountID, GLAmount FROM APInvDet "
                                          "WHERE APInvoiceID = ? ORDER BY Seq")))
    {}

    // Binds the id to the prepared header statement; nothing comes back when no invoice row has
    // that id.
    std::optional<UnpostedInvoice> invoice(qint64 apInvoiceID)
    {
        return gl::readRowFor(m_invoice, apInvoiceID, [apInvoiceID](const store::Query& read) {
            return UnpostedInvoice{gl::readPartyInvoiceHead(read, 6, QStringLiteral("Vendor")),
                                   apInvoiceID, read.boolean(5)};
        });
    }

    // amountsAreNumbers is only ever cleared here. Any line whose GLAmount does not hold money
    // sets it false for the whole invoice, and a value that came in false stays false.
    std::vector<reference::DocumentLine> lines(qint64 apInvoiceID, bool& amountsAreNumbers)
    {
        return gl::readRowsFor(m_lines, apInvoiceID, [&](const store::Query& read) {
            amountsAreNumbers = amountsAreNumbers && read.holdsMoney(2);
            return reference::DocumentLine{read.toInt(0), read.optionalInt(1), read.money(2)};
        });
    }

private:
    store::Query m_invoice;
    store::Query m_lines;
};

using Voucher = gl::LedgerEntry;

// The distribution lines are converted to the home currency, but the control line keeps the
// invoice amount negated. The conversion's gain or loss is passed to apInvoiceJVLines alongside
// both.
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
    voucher.partyID = invoice.party.id;
    // The vendor's balance grows by the invoice amount as entered, not by the converted lines.
    voucher.balance = invoice.invoiceAmount;
    voucher.lines = gl::apInvoiceJVLines(distribution, control, home.gainLoss);
    voucher.header = gl::apInvoiceJVHeader(invoice.period, runDate, invoice.invoiceNo,
                                           invoice.party.id, invoice.apInvoiceID);
    return voucher;
}

// Why the invoice cannot be posted as it stands, or nothing.
std::optional<QString> skipReason(const PostingContext& context, const UnpostedInvoice& invoice,
                                  const std::vector<reference::DocumentLine>& lines,
                                  const Voucher* voucher)
{
    // The checks run in this order and the first that fails is the reason. With voucher null the
    // account check is left out, since the voucher's accounts only exist once voucherOf has run.
    if (!invoice.party.exists)
        return messages::SkipVendorMissing;
    if (!invoice.amountsAreNumbers)
        return messages::SkipAmountsNotNumbers;
    if (!invoice.party.currencyID || !context.currencies.count(*invoice.party.currencyID))
        return messages::SkipCurrencyMissing;
    if (lines.empty())
        return messages::SkipNoLines;
    core::Money total;
    // Summed in the invoice's own currency, before any conversion: lines of 60.00 and 40.00 pass
    // an invoice of 100.00, while 60.00 and 30.00 are refused.
    for (const reference::DocumentLine& line : lines)
        total += line.amount;
    if (total != invoice.invoiceAmount)
        return messages::SkipLinesDoNotTotal;
    if (voucher) {
        // Covers every voucher line, so the control account and any gain or loss line must be in
        // the chart too, not only the distribution accounts.
        for (const gl::JVLine& line : voucher->lines) {
            if (!line.glAccountID || !context.accounts.count(*line.glAccountID))
                return messages::SkipAccountMissing;
        }
    }
    return std::nullopt;
}

// The invoice's voucher with its lines, or why it cannot be posted.
std::variant<Voucher, QString> workOutInvoice(InvoiceWriter& writer, const PostingContext& context,
                                              UnpostedInvoice invoice, const QDate& runDate)
{
    // Reading the lines may clear invoice.amountsAreNumbers, which is why the invoice is taken by
    // value here.
    const std::vector<reference::DocumentLine> lines =
        writer.lines(invoice.apInvoiceID, invoice.amountsAreNumbers);
    // This first pass proves the vendor's currency is in the context, so the at() lookup below
    // cannot throw.
    if (const std::optional<QString> reason = skipReason(context, invoice, lines, nullptr))
        return *reason;
    Voucher voucher =
        voucherOf(invoice, context.currencies.at(*invoice.party.currencyID), lines, runDate);
    // Second pass, now with the voucher, so the accounts of every generated line are checked.
    if (const std::optional<QString> reason = skipReason(context, invoice, lines, &voucher))
        return *reason;
    return voucher;
}

// Every unposted invoice, its vendor there or not (one whose vendor is gone is named), read again
// inside its savepoint: the locks were let go between groups.
class InvoicePosting : public gl::PreparedDocumentPosting<UnpostedInvoice, Voucher, InvoiceWriter,
                                                          &reference::readPostingReferences> {
public:
    // Lists the invoices unposted when the query runs, in id order; a null Posted counts as
    // unposted, as it does in the header query.
    explicit InvoicePosting(const QDate& runDate)
        : PreparedDocumentPosting({gl::APInvoiceVouchers,
                                   QStringLiteral("SELECT APInvoiceID FROM APInv WHERE "
                                                  "coalesce(Posted, 0) = 0 ORDER BY APInvoiceID"),
                                   BalanceTable, messages::InvoicesNotPosted,
                                   messages::InvoicesBusy, messages::VendorBalanceBusy,
                                   messages::InvoiceWindowOpen})
        , m_runDate(runDate)
    {}

private:
    std::optional<UnpostedInvoice> read(qint64 id) override
    {
        // An invoice another workstation posted after the id list was read comes back as nothing
        // here, so it is not posted twice.
        std::optional<UnpostedInvoice> invoice = m_writer->invoice(id);
        if (invoice && invoice->posted)
            return std::nullopt;
        return invoice;
    }

    DocumentName nameOf(const UnpostedInvoice& invoice) const override
    {
        // The invoice number paired with its vendor's number, as the run names this invoice.
        return {invoice.invoiceNo, invoice.party.number};
    }

    std::variant<Voucher, QString> workOut(const UnpostedInvoice& invoice) override
    {
        return workOutInvoice(*m_writer, m_context, invoice, m_runDate);
    }

    QDate m_runDate;
};

} // namespace

gl::PostingResult postAPInvoices(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool invoiceWindowOpen,
                                 const QDate& runDate, store::GroupLimits limits)
{
    // The posting object lives only for this call, and the group limits are moved into its run.
    return InvoicePosting(runDate).run(db, busy, progress, invoiceWindowOpen, std::move(limits));
}

} // namespace ap
