// The summary's figures tie to the reports behind its tiles, to the cent, on the sample company:
// the cash to the bank book, the receivables to the aged trial balance's totals, the payables to
// the aged payables' overdue columns, the year to the trial balance's revenue and expense lines,
// the unbilled time to what invoicing it bills. Fresh books show nothing but zeros, and each tile
// and count is shown only by its right.

#include "Summary.h"
#include "SummaryBooks.h"
#include "SummarySelections.h"

#include "BankBook.h"
#include "BankRules.h"
#include "CompanyRecord.h"
#include "CsvExport.h"
#include "Database.h"
#include "InvoiceTaxes.h"
#include "PageSetup.h"
#include "Query.h"
#include "RoundHalfAway.h"
#include "TableLocks.h"
#include "TimeInvoicing.h"
#include "TrptPayables.h"
#include "TrptReceivables.h"
#include "TrptTrialBalance.h"

#include <gtest/gtest.h>

namespace {

using summarytest::CancelBusy;
using summarytest::InitBooks;
using summarytest::requestFor;
using summarytest::Today;

// Empty lines are dropped, so a trailing newline adds no line.
QStringList csvLines(reports::Report& report)
{
    return reports::csvText(report).split(u'\n', Qt::SkipEmptyParts);
}

// The amounts at the end of the first line starting with `caption`, as money.
std::vector<core::Money> amountsOfLine(const QStringList& lines, const QString& caption)
{
    std::vector<core::Money> amounts;
    for (const QString& line : lines) {
        if (!line.startsWith(caption))
            continue;
        // Every field that parses as a number is taken, so the caption and other text fields fall
        // away; "Report Totals:,10,5" gives 10 and 5. An empty field does not parse and is
        // skipped.
        for (const QString& field : line.split(u',')) {
            bool isNumber = false;
            field.toDouble(&isNumber);
            if (isNumber)
                amounts.push_back(core::Money::fromDouble(field.toDouble()));
        }
        // Only the first matching line is read; later lines with the same caption are ignored
        // here.
        break;
    }
    return amounts;
}

// Adds up every line starting with `caption` column by column; lines giving 10, 5 and 3 give 13,
// 5, and the sum grows to the longest line.
std::vector<core::Money> sumOfLines(const QStringList& lines, const QString& caption)
{
    std::vector<core::Money> sum;
    for (const QString& line : lines) {
        if (!line.startsWith(caption))
            continue;
        const std::vector<core::Money> amounts = amountsOfLine({line}, caption);
        sum.resize(std::max(sum.size(), amounts.size()));
        for (size_t i = 0; i < amounts.size(); ++i)
            sum[i] += amounts[i];
    }
    return sum;
}

// The total comes first and then the buckets, the order of the aged trial balance's totals line.
std::vector<core::Money> bucketsWithTotal(const summary::ReceivableFigures& figures)
{
    std::vector<core::Money> amounts{figures.total};
    amounts.insert(amounts.end(), figures.buckets.begin(), figures.buckets.end());
    return amounts;
}

std::unique_ptr<reports::ListReport> agedTrialBalance(store::Database& db,
                                                      const summary::SummaryRequest& request)
{
    ar::ReceivablesReportOptions options;
    options.selection = summary::receivablesSelection(request);
    options.locale = QLocale::c();
    return ar::buildAgedTrialBalanceReport(db, options);
}

// Returns the first currency whose name starts with "Euro", or -1 if there is none.
int euroOf(store::Database& db)
{
    store::Query read =
        db.query(QStringLiteral("SELECT CurrencyID FROM Currency WHERE CurrencyName LIKE 'Euro%'"));
    return read.next() ? read.toInt(0) : -1;
}

} // namespace

TEST(SummaryFigures, CashIsEachBankBookBalanceAndTheirTotalInTheHomeCurrency)
{
    InitBooks books(true, true);
    const summary::CashFigures cash =
        summary::cashFigures(books.db(), requestFor(core::GLPeriod{2026, 4}));
    // There is one cash entry per listed bank, and the sample has at least two, so the
    // home-currency total is really a sum.
    ASSERT_EQ(cash.banks.size(), reference::listBanks(books.db()).size());
    ASSERT_GE(cash.banks.size(), 2u);
    core::Money home;
    for (const summary::BankBalance& bank : cash.banks) {
        // The bank book's last row holds the running balance; a bank with no rows must show zero.
        const auto book = reference::bankBookRows(books.db(), bank.bankID, 100000);
        EXPECT_EQ(bank.balance, book.empty() ? core::Money() : book.back().balance)
            << bank.bankName.toStdString();
        home += bank.home;
    }
    // The total adds each bank's home amount, not its own balance, so mixed currencies stay
    // comparable.
    EXPECT_EQ(cash.total, home);
    EXPECT_NE(cash.total, core::Money());

    // One currency: only its banks, totalled in it.
    const int euro = euroOf(books.db());
    // Asking for one currency keeps only that currency's bank and totals it in that currency, so
    // the total is the bank's own balance.
    const summary::CashFigures euros =
        summary::cashFigures(books.db(), requestFor(core::GLPeriod{2026, 4}, euro));
    ASSERT_EQ(euros.banks.size(), 1u);
    EXPECT_EQ(euros.total, euros.banks.front().balance);
}

TEST(SummaryFigures, ReceivablesAreTheAgedTrialBalanceTotals)
{
    InitBooks books(true, true);
    // This period (aged as of today) and a period that is over (as of its end, posted only).
    for (const core::GLPeriod period : {core::GLPeriod{2026, 4}, core::GLPeriod{2026, 2}}) {
        SCOPED_TRACE(period.key());
        const summary::SummaryRequest request = requestFor(period);
        const summary::ReceivableFigures figures = summary::receivableFigures(books.db(), request);
        const auto report = agedTrialBalance(books.db(), request);
        const QStringList lines = csvLines(*report);
        // The Domestic totals line is used when the report has one, and the plain totals line
        // otherwise.
        const QString caption =
            amountsOfLine(lines, QStringLiteral("Report Totals (Domestic):")).empty()
                ? QStringLiteral("Report Totals:")
                : QStringLiteral("Report Totals (Domestic):");
        EXPECT_EQ(bucketsWithTotal(figures), amountsOfLine(lines, caption))
            << lines.join(u'\n').toStdString();
        EXPECT_NE(figures.total, core::Money());
        EXPECT_LE(figures.largestOverdue.size(), summary::LargestOverdueShown);
        core::Money overdue;
        // Buckets from index 1 on are past due; bucket 0 is left out of the overdue sum.
        for (size_t i = 1; i < figures.buckets.size(); ++i)
            overdue += figures.buckets[i];
        core::Money listed;
        for (const summary::OverdueCustomer& customer : figures.largestOverdue)
            listed += customer.overdue;
        // The listed customers cover all of the overdue amount only because every overdue customer
        // fits within the list's limit.
        EXPECT_EQ(listed, overdue) << "the sample has fewer than six customers";
    }

    // In one currency: that currency's customers' totals in their own currency.
    const summary::SummaryRequest euros = requestFor(core::GLPeriod{2026, 4}, euroOf(books.db()));
    const summary::ReceivableFigures figures = summary::receivableFigures(books.db(), euros);
    const auto report = agedTrialBalance(books.db(), euros);
    // In one currency the report has no single totals line in that currency, so every customer's
    // totals line is added up instead.
    EXPECT_EQ(bucketsWithTotal(figures),
              sumOfLines(csvLines(*report), QStringLiteral("Customer Totals:")));
}

TEST(SummaryFigures, OverduePayablesAreTheAgedPayablesPastDueColumns)
{
    InitBooks books(true, true);
    for (const core::GLPeriod period : {core::GLPeriod{2026, 4}, core::GLPeriod{2026, 2}}) {
        SCOPED_TRACE(period.key());
        const summary::SummaryRequest request = requestFor(period);
        const summary::PayableFigures figures = summary::payableFigures(books.db(), request);
        const auto report = ap::buildAgedPayablesReport(
            books.db(), summary::payablesSelection(request), reports::PageSetup(), QLocale::c());
        const QStringList lines = csvLines(*report);
        std::vector<core::Money> totals =
            amountsOfLine(lines, QStringLiteral("Report Totals (Domestic):"));
        if (totals.empty())
            totals = amountsOfLine(lines, QStringLiteral("Report Totals:"));
        // Six amounts are expected: owing, not yet due, then four past-due columns.
        ASSERT_EQ(totals.size(), 6u) << lines.join(u'\n').toStdString();
        // Owing, not yet due, then the four columns past due.
        EXPECT_EQ(figures.overdue, totals[2] + totals[3] + totals[4] + totals[5]);
        // Due within 7 days falls inside due within 30 days, which falls inside not yet due.
        EXPECT_LE(figures.dueIn7Days, figures.dueIn30Days);
        EXPECT_LE(figures.dueIn30Days, totals[1]);
    }
}

TEST(SummaryFigures, TheYearIsTheTrialBalanceRevenueAndExpenseOfEachPeriod)
{
    InitBooks books(true, true);
    const summary::YearFigures year =
        summary::yearFigures(books.db(), requestFor(core::GLPeriod{2026, 3}));
    ASSERT_EQ(year.year, 2026);
    core::Money revenueToDate;
    core::Money expensesToDate;
    bool anyFigure = false;
    for (int p = 1; p <= 12; ++p) {
        SCOPED_TRACE(p);
        gl::PeriodReportOptions options;
        options.period = core::GLPeriod{2026, p};
        options.locale = QLocale::c();
        const auto report = gl::buildTrialBalanceReport(books.db(), options);
        // Account, name, type, then actual change and balance, budget change and balance.
        std::vector<core::Money> revenue(4), expenses(4);
        for (const QString& line : csvLines(*report)) {
            const QStringList fields = line.split(u',');
            // Lines with fewer than seven fields, such as headings and totals, carry no account.
            if (fields.size() < 7)
                continue;
            std::vector<core::Money>* sums = fields[2] == u"Revenue"   ? &revenue
                                             : fields[2] == u"Expense" ? &expenses
                                                                       : nullptr;
            if (sums == nullptr)
                continue;
            for (size_t i = 0; i < 4; ++i)
                (*sums)[i] +=
                    core::Money::fromDouble(fields[static_cast<qsizetype>(3 + i)].toDouble());
        }
        const summary::PeriodFigures& figures = year.periods[static_cast<size_t>(p - 1)];
        // Revenue appears in the trial balance as a negative figure, so its sign is flipped;
        // expenses are taken as they are. Index 2 is the budget change.
        EXPECT_EQ(figures.revenue, -revenue[0]);
        EXPECT_EQ(figures.expenses, expenses[0]);
        EXPECT_EQ(figures.revenueBudget, -revenue[2]);
        EXPECT_EQ(figures.expensesBudget, expenses[2]);
        // Without this, books with no figures at all would pass every equality above.
        anyFigure = anyFigure || !figures.revenue.isZero() || !figures.expensesBudget.isZero();
        // Period 3 was asked for, so only periods 1 to 3 count toward net income to date.
        if (p <= 3) {
            revenueToDate += figures.revenue;
            expensesToDate += figures.expenses;
        }
    }
    EXPECT_TRUE(anyFigure);
    EXPECT_EQ(year.netIncomeToDate, revenueToDate - expensesToDate);
}

TEST(SummaryFigures, UnbilledTimeIsWhatInvoicingItBills)
{
    InitBooks books(true);
    const summary::SummaryRequest request = requestFor(core::GLPeriod{2026, 4});
    const summary::UnbilledFigures before = summary::unbilledFigures(books.db(), request);
    ASSERT_FALSE(before.customers.empty());
    ASSERT_GT(before.hours, 0);

    // New invoices are found as those with IDs above the highest one before the run; with no
    // earlier invoice the value is -1.
    store::Query largest = books.db().query(QStringLiteral("SELECT max(ARInvoiceID) FROM ARInv"));
    const qint64 lastBefore = largest.next() ? largest.integer(0) : -1;
    const std::optional<company::Company> company = company::readCompany(books.db());
    ASSERT_TRUE(company);
    ar::TimeInvoicingRequest run;
    // Invoicing cuts off at the same day the summary ages by, so it bills exactly the time the
    // summary counts.
    run.cutOffDate = summary::agedDay(request);
    run.invoiceDate = Today;
    run.period = request.period;
    CancelBusy busy;
    ar::TimeInvoicingResult result = ar::invoiceUnbilledTime(books.db(), busy, *company, run);
    // A warning means the run stopped to ask; passing its ID back reruns it with the question
    // answered.
    if (result.warning) // the period rule's question, answered OK
        result = ar::invoiceUnbilledTime(books.db(), busy, *company, run, nullptr, false,
                                         {result.warning->id});
    ASSERT_EQ(result.outcome, ar::TimeInvoicingResult::Outcome::Done)
        << result.message.toStdString();
    // One invoice per customer the summary listed.
    ASSERT_EQ(result.created, static_cast<int>(before.customers.size()));

    // The invoices' lines before tax, at the home rate of their customers' currencies.
    store::Query lines = books.db().query(QStringLiteral(
        "SELECT D.Quantity, D.UnitPrice, R.ExchangeRate FROM ARInvDet D "
        "INNER JOIN ARInv I ON I.ARInvoiceID = D.ARInvoiceID "
        "INNER JOIN Customer C ON C.CustomerID = I.CustomerID "
        "LEFT JOIN Currency R ON R.CurrencyID = C.CurrencyID WHERE I.ARInvoiceID > ?"));
    lines.bindInteger(1, lastBefore);
    core::Money billed;
    double hours = 0;
    while (lines.next()) {
        hours += lines.real(0);
        const std::optional<double> rate =
            lines.isNull(2) ? std::nullopt : std::optional<double>(lines.real(2));
        const core::Money amount =
            reference::InvoiceTaxes::lineAmount(lines.real(0), lines.money(1))
                .value_or(core::Money());
        // A line is converted only when its currency has a positive rate other than 1, rounded to
        // cents; 2 hours at 50.00 with rate 1.5 gives 150.00.
        billed += rate && *rate > 0 && *rate != 1 ? core::roundToCents(amount.toDouble() * *rate)
                                                  : amount;
    }
    EXPECT_EQ(before.amount, billed);
    EXPECT_DOUBLE_EQ(before.hours, hours);
    // Once billed, the time no longer counts as unbilled.
    const summary::UnbilledFigures after = summary::unbilledFigures(books.db(), request);
    EXPECT_TRUE(after.customers.empty());
    EXPECT_EQ(after.amount, core::Money());
}

TEST(SummaryFigures, FreshBooksShowOnlyZeros)
{
    InitBooks books(false);
    // Fresh books give no period, so the default one for the fixed day is used, and every right is
    // granted.
    const summary::SummaryRequest request =
        requestFor(summary::defaultSummaryPeriod(books.db(), Today));
    const summary::Summary all = summary::computeSummary(books.db(), request, summary::everyRight);
    for (summary::Tile tile : summary::allTiles())
        EXPECT_TRUE(all.has(tile)) << summary::tileTitle(tile).toStdString();
    EXPECT_TRUE(all.cash->banks.empty());
    EXPECT_EQ(all.cash->total, core::Money());
    EXPECT_EQ(all.receivables->total, core::Money());
    EXPECT_TRUE(all.receivables->largestOverdue.empty());
    EXPECT_EQ(all.payables->overdue + all.payables->dueIn30Days, core::Money());
    EXPECT_EQ(all.payables->chequesToPost, 0);
    EXPECT_EQ(all.year->netIncomeToDate, core::Money());
    for (const summary::PeriodFigures& period : all.year->periods)
        EXPECT_EQ(period.revenue + period.expenses + period.revenueBudget + period.expensesLastYear,
                  core::Money());
    EXPECT_TRUE(all.unbilled->customers.empty());
    const summary::WorkWaiting& work = *all.work;
    // Each count must be 0 rather than absent: with every right each list is counted, even when
    // empty.
    for (const std::optional<int>& count :
         {work.vouchers, work.apInvoices, work.apCheques, work.arInvoices, work.arPayments})
        EXPECT_EQ(count, std::optional<int>(0));
}

TEST(SummaryFigures, EachTileAndCountIsShownOnlyByItsRight)
{
    InitBooks books(true);
    const summary::SummaryRequest request = requestFor(core::GLPeriod{2026, 4});
    struct Case {
        const char* name;
        QStringList rights;
        std::vector<summary::Tile> shown;
    };
    using summary::Tile;
    const Case cases[] = {
        {"every right but ARReports",
         {"BankBook", "APReports", "GLReports", "TimeReports", "JVs", "APInvoices", "APCheques",
          "ARInvoices", "ARPayments"},
         {Tile::Cash, Tile::Payables, Tile::Year, Tile::Unbilled, Tile::WorkWaiting}},
        {"only the receivables", {"ARReports"}, {Tile::Receivables}},
        {"one list", {"ARPayments"}, {Tile::WorkWaiting}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A right is granted only when it is listed in the case.
        const summary::RightCheck allows = [&c](const QString& right) {
            return c.rights.contains(right);
        };
        const summary::Summary shown = summary::computeSummary(books.db(), request, allows);
        for (Tile tile : summary::allTiles()) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), tile) != c.shown.end();
            EXPECT_EQ(shown.has(tile), expected) << summary::tileTitle(tile).toStdString();
            // tileAllowed must agree with what computeSummary actually filled in, tile by tile.
            EXPECT_EQ(summary::tileAllowed(tile, allows), expected);
        }
        // Within the work tile, each count is present only when its own right is granted; the "one
        // list" case shows that a single right is enough for the tile.
        if (shown.work) {
            const summary::WorkWaiting& work = *shown.work;
            EXPECT_EQ(work.vouchers.has_value(), c.rights.contains(u"JVs"_qs));
            EXPECT_EQ(work.apInvoices.has_value(), c.rights.contains(u"APInvoices"_qs));
            EXPECT_EQ(work.arPayments.has_value(), c.rights.contains(u"ARPayments"_qs));
        }
    }
}
