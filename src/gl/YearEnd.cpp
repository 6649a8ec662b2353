/*
 * Closes the company's stored fiscal year into the next one. runYearEnd takes the JVCtl and
 * GLActual locks, then in one transaction reads the fiscal year and refuses on unposted documents
 * or on anything but a single retained-earnings account. It then reads every account's closing
 * balance for the year and hands those rows to carryBalances. carryBalances writes each opening
 * balance of year + 1 through an OpeningWriter, whose two prepared statements are reused for every
 * account, and sums revenue and expense into the retained-earnings opening. Any StoreError on the
 * way turns into a Failed result.
 */
#include "YearEnd.h"

#include "CompanyRecord.h"
#include "Database.h"
#include "GLAccounts.h"
#include "GLMessages.h"
#include "KillPoints.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"
#include "YearAmounts.h"

#include <vector>

namespace gl {

namespace {

// One account's year: accountType decides how carryBalances treats closing, which is the balance
// after period 12.
struct YearRow {
    int glAccountID = 0;
    int accountType = 0;
    core::Money closing;
};

// Step 2: the first table with unposted documents of the year refuses it.
std::optional<QString> unpostedDocuments(store::Database& db, int fiscalYear)
{
    // The tables are checked in this order, so when several of them have unposted rows the message
    // names the first one.
    const struct {
        const char* table;
        const QString& message;
    } tables[] = {
        {"JV", messages::YearEndUnpostedJVs},
        {"APInv", messages::YearEndUnpostedAPInvoices},
        {"APCheq", messages::YearEndUnpostedAPCheques},
        {"ARInv", messages::YearEndUnpostedARInvoices},
        {"ARPmt", messages::YearEndUnpostedARPayments},
    };
    for (const auto& table : tables) {
        // COALESCE makes a NULL Posted count as unposted.
        store::Query count = db.query(u"SELECT COUNT(*) FROM " + QLatin1String(table.table) +
                                      u" WHERE COALESCE(Posted, 0) = 0 AND GLYear = ?");
        count.bindInteger(1, fiscalYear);
        if (count.next() && count.integer(0) > 0)
            return table.message;
    }
    return std::nullopt;
}

// Step 3: the one account of type Retained Earnings, or the refusal.
std::optional<int> retainedEarningsAccount(store::Database& db, std::optional<QString>& refusal)
{
    store::Query read = db.query(
        QStringLiteral("SELECT GLAccountID FROM GLAccnt WHERE AccountType = ? ORDER BY GLAccount"));
    read.bindInteger(1, RetainedEarnings);
    std::vector<int> found;
    while (read.next())
        found.push_back(read.toInt(0));
    // Zero rows and several rows are both refusals, each with its own message; exactly one row
    // gives its GLAccountID.
    if (found.empty())
        refusal = messages::YearEndNoRetainedEarnings;
    else if (found.size() > 1)
        refusal = messages::YearEndSeveralRetainedEarnings;
    else
        return found.front();
    return std::nullopt;
}

std::vector<YearRow> yearRows(store::Database& db, int fiscalYear)
{
    // The year amount columns follow the ID and the type, so yearAmountsAt reads them from index
    // 2. Only accounts with a GLActual row for the year appear.
    store::Query read = db.query(u"SELECT a.GLAccountID, g.AccountType, " +
                                 yearAmountColumns(QStringLiteral("a.")) +
                                 u" FROM GLActual a INNER JOIN GLAccnt g ON a.GLAccountID = "
                                 u"g.GLAccountID WHERE a.GLYear = ? ORDER BY a.GLAccountID");
    read.bindInteger(1, fiscalYear);
    std::vector<YearRow> rows;
    while (read.next())
        rows.push_back(
            YearRow{read.toInt(0), read.toInt(1), yearAmountsAt(read, 2).balanceAtEnd(12)});
    return rows;
}

// Sets the next year's OpeningBal, creating the row when `create` says so.
class OpeningWriter {
public:
    // Both statements are prepared once and rebound for each account of the run.
    OpeningWriter(store::Database& db, int nextYear)
        : m_update(db.query(QStringLiteral(
              "UPDATE GLActual SET OpeningBal = ? WHERE GLAccountID = ? AND GLYear = ?")))
        , m_insert(db.query(QStringLiteral("INSERT INTO GLActual (GLAccountID, GLYear, "
                                           "ActualBudget, OpeningBal) VALUES (?, ?, 'A', ?)")))
        , m_nextYear(nextYear)
    {}

    // False when nothing was written (no row, and none to create).
    bool write(int glAccountID, core::Money opening, bool createWhenMissing)
    {
        m_update.bindMoney(1, opening).bindInteger(2, glAccountID).bindInteger(3, m_nextYear);
        const int updated = m_update.exec();
        // Reset clears the statement so the next write can bind and run it again.
        m_update.reset();
        // An existing next-year row is overwritten, which is how a rerun replaces the openings of
        // an earlier run.
        if (updated > 0)
            return true;
        if (!createWhenMissing)
            return false;
        m_insert.bindInteger(1, glAccountID).bindInteger(2, m_nextYear).bindMoney(3, opening);
        m_insert.exec();
        m_insert.reset();
        return true;
    }

private:
    store::Query m_update;
    store::Query m_insert;
    int m_nextYear;
};

// Steps 5 to 7, inside the caller's transaction.
int carryBalances(store::Database& db, const std::vector<YearRow>& rows, int retainedEarningsID,
                  int fiscalYear, YearEndProgress* progress)
{
    // Example: revenue -500 and expense 300 sum to income -200, so a retained-earnings closing of
    // -1000 opens the next year at -1200. Revenue and expense open at zero, but only where a
    // next-year row already exists. Other accounts get a new row only for a non-zero closing.
    OpeningWriter writer(db, fiscalYear + 1);
    core::Money income, retainedClosing;
    int written = 0;
    // Each counted write is also a kill point, reached just after that balance is written.
    const auto wrote = [&] {
        ++written;
        core::killPoint();
    };
    for (const YearRow& row : rows) {
        if (row.accountType == Revenue || row.accountType == Expense) {
            income += row.closing;
            if (writer.write(row.glAccountID, core::Money(), false))
                wrote();
        } else if (row.glAccountID == retainedEarningsID) {
            retainedClosing = row.closing;
        } else if (row.accountType != RetainedEarnings) {
            if (writer.write(row.glAccountID, row.closing, !row.closing.isZero()))
                wrote();
        }
        if (progress)
            progress->advance();
    }
    // The retained-earnings opening is always written, created if missing, and always counted. If
    // the year had no row for that account, retainedClosing stays zero and the opening is the
    // income alone.
    writer.write(retainedEarningsID, retainedClosing + income, true);
    wrote();
    return written;
}

// Keeps what the run has already filled in, such as fiscalYear, and adds the refusal text with an
// empty second Problem part.
YearEndResult refused(YearEndResult result, const QString& message)
{
    result.outcome = YearEndResult::Outcome::Refused;
    result.problem = core::Problem{message, QString()};
    return result;
}

} // namespace

YearEndResult runYearEnd(store::Database& db, store::BusyHandler& busy, YearEndProgress* progress)
{
    YearEndResult result;
    // Both locks are taken before the transaction. If the first stays busy the second is not
    // tried, and either failure cancels the run before any read or write.
    store::TableLocks locks(db);
    if (!locks.openExclusive(QStringLiteral("JVCtl"), messages::JVControlBusy, busy) ||
        !locks.writeLock(QStringLiteral("GLActual"), messages::GLActualBusy, busy)) {
        result.outcome = YearEndResult::Outcome::Cancelled;
        return result;
    }
    try {
        // One transaction from the first count to the last balance: what was checked is what
        // is carried.
        store::Transaction transaction(db);
        // A missing company row and a stored year of zero or less lead to the same refusal.
        const std::optional<company::Company> company = company::readCompany(db);
        result.fiscalYear = company ? company->fiscalYear : 0;
        if (result.fiscalYear <= 0)
            return refused(result, messages::YearEndNoFiscalYear);
        if (progress)
            progress->status(messages::YearEndChecking);
        if (const std::optional<QString> unposted = unpostedDocuments(db, result.fiscalYear))
            return refused(result, *unposted);
        std::optional<QString> refusal;
        const std::optional<int> retainedEarningsID = retainedEarningsAccount(db, refusal);
        if (!retainedEarningsID)
            return refused(result, *refusal);
        if (progress)
            progress->status(messages::YearEndCarrying);
        const std::vector<YearRow> rows = yearRows(db, result.fiscalYear);
        // A year with no GLActual rows ends Done with nothing written and no commit.
        if (rows.empty())
            return result;
        if (progress)
            progress->start(static_cast<int>(rows.size()));
        result.balancesWritten =
            carryBalances(db, rows, *retainedEarningsID, result.fiscalYear, progress);
        transaction.commit();
    } catch (const store::StoreError& error) {
        result.outcome = YearEndResult::Outcome::Failed;
        result.error = error;
        result.balancesWritten = 0;
    }
    return result;
}

} // namespace gl
