/*
 * Keeps budgets as GLBudget rows keyed by account and year. It reads a row into a Budget, parses
 * the two-digit year, and saves inside a transaction with checks, inserting a new row or updating
 * one against the values it was read with. It also deletes rows and converts between amounts and
 * slider positions 0..SliderMaximum in the account's natural direction. sliderScale fixes the
 * amount at the slider's right end, and sliderPosition and sliderAmount must be given that same
 * scale and debit flag to stay inverse to each other.
 */
#include "GLBudgets.h"

#include "Database.h"
#include "GLAccounts.h"
#include "GLMessages.h"
#include "Query.h"
#include "Rows.h"
#include "Transaction.h"
#include "YearAmounts.h"
#include "YearEntry.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

const QString AccountField = QStringLiteral("GLAccount");

// An absent amount becomes a null QVariant, so the column is written as NULL rather than zero; a
// present one is stored as whole ten-thousandths.
QVariant moneyValue(const std::optional<core::Money>& amount)
{
    return amount ? QVariant(amount->tenThousandths()) : QVariant();
}

// Names are OpeningBal and then Amount1 upward, one per period slot. For example, the amount at
// index 2 goes to Amount3, so these names must match GLBudget's columns.
store::FieldValues amountValues(const Budget& budget)
{
    store::FieldValues values{{QStringLiteral("OpeningBal"), moneyValue(budget.openingBal)}};
    for (size_t period = 0; period < budget.amounts.size(); ++period)
        values.emplace_back(u"Amount" + QString::number(period + 1),
                            moneyValue(budget.amounts[period]));
    return values;
}

bool budgetExists(store::Database& db, int glAccountID, int glYear)
{
    store::Query read =
        db.query(QStringLiteral("SELECT 1 FROM GLBudget WHERE GLAccountID = ? AND GLYear = ?"));
    read.bindInteger(1, glAccountID).bindInteger(2, glYear);
    return read.next();
}

bool accountExists(store::Database& db, int glAccountID)
{
    store::Query read = db.query(QStringLiteral("SELECT 1 FROM GLAccnt WHERE GLAccountID = ?"));
    read.bindInteger(1, glAccountID);
    return read.next();
}

} // namespace

// Column 0 is read as the opening balance and columns 1 onward as the periods. This relies on
// yearAmountColumns listing them in that order.
std::optional<Budget> readBudget(store::Database& db, int glAccountID, int glYear)
{
    store::Query read = db.query(u"SELECT " + yearAmountColumns(QString()) +
                                 u" FROM GLBudget WHERE GLAccountID = ? AND GLYear = ?");
    read.bindInteger(1, glAccountID).bindInteger(2, glYear);
    if (!read.next())
        return std::nullopt;
    Budget budget;
    budget.glAccountID = glAccountID;
    budget.glYear = glYear;
    budget.openingBal = read.optionalMoney(0);
    for (size_t period = 0; period < budget.amounts.size(); ++period)
        budget.amounts[period] = read.optionalMoney(1 + static_cast<int>(period));
    return budget;
}

BudgetYear budgetYearFromText(const QString& text)
{
    // A budget always has a year: an empty entry is refused like a wrong one.
    const QString typed = text.trimmed().isEmpty() ? QStringLiteral("-") : text;
    const company::YearEntry entry =
        company::yearFromTwoDigits(typed, company::YearField::BudgetYear);
    return {entry.year, entry.problem};
}

std::optional<core::Problem> saveBudget(store::Database& db, const Budget& edited,
                                        const std::optional<Budget>& original)
{
    // The checks run in this order: an account is chosen, it still exists, and no other budget has
    // its account and year. Each problem names GLAccount as the field to focus.
    if (!edited.glAccountID)
        return core::Problem{messages::BudgetAccountRequired, AccountField};
    const int glAccountID = *edited.glAccountID;
    // The checks and the write share one transaction. Every refusal returns before commit() is
    // reached.
    store::Transaction transaction(db);
    if (!accountExists(db, glAccountID))
        return core::Problem{messages::BudgetAccountGone, AccountField};
    // When neither account nor year changed, the row found would be the one being edited, so the
    // duplicate check is skipped. Any new budget, or any key change, must not hit an existing row.
    const bool sameKey = original && original->glAccountID == edited.glAccountID &&
                         original->glYear == edited.glYear;
    if (!sameKey && budgetExists(db, glAccountID, edited.glYear))
        return core::Problem{messages::BudgetExistsForYear, AccountField};
    const store::FieldValues key{{QStringLiteral("GLAccountID"), glAccountID},
                                 {QStringLiteral("GLYear"), edited.glYear}};
    if (original) {
        // The row as it was read; another user's change meanwhile is refused by the store.
        const store::FieldValues originalKey{
            {QStringLiteral("GLAccountID"), store::optionalId(original->glAccountID)},
            {QStringLiteral("GLYear"), original->glYear}};
        store::FieldValues changed = key;
        changed.emplace_back(QStringLiteral("ActualBudget"), QStringLiteral("B"));
        for (auto& value : amountValues(edited))
            changed.push_back(std::move(value));
        // The original key and amounts pick out the row as it was read. `changed` carries the new
        // key, the "B" marker and the new amounts, so changing the account or year moves the row
        // to its new key.
        store::updateRow(db, QStringLiteral("GLBudget"), originalKey, amountValues(*original),
                         changed);
    } else {
        store::FieldValues values = key;
        values.emplace_back(QStringLiteral("ActualBudget"), QStringLiteral("B"));
        for (auto& value : amountValues(edited))
            values.push_back(std::move(value));
        store::insertRow(db, QStringLiteral("GLBudget"), values);
    }
    transaction.commit();
    return std::nullopt;
}

void deleteBudget(store::Database& db, int glAccountID, int glYear)
{
    // Deleting a key that has no row changes nothing and reports no problem.
    store::Transaction transaction(db);
    store::Query remove =
        db.query(QStringLiteral("DELETE FROM GLBudget WHERE GLAccountID = ? AND GLYear = ?"));
    remove.bindInteger(1, glAccountID).bindInteger(2, glYear);
    remove.exec();
    transaction.commit();
}

bool isDebitAccount(int accountType)
{
    return accountType == Asset || accountType == Expense;
}

// money() turns whole currency units into ten-thousandths. Because largest starts at 0, empty
// amounts or amounts only against the natural direction give E = 0 and a scale of 2,000. Example:
// a credit account at -3,000.00 gives M = 30,000,000 ten-thousandths and E = 45,000,000, which is
// past 40,000,000 but below 100,000,000, so the scale is 10,000.00.
core::Money sliderScale(const Budget& budget, bool isNew, int accountType)
{
    const auto money = [](qint64 whole) {
        return core::Money::fromTenThousandths(whole * 10000);
    };
    if (isNew)
        return money(10000);
    const bool debit = isDebitAccount(accountType);
    qint64 largest = 0;
    const auto consider = [&](const std::optional<core::Money>& amount) {
        const qint64 value = amount.value_or(core::Money()).tenThousandths();
        largest = std::max(largest, debit ? value : -value);
    };
    consider(budget.openingBal);
    for (const std::optional<core::Money>& amount : budget.amounts)
        consider(amount);
    // E = M x 1.5, compared in ten-thousandths without rounding.
    const qint64 expected = largest * 3 / 2;
    // The comparison is strict, so an E equal to a step moves on to the next one. Past the list, E
    // = 165,000.00 gives 1,650,000,000 / 1,000,000,000 + 1 = 2, a scale of 200,000.
    for (qint64 step : {2000, 4000, 10000, 20000, 40000, 100000}) {
        if (expected < step * 10000)
            return money(step);
    }
    return money((expected / (qint64{100000} * 10000) + 1) * 100000);
}

int sliderPosition(std::optional<core::Money> amount, core::Money scale, bool debit)
{
    const qint64 value = amount.value_or(core::Money()).tenThousandths();
    const qint64 natural = debit ? value : -value;
    if (natural <= 0 || scale.tenThousandths() <= 0)
        return 0;
    if (natural > scale.tenThousandths())
        return SliderMaximum;
    return static_cast<int>(std::llround(static_cast<double>(natural) * SliderMaximum /
                                         static_cast<double>(scale.tenThousandths())));
}

// This is the inverse of sliderPosition: position 2500 on a 10,000.00 scale gives 25,000,000
// ten-thousandths, which is 2,500.00. A credit account gets it negated. The position is not
// clamped here.
core::Money sliderAmount(int position, core::Money scale, bool debit)
{
    // P x S / 10000 is exact in ten-thousandths once rounded to the nearest one.
    const double amount =
        static_cast<double>(position) * static_cast<double>(scale.tenThousandths()) / SliderMaximum;
    const qint64 tenThousandths = std::llround(amount);
    return core::Money::fromTenThousandths(debit ? tenThousandths : -tenThousandths);
}

} // namespace gl
