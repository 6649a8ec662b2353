/*
 * Computes a financial statement's printed amounts for one period. LedgerYears reads every
 * account's actual rows of the year and the year before, and the budget when the format needs it,
 * once for the whole statement. Each detail or total line then gathers its accounts from FStmtLAc
 * ranges, directly or through its FStmtLTo member lines, sums their Buckets, and derives the
 * format's columns by valuesOf and columnsOf. Column order in columnsOf must match the captions of
 * statementCaptions case by case.
 */
#include "StatementValues.h"

#include "Database.h"
#include "Query.h"
#include "YearAmounts.h"

#include <QHash>

#include <set>

namespace gl {

namespace {

// A line's three sets of buckets: actuals of the year and the year before, budget of the year.
struct Buckets {
    YearAmounts actual;
    YearAmounts lastYear;
    YearAmounts budget;
};

// Every account's rows of the two years (and the budget), read once for the whole statement.
class LedgerYears {
public:
    // The year before is read too, because last year's columns and period 1's previous period come
    // from it.
    LedgerYears(store::Database& db, int year, bool withBudget)
    {
        read(db, QStringLiteral("GLActual"), year, &Buckets::actual);
        read(db, QStringLiteral("GLActual"), year - 1, &Buckets::lastYear);
        if (withBudget)
            read(db, QStringLiteral("GLBudget"), year, &Buckets::budget);
    }

    // An account with no rows in either year adds nothing, leaving the buckets as they are.
    void addAccount(Buckets& into, qint64 glAccountID) const
    {
        const auto found = m_accounts.find(glAccountID);
        if (found == m_accounts.end())
            return;
        into.actual += found->actual;
        into.lastYear += found->lastYear;
        into.budget += found->budget;
    }

private:
    // `part` picks which bucket the rows go into; += lets several rows of one account and year add
    // up, and the hash entry is made on the account's first row.
    void read(store::Database& db, const QString& table, int year, YearAmounts Buckets::*part)
    {
        store::Query rows = db.query(u"SELECT GLAccountID, " + yearAmountColumns(QString()) +
                                     u" FROM " + table + u" WHERE GLYear = ?");
        rows.bindInteger(1, year);
        while (rows.next())
            m_accounts[rows.integer(0)].*part += yearAmountsAt(rows, 1);
    }

    QHash<qint64, Buckets> m_accounts;
};

// The accounts of a detail line's ranges, each once however many ranges hold it. The range's
// ends are bound, never pasted into the text.
std::set<qint64> rangeAccounts(store::Database& db, qint64 stmtID, int seq)
{
    // A range with no AccountTo covers only AccountFrom; ranges are compared on the GLAccount
    // text, and the set drops an account that several ranges hold.
    store::Query accounts = db.query(QStringLiteral(
        "SELECT g.GLAccountID FROM FStmtLAc r INNER JOIN GLAccnt g ON g.GLAccount >= "
        "r.AccountFrom AND g.GLAccount <= COALESCE(r.AccountTo, r.AccountFrom) "
        "WHERE r.StmtID = ? AND r.Seq = ?"));
    accounts.bindInteger(1, stmtID).bindInteger(2, seq);
    std::set<qint64> result;
    while (accounts.next())
        result.insert(accounts.integer(0));
    return result;
}

// The detail lines a total line adds up, by their Seq, in ascending order.
std::vector<int> memberLines(store::Database& db, qint64 stmtID, int totalSeq)
{
    store::Query members = db.query(QStringLiteral(
        "SELECT Seq FROM FStmtLTo WHERE StmtID = ? AND TotalLineSeq = ? ORDER BY Seq"));
    members.bindInteger(1, stmtID).bindInteger(2, totalSeq);
    std::vector<int> seqs;
    while (members.next())
        seqs.push_back(members.toInt(0));
    return seqs;
}

struct Values {
    core::Money actChgThisMon, actChgLastMon, actChgThisMonLastYr, actChgYTD, actChgYTDLastYr,
        actBalThisMon, actBalThisMonLastYr, budChgThisMon, budChgYTD, budBalThisMon;
};

// Period 1 has no earlier period in the year, so its last period is period 12 of the year before;
// for p = 4, actChgLastMon is the actual change of period 3.
Values valuesOf(const Buckets& b, int p)
{
    Values v;
    v.actChgThisMon = b.actual.change(p);
    v.actChgLastMon = p == 1 ? b.lastYear.change(12) : b.actual.change(p - 1);
    v.actChgThisMonLastYr = b.lastYear.change(p);
    v.actChgYTD = b.actual.changeToDate(p);
    v.actChgYTDLastYr = b.lastYear.changeToDate(p);
    v.actBalThisMon = b.actual.balanceAtEnd(p);
    v.actBalThisMonLastYr = b.lastYear.balanceAtEnd(p);
    v.budChgThisMon = b.budget.change(p);
    v.budChgYTD = b.budget.changeToDate(p);
    v.budBalThisMon = b.budget.balanceAtEnd(p);
    return v;
}

// The format's position in columnFormats chooses the columns; an unknown format gives none. Each
// variance is the first figure less the second.
std::vector<core::Money> columnsOf(const QString& format, const Values& v)
{
    const QStringList& formats = columnFormats();
    switch (formats.indexOf(format)) {
    case 0:
        return {v.actChgThisMon, v.actChgYTD};
    case 1:
        return {v.actChgThisMon, v.actChgLastMon, v.actChgThisMon - v.actChgLastMon, v.actChgYTD};
    case 2:
        return {v.actChgThisMon, v.actChgThisMonLastYr, v.actChgThisMon - v.actChgThisMonLastYr,
                v.actChgYTD,     v.actChgYTDLastYr,     v.actChgYTD - v.actChgYTDLastYr};
    case 3:
        return {v.actChgThisMon, v.budChgThisMon, v.actChgThisMon - v.budChgThisMon,
                v.actChgYTD,     v.budChgYTD,     v.actChgYTD - v.budChgYTD};
    case 4:
        return {v.actBalThisMon};
    case 5:
        return {v.actBalThisMon, v.actBalThisMonLastYr, v.actBalThisMon - v.actBalThisMonLastYr};
    case 6:
        return {v.actBalThisMon, v.budBalThisMon, v.actBalThisMon - v.budBalThisMon};
    default:
        return {};
    }
}

} // namespace

// Uses the same positions as columnsOf, and each case gives as many captions as columnsOf gives
// amounts.
QStringList statementCaptions(const QString& columnFormat)
{
    switch (columnFormats().indexOf(columnFormat)) {
    case 0:
        return {QStringLiteral("This Period"), QStringLiteral("Year to Date")};
    case 1:
        return {QStringLiteral("This Period"), QStringLiteral("Last Period"),
                QStringLiteral("Variance"), QStringLiteral("Year to Date")};
    case 2:
        return {QStringLiteral("This Year"), QStringLiteral("Last Year"),
                QStringLiteral("Variance"),  QStringLiteral("This YTD"),
                QStringLiteral("Last YTD"),  QStringLiteral("Variance")};
    case 3:
        return {QStringLiteral("Actual"),     QStringLiteral("Budget"),
                QStringLiteral("Variance"),   QStringLiteral("Actual YTD"),
                QStringLiteral("Budget YTD"), QStringLiteral("Variance")};
    case 4:
        return {QStringLiteral("Balance")};
    case 5:
        return {QStringLiteral("This Year"), QStringLiteral("Last Year"),
                QStringLiteral("Variance")};
    case 6:
        return {QStringLiteral("Actual"), QStringLiteral("Budget"), QStringLiteral("Variance")};
    default:
        return {};
    }
}

StatementValues evaluateStatement(store::Database& db, const Statement& statement,
                                  core::GLPeriod period)
{
    StatementValues values;
    values.statement = statement;
    values.captions = statementCaptions(statement.columnFormat);
    // Only a format whose name contains "budget" reads GLBudget; otherwise the budget buckets stay
    // zero.
    const bool withBudget = statement.columnFormat.contains(u"budget");
    const LedgerYears years(db, period.year, withBudget);
    for (const StatementLine& line : statementLines(db, statement.stmtID)) {
        StatementValueLine printed{line.lineHeading, line.lineType, {}};
        if (line.lineType == LineDetail || line.lineType == LineTotal) {
            std::set<qint64> accounts;
            if (line.lineType == LineDetail) {
                accounts = rangeAccounts(db, statement.stmtID, line.seq);
            } else {
                // merge keeps one copy of each account, so an account that two member lines both
                // cover is added once.
                for (const int member : memberLines(db, statement.stmtID, line.seq))
                    accounts.merge(rangeAccounts(db, statement.stmtID, member));
            }
            Buckets buckets;
            for (const qint64 account : accounts)
                years.addAccount(buckets, account);
            printed.amounts = columnsOf(statement.columnFormat, valuesOf(buckets, period.period));
            // Every column alike, variances too: they stay this year's figure less the other.
            if (line.reverseSign) {
                for (core::Money& amount : printed.amounts)
                    amount = -amount;
            }
        }
        // Every line is kept in statementLines' order, headings and other types with no amounts
        // too.
        values.lines.push_back(std::move(printed));
    }
    return values;
}

} // namespace gl
