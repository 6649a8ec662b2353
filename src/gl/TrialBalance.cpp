#include "TrialBalance.h"

#include "Database.h"
#include "Query.h"
#include "YearAmounts.h"

namespace gl {

namespace {

// Both sides name their columns in one order: GLActual and GLBudget keep OpeningBal in
// different places, and a union of "a.*" with "b.*" would move budget amounts into the wrong
// periods. Which side a row came from is a literal, not the row's ActualBudget text.
QString trialBalanceSql()
{
    const QString side = QStringLiteral(
        "SELECT g.GLAccount, g.AccountName, g.AccountType, '%1' AS Side, %2 FROM %3 x "
        "INNER JOIN GLAccnt g ON x.GLAccountID = g.GLAccountID WHERE x.GLYear = ?");
    const QString columns = yearAmountColumns(QStringLiteral("x."));
    return side.arg(QStringLiteral("A"), columns, QStringLiteral("GLActual")) + u" UNION ALL " +
           side.arg(QStringLiteral("B"), columns, QStringLiteral("GLBudget")) +
           u" ORDER BY GLAccount, Side";
}

} // namespace

std::vector<TrialBalanceLine> trialBalance(store::Database& db, core::GLPeriod period)
{
    store::Query rows = db.query(trialBalanceSql());
    rows.bindInteger(1, period.year).bindInteger(2, period.year);
    std::vector<TrialBalanceLine> lines;
    while (rows.next()) {
        const QString glAccount = rows.text(0);
        if (lines.empty() || lines.back().glAccount != glAccount)
            lines.push_back(
                TrialBalanceLine{glAccount, rows.text(1), rows.toInt(2), {}, {}, {}, {}});
        TrialBalanceLine& line = lines.back();
        const YearAmounts year = yearAmountsAt(rows, 4);
        if (rows.text(3) == u"A") {
            line.actualChange += year.change(period.period);
            line.actualBalance += year.balanceAtEnd(period.period);
        } else {
            line.budgetChange += year.change(period.period);
            line.budgetBalance += year.balanceAtEnd(period.period);
        }
    }
    return lines;
}

} // namespace gl
