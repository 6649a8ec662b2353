/*
 * Checks the ledger views built on GLBooks. It covers the yearly totals list and how periodColumns
 * shows its twelve periods in each mode. It covers the budget slider scale, slider positions and
 * two-digit year entry, and budget saving and deleting. It also covers the GL history list with
 * its orders, filters, keyed pages and links back to source documents. Fixture classes insert
 * GLActual and GLHist rows directly, with amounts in ten-thousandths, to set up NULL periods,
 * written zeros, ties and a reversal across years.
 */
#include "GLBooks.h"

#include "GLAccounts.h"
#include "GLBudgets.h"
#include "GLHistory.h"
#include "LedgerYears.h"
#include "QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::money;

namespace {

// Display text uses US English, so negatives read like "(1,250.00)" with thousands commas on any
// machine.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Two years of totals. Bank 2026: 1,000.00 brought forward, 250.00 in, 1,250.00 out (a balance
// of 0.00 written in period 2), nothing in period 3, a written 0.00 in period 4. Sales 2026:
// (250.00), nothing, then a written 0.00. Payables and Rent have no totals at all.
class TwoYearTotals : public gltest::GLBooks {
public:
    TwoYearTotals()
    {
        // Stored amounts are ten-thousandths: 10000000 is 1,000.00 and 2500000 is 250.00. A NULL
        // column is a period with nothing written, which the views keep apart from a written 0.
        // Account 1 lists as "1000" and account 3 as "4000", as the lookups through rowOf show.
        db().execute(
            u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2, Amount3, Amount4) VALUES "
            "(1, 2026, 'A', 10000000, 2500000, -12500000, NULL, 0),"
            "(3, 2026, 'A', NULL, -2500000, NULL, 0, NULL),"
            "(1, 2025, 'A', 10000000, NULL, NULL, NULL, NULL)"_s);
    }
};

// The twelve columns as the window shows them: empty for none.
QStringList shown(const gl::PeriodAmounts& periods)
{
    QStringList texts;
    for (const auto& amount : periods)
        texts << (amount ? amount->toDisplayText(English) : QString());
    return texts;
}

// Builds the expected columns: the given texts first, then rest until there are twelve. For
// example, columns({"1,250.00", "0.00"}, "") gives those two and ten empty strings, and an empty
// first gives twelve copies of rest.
QStringList columns(std::initializer_list<const char*> first, const char* rest)
{
    QStringList texts;
    for (const char* text : first)
        texts << QString::fromLatin1(text);
    while (texts.size() < 12)
        texts << QString::fromLatin1(rest);
    return texts;
}

// Finds the row for an account number and year, where an empty year stands for an account listed
// without totals. Throwing on a miss fails the test instead of returning a reference to nothing.
const gl::LedgerYearRow& rowOf(const std::vector<gl::LedgerYearRow>& rows, const char* account,
                               std::optional<int> year)
{
    for (const gl::LedgerYearRow& row : rows) {
        if (row.glAccount == QLatin1String(account) && row.glYear == year)
            return row;
    }
    throw std::runtime_error("no such row");
}

} // namespace

TEST(GLTotals, ModesWithEmptyAndWrittenZeroPeriodsToTheCent)
{
    TwoYearTotals books;
    // An empty query lists every account, including Payables and Rent, which have no GLActual rows
    // and so come with no year.
    const std::vector<gl::LedgerYearRow> rows = gl::listGLTotals(books.db(), {});
    const gl::LedgerYearRow& bank = rowOf(rows, "1000", 2026);
    const gl::LedgerYearRow& sales = rowOf(rows, "4000", 2026);
    const gl::LedgerYearRow& bankLastYear = rowOf(rows, "1000", 2025);
    const gl::LedgerYearRow& rent = rowOf(rows, "5000", std::nullopt);
    struct Case {
        const char* name;
        const gl::LedgerYearRow& row;
        gl::TotalsMode mode;
        QStringList expected;
    };
    const Case cases[] = {
        {"bank, balance: a balance of 0 shows where written, empty where nothing was", bank,
         gl::TotalsMode::Balance, columns({"1,250.00", "0.00", "", "0.00"}, "")},
        {"bank, auto is balance for an asset", bank, gl::TotalsMode::Auto,
         columns({"1,250.00", "0.00", "", "0.00"}, "")},
        {"bank, net change", bank, gl::TotalsMode::NetChange,
         columns({"250.00", "(1,250.00)", "", "0.00"}, "")},
        {"sales, auto is net change for revenue", sales, gl::TotalsMode::Auto,
         columns({"(250.00)", "", "0.00"}, "")},
        {"sales, balance runs on through empty periods", sales, gl::TotalsMode::Balance,
         columns({}, "(250.00)")},
        {"last year's bank: only the opening balance", bankLastYear, gl::TotalsMode::Balance,
         columns({}, "1,000.00")},
        {"last year's bank, net change: nothing written", bankLastYear, gl::TotalsMode::NetChange,
         columns({}, "")},
        {"an account without totals, balance", rent, gl::TotalsMode::Balance, columns({}, "")},
        {"an account without totals, auto", rent, gl::TotalsMode::Auto, columns({}, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(gl::periodColumns(c.row, c.mode)), c.expected);
    }
}

// Keys read as account number and year, with "-" for an account without totals. Such accounts
// appear once each and survive a type filter, but any year filter drops them. Ordering by name
// puts 5000 before 4000.
TEST(GLTotals, EveryAccountOnceWithoutTotalsAndTheFilterHidesThem)
{
    TwoYearTotals books;
    const auto keys = [&](const gl::YearListQuery& query) {
        QStringList texts;
        for (const gl::LedgerYearRow& row : gl::listGLTotals(books.db(), query))
            texts << row.glAccount + u'/' + (row.glYear ? QString::number(*row.glYear) : u"-"_s);
        return texts;
    };
    struct Case {
        const char* name;
        gl::YearListQuery query;
        QStringList expected;
    };
    const Case cases[] = {
        {"every account, by number then year",
         {},
         {u"1000/2025"_s, u"1000/2026"_s, u"2000/-"_s, u"4000/2026"_s, u"5000/-"_s}},
        {"by name",
         {gl::YearListOrder::ByName, std::nullopt, std::nullopt},
         {u"1000/2025"_s, u"1000/2026"_s, u"2000/-"_s, u"5000/-"_s, u"4000/2026"_s}},
        {"a year hides accounts without totals",
         {gl::YearListOrder::ByNumber, 2026, std::nullopt},
         {u"1000/2026"_s, u"4000/2026"_s}},
        {"a type", {gl::YearListOrder::ByNumber, std::nullopt, gl::Expense}, {u"5000/-"_s}},
        {"a year and a type", {gl::YearListOrder::ByNumber, 2025, gl::Revenue}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(c.query), c.expected);
    }
}

// Amounts here are cents. The figure after E in each case name is one and a half times the largest
// amount in the account's natural direction. 1,500.00 gives 2,250.00 and a scale of 4,000.00.
// 1,333.33 gives just under 2,000.00 and a scale of 2,000.00, while 1,333.34 reaches 2,000.01 and
// a scale of 4,000.00. A new budget gets 10,000.00 whatever it holds. Revenue looks at its credits
// only, so 30,000.00 of credit gives 100,000.00. An expense holding only a credit gets 2,000.00.
TEST(GLBudgets, SliderScaleFromTheLargestAmountInTheNaturalDirection)
{
    // Fills periods from the first in order and leaves the later periods at the Budget default.
    const auto budgetOf = [](std::initializer_list<qint64> cents) {
        gl::Budget budget;
        size_t period = 0;
        for (qint64 amount : cents)
            budget.amounts[period++] = money(amount);
        return budget;
    };
    struct Case {
        const char* name;
        gl::Budget budget;
        bool isNew;
        int accountType;
        qint64 scaleCents;
    };
    const Case cases[] = {
        {"a new budget", budgetOf({900000000}), true, gl::Expense, 1000000},
        {"expense of 1,500.00: E 2,250.00", budgetOf({150000, 10000}), false, gl::Expense, 400000},
        {"80,000.00: E 120,000.00", budgetOf({8000000}), false, gl::Asset, 20000000},
        {"E just below 2,000.00", budgetOf({133333}), false, gl::Expense, 200000},
        {"E exactly 2,000.00 is not below it", budgetOf({133334}), false, gl::Expense, 400000},
        {"revenue counts its credits", budgetOf({-3000000, 9000000}), false, gl::Revenue, 10000000},
        {"nothing in the natural direction", budgetOf({-500000}), false, gl::Expense, 200000},
        {"1,000,000.00: E 1,500,000.00", budgetOf({100000000}), false, gl::Asset, 160000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gl::sliderScale(c.budget, c.isNew, c.accountType), money(c.scaleCents));
    }
}

// Positions run from 0 to 10000 steps over the scale. 5,000.00 on a 10,000.00 scale is 5000, and
// 1,234.56 is 1234.56 steps, rounded to 1235. A credit account measures credits, so -5,000.00 sits
// in the middle. An amount in the wrong direction goes to 0, and one over the scale stops at
// 10000.
TEST(GLBudgets, SliderPositionsAndAmountsBothWays)
{
    const core::Money tenThousand = money(1000000);
    const core::Money twentyThousand = money(2000000);
    struct Case {
        const char* name;
        std::optional<qint64> cents;
        core::Money scale;
        bool debit;
        int position;
    };
    const Case cases[] = {
        {"the middle of a debit account", 500000, tenThousand, true, 5000},
        {"the middle of a credit account", -500000, tenThousand, false, 5000},
        {"a debit on a credit account sits at the left end", 500000, tenThousand, false, 0},
        {"above the scale sits at the right end", 2500000, twentyThousand, true, 10000},
        {"rounded to the nearest step", 123456, tenThousand, true, 1235},
        {"no amount", std::nullopt, tenThousand, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<core::Money> amount =
            c.cents ? std::optional<core::Money>(money(*c.cents)) : std::nullopt;
        EXPECT_EQ(gl::sliderPosition(amount, c.scale, c.debit), c.position);
    }
    // sliderAmount goes back the other way: position times scale over 10000, negative for a credit
    // account.
    EXPECT_EQ(gl::sliderAmount(5000, tenThousand, true), money(500000));
    EXPECT_EQ(gl::sliderAmount(5000, tenThousand, false), money(-500000));
    EXPECT_EQ(gl::sliderAmount(10000, twentyThousand, true), money(2000000));
    // A step of a 4,000.00 scale is 0.40.
    EXPECT_EQ(gl::sliderAmount(1, money(400000), true), money(40));
    // Three steps of 3,333.00 make 0.9999, kept to the ten-thousandth rather than rounded to
    // cents.
    EXPECT_EQ(gl::sliderAmount(3, money(333300), false), core::Money::fromTenThousandths(-9999));
}

// Two-digit years 0 to 49 become 2000 to 2049, and 50 to 99 become 1950 to 1999. Three digits, a
// sign, letters or nothing all get the same refusal.
TEST(GLBudgets, YearTypedAsTwoDigits)
{
    struct Case {
        const char* text;
        int year;
        bool refused;
    };
    const Case cases[] = {{"26", 2026, false}, {"0", 2000, false},  {"49", 2049, false},
                          {"50", 1950, false}, {"99", 1999, false}, {"100", 0, true},
                          {"-1", 0, true},     {"ab", 0, true},     {"", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const gl::BudgetYear entry = gl::budgetYearFromText(QString::fromLatin1(c.text));
        EXPECT_EQ(entry.problem.has_value(), c.refused);
        if (c.refused)
            EXPECT_EQ(entry.problem->message, u"Year invalid...\rEnter year as 2 digits"_s);
        else
            EXPECT_EQ(entry.year, c.year);
    }
}

// saveBudget returns no problem on success, and every refusal below points at the GLAccount field.
// Account 4 has budgets for both 2026 and 2025 before the cases run, so 2026 is taken both for a
// new budget and for the 2025 budget moved onto it by an edit.
TEST(GLBudgets, SaveRefusesWhatCannotBeSavedAndASecondBudgetOfTheYear)
{
    gltest::GLBooks books;
    gl::Budget rent;
    rent.glAccountID = 4;
    rent.glYear = 2026;
    // money(180000) is 1,800.00 in the first period.
    rent.amounts[0] = money(180000);
    ASSERT_EQ(gl::saveBudget(books.db(), rent, std::nullopt), std::nullopt);

    struct Case {
        const char* name;
        std::optional<int> account;
        int year;
        bool editing;
        QString refusal;
    };
    const Case cases[] = {
        {"no account", std::nullopt, 2026, false, u"Field 'Account' must have a value"_s},
        {"an account gone", 99, 2026, false, u"GL Account no longer exists"_s},
        {"a second budget for the year", 4, 2026, false,
         u"Budget for this account and year already exists"_s},
        {"an edit moved onto another budget's year", 4, 2026, true,
         u"Budget for this account and year already exists"_s},
    };
    gl::Budget lastYear = rent;
    lastYear.glYear = 2025;
    ASSERT_EQ(gl::saveBudget(books.db(), lastYear, std::nullopt), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl::Budget budget = rent;
        budget.glAccountID = c.account;
        budget.glYear = c.year;
        const std::optional<gl::Budget> original =
            c.editing ? std::optional<gl::Budget>(lastYear) : std::nullopt;
        const std::optional<core::Problem> problem = gl::saveBudget(books.db(), budget, original);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message, c.refusal);
        EXPECT_EQ(problem->field, u"GLAccount"_s);
    }
    // An edit of its own year keeps its row and writes the new amounts.
    gl::Budget edited = rent;
    edited.amounts[1] = money(-5000);
    // Saving with the 2026 budget itself as original is allowed and rewrites its amounts. The
    // count of two 'B' rows shows that no extra row was added.
    EXPECT_EQ(gl::saveBudget(books.db(), edited, rent), std::nullopt);
    EXPECT_EQ(gl::readBudget(books.db(), 4, 2026)->amounts[1], money(-5000));
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM GLBudget WHERE ActualBudget = 'B'"_s), 2);
    // deleteBudget removes the 2025 budget of account 4 only.
    gl::deleteBudget(books.db(), 4, 2025);
    EXPECT_FALSE(gl::readBudget(books.db(), 4, 2025));
}

namespace {

// History of two years, with a reversal in period 1 of 2026 of a voucher of 2025's period 12.
class TwoYearHistory : public gltest::GLBooks {
public:
    TwoYearHistory()
    {
        // Voucher number 1001 exists both in 2025 period 12 (JVID 1) and in 2026 period 1 (JVID
        // 2), so linking a history row by number alone is ambiguous. GLHist amounts are
        // ten-thousandths, and row 9 has no JV number.
        addVoucher(1, 2025, 12, 1001, {{1, 1, money(500)}, {2, 2, money(-500)}}, true);
        addVoucher(2, 2026, 1, 1001, {{1, 1, money(700)}, {2, 2, money(-700)}});
        addVoucher(3, 2026, 2, 1002, {{1, 1, money(900)}, {2, 3, money(-900)}});
        db().execute(
            u"INSERT INTO GLHist (GLHistID, GLAccountID, GLYear, GLPeriod, Source, TransType, "
            "JVNumber, TransDate, Amount, TransDescription, APInvoiceID, ChequeID, ARInvoiceID, "
            "PaymentID) VALUES "
            "(1, 1, 2025, 12, 'GL', 'JV', 1001, '2025-12-31', 50000, 'Accrual', 0, 0, 0, 0),"
            "(2, 2, 2025, 12, 'GL', 'JV', 1001, '2025-12-31', -50000, 'Accrual', 0, 0, 0, 0),"
            "(3, 1, 2026, 1, 'GL', 'JVR', 1001, '2026-01-01', -50000, 'Accrual', 0, 0, 0, 0),"
            "(4, 2, 2026, 1, 'GL', 'JVR', 1001, '2026-01-01', 50000, 'Accrual', 0, 0, 0, 0),"
            "(5, 1, 2026, 1, 'AP', 'Inv', 1001, '2026-01-15', 70000, 'Invoice', 7, 0, 0, 0),"
            "(6, 2, 2026, 1, 'AP', 'Chq', 1001, '2026-01-15', -70000, 'Cheque', 0, 8, 0, 0),"
            "(7, 1, 2026, 2, 'AR', 'Inv', 1002, '2026-02-15', 90000, 'Sale', 0, 0, 9, 0),"
            "(8, 3, 2026, 2, 'AR', 'Pmt', 1002, '2026-02-15', -90000, 'Paid', 0, 0, 0, 10),"
            "(9, 3, 2026, 2, 'GL', 'JV', NULL, '2026-02-20', 0, 'No voucher', 0, 0, 0, 0)"_s);
    }
};

QList<qint64> idsOf(const std::vector<gl::GLHistoryRow>& rows)
{
    QList<qint64> ids;
    for (const gl::GLHistoryRow& row : rows)
        ids << row.glHistID;
    return ids;
}

} // namespace

// The default order runs newest first by period, date and JV, giving 9 down to 1. By amount, the
// rows run from 9.00 (row 7) down to -9.00 (row 8), with rows 1 and 4 tied at 5.00. Liability
// picks account 2's rows, and period 12 with no year takes that period from any year.
TEST(GLHistory, OrdersAndFiltersAndPagesThatJoinUp)
{
    TwoYearHistory books;
    struct Case {
        const char* name;
        gl::HistoryListQuery query;
        QList<qint64> expected;
    };
    using O = gl::HistoryOrder;
    const Case cases[] = {
        {"period, date, JV descending", {}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"amount descending", {O::Amount, {}, {}, {}, {}}, {7, 5, 1, 4, 9, 2, 3, 6, 8}},
        {"an account", {O::PeriodDateJV, 3, {}, {}, {}}, {9, 8}},
        {"a type: Liability", {O::PeriodDateJV, {}, gl::Liability, {}, {}}, {6, 4, 2}},
        {"a year and a period", {O::JVNo, {}, {}, 2026, 1}, {3, 4, 5, 6}},
        {"a period of no year", {O::PeriodDateJV, {}, {}, {}, 12}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(gl::listGLHistory(books.db(), c.query)), c.expected);
    }
    // Pages of two read one after the other give the whole list, each row once.
    for (O order : {O::PeriodDateJV, O::AccountNo, O::Name, O::JVNo, O::Amount, O::DateAscending,
                    O::DateDescending}) {
        SCOPED_TRACE(static_cast<int>(order));
        gl::HistoryListQuery query;
        query.order = order;
        std::vector<gl::GLHistoryRow> paged;
        // A default after asks for the first page, and each page's end becomes the next after. Six
        // pages of two hold up to 12 rows, more than the nine, so any later reads must add nothing
        // for the lists to match.
        gl::HistoryPageEnd after;
        for (int pages = 0; pages < 6; ++pages) {
            const gl::HistoryPage page = gl::readGLHistoryPage(books.db(), query, after, 2);
            paged.insert(paged.end(), page.rows.begin(), page.rows.end());
            after = page.end;
        }
        EXPECT_EQ(idsOf(paged), idsOf(gl::listGLHistory(books.db(), query)));
    }
}

// A page starts after the previous page's last row by its keys: rows whose keys are NULL (no
// date, no amount, no voucher) or tie on every key but the row's id still come once each, pages
// of one row at a time, in every order.
TEST(GLHistory, PagesAfterTheLastRowsKeysJoinUpOverNullsAndTies)
{
    TwoYearHistory books;
    // Rows 10 and 11 differ only in their id, and rows 12 and 13 lack a date or an amount. With
    // the fixture's nine, this makes thirteen rows, read one per page over fifteen reads.
    books.db().execute(
        u"INSERT INTO GLHist (GLHistID, GLAccountID, GLYear, GLPeriod, Source, TransType, "
        "JVNumber, TransDate, Amount) VALUES "
        "(10, 1, 2026, 2, 'GL', 'JV', NULL, NULL, NULL),"
        "(11, 1, 2026, 2, 'GL', 'JV', NULL, NULL, NULL),"
        "(12, 2, 2026, 2, 'GL', 'JV', 1002, NULL, 0),"
        "(13, 3, 2026, 2, NULL, NULL, 1002, '2026-02-15', NULL)"_s);
    using O = gl::HistoryOrder;
    for (O order : {O::PeriodDateJV, O::AccountNo, O::Name, O::JVNo, O::Amount, O::DateAscending,
                    O::DateDescending}) {
        SCOPED_TRACE(static_cast<int>(order));
        gl::HistoryListQuery query;
        query.order = order;
        const std::vector<gl::GLHistoryRow> whole = gl::listGLHistory(books.db(), query);
        ASSERT_EQ(whole.size(), 13u);
        std::vector<gl::GLHistoryRow> paged;
        gl::HistoryPageEnd after;
        for (int pages = 0; pages < 15; ++pages) {
            const gl::HistoryPage page = gl::readGLHistoryPage(books.db(), query, after, 1);
            paged.insert(paged.end(), page.rows.begin(), page.rows.end());
            after = page.end;
        }
        EXPECT_EQ(idsOf(paged), idsOf(whole));
    }
}

// sourceOfRow gives the document kind and the key from the row's own key column: APInvoiceID 7,
// ChequeID 8, ARInvoiceID 9, PaymentID 10, or the JVID for a GL row. voucherOfRow matches JV
// number and period, so row 5 (1001 in 2026 period 1) gives JVID 2. The reversal row 3 in that
// same period goes back to JVID 1 in period 12 of 2025. Row 9, with no JV number, gives neither.
TEST(GLHistory, SourceAndVoucherOfEachKindOfRow)
{
    TwoYearHistory books;
    const auto rowWithId = [&](qint64 id) {
        for (const gl::GLHistoryRow& row : gl::listGLHistory(books.db(), {}))
            if (row.glHistID == id)
                return row;
        throw std::runtime_error("no such row");
    };
    struct Case {
        const char* name;
        qint64 row;
        std::optional<gl::SourceKind> kind;
        qint64 key;
        std::optional<qint64> voucher;
    };
    using K = gl::SourceKind;
    const Case cases[] = {
        {"a voucher's own row", 1, K::Voucher, 1, 1},
        {"a reversal of period 1 opens period 12 of the year before", 3, K::Voucher, 1, 1},
        {"an AP invoice", 5, K::APInvoice, 7, 2},
        {"an AP cheque", 6, K::APCheque, 8, 2},
        {"an AR invoice", 7, K::ARInvoice, 9, 3},
        {"an AR payment", 8, K::ARPayment, 10, 3},
        {"a row without a JV number opens nothing", 9, std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gl::GLHistoryRow row = rowWithId(c.row);
        const std::optional<gl::SourceDocument> source = gl::sourceOfRow(books.db(), row);
        ASSERT_EQ(source.has_value(), c.kind.has_value());
        if (source) {
            EXPECT_EQ(source->kind, *c.kind);
            EXPECT_EQ(source->key, c.key);
        }
        EXPECT_EQ(gl::voucherOfRow(books.db(), row), c.voucher);
    }
}
