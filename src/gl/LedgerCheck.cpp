#include "LedgerCheck.h"

#include "Database.h"
#include "Money.h"
#include "Query.h"

namespace gl {

namespace {

QString amountText(qint64 tenThousandths)
{
    return core::Money::fromTenThousandths(tenThousandths).toPlainText();
}

// Each period's column of GLActual as a row of its own.
QString actualPeriods()
{
    QStringList parts;
    for (int period = 1; period <= 12; ++period)
        parts << QStringLiteral("SELECT GLAccountID, GLYear, %1 AS GLPeriod, Amount%1 AS Total "
                                "FROM GLActual WHERE Amount%1 IS NOT NULL")
                     .arg(period);
    return parts.join(u" UNION ALL ");
}

} // namespace

QStringList unbalancedVouchers(store::Database& db)
{
    QStringList faults;
    store::Query read = db.query(QStringLiteral(
        "SELECT JV.JVID, JV.JVNumber, JV.GLPeriod, JV.GLYear, SUM(IFNULL(JVDet.GLAmount, 0)) "
        "FROM JV JOIN JVDet ON JVDet.JVID = JV.JVID "
        "GROUP BY JV.JVID HAVING SUM(IFNULL(JVDet.GLAmount, 0)) <> 0 ORDER BY JV.JVID"));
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
        "SELECT GLAccountID, GLYear, GLPeriod, SUM(IFNULL(Amount, 0)) AS Total FROM GLHist "
        "GROUP BY GLAccountID, GLYear, GLPeriod");
    store::Query read = db.query(
        u"WITH actual AS (" + actualPeriods() + u"), history AS (" + history +
        u") "
        u"SELECT k.GLAccountID, IFNULL(GLAccnt.GLAccount, k.GLAccountID), k.GLYear, k.GLPeriod, "
        u"IFNULL(a.Total, 0), IFNULL(h.Total, 0) "
        u"FROM (SELECT GLAccountID, GLYear, GLPeriod FROM actual "
        u"      UNION SELECT GLAccountID, GLYear, GLPeriod FROM history) k "
        u"LEFT JOIN actual a ON a.GLAccountID = k.GLAccountID AND a.GLYear = k.GLYear "
        u"                  AND a.GLPeriod = k.GLPeriod "
        u"LEFT JOIN history h ON h.GLAccountID = k.GLAccountID AND h.GLYear = k.GLYear "
        u"                   AND h.GLPeriod = k.GLPeriod "
        u"LEFT JOIN GLAccnt ON GLAccnt.GLAccountID = k.GLAccountID "
        u"WHERE IFNULL(a.Total, 0) <> IFNULL(h.Total, 0) "
        u"ORDER BY 2, k.GLYear, k.GLPeriod");
    QStringList faults;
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
