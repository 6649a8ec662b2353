/*
 * Works out each tile's figures from the books. Cash, receivables, payables and unbilled time are
 * given in the chosen currency when request.currencyID is set. In that case only that currency's
 * banks and unbilled customers are kept, and aged rows contribute their own amounts. Without a
 * chosen currency, amounts are in home currency: bank balances and unbilled time are converted by
 * each currency's exchange rate, and aged rows contribute their home amounts. The year tile sums
 * revenue and expense from the trial balance of each period. The work-waiting counts run only for
 * lists whose right is allowed.
 */
#include "SummaryFigures.h"

#include "APCheques.h"
#include "APInvoices.h"
#include "ARInvoicePosting.h"
#include "ARPayments.h"
#include "BankBook.h"
#include "BankRules.h"
#include "CompanyRecord.h"
#include "Currencies.h"
#include "Database.h"
#include "GLAccounts.h"
#include "HomeCurrency.h"
#include "InvoiceTaxes.h"
#include "JournalVouchers.h"
#include "PayablesAsOf.h"
#include "Query.h"
#include "ReceivablesAsOf.h"
#include "SummarySelections.h"
#include "TrialBalance.h"

#include <algorithm>
#include <map>

namespace summary {

namespace {

std::optional<double> rateOf(store::Database& db, std::optional<int> currencyID)
{
    // With no currency, or one readCurrency cannot find, there is no rate to pass to
    // toHomeCurrency.
    if (!currencyID)
        return std::nullopt;
    const std::optional<reference::CurrencyRow> currency = reference::readCurrency(db, *currencyID);
    return currency ? currency->exchangeRate : std::nullopt;
}

// An aged row's amount in the summary's currency: its own when one is chosen, else its home
// amount as the aged lists total it.
core::Money amountOf(const reference::AgedDocument& row, const SummaryRequest& request)
{
    return request.currencyID ? row.owing : row.domestic;
}

// Revenue and expense of one period as the trial balance lists them: revenue accounts are credit
// accounts, so their change is negated to read positive.
struct RevenueExpense {
    core::Money revenue;
    core::Money expenses;
    core::Money revenueBudget;
    core::Money expensesBudget;
};

RevenueExpense revenueExpenseOf(store::Database& db, core::GLPeriod period)
{
    RevenueExpense figures;
    // Only revenue and expense lines count. A revenue line whose actual change is -500 adds 500 to
    // revenue, and an expense line of 300 adds 300 to expenses.
    for (const gl::TrialBalanceLine& line : gl::trialBalance(db, period)) {
        if (line.accountType == gl::Revenue) {
            figures.revenue -= line.actualChange;
            figures.revenueBudget -= line.budgetChange;
        } else if (line.accountType == gl::Expense) {
            figures.expenses += line.actualChange;
            figures.expensesBudget += line.budgetChange;
        }
    }
    return figures;
}

} // namespace

core::GLPeriod defaultSummaryPeriod(store::Database& db, const QDate& today)
{
    const std::optional<company::Company> company = company::readCompany(db);
    // The company's default period is used only when both its year and its period are positive.
    // Otherwise today's year and month serve, so a day in the third month gives period 3 of
    // today's year.
    if (company && company->defaultPeriodPP > 0 && company->defaultPeriodYYYY > 0)
        return core::GLPeriod{company->defaultPeriodYYYY, company->defaultPeriodPP};
    return core::GLPeriod{today.year(), today.month()};
}

QDate agedDay(const SummaryRequest& request)
{
    // Takes the earlier of the period's end and today. A past period is aged at its end, and a
    // current or later one no later than today.
    return std::min(reference::periodEndDate(request.period), request.today);
}

CashFigures cashFigures(store::Database& db, const SummaryRequest& request)
{
    CashFigures figures;
    for (const reference::BankListRow& listed : reference::listBanks(db)) {
        // With a currency chosen, banks in other currencies are skipped and the total adds
        // balances in that currency; otherwise it adds the home amounts.
        if (request.currencyID && listed.bank.currencyID != request.currencyID)
            continue;
        BankBalance bank;
        bank.bankID = listed.bank.bankID;
        bank.bankName = listed.bank.bankName;
        bank.currencyName = listed.currencyName;
        bank.balance = reference::bankBookBalance(db, listed.bank.bankID);
        // The home amount is worked out for every bank listed, even when the total uses the
        // balance.
        bank.home = reference::toHomeCurrency(bank.balance, rateOf(db, listed.bank.currencyID));
        figures.total += request.currencyID ? bank.balance : bank.home;
        figures.banks.push_back(std::move(bank));
    }
    return figures;
}

ReceivableFigures receivableFigures(store::Database& db, const SummaryRequest& request)
{
    const ar::ReceivablesSelection selection = receivablesSelection(request);
    // Totals need no report order: a customer's rows come together, each customer once.
    const std::vector<reference::AgedDocument> rows =
        ar::agedReceivables(db, selection, ar::asOfCount(selection), ar::AgedOrder::ByCustomer);
    ReceivableFigures figures;
    figures.agedAsOf = selection.asOf;
    std::optional<OverdueCustomer> customer;
    // Only a customer with something overdue joins the list. It runs at each change of customer
    // and once more after the loop, for the last customer.
    const auto addCustomer = [&figures, &customer] {
        if (customer && customer->overdue > core::Money())
            figures.largestOverdue.push_back(*customer);
    };
    for (const reference::AgedDocument& row : rows) {
        const core::Money amount = amountOf(row, request);
        figures.buckets[static_cast<size_t>(row.column)] += amount;
        figures.total += amount;
        // A customer starts when partyID changes, so this relies on the ByCustomer order grouping
        // each customer's rows together. Rows out of that order would list one customer twice.
        if (!customer || row.partyID != customer->customerID) {
            addCustomer();
            customer = OverdueCustomer{row.partyID, row.partyNo, row.partyName, core::Money()};
        }
        // Not-yet-due amounts still count toward their bucket and the total, but not toward the
        // customer's overdue figure.
        if (row.column != reference::AgingColumn::NotYetDue)
            customer->overdue += amount;
    }
    addCustomer();
    // The stable sort puts the largest overdue first and keeps customers with equal amounts in
    // their listed order; the list is then cut to LargestOverdueShown.
    std::stable_sort(
        figures.largestOverdue.begin(), figures.largestOverdue.end(),
        [](const OverdueCustomer& a, const OverdueCustomer& b) { return a.overdue > b.overdue; });
    if (figures.largestOverdue.size() > LargestOverdueShown)
        figures.largestOverdue.resize(LargestOverdueShown);
    return figures;
}

PayableFigures payableFigures(store::Database& db, const SummaryRequest& request)
{
    const ap::AgedPayablesSelection selection = payablesSelection(request);
    const QDate day = selection.count.date;
    PayableFigures figures;
    for (const reference::AgedDocument& row : ap::agedPayables(db, selection)) {
        // Unapplied rows, and rows without a valid due date, count toward none of these figures.
        if (row.unapplied || !row.dueDate.isValid())
            continue;
        const core::Money amount = amountOf(row, request);
        // Due strictly before the day counts as overdue only. With the day D, a row due on D or at
        // D+5 counts in both windows, and one due at D+20 only in the 30-day window.
        if (row.dueDate < day) {
            figures.overdue += amount;
            continue;
        }
        if (row.dueDate <= day.addDays(7))
            figures.dueIn7Days += amount;
        if (row.dueDate <= day.addDays(30))
            figures.dueIn30Days += amount;
    }
    // This count ignores the chosen currency.
    figures.chequesToPost = ap::countChequesToPost(db);
    return figures;
}

YearFigures yearFigures(store::Database& db, const SummaryRequest& request)
{
    YearFigures figures;
    figures.year = request.period.year;
    // Each of the twelve periods reads two trial balances, one for this year and one for the year
    // before.
    for (int p = 1; p <= 12; ++p) {
        const RevenueExpense thisYear = revenueExpenseOf(db, core::GLPeriod{figures.year, p});
        const RevenueExpense lastYear = revenueExpenseOf(db, core::GLPeriod{figures.year - 1, p});
        PeriodFigures& period = figures.periods[static_cast<size_t>(p - 1)];
        period.period = p;
        period.revenue = thisYear.revenue;
        period.expenses = thisYear.expenses;
        period.revenueBudget = thisYear.revenueBudget;
        period.expensesBudget = thisYear.expensesBudget;
        period.revenueLastYear = lastYear.revenue;
        period.expensesLastYear = lastYear.expenses;
        // For period 4 the to-date figures add periods 1 to 4. Budgets and last year's figures are
        // not added to them.
        if (p <= request.period.period) {
            figures.revenueToDate += period.revenue;
            figures.expensesToDate += period.expenses;
        }
    }
    figures.netIncomeToDate = figures.revenueToDate - figures.expensesToDate;
    return figures;
}

UnbilledFigures unbilledFigures(store::Database& db, const SummaryRequest& request)
{
    // The time invoicing bills: each customer's unbilled sheets up to the day, summed per task
    // and priced at the task's rate override or its type's rate.
    QString sql = QStringLiteral(
        "SELECT T.CustomerID, C.CustomerName, C.CurrencyID, K.RateOverride, TT.Rate, "
        "SUM(T.Hours) FROM TimeSht T INNER JOIN Customer C ON T.CustomerID = C.CustomerID "
        "INNER JOIN Job J ON T.JobID = J.JobID INNER JOIN Task K ON T.TaskID = K.TaskID "
        "INNER JOIN TaskType TT ON K.TaskTypeID = TT.TaskTypeID "
        "WHERE T.InvoiceNo IS NULL AND T.WorkDate BETWEEN '1900-01-01' AND ?");
    // The currency filter's placeholder comes after the date's, which is why the date binds as 1
    // and the currency as 2.
    if (request.currencyID)
        sql += QStringLiteral(" AND C.CurrencyID = ?");
    // Grouping by TaskID as well gives one row per customer and task, so each sum of hours is
    // priced at that task's own rate.
    sql += QStringLiteral(" GROUP BY T.CustomerID, C.CustomerName, C.CurrencyID, T.TaskID, "
                          "K.RateOverride, TT.Rate");
    store::Query read = db.query(sql);
    read.bindDate(1, agedDay(request));
    if (request.currencyID)
        read.bindInteger(2, *request.currencyID);
    std::map<qint64, UnbilledCustomer> customers;
    std::map<int, std::optional<double>> rates;
    while (read.next()) {
        // operator[] makes a customer's entry on its first row. Later rows rewrite the same ID and
        // name and add to the hours and amount.
        UnbilledCustomer& customer = customers[read.integer(0)];
        customer.customerID = read.integer(0);
        customer.customerName = read.text(1);
        const double hours = read.real(5);
        // A task's rate override wins when it is not NULL; otherwise the task type's rate is used.
        // When lineAmount gives no amount, the line adds zero.
        const std::optional<core::Money> price =
            read.isNull(3) ? read.optionalMoney(4) : read.optionalMoney(3);
        core::Money amount =
            reference::InvoiceTaxes::lineAmount(hours, price).value_or(core::Money());
        if (!request.currencyID) {
            const std::optional<int> currencyID = read.optionalInt(2);
            // Rates are cached per currency ID, with -1 standing for a NULL currency, so
            // readCurrency runs once for each currency and not for each row.
            const int key = currencyID.value_or(-1);
            if (!rates.contains(key))
                rates[key] = rateOf(db, currencyID);
            amount = reference::toHomeCurrency(amount, rates[key]);
        }
        customer.hours += hours;
        customer.amount += amount;
    }
    UnbilledFigures figures;
    // The totals are added up from the per-customer sums. The customers come out of the map in ID
    // order, and the stable sort by name keeps that order among equal names.
    for (auto& [id, customer] : customers) {
        figures.hours += customer.hours;
        figures.amount += customer.amount;
        figures.customers.push_back(std::move(customer));
    }
    std::stable_sort(figures.customers.begin(), figures.customers.end(),
                     [](const UnbilledCustomer& a, const UnbilledCustomer& b) {
                         return a.customerName.localeAwareCompare(b.customerName) < 0;
                     });
    return figures;
}

WorkWaiting workWaiting(store::Database& db, const RightCheck& allows)
{
    // The counter runs only when its right is allowed. A refused list stays nullopt instead of 0,
    // so it can be told apart from an empty one.
    const auto count = [&](const char* right, int (*counter)(store::Database&)) {
        return allows(QString::fromLatin1(right)) ? std::optional<int>(counter(db)) : std::nullopt;
    };
    WorkWaiting waiting;
    waiting.vouchers = count("JVs", gl::countUnpostedJVs);
    waiting.apInvoices = count("APInvoices", ap::countUnpostedAPInvoices);
    waiting.apCheques = count("APCheques", ap::countChequesToPost);
    waiting.arInvoices = count("ARInvoices", ar::countARInvoicesToPost);
    waiting.arPayments = count("ARPayments", ar::countPaymentsToPost);
    return waiting;
}

} // namespace summary
