/*
 * Ledger consistency checks. Each public function runs one query and turns every row it returns
 * into one sentence naming the voucher or account at fault. The totals check builds its SQL at run
 * time, turning GLActual's twelve period columns into rows so they can be compared with GLHist
 * sums. Amounts come back as integers and are printed through Money.
 */
#include "LedgerCheck.h"

#include "Database.h"
#include "Money.h"
#include "Query.h"

namespace gl {

namespace {

// Values are integer ten-thousandths: 12500 becomes the Money of 1.25 before its plain text is
// taken.
QString amountText(qint64 tenThousandths)
{
    return core::Money::fromTenThousandths(tenThousandths).toPlainText();
}

// Each period's column of GLActual as a row of its own.
QString actualPeriods()
{
    QStringList parts;
    // This builds one SELECT per column; period 3 reads Amount3 as Total with GLPeriod 3. A NULL
    // column gives no row, so an unwritten period counts as 0 in the outer joins below.
    for (int period = 1; period <= 12; ++period)
        parts << QStringLiteral("SELECT GLAccountID, GLYear, %1 AS GLPeriod, Amount%1 AS Total "
                                "FROM GLActual WHERE Amount%1 IS NOT NULL")
                     .arg(period);
    return parts.join(u" UNION ALL ");
}

// This expects JVNumber, GLPeriod and GLYear in columns 1 to 3, so JV 7 of period 3 in 1998 reads
// "JV 7 (3/1998)".
QString voucherText(const store::Query& read)
{
    return QStringLiteral("JV %1 (%2/%3)")
        .arg(read.integer(1))
        .arg(read.integer(2))
        .arg(read.integer(3));
}

// The history rows each voucher's posting writes, per account: its lines in its own period
// under its own type (K 0) and, for an auto-reversing voucher, their reversal in the following
// period (K 1). Keys compare Source and TransType with '' for NULL.
const char* const HistoryCheckSql = R"(
WITH VoucherKeys AS (
    SELECT JVID, 0 AS K, GLYear AS Y, GLPeriod AS P, JVNumber AS N, COALESCE(Source, '') AS S,
           COALESCE(TransType, '') AS T
    FROM JV
    UNION ALL
    SELECT JVID, 1, CASE WHEN GLPeriod = 12 THEN GLYear + 1 ELSE GLYear END,
           CASE WHEN GLPeriod = 12 THEN 1 ELSE GLPeriod + 1 END, JVNumber, COALESCE(Source, ''),
           'JVR'
    FROM JV WHERE AutoReverse = 1
),
History AS (
    SELECT GLYear AS Y, GLPeriod AS P, JVNumber AS N, COALESCE(Source, '') AS S,
           COALESCE(TransType, '') AS T, GLAccountID AS A, SUM(COALESCE(Amount, 0)) AS Amount,
           COUNT(*) AS Rows
    FROM GLHist GROUP BY GLYear, GLPeriod, JVNumber, COALESCE(Source, ''),
                         COALESCE(TransType, ''), GLAccountID
),
Found AS (
    SELECT k.JVID, k.K, h.A, h.Amount, h.Rows
    FROM VoucherKeys k
    JOIN History h ON h.Y = k.Y AND h.P = k.P AND h.N = k.N AND h.S = k.S AND h.T = k.T
),
Expected AS (
    SELECT JV.JVID, 0 AS K, D.GLAccountID AS A, SUM(COALESCE(D.GLAmount, 0)) AS Amount
    FROM JV JOIN JVDet D ON D.JVID = JV.JVID WHERE JV.Posted = 1
    GROUP BY JV.JVID, D.GLAccountID
    UNION ALL
    SELECT JV.JVID, 1, D.GLAccountID, -SUM(COALESCE(D.GLAmount, 0))
    FROM JV JOIN JVDet D ON D.JVID = JV.JVID WHERE JV.Posted = 1 AND JV.AutoReverse = 1
    GROUP BY JV.JVID, D.GLAccountID
),
Faults AS (
    SELECT JVID FROM (
        SELECT JVID, K, A, Amount FROM Expected
        UNION ALL
        SELECT JVID, K, A, -Amount FROM Found
    ) GROUP BY JVID, K, A HAVING SUM(Amount) <> 0
    UNION
    SELECT Found.JVID FROM Found JOIN JV ON JV.JVID = Found.JVID
    WHERE COALESCE(JV.Posted, 0) = 0 AND Found.Rows > 0
)
SELECT JV.JVID, JV.JVNumber, JV.GLPeriod, JV.GLYear, COALESCE(JV.Posted, 0)
FROM JV WHERE JV.JVID IN (SELECT JVID FROM Faults) ORDER BY JV.JVID
)";

} // namespace

// For each voucher, key and account, the expected line sums and the negated history sums are
// added; any nonzero total is a fault. For example, posted lines of +100 to A and -100 to B, with
// history for A only, leave B at -100. An unposted voucher expects nothing, so any matching
// history lists it even when its amounts cancel. Column 4 is Posted (NULL read as 0) and picks the
// sentence.
QStringList historyDifferingFromVouchers(store::Database& db)
{
    QStringList faults;
    // History is matched by year, period, number, source and type, not by JVID. The reversal of a
    // voucher in period 12 of 1998 is looked for in period 1 of 1999 under type JVR.
    store::Query read = db.query(QString::fromUtf8(HistoryCheckSql));
    while (read.next())
        faults << voucherText(read) +
                      (read.boolean(4) ? QStringLiteral(" is posted, but its GL history does not "
                                                        "match its lines.")
                                       : QStringLiteral(" is not posted, but has GL history."));
    return faults;
}

// The debit total sums only positive lines, so +150, -100 and -50 give 150. The LEFT JOIN keeps
// vouchers without lines with a debit total of 0, so such a voucher is listed only when its
// JVAmount, with NULL read as 0, is not 0.
QStringList amountsDifferingFromDebits(store::Database& db)
{
    QStringList faults;
    store::Query read = db.query(QStringLiteral(
        "SELECT JV.JVID, JV.JVNumber, JV.GLPeriod, JV.GLYear, COALESCE(JV.JVAmount, 0), "
        "COALESCE(SUM(CASE WHEN D.GLAmount > 0 THEN D.GLAmount ELSE 0 END), 0) "
        "FROM JV LEFT JOIN JVDet D ON D.JVID = JV.JVID "
        "GROUP BY JV.JVID, JV.JVNumber, JV.GLPeriod, JV.GLYear, JV.JVAmount "
        "HAVING COALESCE(JV.JVAmount, 0) <> "
        "COALESCE(SUM(CASE WHEN D.GLAmount > 0 THEN D.GLAmount ELSE 0 END), 0) "
        "ORDER BY JV.JVID"));
    while (read.next())
        faults << voucherText(read) + QStringLiteral(": its amount %1 differs from its debit "
                                                     "total %2.")
                                          .arg(amountText(read.integer(4)))
                                          .arg(amountText(read.integer(5)));
    return faults;
}

QStringList unbalancedVouchers(store::Database& db)
{
    QStringList faults;
    // The inner join leaves vouchers without lines out of this check.
    store::Query read = db.query(QStringLiteral(
        "SELECT JV.JVID, JV.JVNumber, JV.GLPeriod, JV.GLYear, SUM(COALESCE(JVDet.GLAmount, 0)) "
        "FROM JV JOIN JVDet ON JVDet.JVID = JV.JVID "
        "GROUP BY JV.JVID HAVING SUM(COALESCE(JVDet.GLAmount, 0)) <> 0 ORDER BY JV.JVID"));
    while (read.next())
        faults << QStringLiteral("JV %1 (%2/%3) does not balance: its lines total %4.")
                      .arg(read.integer(1))
                      .arg(read.integer(2))
                      .arg(read.integer(3))
                      .arg(amountText(read.integer(4)));
    return faults;
}

QStringList totalsDifferingFromHistory(store::Database& db)
{
    const QString history = QStringLiteral(
        "SELECT GLAccountID, GLYear, GLPeriod, SUM(COALESCE(Amount, 0)) AS Total FROM GLHist "
        "GROUP BY GLAccountID, GLYear, GLPeriod");
    // The keys are the union of both sides, so a period present on only one side is compared
    // against 0. An account missing from GLAccnt is named by its ID.
    store::Query read = db.query(
        u"WITH actual AS (" + actualPeriods() + u"), history AS (" + history +
        u") "
        u"SELECT k.GLAccountID, COALESCE(GLAccnt.GLAccount, k.GLAccountID), k.GLYear, k.GLPeriod, "
        u"COALESCE(a.Total, 0), COALESCE(h.Total, 0) "
        u"FROM (SELECT GLAccountID, GLYear, GLPeriod FROM actual "
        u"      UNION SELECT GLAccountID, GLYear, GLPeriod FROM history) k "
        u"LEFT JOIN actual a ON a.GLAccountID = k.GLAccountID AND a.GLYear = k.GLYear "
        u"                  AND a.GLPeriod = k.GLPeriod "
        u"LEFT JOIN history h ON h.GLAccountID = k.GLAccountID AND h.GLYear = k.GLYear "
        u"                   AND h.GLPeriod = k.GLPeriod "
        u"LEFT JOIN GLAccnt ON GLAccnt.GLAccountID = k.GLAccountID "
        u"WHERE COALESCE(a.Total, 0) <> COALESCE(h.Total, 0) "
        u"ORDER BY 2, k.GLYear, k.GLPeriod");
    QStringList faults;
    // Column 2 is the year and column 3 the period, so the period is printed first, as in
    // "3/1998".
    while (read.next())
        faults << QStringLiteral("Account %1, period %2/%3: the GL total %4 differs from its "
                                 "history %5.")
                      .arg(read.text(1))
                      .arg(read.integer(3))
                      .arg(read.integer(2))
                      .arg(amountText(read.integer(4)))
                      .arg(amountText(read.integer(5)));
    return faults;
}

} // namespace gl
