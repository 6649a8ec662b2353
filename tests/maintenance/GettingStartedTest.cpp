#include "GettingStarted.h"

#include "Banks.h"
#include "CompanyRecord.h"
#include "Currencies.h"
#include "CustomerTypes.h"
#include "MaintenanceMessages.h"
#include "MaintenanceTestPrinters.h"
#include "Query.h"
#include "Salesmen.h"
#include "SampleCompany.h"
#include "StatementValues.h"
#include "StoreError.h"
#include "Taxes.h"
#include "TestBooks.h"

#include <gtest/gtest.h>

#include <set>

using namespace maintenance;

namespace {

// This entry passes all three page checks. Its currency name is left as newGettingStartedEntry
// sets it, and its fiscal year comes from the 2026 date (the finish test reads back 2026 and "US
// Dollars").
GettingStartedEntry anEntry()
{
    GettingStartedEntry entry = newGettingStartedEntry(QDate(2026, 3, 1));
    entry.companyName = QStringLiteral("Acme Ltd");
    entry.addressLine1 = QStringLiteral("1 High Street");
    entry.bankName = QStringLiteral("First Bank Chequing");
    entry.taxName = QStringLiteral("GST");
    entry.rate = 7;
    return entry;
}

int rowCount(store::Database& db, const QString& table)
{
    // The table name is quoted as an identifier; callers pass fixed names only. COUNT(*) always
    // gives one row, so next() is not checked.
    store::Query count = db.query(u"SELECT COUNT(*) FROM \"" + table + u'"');
    count.next();
    return count.toInt(0);
}

QString accountNumber(store::Database& db, std::optional<int> id)
{
    const auto account = id ? gl::readAccount(db, *id) : std::nullopt;
    return account ? account->glAccount : QStringLiteral("<none>");
}

TEST(GettingStarted, PageChecksStopOnTheFirstProblem)
{
    using Check = std::optional<core::Problem> (*)(const GettingStartedEntry&);
    // Each case changes a copy of anEntry and runs one page check. Where two fields are broken,
    // the expected problem is the one checked first: company name before fiscal year, bank name
    // before currency. The cases 1989/1990 and 2050/2051 pin the accepted fiscal year range at
    // 1990 to 2050 inclusive. A tax name and a rate are needed together or not at all.
    const struct {
        const char* name;
        Check check;
        void (*change)(GettingStartedEntry&);
        std::optional<core::Problem> expected;
    } cases[] = {
        {"company ok", checkCompanyPage, [](GettingStartedEntry&) {}, std::nullopt},
        {"no company name", checkCompanyPage,
         [](GettingStartedEntry& e) {
             e.companyName.clear();
             e.fiscalYear = 0;
         },
         core::Problem{messages::CompanyNameRequired, QStringLiteral("CompanyName")}},
        {"no fiscal year", checkCompanyPage, [](GettingStartedEntry& e) { e.fiscalYear = 0; },
         core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")}},
        {"1989", checkCompanyPage, [](GettingStartedEntry& e) { e.fiscalYear = 1989; },
         core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")}},
        {"2051", checkCompanyPage, [](GettingStartedEntry& e) { e.fiscalYear = 2051; },
         core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")}},
        {"1990", checkCompanyPage, [](GettingStartedEntry& e) { e.fiscalYear = 1990; },
         std::nullopt},
        {"2050", checkCompanyPage, [](GettingStartedEntry& e) { e.fiscalYear = 2050; },
         std::nullopt},
        {"bank ok", checkBankPage, [](GettingStartedEntry&) {}, std::nullopt},
        {"bank name before currency", checkBankPage,
         [](GettingStartedEntry& e) {
             e.bankName.clear();
             e.currencyName.clear();
         },
         core::Problem{messages::BankNameRequired, QStringLiteral("BankName")}},
        {"no currency", checkBankPage, [](GettingStartedEntry& e) { e.currencyName.clear(); },
         core::Problem{messages::CurrencyNameRequired, QStringLiteral("CurrencyName")}},
        {"tax ok", checkTaxPage, [](GettingStartedEntry&) {}, std::nullopt},
        {"no tax at all", checkTaxPage,
         [](GettingStartedEntry& e) {
             e.taxName.clear();
             e.rate = 0;
         },
         std::nullopt},
        {"rate without a name", checkTaxPage, [](GettingStartedEntry& e) { e.taxName.clear(); },
         core::Problem{messages::TaxNameRequired, QStringLiteral("TaxName")}},
        {"name without a rate", checkTaxPage, [](GettingStartedEntry& e) { e.rate = 0; },
         core::Problem{messages::RateRequired, QStringLiteral("Rate")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GettingStartedEntry entry = anEntry();
        c.change(entry);
        EXPECT_EQ(c.check(entry), c.expected);
    }
    EXPECT_EQ(messages::TaxNameRequired,
              QStringLiteral("Field 'Tax Name' must have a value (if rate entered)"));
}

// Checks the written chart, the company's default accounts, the currency's AP/AR links, and the
// bank, tax, salesman and customer-type rows that finishGettingStarted creates.
TEST(GettingStarted, FinishWritesTheChartAndItsLinks)
{
    testsupport::TestBooks books;
    store::Database& db = books.db();
    const GettingStartedEntry entry = anEntry();
    ASSERT_EQ(finishGettingStarted(db, entry), std::nullopt);

    ASSERT_EQ(rowCount(db, QStringLiteral("GLAccnt")), 43);
    std::set<QString> numbers;
    for (int id = 1; id <= 43; ++id)
        numbers.insert(accountNumber(db, id));
    EXPECT_EQ(numbers.size(), 43u) << "identifiers 1..43, one account each";
    EXPECT_EQ(accountNumber(db, 14), QStringLiteral("3110"));
    EXPECT_EQ(gl::readAccount(db, 14)->accountType, gl::RetainedEarnings);
    EXPECT_EQ(accountNumber(db, 43), QStringLiteral("9025"));

    const auto bankAccount = gl::findAccountByNumber(db, QStringLiteral("1006"));
    ASSERT_TRUE(bankAccount);
    EXPECT_EQ(bankAccount->accountName, entry.bankName);
    EXPECT_EQ(bankAccount->accountType, gl::Asset);
    EXPECT_FALSE(bankAccount->suspended);

    const auto company = company::readCompany(db);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->companyName, entry.companyName);
    EXPECT_EQ(company->fiscalYear, 2026);
    EXPECT_EQ(company->addressLine1, entry.addressLine1);
    EXPECT_EQ(accountNumber(db, company->dfltSalesGLAccountID), QStringLiteral("4000"));
    EXPECT_EQ(accountNumber(db, company->dfltCOGSGLAccountID), QStringLiteral("5000"));
    EXPECT_EQ(accountNumber(db, company->dfltInventoryGLAccountID), QStringLiteral("1200"));
    // Period fields stay 0 after the wizard.
    EXPECT_EQ(company->defaultPeriodYYYY, 0) << "periods are set in the company window";
    EXPECT_EQ(company->ePeriodFromYYYY, 0);
    EXPECT_FALSE(company->apInvPONumbers);

    const auto currency = reference::readCurrency(db, company->defaultCurrencyID.value_or(-1));
    ASSERT_TRUE(currency);
    EXPECT_EQ(currency->currencyID, 1);
    EXPECT_EQ(currency->currencyName, QStringLiteral("US Dollars"));
    EXPECT_EQ(accountNumber(db, currency->apGLAccountID), QStringLiteral("2032"));
    EXPECT_EQ(accountNumber(db, currency->apDiscGLAccountID), QStringLiteral("9030"));
    EXPECT_EQ(accountNumber(db, currency->arGLAccountID), QStringLiteral("1112"));
    EXPECT_EQ(accountNumber(db, currency->arDiscGLAccountID), QStringLiteral("4999"));
    EXPECT_EQ(accountNumber(db, currency->dfltWriteOffGLAccountID), QStringLiteral("4999"));

    EXPECT_EQ(reference::readBank(db, 1),
              (reference::BankRow{1, entry.bankName, currency->currencyID, 1}));
    EXPECT_EQ(reference::readTax(db, 1),
              (reference::TaxRow{1, QStringLiteral("GST"), 7, QStringLiteral("T"),
                                 QStringLiteral("GST"), 12}));
    // Account ID 12, the last value in the tax row above, is 2040.
    EXPECT_EQ(accountNumber(db, 12), QStringLiteral("2040"));
    EXPECT_EQ(reference::readSalesman(db, 1)->lastName, QStringLiteral("House Account"));
    EXPECT_EQ(reference::readCustomerType(db, 1)->typeName, QStringLiteral("General"));
}

// With no tax name and no rate, no tax row is written, but the bank row still is.
TEST(GettingStarted, NoTaxEnteredWritesNoTaxRow)
{
    testsupport::TestBooks books;
    GettingStartedEntry entry = anEntry();
    entry.taxName.clear();
    entry.rate = 0;
    ASSERT_EQ(finishGettingStarted(books.db(), entry), std::nullopt);
    EXPECT_EQ(rowCount(books.db(), QStringLiteral("Tax")), 0);
    EXPECT_EQ(rowCount(books.db(), QStringLiteral("Bank")), 1);
}

// Two ways to fail. A page-check problem is returned before any write, so GLAccnt stays empty. A
// 41-character bank name throws StoreError partway through, and all six tables being empty
// afterwards shows the earlier writes were undone too, not just the later ones skipped.
TEST(GettingStarted, AFinishThatFailsWritesNothing)
{
    testsupport::TestBooks books;
    GettingStartedEntry refused = anEntry();
    refused.taxName.clear();
    EXPECT_EQ(finishGettingStarted(books.db(), refused),
              (core::Problem{messages::TaxNameRequired, QStringLiteral("TaxName")}));
    EXPECT_EQ(rowCount(books.db(), QStringLiteral("GLAccnt")), 0);

    // A bank name too long for its field fails in the middle of the writes.
    GettingStartedEntry tooLong = anEntry();
    tooLong.bankName = QString(41, u'B');
    EXPECT_THROW(finishGettingStarted(books.db(), tooLong), store::StoreError);
    for (const char* table : {"GLAccnt", "Currency", "Company", "Bank", "Salesman", "CusType"})
        EXPECT_EQ(rowCount(books.db(), QString::fromLatin1(table)), 0) << table;
}

// Every account of the new chart is on the balance sheet once, and each revenue and expense
// account on the income statement once: whatever is posted, the statements add up.
TEST(GettingStarted, TheNewCompanysStatementsHoldEveryAccountOfItsChartOnce)
{
    testsupport::TestBooks books;
    store::Database& db = books.db();
    ASSERT_EQ(finishGettingStarted(db, anEntry()), std::nullopt);
    // Builds a correlated subquery that counts the detail lines of the titled statement whose
    // account range holds g.GLAccount. A null AccountTo makes the line a single account. The
    // account numbers are compared as text, so a 4000–4999 range holds 4000 and 4999.
    const auto detailLinesHolding = [&db](const char* title) {
        return QStringLiteral(
                   "(SELECT count(*) FROM FStmtLAc r JOIN FStmt s ON s.StmtID = r.StmtID "
                   "WHERE s.StmtTitle = '%1' AND g.GLAccount >= r.AccountFrom "
                   "AND g.GLAccount <= COALESCE(r.AccountTo, r.AccountFrom))")
            .arg(QLatin1String(title));
    };
    store::Query accounts = db.query(
        u"SELECT g.GLAccount, g.AccountType, " + detailLinesHolding("Balance Sheet") + u", " +
        detailLinesHolding("Income Statement") + u" FROM GLAccnt g ORDER BY g.GLAccountID");
    int count = 0;
    while (accounts.next()) {
        ++count;
        SCOPED_TRACE(accounts.text(0).toStdString());
        EXPECT_EQ(accounts.integer(2), 1) << "on the balance sheet";
        // Only revenue and expense accounts belong on the income statement; every other type must
        // appear there 0 times.
        const bool earnings =
            accounts.integer(1) == gl::Revenue || accounts.integer(1) == gl::Expense;
        EXPECT_EQ(accounts.integer(3), earnings ? 1 : 0) << "on the income statement";
    }
    EXPECT_EQ(count, 43);
}

// Two months of a new company: a sale with a discount and rent in January, rent and office
// supplies on account in February. The income statement of February shows revenue as positive
// figures, the month's loss as negative and the year's profit as positive; the balance sheet's
// liabilities and equity are positive and balance its assets.
TEST(GettingStarted, TheNewCompanysStatementsReadAsABookkeeperExpects)
{
    testsupport::TestBooks books;
    store::Database& db = books.db();
    ASSERT_EQ(finishGettingStarted(db, anEntry()), std::nullopt);
    // Each row holds the 2026 opening balance and the January and February amounts. For example,
    // the bank 1006 ends February at 500000 + 68000 − 50000 = 518000 cents, printed as 5180.00.
    const struct {
        const char* account;
        qint64 opening, january, february; // cents, debits positive
    } actuals[] = {
        {"1006", 500000, 68000, -50000}, {"3110", -500000, 0, 0},
        {"4000", 0, -100000, 0},         {"4999", 0, 2000, 0},
        {"6000", 0, 30000, 50000},       {"5111", 0, 0, 15000},
        {"2032", 0, 0, -15000},
    };
    for (const auto& actual : actuals) {
        store::Query insert = db.query(QStringLiteral(
            "INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2) "
            "SELECT GLAccountID, 2026, 'A', ?, ?, ? FROM GLAccnt WHERE GLAccount = ?"));
        // Multiplying by 100 turns cents into ten-thousandths. The figures printed below bear this
        // out: 100000 cents of sales shows as 1000.00.
        insert.bindInteger(1, actual.opening * 100)
            .bindInteger(2, actual.january * 100)
            .bindInteger(3, actual.february * 100)
            .bindText(4, QString::fromLatin1(actual.account));
        insert.exec();
        // INSERT … SELECT adds one row per matching account, so 1 confirms the number is in the
        // chart.
        ASSERT_EQ(db.changes(), 1) << actual.account;
    }
    // Prints each line as its heading followed by its amounts for period 2026/2. A missing
    // statement gives an empty list, so the comparison fails instead of dereferencing nothing.
    const auto printed = [&db](const QString& title) {
        const std::optional<gl::Statement> statement = gl::findStatementByTitle(db, title);
        QStringList lines;
        if (!statement)
            return lines;
        for (const gl::StatementValueLine& line :
             gl::evaluateStatement(db, *statement, core::GLPeriod{2026, 2}).lines) {
            QStringList amounts{line.lineHeading};
            for (const core::Money& amount : line.amounts)
                amounts << amount.toPlainText();
            lines << amounts.join(u' ');
        }
        return lines;
    };
    // The columns are February and the year to date. Occupancy is 500.00, then 300 + 500 = 800.00.
    // Net income is 0 − 650 = −650.00 for the month and 980 − 950 = 30.00 for the year.
    EXPECT_EQ(printed(QStringLiteral("Income Statement")),
              (QStringList{"Revenue", "Sales 0.00 1000.00", "Cash Discounts 0.00 -20.00",
                           "Total Revenue 0.00 980.00", "Expenses", "Cost of Goods Sold 0.00 0.00",
                           "Office and Operating 150.00 150.00", "Occupancy 500.00 800.00",
                           "Other Expenses 0.00 0.00", "Total Expenses 650.00 950.00",
                           "Net Income -650.00 30.00"}));
    // The 150.00 credit to 2032 shows as a positive payable. Equity is 5000 + 30 = 5030.00, and
    // 150 + 5030 = 5180.00 matches total assets.
    EXPECT_EQ(printed(QStringLiteral("Balance Sheet")),
              (QStringList{"Assets", "Bank 5180.00", "Accounts Receivable 0.00", "Inventory 0.00",
                           "Equipment 0.00", "Total Assets 5180.00", "Liabilities",
                           "Accumulated Depreciation 0.00", "Accounts Payable 150.00",
                           "Taxes Payable 0.00", "Total Liabilities 150.00", "Equity",
                           "Proprietor's Capital 5000.00", "Income This Year 30.00",
                           "Total Equity 5030.00", "Total Liabilities and Equity 5180.00"}));
}

// The sample company has the same currency and tax as the wizard's, plus one account and one bank
// for a second currency. isSampleCompany matches the name case-sensitively.
TEST(SampleCompany, IsMadeAsTheWizardMakesACompany)
{
    testsupport::TestBooks books;
    ASSERT_EQ(createSampleCompany(books.db(), QDate(2027, 1, 31)), std::nullopt);
    const auto company = company::readCompany(books.db());
    ASSERT_TRUE(company);
    EXPECT_TRUE(isSampleCompany(company->companyName));
    EXPECT_EQ(company->companyName, QStringLiteral("Sample Data"));
    EXPECT_EQ(company->fiscalYear, 2027);
    EXPECT_EQ(
        reference::readCurrency(books.db(), company->defaultCurrencyID.value_or(-1))->currencyName,
        QStringLiteral("US Dollars"));
    EXPECT_EQ(reference::readTax(books.db(), 1)->rate, 7);
    EXPECT_EQ(rowCount(books.db(), QStringLiteral("GLAccnt")), 44)
        << "the chart and the euro bank's";
    EXPECT_EQ(rowCount(books.db(), QStringLiteral("Bank")), 2) << "a bank per currency";
    EXPECT_FALSE(isSampleCompany(QStringLiteral("sample data")));

    // A cheque printed and posted against a posted invoice, one waiting to be printed, and two
    // of one amount to one vendor, printed and posted, which the bank's statement tells apart by
    // their numbers.
    store::Query cheques = books.db().query(QStringLiteral(
        "SELECT C.ChequeNo, C.Posted, C.ChequeAmount, I.Owing, I.Posted FROM APCheq C "
        "JOIN APInvChq A ON A.ChequeID = C.ChequeID JOIN APInv I ON I.APInvoiceID = A.APInvoiceID "
        "ORDER BY C.ChequeID"));
    // Rows come in ChequeID order, one per cheque–invoice link: cheque 1001 first, then the
    // unprinted cheque, then 998 and 999.
    ASSERT_TRUE(cheques.next());
    EXPECT_EQ(cheques.integer(0), 1001);
    EXPECT_TRUE(cheques.boolean(1));
    // 1864000 ten-thousandths is 186.40. The unprinted cheque's invoice still owes 213.90, and the
    // two cheques to one vendor are 147.60 each.
    EXPECT_EQ(cheques.money(2), core::Money::fromTenThousandths(1864000));
    EXPECT_EQ(cheques.money(3), core::Money()) << "the invoice is paid";
    EXPECT_TRUE(cheques.boolean(4));
    ASSERT_TRUE(cheques.next());
    EXPECT_TRUE(cheques.isNull(0)) << "not printed yet";
    EXPECT_FALSE(cheques.boolean(1));
    EXPECT_EQ(cheques.money(3), core::Money::fromTenThousandths(2139000));
    for (const qint64 number : {998, 999}) {
        ASSERT_TRUE(cheques.next());
        EXPECT_EQ(cheques.integer(0), number);
        EXPECT_TRUE(cheques.boolean(1));
        EXPECT_EQ(cheques.money(2), core::Money::fromTenThousandths(1476000));
        EXPECT_EQ(cheques.money(3), core::Money()) << "the invoice is paid";
    }
    // No fifth row: the sample holds exactly these four cheque-to-invoice links.
    EXPECT_FALSE(cheques.next());
}

} // namespace
