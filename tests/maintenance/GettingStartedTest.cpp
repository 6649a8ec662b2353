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
#include "StoreError.h"
#include "Taxes.h"
#include "TestBooks.h"

#include <gtest/gtest.h>

#include <set>

using namespace maintenance;

namespace {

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
    store::Query count = db.query(u"SELECT COUNT(*) FROM \"" + table + u'"');
    count.next();
    return count.toInt(0);
}

QString accountNumber(store::Database& db, int id)
{
    const auto account = gl::readAccount(db, id);
    return account ? account->glAccount : QStringLiteral("<none>");
}

TEST(GettingStarted, PageChecksStopOnTheFirstProblem)
{
    using Check = std::optional<core::Problem> (*)(const GettingStartedEntry&);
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
    EXPECT_EQ(company->defaultPeriodYYYY, 0) << "periods are set in the company window";
    EXPECT_EQ(company->ePeriodFromYYYY, 0);
    EXPECT_FALSE(company->apInvPONumbers);

    const auto currency = reference::readCurrency(db, company->defaultCurrencyID);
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
    EXPECT_EQ(accountNumber(db, 12), QStringLiteral("2040"));
    EXPECT_EQ(reference::readSalesman(db, 1)->lastName, QStringLiteral("House Account"));
    EXPECT_EQ(reference::readCustomerType(db, 1)->typeName, QStringLiteral("General"));
}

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

TEST(SampleCompany, IsMadeAsTheWizardMakesACompany)
{
    testsupport::TestBooks books;
    ASSERT_EQ(createSampleCompany(books.db(), QDate(2027, 1, 31)), std::nullopt);
    const auto company = company::readCompany(books.db());
    ASSERT_TRUE(company);
    EXPECT_TRUE(isSampleCompany(company->companyName));
    EXPECT_EQ(company->companyName, QStringLiteral("Sample Data"));
    EXPECT_EQ(company->fiscalYear, 2027);
    EXPECT_EQ(reference::readCurrency(books.db(), company->defaultCurrencyID)->currencyName,
              QStringLiteral("US Dollars"));
    EXPECT_EQ(reference::readTax(books.db(), 1)->rate, 7);
    EXPECT_EQ(rowCount(books.db(), QStringLiteral("GLAccnt")), 44)
        << "the chart and the euro bank's";
    EXPECT_EQ(rowCount(books.db(), QStringLiteral("Bank")), 2) << "a bank per currency";
    EXPECT_FALSE(isSampleCompany(QStringLiteral("sample data")));

    // A cheque printed and posted against a posted invoice, and one waiting to be printed.
    store::Query cheques = books.db().query(QStringLiteral(
        "SELECT C.ChequeNo, C.Posted, C.ChequeAmount, I.Owing, I.Posted FROM APCheq C "
        "JOIN APInvChq A ON A.ChequeID = C.ChequeID JOIN APInv I ON I.APInvoiceID = A.APInvoiceID "
        "ORDER BY C.ChequeID"));
    ASSERT_TRUE(cheques.next());
    EXPECT_EQ(cheques.integer(0), 1001);
    EXPECT_TRUE(cheques.boolean(1));
    EXPECT_EQ(cheques.money(2), core::Money::fromTenThousandths(1864000));
    EXPECT_EQ(cheques.money(3), core::Money()) << "the invoice is paid";
    EXPECT_TRUE(cheques.boolean(4));
    ASSERT_TRUE(cheques.next());
    EXPECT_TRUE(cheques.isNull(0)) << "not printed yet";
    EXPECT_FALSE(cheques.boolean(1));
    EXPECT_EQ(cheques.money(3), core::Money::fromTenThousandths(2139000));
    EXPECT_FALSE(cheques.next());
}

} // namespace
