/*
 * Ties the AR and AP documents to the ledger: for each control account their movements touch, the
 * cumulative document total is checked against the account's running balance at every period end.
 * subledgersDifferingFromLedger reads the fiscal year and merges both sides' movements.
 * controlAccountDifferences groups the movements by account and period key, then reads the
 * account's actual GLActual rows for this year and the last. It writes one line per mismatch and
 * also checks last year's closing against this year's opening. Accounts with any difference get
 * their hand-entered GL vouchers listed after their other lines.
 */
#include "SubledgerTie.h"

#include "Database.h"
#include "PayablesAsOf.h"
#include "Query.h"
#include "ReceivablesAsOf.h"

#include <array>
#include <map>
#include <set>

namespace maintenance {

namespace {

// One account's actual row for a year; exists stays false when no row is read, leaving every
// amount at zero.
struct YearAmounts {
    bool exists = false;
    core::Money opening;
    std::array<core::Money, 12> periods{};

    // Opening plus the twelve period amounts: the balance at the end of period 12.
    core::Money closing() const
    {
        core::Money total = opening;
        for (const core::Money& amount : periods)
            total += amount;
        return total;
    }
};

YearAmounts readYear(store::Database& db, int glAccountID, int year)
{
    QString columns = QStringLiteral("OpeningBal");
    for (int period = 1; period <= 12; ++period)
        columns += QStringLiteral(", Amount%1").arg(period);
    // A null ActualBudget counts as an actual row; only the first row returned is used.
    store::Query read = db.query(u"SELECT " + columns +
                                 u" FROM GLActual WHERE GLAccountID = ? AND GLYear = ? AND "
                                 u"coalesce(ActualBudget, 'A') = 'A'");
    read.bindInteger(1, glAccountID).bindInteger(2, year);
    YearAmounts amounts;
    // Column 0 is OpeningBal and columns 1 to 12 are Amount1 to Amount12, so period p is read at
    // index p.
    if (read.next()) {
        amounts.exists = true;
        amounts.opening = read.money(0);
        for (int period = 1; period <= 12; ++period)
            amounts.periods[period - 1] = read.money(period);
    }
    return amounts;
}

QString accountText(store::Database& db, int glAccountID)
{
    store::Query read = db.query(QStringLiteral("SELECT GLAccount FROM GLAccnt WHERE "
                                                "GLAccountID = ?"));
    read.bindInteger(1, glAccountID);
    // Falls back to the ID when the account row is gone or its GLAccount text is empty.
    if (read.next() && !read.text(0).isEmpty())
        return u"account " + read.text(0);
    return u"account ID " + QString::number(glAccountID);
}

// The posted vouchers typed in the general ledger with a line on the account.
QStringList handEntries(store::Database& db, int glAccountID, const QString& account)
{
    // Grouping per voucher turns several lines on the account into one line carrying their sum.
    store::Query read = db.query(QStringLiteral(
        "SELECT J.JVNumber, J.GLPeriod, J.GLYear, sum(D.GLAmount) FROM JV J INNER JOIN JVDet D "
        "ON D.JVID = J.JVID WHERE J.Source = 'GL' AND coalesce(J.Posted, 0) = 1 AND "
        "D.GLAccountID = ? GROUP BY J.JVID, J.JVNumber, J.GLPeriod, J.GLYear ORDER BY J.GLYear, "
        "J.GLPeriod, J.JVNumber"));
    read.bindInteger(1, glAccountID);
    QStringList lines;
    while (read.next())
        lines << QStringLiteral("JV %1 (%2/%3) was entered by hand on %4: %5.")
                     .arg(read.integer(0))
                     .arg(read.integer(1))
                     .arg(read.integer(2))
                     .arg(account, read.money(3).toPlainText());
    return lines;
}

} // namespace

QStringList controlAccountDifferences(store::Database& db,
                                      const std::vector<reference::ControlMovement>& movements,
                                      int fiscalYear)
{
    // The inner map orders by period key (year * 100 + period), so iterating it runs forward in
    // time.
    std::map<int, std::map<int, core::Money>> byAccount; // account, period key: total
    for (const reference::ControlMovement& movement : movements)
        byAccount[movement.glAccountID][movement.periodKey] += movement.amount;
    QStringList faults;
    for (const auto& [glAccountID, periods] : byAccount) {
        const QString account = accountText(db, glAccountID);
        const YearAmounts year = readYear(db, glAccountID, fiscalYear);
        const YearAmounts last = readYear(db, glAccountID, fiscalYear - 1);
        bool differs = false;
        // With no row for last year the check is skipped, so an account's first year is never
        // flagged here.
        if (last.exists && last.closing() != year.opening) {
            differs = true;
            faults << QStringLiteral("The year end of %1 is out of date on %2: its closing balance "
                                     "%3 is not the opening balance %4 of %5.")
                          .arg(fiscalYear - 1)
                          .arg(account, last.closing().toPlainText(), year.opening.toPlainText())
                          .arg(fiscalYear);
        }
        // After period p, ledger holds the opening plus periods 1 to p: the balance at that
        // period's end.
        core::Money ledger = year.opening;
        for (int period = 1; period <= 12; ++period) {
            ledger += year.periods[period - 1];
            // For period 3 of 2026 this is 202603; documents of earlier years count too, because
            // the ledger starts from the opening balance.
            const int end = core::GLPeriod{fiscalYear, period}.key();
            core::Money documents;
            // The sum restarts from the earliest key for each period. With 100 at 202512 and 50 at
            // 202603, period 2 totals 100 and period 3 totals 150.
            for (auto at = periods.begin(); at != periods.end() && at->first <= end; ++at)
                documents += at->second;
            if (documents == ledger)
                continue;
            differs = true;
            faults << QStringLiteral("At the end of period %1/%2, %3: the posted documents total "
                                     "%4, the ledger holds %5 (a difference of %6).")
                          .arg(period)
                          .arg(fiscalYear)
                          .arg(account, documents.toPlainText(), ledger.toPlainText(),
                               (ledger - documents).toPlainText());
        }
        // The hand entries follow all of the account's own lines.
        if (differs)
            faults << handEntries(db, glAccountID, account);
    }
    return faults;
}

QStringList subledgersDifferingFromLedger(store::Database& db)
{
    store::Query company = db.query(QStringLiteral("SELECT FiscalYear FROM Company"));
    // No Company row or a year of 0 or less yields an empty list, the same as no difference.
    if (!company.next() || company.integer(0) <= 0)
        return {};
    const int fiscalYear = company.toInt(0);
    std::vector<reference::ControlMovement> movements = ar::receivableMovements(db);
    const std::vector<reference::ControlMovement> payables = ap::payableMovements(db);
    // One merged list, so an account used by both AR and AP is compared against the sum of both
    // sides.
    movements.insert(movements.end(), payables.begin(), payables.end());
    return controlAccountDifferences(db, movements, fiscalYear);
}

} // namespace maintenance
