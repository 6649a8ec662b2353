#pragma once

// The figures of the business at a glance, each worked out by the rules of the report or window
// it opens, so a figure and that report's total agree to the cent: the banks' balances as the bank
// book carries them, the receivables aged as the aged trial balance ages them, what the payables
// owe by due date, the fiscal year's revenue and expenses as the trial balance reads them, the
// time not billed yet and the documents waiting to be posted.

#include "AgedDocuments.h"
#include "GLPeriod.h"
#include "Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace summary {

// What the figures are for: a period of the books, and a currency (none: the home currency with
// every document converted; a currency: only that currency's banks and documents, in it).
struct SummaryRequest {
    core::GLPeriod period;
    std::optional<int> currencyID;
    QDate today = QDate::currentDate();
};

// The period the summary opens on: the company's default period where it has one, else the
// month of `today`.
core::GLPeriod defaultSummaryPeriod(store::Database& db, const QDate& today);

struct BankBalance {
    int bankID = 0;
    QString bankName;
    QString currencyName;
    core::Money balance; // in the bank's currency, the bank book's last balance
    core::Money home;    // in the home currency, at the currency's rate
};

struct CashFigures {
    std::vector<BankBalance> banks; // by name
    core::Money total;              // in the home currency, or in the chosen currency
};

// The bank book keeps no periods: its balances are today's, whatever the period chosen.
CashFigures cashFigures(store::Database& db, const SummaryRequest& request);

struct OverdueCustomer {
    qint64 customerID = 0;
    QString customerNo;
    QString customerName;
    core::Money overdue;
};

inline constexpr size_t LargestOverdueShown = 5;

struct ReceivableFigures {
    // Aged by due date: not yet due, then 1-30, 31-60, 61-90 and over 90 days past it.
    std::array<core::Money, reference::AgingColumnCount> buckets{};
    core::Money total;
    std::vector<OverdueCustomer> largestOverdue; // at most LargestOverdueShown, largest first
    QDate agedAsOf;
};

// The day the receivables and payables are aged to: the period's last day, or today while the
// period is not over.
QDate agedDay(const SummaryRequest& request);

ReceivableFigures receivableFigures(store::Database& db, const SummaryRequest& request);

struct PayableFigures {
    core::Money overdue;     // due before the day aged to
    core::Money dueIn7Days;  // due on that day or in the seven days after it
    core::Money dueIn30Days; // due on that day or in the thirty days after it
    int chequesToPost = 0;   // printed (numbered) and not posted
};

PayableFigures payableFigures(store::Database& db, const SummaryRequest& request);

struct PeriodFigures {
    int period = 0;
    core::Money revenue; // revenue accounts' change, credits shown positive
    core::Money expenses;
    core::Money revenueBudget;
    core::Money expensesBudget;
    core::Money revenueLastYear;
    core::Money expensesLastYear;
};

struct YearFigures {
    int year = 0;
    std::array<PeriodFigures, 12> periods{};
    // From the first period to the chosen one: revenue less expenses.
    core::Money revenueToDate;
    core::Money expensesToDate;
    core::Money netIncomeToDate;
};

YearFigures yearFigures(store::Database& db, const SummaryRequest& request);

struct UnbilledCustomer {
    qint64 customerID = 0;
    QString customerName;
    double hours = 0;
    core::Money amount; // hours at each task's rate, as invoicing the time would bill them
};

struct UnbilledFigures {
    std::vector<UnbilledCustomer> customers; // by name
    double hours = 0;
    core::Money amount;
};

// Time sheets worked up to the day aged to and not billed yet.
UnbilledFigures unbilledFigures(store::Database& db, const SummaryRequest& request);

// The documents waiting to be posted, each counted as its posting dialog counts them; a list
// the user may not open is not counted.
struct WorkWaiting {
    std::optional<int> vouchers;
    std::optional<int> apInvoices;
    std::optional<int> apCheques;
    std::optional<int> arInvoices;
    std::optional<int> arPayments;
};

// `allows`: whether the user has a right (a field of Users).
using RightCheck = std::function<bool(const QString& right)>;

WorkWaiting workWaiting(store::Database& db, const RightCheck& allows);

} // namespace summary
