#include "JVPosting.h"

#include "Database.h"
#include "GLMessages.h"
#include "JournalVouchers.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <array>

namespace gl {

namespace {

const QString JVTable = QStringLiteral("JV");
const QString GLActualTable = QStringLiteral("GLActual");

const QString HistoryInsert = QStringLiteral(
    "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, TransDate, "
    "Amount, TransDescription, VendorID, APInvoiceID, ChequeID, CustomerID, ARInvoiceID, "
    "PaymentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The history row of a posting (or its reversal) as unposting looks for it.
const QString HistoryFind = QStringLiteral(
    "SELECT GLHistID FROM GLHist WHERE GLAccountID = ? AND GLYear = ? AND GLPeriod = ? "
    "AND Source IS ? AND TransType IS ? AND JVNumber = ? AND TransDate IS ? AND Amount = ? "
    "ORDER BY GLHistID LIMIT 1");

struct LedgerLine {
    int glAccountID;
    core::Money amount;
};

// The statements a run repeats for every voucher, prepared once. Each GLActual column has its
// own update and insert, so a row created here holds only the posted period's amount.
class LedgerWriter {
public:
    explicit LedgerWriter(store::Database& db)
        : m_db(db)
        , m_history(db.query(HistoryInsert))
        , m_lines(db.query(QStringLiteral(
              "SELECT GLAccountID, GLAmount FROM JVDet WHERE JVID = ? ORDER BY Seq")))
        , m_posted(db.query(QStringLiteral("UPDATE JV SET Posted = ? WHERE JVID = ?")))
    {}

    void markPosted(qint64 jvid, bool posted)
    {
        m_posted.bindBool(1, posted).bindInteger(2, jvid);
        m_posted.exec();
    }

    std::vector<LedgerLine> lines(qint64 jvid)
    {
        m_lines.bindInteger(1, jvid);
        std::vector<LedgerLine> result;
        while (m_lines.next())
            result.push_back(LedgerLine{m_lines.toInt(0), m_lines.money(1)});
        m_lines.reset();
        return result;
    }

    void appendHistory(const JVHeader& header, core::GLPeriod period, const QString& transType,
                       int glAccountID, core::Money amount)
    {
        store::Query& insert = m_history;
        insert.bindInteger(1, glAccountID)
            .bindInteger(2, period.year)
            .bindInteger(3, period.period)
            .bindText(4, header.source)
            .bindText(5, transType)
            .bindInteger(6, header.jvNumber)
            .bindDate(7, header.transDate)
            .bindMoney(8, amount)
            .bindText(9, header.transDescription)
            .bindInteger(10, header.vendorID.value_or(0))
            .bindInteger(11, header.apInvoiceID.value_or(0))
            .bindInteger(12, header.chequeID.value_or(0))
            .bindInteger(13, header.customerID.value_or(0))
            .bindInteger(14, header.arInvoiceID.value_or(0))
            .bindInteger(15, header.paymentID.value_or(0));
        insert.exec();
    }

    // Removes one matching history row; false when there is none.
    bool removeHistory(const JVHeader& header, core::GLPeriod period, const QString& transType,
                       int glAccountID, core::Money amount)
    {
        store::Query find = m_db.query(HistoryFind);
        find.bindInteger(1, glAccountID)
            .bindInteger(2, period.year)
            .bindInteger(3, period.period)
            .bindText(4, header.source)
            .bindText(5, transType)
            .bindInteger(6, header.jvNumber)
            .bindDate(7, header.transDate)
            .bindMoney(8, amount);
        if (!find.next())
            return false;
        const qint64 id = find.integer(0);
        store::Query remove = m_db.query(QStringLiteral("DELETE FROM GLHist WHERE GLHistID = ?"));
        remove.bindInteger(1, id);
        remove.exec();
        return true;
    }

    void addToActual(int glAccountID, core::GLPeriod period, core::Money amount)
    {
        const size_t column = static_cast<size_t>(period.period - 1);
        store::Query& update = statement(m_updates, column, updateSql(period.period));
        update.bindMoney(1, amount).bindInteger(2, glAccountID).bindInteger(3, period.year);
        if (update.exec() > 0)
            return;
        store::Query& insert = statement(m_inserts, column, insertSql(period.period));
        insert.bindInteger(1, glAccountID).bindInteger(2, period.year).bindMoney(3, amount);
        insert.exec();
    }

private:
    using Statements = std::array<std::optional<store::Query>, 12>;

    static QString updateSql(int period)
    {
        const QString column = u"Amount" + QString::number(period);
        return u"UPDATE GLActual SET " + column + u" = coalesce(" + column +
               u", 0) + ? WHERE GLAccountID = ? AND GLYear = ?";
    }
    static QString insertSql(int period)
    {
        return u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, Amount" +
               QString::number(period) + u") VALUES (?, ?, 'A', ?)";
    }
    store::Query& statement(Statements& statements, size_t column, const QString& sql)
    {
        if (!statements[column])
            statements[column].emplace(m_db.query(sql));
        return *statements[column];
    }

    store::Database& m_db;
    store::Query m_history;
    store::Query m_lines;
    store::Query m_posted;
    Statements m_updates;
    Statements m_inserts;
};

// Step 2: one history row per line in Seq order, each reversal right after its line.
void appendVoucherHistory(LedgerWriter& ledger, const JVHeader& header,
                          const std::vector<LedgerLine>& lines)
{
    for (const LedgerLine& line : lines) {
        ledger.appendHistory(header, header.period(), header.transType, line.glAccountID,
                             line.amount);
        if (header.autoReverse)
            ledger.appendHistory(header, header.period().next(), TransTypeReversal,
                                 line.glAccountID, -line.amount);
    }
}

// Step 3: each line into its account's total of the voucher's period (and the reversal into the
// following period).
void addVoucherTotals(LedgerWriter& ledger, const JVHeader& header,
                      const std::vector<LedgerLine>& lines)
{
    for (const LedgerLine& line : lines) {
        ledger.addToActual(line.glAccountID, header.period(), line.amount);
        if (header.autoReverse)
            ledger.addToActual(line.glAccountID, header.period().next(), -line.amount);
    }
}

// One voucher in one transaction, so a failure leaves it wholly unposted.
void postVoucher(store::Database& db, LedgerWriter& ledger, const JVHeader& header)
{
    store::Transaction transaction(db);
    ledger.markPosted(header.jvid, true);
    const std::vector<LedgerLine> lines = ledger.lines(header.jvid);
    appendVoucherHistory(ledger, header, lines);
    addVoucherTotals(ledger, header, lines);
    transaction.commit();
}

// JV first, then GLActual, as every run and unposting takes them; false on Cancel with nothing
// held.
bool lockJVAndTotals(store::TableLocks& locks, store::BusyHandler& busy)
{
    if (!locks.writeLock(JVTable, messages::JVsBusy, busy))
        return false;
    if (!locks.writeLock(GLActualTable, messages::GLActualBusy, busy)) {
        locks.writeUnlock(JVTable);
        return false;
    }
    return true;
}

void undoVoucherHistory(LedgerWriter& ledger, const JVHeader& header,
                        const std::vector<LedgerLine>& lines)
{
    for (const LedgerLine& line : lines) {
        // A history row removed meanwhile is offset instead, so the account still nets to zero.
        if (!ledger.removeHistory(header, header.period(), header.transType, line.glAccountID,
                                  line.amount))
            ledger.appendHistory(header, header.period(), header.transType, line.glAccountID,
                                 -line.amount);
        if (header.autoReverse &&
            !ledger.removeHistory(header, header.period().next(), TransTypeReversal,
                                  line.glAccountID, -line.amount))
            ledger.appendHistory(header, header.period().next(), TransTypeReversal,
                                 line.glAccountID, line.amount);
    }
}

void undoVoucherTotals(LedgerWriter& ledger, const JVHeader& header,
                       const std::vector<LedgerLine>& lines)
{
    for (const LedgerLine& line : lines) {
        ledger.addToActual(line.glAccountID, header.period(), -line.amount);
        if (header.autoReverse)
            ledger.addToActual(line.glAccountID, header.period().next(), line.amount);
    }
}

} // namespace

QString skippedVouchersMessage(const std::vector<JVHeader>& skipped)
{
    if (skipped.empty())
        return {};
    QString text = messages::PeriodsNotPostable;
    for (const JVHeader& header : skipped)
        text += u"\rJV " + QString::number(header.jvNumber) + u" (" + periodText(header) + u')';
    return text;
}

JVPostingResult postJournalVouchers(store::Database& db, store::BusyHandler& busy,
                                    PostingProgress* progress, bool voucherWindowOpen)
{
    JVPostingResult result;
    if (voucherWindowOpen) {
        result.outcome = JVPostingResult::Outcome::Refused;
        result.message = messages::VoucherWindowOpen;
        return result;
    }
    store::TableLocks locks(db);
    if (!lockJVAndTotals(locks, busy)) {
        result.outcome = JVPostingResult::Outcome::Cancelled;
        return result;
    }
    try {
        // Read under the locks: no other workstation can add or post vouchers now.
        const std::vector<JVHeader> headers = readUnpostedJVHeaders(db);
        if (headers.empty())
            return result;
        if (progress)
            progress->start(static_cast<int>(headers.size()));
        LedgerWriter ledger(db);
        for (const JVHeader& header : headers) {
            if (header.period().isValidPeriod()) {
                postVoucher(db, ledger, header);
                ++result.posted;
            } else {
                result.skipped.push_back(header);
            }
            if (progress)
                progress->advance();
        }
        result.outcome = JVPostingResult::Outcome::Done;
        result.message = skippedVouchersMessage(result.skipped);
    } catch (const store::StoreError& error) {
        result.outcome = JVPostingResult::Outcome::Failed;
        result.error = error;
        result.message = error.message();
    }
    return result;
}

JVUnpostResult unpostJournalVoucher(store::Database& db, store::BusyHandler& busy, qint64 jvid,
                                    const company::Company& company)
{
    JVUnpostResult result;
    store::TableLocks locks(db);
    if (!lockJVAndTotals(locks, busy)) {
        result.cancelled = true;
        return result;
    }
    store::Transaction transaction(db);
    const std::optional<JVHeader> header = readJVHeader(db, jvid);
    if (!header)
        throw store::StoreError(store::StoreError::Kind::RowDeleted,
                                QStringLiteral("Record deleted by another user."));
    if (!header->posted) {
        result.problem = core::Problem{messages::AlreadyUnposted, QString()};
        return result;
    }
    if (!canUnpost(*header, company) || !header->period().isValidPeriod()) {
        result.problem = core::Problem{messages::CannotUnpost, QString()};
        return result;
    }
    LedgerWriter ledger(db);
    const std::vector<LedgerLine> lines = ledger.lines(jvid);
    undoVoucherHistory(ledger, *header, lines);
    undoVoucherTotals(ledger, *header, lines);
    ledger.markPosted(jvid, false);
    transaction.commit();
    return result;
}

} // namespace gl
