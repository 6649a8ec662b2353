/*
 * This code lists GLActual or GLBudget rows per account and year through one shared query builder,
 * keeping the stored amounts as they are. periodColumns then derives the window's twelve columns
 * as net change or running balance, in the mode effectiveMode picks for the account type.
 * ledgerYearKey packs account and year into one number, and accountOfLedgerYearKey gets the
 * account back.
 */
#include "LedgerYears.h"

#include "Database.h"
#include "GLAccounts.h"
#include "Query.h"
#include "Schema.h"
#include "YearAmounts.h"

namespace gl {

namespace {

std::vector<LedgerYearRow> listYears(store::Database& db, const QString& table,
                                     const YearListQuery& query)
{
    // The amounts are named one by one: GLActual and GLBudget keep OpeningBal in different places.
    QString sql = u"SELECT G.GLAccountID, G.GLAccount, G.AccountName, G.AccountType, A.GLYear, " +
                  yearAmountColumns(QStringLiteral("A.")) + u" FROM GLAccnt G LEFT OUTER JOIN " +
                  table + u" A ON G.GLAccountID = A.GLAccountID WHERE (1 = 1)";
    // Placeholders are appended in the order they are bound below: the year is parameter 1 and the
    // type 2 when both are set, and the type alone is 1. A year filter also drops accounts without
    // a row, whose joined GLYear is NULL.
    if (query.glYear)
        sql += u" AND (A.GLYear = ?)";
    if (query.accountType)
        sql += u" AND (G.AccountType = ?)";
    if (query.order == YearListOrder::ByName)
        sql += u" ORDER BY G.AccountName COLLATE " + QString::fromLatin1(store::NoCaseCollation) +
               u", A.GLYear";
    else
        sql += u" ORDER BY G.GLAccount, A.GLYear";
    store::Query read = db.query(sql);
    int parameter = 0;
    if (query.glYear)
        read.bindInteger(++parameter, *query.glYear);
    if (query.accountType)
        read.bindInteger(++parameter, *query.accountType);
    std::vector<LedgerYearRow> rows;
    while (read.next()) {
        LedgerYearRow row;
        row.glAccountID = read.toInt(0);
        row.glAccount = read.text(1);
        row.accountName = read.text(2);
        row.accountType = read.toInt(3);
        // Column 4 is NULL only for an account the outer join found no row for.
        if (!read.isNull(4))
            row.glYear = read.toInt(4);
        // The opening balance is column 5, and periods 1 to 12 are columns 6 to 17.
        row.openingBal = read.optionalMoney(5);
        for (size_t period = 0; period < row.amounts.size(); ++period)
            row.amounts[period] = read.optionalMoney(6 + static_cast<int>(period));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<LedgerYearRow> listGLTotals(store::Database& db, const YearListQuery& query)
{
    return listYears(db, QStringLiteral("GLActual"), query);
}

std::vector<LedgerYearRow> listGLBudgets(store::Database& db, const YearListQuery& query)
{
    return listYears(db, QStringLiteral("GLBudget"), query);
}

qint64 ledgerYearKey(int glAccountID, std::optional<int> glYear)
{
    // Account 42 in 1998 gives 421998, and with no year 420000. Dividing by 10000 gives back 42
    // while the year stays within 0 to 9999.
    return qint64{glAccountID} * 10000 + glYear.value_or(0);
}

int accountOfLedgerYearKey(qint64 key)
{
    return static_cast<int>(key / 10000);
}

TotalsMode effectiveMode(TotalsMode mode, int accountType)
{
    if (mode != TotalsMode::Auto)
        return mode;
    return accountType == Revenue || accountType == Expense ? TotalsMode::NetChange
                                                            : TotalsMode::Balance;
}

PeriodAmounts periodColumns(const LedgerYearRow& row, TotalsMode mode)
{
    if (effectiveMode(mode, row.accountType) == TotalsMode::NetChange)
        return row.amounts;
    PeriodAmounts columns;
    core::Money balance = row.openingBal.value_or(core::Money());
    // Take an opening balance of 100. Period 1, unwritten, shows 100 because the balance is
    // nonzero. A written 0 in period 2 shows 100. A written -100 in period 3 shows 0. Period 4,
    // unwritten with a balance of 0, stays empty.
    for (size_t period = 0; period < columns.size(); ++period) {
        balance += row.amounts[period].value_or(core::Money());
        if (row.amounts[period] || !balance.isZero())
            columns[period] = balance;
    }
    return columns;
}

QString totalsModeName(TotalsMode mode)
{
    switch (mode) {
    case TotalsMode::Auto:
        return QStringLiteral("Auto");
    case TotalsMode::NetChange:
        return QStringLiteral("NetChange");
    case TotalsMode::Balance:
        // Balance leaves the switch to share the final return.
        break;
    }
    return QStringLiteral("Balance");
}

std::optional<TotalsMode> totalsModeFromText(const QString& text)
{
    // The text is trimmed and lowercased first, so " Net-Change " gives NetChange.
    const QString mode = text.trimmed().toLower();
    if (mode == u"auto")
        return TotalsMode::Auto;
    if (mode == u"balance")
        return TotalsMode::Balance;
    if (mode == u"net-change" || mode == u"netchange")
        return TotalsMode::NetChange;
    return std::nullopt;
}

} // namespace gl
