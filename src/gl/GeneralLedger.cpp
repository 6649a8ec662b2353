/*
 * Builds one period's general ledger in two reads. First every history row of the period is
 * gathered by account; then each GLActual row of the year, joined to its account, yields the
 * opening and closing balances and takes that account's gathered rows. History of an account with
 * no GLActual row for the year is read but not returned.
 */
#include "GeneralLedger.h"

#include "Database.h"
#include "JVRecords.h"
#include "Query.h"
#include "YearAmounts.h"

#include <QHash>

namespace gl {

namespace {

// With name "N" and number "7", the suffix is " for N (7)".
QString partySuffix(const QString& name, const QString& number)
{
    return u" for " + name + u" (" + number + u')';
}

// The period's history of every account at once, by account: one pass however many accounts.
QHash<qint64, std::vector<GeneralLedgerEntry>> periodHistory(store::Database& db,
                                                             core::GLPeriod period)
{
    // Sorting by account first keeps each account's rows together. GLHistID comes last, so rows
    // alike in every other key keep their insertion order in the vector.
    store::Query rows = db.query(QStringLiteral(
        "SELECT h.GLAccountID, h.Source, h.TransType, h.JVNumber, h.TransDate, h.Amount, "
        "h.TransDescription, v.VendorID, v.VendorName, v.VendorNo, c.CustomerID, "
        "c.CustomerName, c.CustomerNo FROM GLHist h "
        "LEFT OUTER JOIN Vendor v ON v.VendorID = h.VendorID "
        "LEFT OUTER JOIN Customer c ON c.CustomerID = h.CustomerID "
        "WHERE h.GLYear = ? AND h.GLPeriod = ? "
        "ORDER BY h.GLAccountID, h.Source, h.TransType, h.JVNumber, h.GLHistID"));
    rows.bindInteger(1, period.year).bindInteger(2, period.period);
    QHash<qint64, std::vector<GeneralLedgerEntry>> history;
    while (rows.next()) {
        GeneralLedgerEntry entry;
        entry.source = rows.text(1);
        entry.transType = rows.text(2);
        entry.jvNumber = rows.integer(3);
        entry.transDate = rows.date(4);
        entry.amount = rows.money(5);
        entry.description = rows.text(6);
        // The LEFT OUTER JOINs give a NULL party ID when the row has no vendor or customer or the
        // party is not found, and the suffix is then left off. A vendor on a source AR row, or a
        // customer on a source AP row, adds nothing either.
        if (entry.source == SourceAP && !rows.isNull(7))
            entry.description += partySuffix(rows.text(8), rows.text(9));
        else if (entry.source == SourceAR && !rows.isNull(10))
            entry.description += partySuffix(rows.text(11), rows.text(12));
        // operator[] creates an empty vector the first time an account is met.
        history[rows.integer(0)].push_back(std::move(entry));
    }
    return history;
}

} // namespace

std::vector<GeneralLedgerAccount> generalLedger(store::Database& db, core::GLPeriod period)
{
    QHash<qint64, std::vector<GeneralLedgerEntry>> history = periodHistory(db, period);
    store::Query rows = db.query(u"SELECT g.GLAccountID, g.GLAccount, g.AccountName, "
                                 u"g.AccountType, " +
                                 yearAmountColumns(QStringLiteral("a.")) +
                                 u" FROM GLActual a INNER JOIN GLAccnt g ON a.GLAccountID = "
                                 u"g.GLAccountID WHERE a.GLYear = ? ORDER BY g.GLAccount");
    rows.bindInteger(1, period.year);
    std::vector<GeneralLedgerAccount> accounts;
    while (rows.next()) {
        // Amount columns start at index 4, right after the four account columns selected before
        // them.
        const YearAmounts year = yearAmountsAt(rows, 4);
        GeneralLedgerAccount account;
        account.glAccount = rows.text(1);
        account.accountName = rows.text(2);
        account.accountType = rows.toInt(3);
        account.periodOpeningBal = year.balanceBefore(period.period);
        account.periodClosingBal = year.balanceAtEnd(period.period);
        const auto found = history.find(rows.integer(0));
        if (found != history.end())
            account.entries = std::move(found.value());
        accounts.push_back(std::move(account));
    }
    return accounts;
}

} // namespace gl
