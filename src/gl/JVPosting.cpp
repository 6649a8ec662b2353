#include "JVPosting.h"

#include "CompanyRecord.h"
#include "Database.h"
#include "GLMessages.h"
#include "JournalVouchers.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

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

// A voucher's header and its lines in one read, in Seq order, each line with whether the voucher's
// own period already holds history of its account under the voucher's number (looked up in the
// same statement by GLHist's index; empty text is NULL there, as the store binds it). A voucher
// without lines is one row whose line columns are NULL (column 19 then 0).
const QString VoucherSelect = QStringLiteral(
    "SELECT JV.JVID, JV.GLYear, JV.GLPeriod, JV.JVNumber, JV.Source, JV.TransType, JV.TransDate, "
    "JV.TransDescription, JV.VendorID, JV.APInvoiceID, JV.ChequeID, JV.CustomerID, "
    "JV.ARInvoiceID, JV.PaymentID, JV.JVAmount, JV.Posted, JV.AutoReverse, D.GLAccountID, "
    "D.GLAmount, D.Seq IS NOT NULL, EXISTS (SELECT 1 FROM GLHist H WHERE H.GLAccountID = "
    "D.GLAccountID AND H.GLYear = JV.GLYear AND H.GLPeriod = JV.GLPeriod AND H.Source IS "
    "nullif(JV.Source, '') AND H.TransType IS nullif(JV.TransType, '') AND H.JVNumber = "
    "JV.JVNumber) FROM JV LEFT JOIN JVDet D ON D.JVID = JV.JVID WHERE JV.JVID = ? ORDER BY D.Seq");

struct LedgerLine {
    int glAccountID;
    core::Money amount;
};

// A voucher as the run reads it inside its savepoint.
struct VoucherRead {
    JVHeader header;
    std::vector<LedgerLine> lines;
    bool amountsAreNumbers = true;
    // History under the voucher's own period and number for any of its lines' accounts: it was
    // posted before, whatever its Posted flag says now.
    bool hasHistory = false;
};

// The statements a run repeats for every voucher, prepared once. A history row's columns that
// come from the voucher are bound once per voucher and period, so each line binds only its
// account and amount. A voucher's totals are summed per account and period in memory and each
// written once; each GLActual column has its own update and insert, so a row created here holds
// only the posted period's amount.
class LedgerWriter {
public:
    explicit LedgerWriter(store::Database& db)
        : m_db(db)
        , m_history(db.query(HistoryInsert))
        , m_lines(db.query(QStringLiteral(
              "SELECT GLAccountID, GLAmount FROM JVDet WHERE JVID = ? ORDER BY Seq")))
        , m_posted(db.query(QStringLiteral("UPDATE JV SET Posted = ? WHERE JVID = ?")))
        , m_voucher(db.query(VoucherSelect))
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
        return result;
    }

    std::optional<VoucherRead> readVoucher(qint64 jvid)
    {
        store::Query& read = m_voucher;
        read.bindInteger(1, jvid);
        if (!read.next())
            return std::nullopt;
        VoucherRead voucher;
        voucher.header = headerFromRow(read);
        voucher.amountsAreNumbers = read.holdsMoney(14);
        do {
            if (!read.boolean(19))
                continue;
            if (!read.holdsMoney(18))
                voucher.amountsAreNumbers = false;
            voucher.lines.push_back(LedgerLine{read.toInt(17), read.money(18)});
            if (read.boolean(20))
                voucher.hasHistory = true;
        } while (read.next());
        return voucher;
    }

    // The history rows of `lines` under the voucher's number in `period`.
    void appendHistory(const JVHeader& header, core::GLPeriod period, const QString& transType,
                       const std::vector<LedgerLine>& lines)
    {
        store::Query& insert = m_history;
        insert.bindInteger(2, period.year)
            .bindInteger(3, period.period)
            .bindText(4, header.source)
            .bindText(5, transType)
            .bindInteger(6, header.jvNumber)
            .bindDate(7, header.transDate)
            .bindText(9, header.transDescription)
            .bindInteger(10, header.vendorID)
            .bindInteger(11, header.apInvoiceID)
            .bindInteger(12, header.chequeID)
            .bindInteger(13, header.customerID)
            .bindInteger(14, header.arInvoiceID)
            .bindInteger(15, header.paymentID);
        for (const LedgerLine& line : lines) {
            insert.bindInteger(1, line.glAccountID).bindMoney(8, line.amount);
            insert.exec();
        }
    }

    void appendHistory(const JVHeader& header, core::GLPeriod period, const QString& transType,
                       int glAccountID, core::Money amount)
    {
        appendHistory(header, period, transType, {LedgerLine{glAccountID, amount}});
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

    // Adds to the account's total of the period, kept until writeTotals().
    void addToActual(int glAccountID, core::GLPeriod period, core::Money amount)
    {
        for (Total& total : m_totals) {
            if (total.glAccountID == glAccountID && total.period == period) {
                total.amount += amount;
                return;
            }
        }
        m_totals.push_back(Total{glAccountID, period, amount});
    }

    // Writes the totals added since the last call, one statement each: the account's row of
    // the year raised, or made with the period's amount when there is none.
    // The list is emptied first: when a statement fails, the voucher's savepoint is rolled back
    // and what it had added must not reach the next voucher.
    void writeTotals()
    {
        const std::vector<Total> totals = std::exchange(m_totals, {});
        for (const Total& total : totals) {
            const size_t column = static_cast<size_t>(total.period.period - 1);
            store::Query& update = statement(m_updates, column, updateSql(total.period.period));
            update.bindMoney(1, total.amount)
                .bindInteger(2, total.glAccountID)
                .bindInteger(3, total.period.year);
            if (update.exec() > 0)
                continue;
            store::Query& insert = statement(m_inserts, column, insertSql(total.period.period));
            insert.bindInteger(1, total.glAccountID)
                .bindInteger(2, total.period.year)
                .bindMoney(3, total.amount);
            insert.exec();
        }
    }

private:
    struct Total {
        int glAccountID;
        core::GLPeriod period;
        core::Money amount;
    };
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
    store::Query m_voucher;
    Statements m_updates;
    Statements m_inserts;
    std::vector<Total> m_totals;
};

// Step 2: one history row per line in Seq order, each reversal right after its line.
void appendVoucherHistory(LedgerWriter& ledger, const JVHeader& header,
                          const std::vector<LedgerLine>& lines)
{
    if (!header.autoReverse) {
        ledger.appendHistory(header, header.period(), header.transType, lines);
        return;
    }
    for (const LedgerLine& line : lines) {
        ledger.appendHistory(header, header.period(), header.transType, line.glAccountID,
                             line.amount);
        ledger.appendHistory(header, header.period().next(), TransTypeReversal, line.glAccountID,
                             -line.amount);
    }
}

// Step 3: each line into its account's total of the voucher's period (and the reversal into the
// following period), written once per account and period.
void addVoucherTotals(LedgerWriter& ledger, const JVHeader& header,
                      const std::vector<LedgerLine>& lines)
{
    for (const LedgerLine& line : lines) {
        ledger.addToActual(line.glAccountID, header.period(), line.amount);
        if (header.autoReverse)
            ledger.addToActual(line.glAccountID, header.period().next(), -line.amount);
    }
    ledger.writeTotals();
}

// Why a voucher cannot be posted as it now stands, or nothing. A year before the fiscal year
// has been closed: its balances were carried forward, and a posting there would never reach
// them.
std::optional<QString> refusal(const VoucherRead& voucher, int fiscalYear)
{
    if (!voucher.header.period().isValidPeriod())
        return messages::PeriodsNotPostable;
    if (fiscalYear > 0 && voucher.header.glYear < fiscalYear)
        return messages::YearsClosed;
    if (!voucher.amountsAreNumbers)
        return messages::VouchersAmountsNotNumbers;
    core::Money total;
    for (const LedgerLine& line : voucher.lines)
        total += line.amount;
    if (!total.isZero())
        return messages::VouchersUnbalanced;
    if (voucher.hasHistory)
        return messages::VouchersWithHistory;
    return std::nullopt;
}

// A skipped voucher is named by its number and period.
void nameVoucher(SkippedDocument& named, const JVHeader& header)
{
    named.documentNo = u"JV " + QString::number(header.jvNumber);
    named.detail = periodText(header);
}

// One voucher inside its savepoint, read again there: the locks were let go between groups.
store::DocumentVerdict postVoucher(LedgerWriter& ledger, qint64 jvid, int fiscalYear,
                                   SkippedDocument& named)
{
    const std::optional<VoucherRead> voucher = ledger.readVoucher(jvid);
    if (!voucher || voucher->header.posted)
        return store::DocumentVerdict::notDue();
    nameVoucher(named, voucher->header);
    if (const std::optional<QString> reason = refusal(*voucher, fiscalYear))
        return store::DocumentVerdict::refused(*reason);
    ledger.markPosted(jvid, true);
    appendVoucherHistory(ledger, voucher->header, voucher->lines);
    addVoucherTotals(ledger, voucher->header, voucher->lines);
    return store::DocumentVerdict::written();
}

// A refusal is its own heading; a failed write brings the store's text.
QString skipHeading(const QString& reason)
{
    const QString refused = QStringLiteral("JV(s) not posted: ");
    return reason.startsWith(refused) ? reason : refused + reason;
}

std::vector<qint64> unpostedJVIDs(store::Database& db)
{
    return documentIDs(
        db, QStringLiteral("SELECT JVID FROM JV WHERE coalesce(Posted, 0) = 0 ORDER BY JVID"));
}

// JV first, then GLActual, as every run and unposting takes them.
std::vector<TableToLock> jvAndTotals()
{
    return {{JVTable, messages::JVsBusy}, {GLActualTable, messages::GLActualBusy}};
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
    ledger.writeTotals();
}

class VoucherPosting : public DocumentPosting {
public:
    // Read under the locks: no other workstation can add or post vouchers now, nor run a year
    // end.
    std::vector<qint64> due(store::Database& db) override
    {
        std::vector<qint64> ids = unpostedJVIDs(db);
        if (const std::optional<company::Company> company = company::readCompany(db))
            m_fiscalYear = company->fiscalYear;
        return ids;
    }

    void prepare(store::Database& db) override { m_ledger.emplace(db); }

    store::DocumentVerdict write(qint64 id, SkippedDocument& named) override
    {
        JVHeader unread;
        unread.jvid = id;
        nameVoucher(named, unread);
        return postVoucher(*m_ledger, id, m_fiscalYear, named);
    }

    // One group per heading.
    QString skippedMessage(const std::vector<SkippedDocument>& skipped) const override
    {
        QStringList headings;
        for (const SkippedDocument& voucher : skipped) {
            if (!headings.contains(skipHeading(voucher.reason)))
                headings << skipHeading(voucher.reason);
        }
        QStringList groups;
        for (const QString& heading : headings) {
            QString text = heading;
            for (const SkippedDocument& voucher : skipped) {
                if (skipHeading(voucher.reason) == heading)
                    text += u"\r" + voucher.documentNo + u" (" + voucher.detail + u')';
            }
            groups << text;
        }
        return groups.join(u'\r');
    }

private:
    int m_fiscalYear = 0;
    std::optional<LedgerWriter> m_ledger;
};

} // namespace

PostingResult postJournalVouchers(store::Database& db, store::BusyHandler& busy,
                                  PostingProgress* progress, bool voucherWindowOpen,
                                  store::GroupLimits limits)
{
    VoucherPosting posting;
    return runPosting(db, busy, progress,
                      {.windowOpen = voucherWindowOpen,
                       .windowOpenMessage = messages::VoucherWindowOpen,
                       .jvControl = false,
                       .tables = jvAndTotals(),
                       .limits = std::move(limits)},
                      posting);
}

namespace {

// A line of the voucher is matched on a bank statement that was finished: the statement's
// reconciliation stands on it, so the voucher stays posted until the statement is reopened.
bool onFinishedBankStatement(store::Database& db, qint64 jvid)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT 1 FROM BankMatch M INNER JOIN BankStmt S ON S.BankStmtID = M.BankStmtID "
        "WHERE M.JVID = ? AND S.Finished = 1"));
    read.bindInteger(1, jvid);
    return read.next();
}

} // namespace

JVUnpostResult unpostJournalVoucher(store::Database& db, store::BusyHandler& busy, qint64 jvid,
                                    const company::Company& company)
{
    JVUnpostResult result;
    store::TableLocks locks(db);
    if (!lockForPosting(locks, busy, /*jvControl=*/false, jvAndTotals())) {
        result.cancelled = true;
        return result;
    }
    store::Transaction transaction(db);
    const std::optional<JVHeader> header = readJVHeader(db, jvid);
    if (!header)
        throw store::StoreError::rowDeleted();
    if (!header->posted) {
        result.problem = core::Problem{messages::AlreadyUnposted, QString()};
        return result;
    }
    if (!canUnpost(*header, company) || !header->period().isValidPeriod()) {
        result.problem = core::Problem{messages::CannotUnpost, QString()};
        return result;
    }
    if (onFinishedBankStatement(db, jvid)) {
        result.problem = core::Problem{messages::ReconciledOnBankStatement, QString()};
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
