/*
 * Posts every printed, unposted AR invoice as a journal voucher by plugging into
 * gl::PreparedDocumentPosting. readContext loads the posting references, tax accounts and item
 * accounts once the locks are held. InvoiceWriter's prepared statements read each invoice and its
 * lines, and workOutInvoice and voucherOf turn them into home-currency voucher lines or a reason
 * to skip the invoice. markPosted sets Posted with the exchange rate only if the invoice is still
 * printed and unposted. Invoices that sold stocked items with no cost are remembered, and after
 * the run only those whose group committed are named in the notice.
 */
#include "ARInvoicePosting.h"

#include "ARMessages.h"
#include "AllocateJV.h"
#include "CurrencyRules.h"
#include "Database.h"
#include "HomeCurrency.h"
#include "InvoiceTaxes.h"
#include "ItemTypes.h"
#include "PartyDocumentPosting.h"
#include "PostingReferences.h"
#include "Query.h"
#include "RoundHalfAway.h"

#include <map>
#include <variant>

namespace ar {

namespace {

const QString BalanceTable = QStringLiteral("CBalance");

// What a line's item brings to the voucher.
struct ItemAccounts {
    QString itemNo;
    std::optional<int> salesGLAccountID;
    std::optional<int> cogsGLAccountID;
    std::optional<int> inventoryGLAccountID;
    core::Money unitCost; // by the costing method of the item's type
    bool stocked = false; // a type with Inventory
};

// What the run reads once it holds its locks: nothing another workstation changed before then
// is missed, and nothing read earlier is trusted.
struct PostingContext : reference::PostingReferences {
    std::map<int, std::optional<int>> taxAccounts; // TaxID -> TaxGLAccountID
    std::map<qint64, ItemAccounts> items;
};

PostingContext readContext(store::Database& db)
{
    // Both maps start empty and are filled from the Tax and Item tables below.
    PostingContext context{reference::readPostingReferences(db), {}, {}};
    store::Query taxes = db.query(QStringLiteral("SELECT TaxID, TaxGLAccountID FROM Tax"));
    while (taxes.next())
        context.taxAccounts.emplace(taxes.toInt(0), taxes.optionalInt(1));
    // The LEFT JOIN keeps items that have no type; coalesce then makes such an item count as not
    // stocked.
    store::Query items = db.query(QStringLiteral(
        "SELECT I.ItemID, I.SalesGLAccountID, I.COGSGLAccountID, I.InventoryGLAccountID, "
        "I.WgtAvgCost, I.StandardCost, coalesce(T.Inventory, 0), T.CostingMethod, I.ItemNo "
        "FROM Item I "
        "LEFT JOIN ItemType T ON T.ItemTypeID = I.ItemTypeID"));
    while (items.next()) {
        ItemAccounts item;
        item.salesGLAccountID = items.optionalInt(1);
        item.cogsGLAccountID = items.optionalInt(2);
        item.inventoryGLAccountID = items.optionalInt(3);
        // Weighted-average items take WgtAvgCost (column 4); any other costing method takes
        // StandardCost (column 5).
        const bool weightedAverage =
            items.toInt(7) == static_cast<int>(reference::CostingMethod::WeightedAverage);
        item.unitCost = items.money(weightedAverage ? 4 : 5);
        item.stocked = items.boolean(6);
        item.itemNo = items.text(8);
        context.items.emplace(items.integer(0), item);
    }
    return context;
}

// party: the customer.
struct InvoiceToPost : gl::PartyInvoiceHead {
    qint64 arInvoiceID = 0;
    bool due = false; // still printed and unposted
    reference::InvoiceTaxes taxes;
};

struct LineToPost {
    std::optional<double> quantity;
    std::optional<core::Money> unitPrice;
    std::optional<qint64> itemID;
    std::optional<qint64> taskID;
};

// The statements a run repeats for every invoice, prepared once.
class InvoiceWriter {
public:
    // Each statement is prepared once per run and bound again for each invoice; the ? placeholders
    // are bound by 1-based index.
    explicit InvoiceWriter(store::Database& db)
        : m_invoice(db.query(QStringLiteral(
              "SELECT I.CustomerID, I.InvoiceNo, I.InvoiceAmount, I.GLYear, I.GLPeriod, "
              "coalesce(I.Posted, 0) = 0 AND coalesce(I.Printed, 0) = 1, C.CustomerID, "
              "C.CurrencyID, C.CustomerNo, I.Tax1ID, I.Tax1Code, I.Tax1Rate, I.Tax2ID, "
              "I.Tax2Code, I.Tax2Rate, I.TaxableAmtCode1, I.TaxableAmount1, I.TaxableAmtCode2, "
              "I.TaxableAmount2, I.TaxableAmtCode3, I.TaxableAmount3 FROM ARInv I LEFT JOIN "
              "Customer C ON I.CustomerID = C.CustomerID WHERE I.ARInvoiceID = ?")))
        , m_lines(db.query(QStringLiteral("SELECT Quantity, UnitPrice, ItemID, TaskID FROM "
                                          "ARInvDet WHERE ARInvoiceID = ? ORDER BY Seq")))
        , m_taskAccount(db.query(QStringLiteral(
              "SELECT TT.SalesGLAccountID FROM Task T LEFT JOIN TaskType TT ON TT.TaskTypeID = "
              "T.TaskTypeID WHERE T.TaskID = ?")))
        , m_markPosted(db.query(QStringLiteral(
              "UPDATE ARInv SET Posted = 1, ExchangeRate = ? WHERE ARInvoiceID = ? AND "
              "coalesce(Posted, 0) = 0 AND coalesce(Printed, 0) = 1")))
    {}

    std::optional<InvoiceToPost> invoice(qint64 arInvoiceID)
    {
        m_invoice.bindInteger(1, arInvoiceID);
        // No row means the invoice no longer exists.
        if (!m_invoice.next())
            return std::nullopt;
        // The customer columns start at column 6; column 5 is the due test worked out in SQL.
        InvoiceToPost invoice{gl::readPartyInvoiceHead(m_invoice, 6, QStringLiteral("Customer")),
                              arInvoiceID, m_invoice.boolean(5), reference::InvoiceTaxes()};
        // Each tax takes three columns: ID, code and rate. A null ID gives no tax ID and a null
        // rate gives 0; tax 1 starts at column 9 and tax 2 at column 12.
        const auto taxOf = [&](int column) {
            return reference::InvoiceTax{
                m_invoice.isNull(column) ? std::nullopt
                                         : std::optional<int>(m_invoice.toInt(column)),
                m_invoice.text(column + 1),
                m_invoice.isNull(column + 2) ? 0 : m_invoice.real(column + 2)};
        };
        reference::InvoiceTaxes::Slots taxable;
        for (size_t slot = 0; slot < taxable.size(); ++slot) {
            // Taxable slot k reads its code from column 15+2k and its amount from 16+2k: slot 0
            // uses columns 15 and 16, slot 2 uses 19 and 20.
            const int column = 15 + 2 * static_cast<int>(slot);
            taxable[slot] =
                reference::TaxableSlot{m_invoice.text(column), m_invoice.optionalMoney(column + 1)};
            // A single slot amount not stored as money makes the whole invoice unpostable.
            invoice.amountsAreNumbers =
                invoice.amountsAreNumbers && m_invoice.holdsMoney(column + 1);
        }
        invoice.taxes = reference::InvoiceTaxes(taxable, taxOf(9), taxOf(12));
        // The reset lets the statement be bound again for the next invoice.
        m_invoice.reset();
        return invoice;
    }

    std::vector<LineToPost> lines(qint64 arInvoiceID, bool& amountsAreNumbers)
    {
        // The flag is shared with invoice(): any unit price not stored as money clears it.
        return gl::readRowsFor(m_lines, arInvoiceID, [&](const store::Query& read) {
            amountsAreNumbers = amountsAreNumbers && read.holdsMoney(1);
            LineToPost line;
            // A null quantity stays unset instead of becoming 0.
            if (!read.isNull(0))
                line.quantity = read.real(0);
            line.unitPrice = read.optionalMoney(1);
            line.itemID = read.optionalInteger(2);
            line.taskID = read.optionalInteger(3);
            return line;
        });
    }

    // The sales account of the task's type: empty when the task is gone, the inner one empty
    // when the task's type has none.
    std::optional<std::optional<int>> taskAccount(qint64 taskID)
    {
        // The outer optional tells a missing task apart from a task whose type has no sales
        // account.
        return gl::readRowFor(m_taskAccount, taskID,
                              [](const store::Query& read) { return read.optionalInt(0); });
    }

    // False when the invoice was posted meanwhile: it is then left alone.
    bool markPosted(qint64 arInvoiceID, std::optional<double> exchangeRate)
    {
        // With no exchange rate, NULL is stored.
        if (exchangeRate)
            m_markPosted.bindReal(1, *exchangeRate);
        else
            m_markPosted.bindNull(1);
        m_markPosted.bindInteger(2, arInvoiceID);
        // The WHERE repeats the due test, so the count of changed rows is zero when the invoice
        // was posted or unprinted after it was read.
        const bool changed = m_markPosted.exec() > 0;
        m_markPosted.reset();
        return changed;
    }

private:
    store::Query m_invoice;
    store::Query m_lines;
    store::Query m_taskAccount;
    store::Query m_markPosted;
};

struct Voucher : gl::LedgerEntry {
    QStringList uncostedItems; // stocked items sold with no unit cost: no cost lines for them
};

// The voucher lines in their order, or why the invoice cannot be posted: each sales line with its
// cost pair right after it, the taxes, the receivable in the customer's currency, the exchange
// difference last.
std::variant<Voucher, QString> voucherOf(const PostingContext& context, InvoiceWriter& writer,
                                         const InvoiceToPost& invoice,
                                         const std::vector<LineToPost>& lines, const QDate& runDate)
{
    // A customer with no currency, or with a currency absent from the references, skips the
    // invoice.
    const auto currency = invoice.party.currencyID
                              ? context.currencies.find(*invoice.party.currencyID)
                              : context.currencies.end();
    if (currency == context.currencies.end())
        return messages::SkipCurrencyMissing;
    std::vector<reference::DocumentLine> document;
    // Room for the sales lines, two taxes and the receivable; cost pairs may grow the vector past
    // that.
    document.reserve(lines.size() + 3);
    QStringList uncostedItems;
    core::Money total;
    for (const LineToPost& line : lines) {
        // A line whose amount cannot be worked out counts as zero, both here and in the total.
        const core::Money extAmount =
            reference::InvoiceTaxes::lineAmount(line.quantity, line.unitPrice)
                .value_or(core::Money());
        total += extAmount;
        const ItemAccounts* item = nullptr;
        if (line.itemID) {
            const auto found = context.items.find(*line.itemID);
            if (found != context.items.end())
                item = &found->second;
        }
        std::optional<int> salesAccount;
        // A task line takes its sales account from the task's type even when it also names an
        // item; that item is still used for the cost lines.
        if (line.taskID) {
            const std::optional<std::optional<int>> account = writer.taskAccount(*line.taskID);
            // A deleted task skips the whole invoice; a task type with no account passes here and
            // is caught by the account check below.
            if (!account)
                return messages::SkipTaskMissing;
            salesAccount = *account;
        } else {
            // A line with no task whose item is not set or no longer exists skips the invoice.
            if (!item)
                return messages::SkipItemMissing;
            salesAccount = item->salesGLAccountID;
        }
        // Sales is entered negative against the positive receivable added after the taxes.
        document.push_back(reference::DocumentLine{0, salesAccount, -extAmount, false});
        if (item && item->stocked && item->cogsGLAccountID && item->inventoryGLAccountID) {
            // Cost stays as booked: it is already in the home currency.
            const core::Money cost =
                core::roundToCents(line.quantity.value_or(0) * item->unitCost.toDouble());
            // Example: 4 units at a unit cost of 2.125 give 8.50, debited to COGS and credited to
            // inventory. A zero cost adds no lines and names the item only when the unit cost
            // itself is zero and the quantity is not, each item once per invoice.
            if (!cost.isZero()) {
                document.push_back(reference::DocumentLine{0, item->cogsGLAccountID, cost, true});
                document.push_back(
                    reference::DocumentLine{0, item->inventoryGLAccountID, -cost, true});
            } else if (item->unitCost.isZero() && line.quantity.value_or(0) != 0 &&
                       !uncostedItems.contains(item->itemNo)) {
                uncostedItems << item->itemNo;
            }
        }
    }
    const core::Money tax1 = invoice.taxes.tax1Amount();
    const core::Money tax2 = invoice.taxes.tax2Amount();
    // Each tax with a nonzero amount is credited to its tax account; a missing TaxID or tax row
    // leaves the account empty, and the account check below catches it.
    for (const auto& [tax, amount] :
         {std::pair{invoice.taxes.tax1(), tax1}, std::pair{invoice.taxes.tax2(), tax2}}) {
        if (amount.isZero())
            continue;
        const auto account =
            tax.taxID ? context.taxAccounts.find(*tax.taxID) : context.taxAccounts.end();
        document.push_back(reference::DocumentLine{
            0, account == context.taxAccounts.end() ? std::nullopt : account->second, -amount,
            false});
    }
    // Example: lines of 100.00 plus 5.00 of tax must match an invoice amount of exactly 105.00, or
    // the invoice is skipped.
    if (total + tax1 + tax2 != invoice.invoiceAmount)
        return messages::SkipLinesDoNotTotal;
    // The receivable is debited with the invoice amount on the AR account of the customer's
    // currency.
    document.push_back(
        reference::DocumentLine{0, currency->second.arGLAccountID, invoice.invoiceAmount, true});

    // Converting to the home currency may give a gain or loss line, which is appended last.
    const reference::HomeCurrencyLines home = reference::toHomeCurrency(document, currency->second);
    std::vector<gl::PostingLine> posting;
    posting.reserve(home.lines.size() + 1);
    for (const reference::DocumentLine& line : home.lines)
        posting.push_back(gl::PostingLine{line.glAccountID, line.amount});
    if (home.gainLoss)
        posting.push_back(*home.gainLoss);
    // Every line, the gain or loss included, needs an account that the references hold; an empty
    // account skips the invoice.
    for (const gl::PostingLine& line : posting) {
        if (!line.glAccountID || !context.accounts.count(*line.glAccountID))
            return messages::SkipAccountMissing;
    }
    Voucher voucher;
    voucher.partyID = invoice.party.id;
    voucher.balance = invoice.invoiceAmount;
    voucher.uncostedItems = uncostedItems;
    voucher.lines = gl::consecutiveJVLines(posting);
    voucher.header = gl::arInvoiceJVHeader(invoice.period, runDate, invoice.invoiceNo,
                                           invoice.party.id, invoice.arInvoiceID);
    return voucher;
}

// Why the invoice as read cannot be posted before its voucher is made, or its voucher.
std::variant<Voucher, QString> workOutInvoice(const PostingContext& context, InvoiceWriter& writer,
                                              InvoiceToPost invoice, const QDate& runDate)
{
    // A customer that is gone is caught first, before any lines are read.
    if (!invoice.party.exists)
        return messages::SkipCustomerMissing;
    const std::vector<LineToPost> lines =
        writer.lines(invoice.arInvoiceID, invoice.amountsAreNumbers);
    // Checked only after the lines are read, since their unit prices also feed the flag.
    if (!invoice.amountsAreNumbers)
        return messages::SkipAmountsNotNumbers;
    // An invoice with no lines is reported as having no items entered.
    if (lines.empty())
        return messages::ItemsNotEntered;
    return voucherOf(context, writer, invoice, lines, runDate);
}

// Those of the invoices written that their group committed.
std::vector<UncostedARInvoice> stillPosted(store::Database& db,
                                           const std::map<qint64, UncostedARInvoice>& written)
{
    // Checked again in the database: an invoice written in a group that was rolled back is
    // unposted again and drops out of the notice.
    store::Query posted = db.query(
        QStringLiteral("SELECT 1 FROM ARInv WHERE ARInvoiceID = ? AND coalesce(Posted, 0) = 1"));
    std::vector<UncostedARInvoice> result;
    for (const auto& [arInvoiceID, invoice] : written) {
        posted.bindInteger(1, arInvoiceID);
        if (posted.next())
            result.push_back(invoice);
        posted.reset();
    }
    return result;
}

// Every printed, unposted invoice, its customer there or not (one whose customer is gone is
// named), read again inside its savepoint: the locks were let go between groups. Its rate is
// kept with its Posted mark.
class InvoicePosting
    : public gl::PreparedDocumentPosting<InvoiceToPost, Voucher, InvoiceWriter, &readContext> {
public:
    explicit InvoicePosting(const QDate& runDate)
        : PreparedDocumentPosting(
              {gl::ARInvoiceVouchers,
               QStringLiteral("SELECT ARInvoiceID FROM ARInv WHERE "
                              "coalesce(Posted, 0) = 0 AND coalesce(Printed, 0) "
                              "= 1 ORDER BY ARInvoiceID"),
               BalanceTable, messages::InvoicesNotPosted, messages::InvoicesBusy,
               messages::CustomerBalanceBusy, messages::InvoiceWindowOpen})
        , m_runDate(runDate)
    {}

    QString notice(store::Database& db) override
    {
        return uncostedARInvoicesNotice(stillPosted(db, m_uncosted));
    }

private:
    std::optional<InvoiceToPost> read(qint64 id) override
    {
        // Read again inside the savepoint; an invoice no longer due, because it was posted or
        // unprinted meanwhile, is treated as missing.
        std::optional<InvoiceToPost> invoice = m_writer->invoice(id);
        if (invoice && !invoice->due)
            return std::nullopt;
        return invoice;
    }

    DocumentName nameOf(const InvoiceToPost& invoice) const override
    {
        return {invoice.invoiceNo, invoice.party.number};
    }

    std::variant<Voucher, QString> workOut(const InvoiceToPost& invoice) override
    {
        return workOutInvoice(m_context, *m_writer, invoice, m_runDate);
    }

    bool markPosted(qint64 id, const InvoiceToPost& invoice) override
    {
        // The rate stored is that of the customer's currency in the context read under the locks.
        return m_writer->markPosted(
            id, m_context.currencies.at(*invoice.party.currencyID).exchangeRate);
    }

    // Only remembered here: the notice names those whose group committed.
    void writeOwnRows(qint64 id, const InvoiceToPost& invoice, const Voucher& voucher) override
    {
        // Keyed by invoice ID, so a write that is retried after a busy lock replaces the entry
        // instead of adding a second one.
        if (!voucher.uncostedItems.isEmpty())
            m_uncosted[id] = UncostedARInvoice{id, invoice.invoiceNo, invoice.party.number,
                                               voucher.uncostedItems};
    }

    QDate m_runDate;
    // Written ones; a write is retried after a busy lock, and a group may be rolled back.
    std::map<qint64, UncostedARInvoice> m_uncosted;
};

} // namespace

int countARInvoicesToPost(store::Database& db)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT count(*) FROM ARInv WHERE coalesce(Posted, 0) = 0 AND coalesce(Printed, 0) = 1"));
    // When no row comes back, the count is zero.
    return read.next() ? read.toInt(0) : 0;
}

QString uncostedARInvoicesNotice(const std::vector<UncostedARInvoice>& uncosted)
{
    // An empty list gives an empty notice.
    if (uncosted.empty())
        return {};
    QString text = messages::InvoicesPostedWithoutCost;
    // Each invoice adds a line after a carriage return, for example "1042 (C007): W-1, W-2".
    for (const UncostedARInvoice& invoice : uncosted)
        text += u"\r" + invoice.invoiceNo + u" (" + invoice.customerNo + u"): " +
                invoice.itemNos.join(u", ");
    return text;
}

gl::PostingResult postARInvoices(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool invoiceWindowOpen,
                                 const QDate& runDate, store::GroupLimits limits)
{
    // Each call builds a new InvoicePosting, so the remembered uncosted invoices start empty on
    // every run.
    return InvoicePosting(runDate).run(db, busy, progress, invoiceWindowOpen, std::move(limits));
}

} // namespace ar
