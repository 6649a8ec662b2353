/*
 * Turns a summary's figures into labelled lines, one list per tile, which the printed summary, its
 * CSV and the window tiles all read. `tileLines` picks the tile's figures and hands them to one
 * `add…` helper per tile, and each helper appends lines in a fixed order. A tile whose figures
 * were not worked out yields no lines. The year tile's per-period lines are marked `eachPeriod`,
 * so they are exported but not printed.
 */
#include "SummaryLines.h"

namespace summary {

namespace {

// The line's kind stays at its default, Money, so only `money` is read.
TileLine moneyLine(const QString& label, core::Money amount)
{
    TileLine line;
    line.label = label;
    line.money = amount;
    return line;
}

TileLine countLine(const QString& label, qint64 count)
{
    TileLine line;
    line.label = label;
    line.kind = TileLine::Kind::Count;
    line.count = count;
    return line;
}

TileLine hoursLine(const QString& label, double hours)
{
    TileLine line;
    line.label = label;
    line.kind = TileLine::Kind::Hours;
    line.hours = hours;
    return line;
}

// Pads to at least two digits with zeros: 3 gives "03", 12 stays "12".
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// In the order of the receivables' buckets, so the label at index i names bucket i.
const char* const BucketLabels[] = {"Not yet due", "1-30 days late", "31-60 days late",
                                    "61-90 days late", "Over 90 days late"};

void addCash(const CashFigures& cash, std::vector<TileLine>& lines)
{
    // Each bank's line shows its balance in the bank's own currency, while the total is in the
    // home currency or the chosen one.
    for (const BankBalance& bank : cash.banks) {
        // A bank with a currency name reads as, for example, "Operating (CAD)"; without one, just
        // its name.
        const QString label = bank.currencyName.isEmpty()
                                  ? bank.bankName
                                  : bank.bankName + u" (" + bank.currencyName + u')';
        lines.push_back(moneyLine(label, bank.balance));
    }
    lines.push_back(moneyLine(QStringLiteral("Total"), cash.total));
}

void addReceivables(const ReceivableFigures& receivables, std::vector<TileLine>& lines)
{
    // The aging buckets come first, in order, then their total, then the largest overdue
    // customers, largest first.
    for (size_t i = 0; i < receivables.buckets.size(); ++i)
        lines.push_back(moneyLine(QString::fromLatin1(BucketLabels[i]), receivables.buckets[i]));
    lines.push_back(moneyLine(QStringLiteral("Total"), receivables.total));
    for (const OverdueCustomer& customer : receivables.largestOverdue)
        lines.push_back(moneyLine(u"Overdue: " + customer.customerName, customer.overdue));
}

void addPayables(const PayableFigures& payables, std::vector<TileLine>& lines)
{
    lines.push_back(moneyLine(QStringLiteral("Overdue"), payables.overdue));
    lines.push_back(moneyLine(QStringLiteral("Due in 7 days"), payables.dueIn7Days));
    lines.push_back(moneyLine(QStringLiteral("Due in 30 days"), payables.dueIn30Days));
    lines.push_back(
        countLine(QStringLiteral("Cheques printed not posted"), payables.chequesToPost));
}

// `toPeriod` must lie in 1..12, because it indexes `year.periods` below.
void addYear(const YearFigures& year, int toPeriod, std::vector<TileLine>& lines)
{
    PeriodFigures toDate;
    // Every period contributes its six lines, whatever `toPeriod` is; only the sums to date stop
    // at it.
    for (const PeriodFigures& period : year.periods) {
        const QString prefix = u"Period " + twoDigits(period.period) + u' ';
        for (const auto& [label, amount] :
             {std::pair{u"revenue", period.revenue}, std::pair{u"expenses", period.expenses},
              std::pair{u"revenue budget", period.revenueBudget},
              std::pair{u"expenses budget", period.expensesBudget},
              std::pair{u"revenue last year", period.revenueLastYear},
              std::pair{u"expenses last year", period.expensesLastYear}}) {
            TileLine line = moneyLine(prefix + QString::fromUtf16(label), amount);
            line.eachPeriod = true;
            lines.push_back(std::move(line));
        }
        // Budgets and last year's figures to date are summed here, up to and including `toPeriod`;
        // with `toPeriod` 3, periods 1, 2 and 3 are added. Revenue and expenses to date come
        // ready-made from `year`.
        if (period.period > toPeriod)
            continue;
        toDate.revenueBudget += period.revenueBudget;
        toDate.expensesBudget += period.expensesBudget;
        toDate.revenueLastYear += period.revenueLastYear;
        toDate.expensesLastYear += period.expensesLastYear;
    }
    // Assumes period p is stored at index p - 1, so period 3 is `periods[2]`.
    const PeriodFigures& current = year.periods[static_cast<size_t>(toPeriod - 1)];
    lines.push_back(moneyLine(QStringLiteral("Revenue this period"), current.revenue));
    lines.push_back(moneyLine(QStringLiteral("Expenses this period"), current.expenses));
    lines.push_back(moneyLine(QStringLiteral("Revenue to date"), year.revenueToDate));
    lines.push_back(moneyLine(QStringLiteral("Revenue budget to date"), toDate.revenueBudget));
    lines.push_back(moneyLine(QStringLiteral("Revenue last year to date"), toDate.revenueLastYear));
    lines.push_back(moneyLine(QStringLiteral("Expenses to date"), year.expensesToDate));
    lines.push_back(moneyLine(QStringLiteral("Expenses budget to date"), toDate.expensesBudget));
    lines.push_back(
        moneyLine(QStringLiteral("Expenses last year to date"), toDate.expensesLastYear));
    lines.push_back(moneyLine(QStringLiteral("Net income to date"), year.netIncomeToDate));
}

void addUnbilled(const UnbilledFigures& unbilled, std::vector<TileLine>& lines)
{
    // Each customer gets two lines, hours first and then the amount, so the CSV keeps both.
    for (const UnbilledCustomer& customer : unbilled.customers) {
        lines.push_back(hoursLine(customer.customerName + u" (hours)", customer.hours));
        lines.push_back(moneyLine(customer.customerName, customer.amount));
    }
    lines.push_back(hoursLine(QStringLiteral("Total hours"), unbilled.hours));
    lines.push_back(moneyLine(QStringLiteral("Total"), unbilled.amount));
}

void addWork(const WorkWaiting& work, std::vector<TileLine>& lines)
{
    const std::pair<const char*, std::optional<int>> counts[] = {
        {"Journal vouchers", work.vouchers}, {"AP invoices", work.apInvoices},
        {"AP cheques", work.apCheques},      {"AR invoices", work.arInvoices},
        {"AR payments", work.arPayments},
    };
    // A count left empty (the user lacks the right to that list) gives no line at all, rather than
    // a zero.
    for (const auto& [label, count] : counts) {
        if (count)
            lines.push_back(countLine(QString::fromLatin1(label), *count));
    }
}

} // namespace

std::vector<TileLine> tileLines(const Summary& summary, Tile tile)
{
    std::vector<TileLine> lines;
    // Each case appends nothing when that tile's figures are absent, so the caller gets an empty
    // vector.
    switch (tile) {
    case Tile::Cash:
        if (summary.cash)
            addCash(*summary.cash, lines);
        break;
    case Tile::Receivables:
        if (summary.receivables)
            addReceivables(*summary.receivables, lines);
        break;
    case Tile::Payables:
        if (summary.payables)
            addPayables(*summary.payables, lines);
        break;
    case Tile::Year:
        if (summary.year)
            addYear(*summary.year, summary.request.period.period, lines);
        break;
    case Tile::Unbilled:
        if (summary.unbilled)
            addUnbilled(*summary.unbilled, lines);
        break;
    case Tile::WorkWaiting:
        if (summary.work)
            addWork(*summary.work, lines);
        break;
    }
    return lines;
}

QString periodText(core::GLPeriod period)
{
    // The period number is padded to two digits and followed by a slash and the year; period 7
    // reads "Period: 07/" and then the year.
    return u"Period: " + twoDigits(period.period) + u'/' + QString::number(period.year);
}

} // namespace summary
