/*
 * Tests the company record against small test books: the defaults of a new company, the order of
 * saveCompany's checks, zero numbers stored as NULL, the refusal to change the fiscal year once
 * history, invoices or vouchers exist, the year-end roll and the refusal to overwrite a row
 * changed or deleted at another connection. saveCompany takes the books, the edited company and
 * the company as last read (std::nullopt for a first save), returns an optional Problem for a
 * refusal and throws StoreError when the stored row no longer matches. Each test opens its own
 * TestBooks, so no row carries over.
 */
#include "CompanyRecord.h"

#include "CompanyMessages.h"
#include "CompanyTestPrinters.h"
#include "Query.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <gtest/gtest.h>

using namespace company;

namespace {

// The date 2001-05-01 gives fiscal year 2001; the name is set so the name check passes.
Company aCompany()
{
    Company c = newCompany(QDate(2001, 5, 1));
    c.companyName = QStringLiteral("Acme Ltd");
    return c;
}

TEST(CompanyRecord, NewCompanyStartsInTheCurrentYearWithOptionsOff)
{
    // 2026-12-13 gives fiscal year 2026 and company number 1, with both AP invoice options off.
    const Company c = newCompany(QDate(2026, 12, 13));
    EXPECT_EQ(c.companyNo, 1);
    EXPECT_EQ(c.fiscalYear, 2026);
    EXPECT_FALSE(c.apInvPONumbers);
    EXPECT_FALSE(c.apInvDescriptions);
}

TEST(CompanyRecord, SaveChecksComeInOrderAndWriteNothing)
{
    // The cases run in check order: "name first" pairs an empty name with the bad year 1989, so
    // the name check has to come before the year range, which takes 1990 to 2050 inclusive and
    // refuses 0.
    const struct {
        const char* name;
        QString companyName;
        int fiscalYear;
        std::optional<core::Problem> expected;
    } cases[] = {
        {"name first", QString(), 1989,
         core::Problem{messages::CompanyNameRequired, QStringLiteral("CompanyName")}},
        {"1989", QStringLiteral("A"), 1989,
         core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")}},
        {"2051", QStringLiteral("A"), 2051,
         core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")}},
        {"no year", QStringLiteral("A"), 0,
         core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")}},
        {"1990", QStringLiteral("A"), 1990, std::nullopt},
        {"2050", QStringLiteral("A"), 2050, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh books for each case, so a successful save does not leave a row for the next one.
        testsupport::TestBooks books;
        Company company = aCompany();
        company.companyName = c.companyName;
        company.fiscalYear = c.fiscalYear;
        EXPECT_EQ(saveCompany(books.db(), company, std::nullopt), c.expected);
        // readCompany finds a row only after a save that returned no Problem, which shows a
        // refused save writes nothing.
        EXPECT_EQ(readCompany(books.db()).has_value(), !c.expected.has_value());
    }
}

TEST(CompanyRecord, ZeroNumbersAreStoredAsNullAndReadBackAsZero)
{
    testsupport::TestBooks books;
    Company company = aCompany();
    company.addressLine2 = QStringLiteral("Suite 4");
    // The default period's year stays 0 while its period is 3, so one half is stored as NULL and
    // the other as a number.
    company.defaultPeriodPP = 3;
    company.ePeriodToYYYY = 2001;
    company.ePeriodToPP = 12;
    company.apInvDescriptions = true;
    company.dfltSalesGLAccountID = 4;
    ASSERT_EQ(saveCompany(books.db(), company, std::nullopt), std::nullopt);

    // The whole record must read back equal, so each NULL comes back as 0 or as an empty string.
    EXPECT_EQ(readCompany(books.db()), company);
    store::Query nulls = books.db().query(QStringLiteral(
        "SELECT DefaultPeriodYYYY IS NULL, DefaultCurrencyID IS NULL, AddressLine1 IS NULL "
        "FROM Company"));
    ASSERT_TRUE(nulls.next());
    EXPECT_TRUE(nulls.boolean(0));
    EXPECT_TRUE(nulls.boolean(1));
    EXPECT_TRUE(nulls.boolean(2));
}

TEST(CompanyRecord, FiscalYearChangeIsRefusedWhileDataExistFirstHitFirst)
{
    // The rows go in one at a time in this order; by the comment below the checks run JV first,
    // then AP, AR and history, so after the first insert only history is found and after the
    // fourth the JV message wins.
    const char* const inserts[] = {
        "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod) VALUES (1, 2001, 1)",
        "INSERT INTO ARInv (ARInvoiceID) VALUES (1)",
        "INSERT INTO APInv (APInvoiceID) VALUES (1)",
        "INSERT INTO JV (JVID) VALUES (1)",
    };
    // Each row added on top of the earlier ones names a table that is checked earlier.
    const QString expected[] = {
        messages::FiscalYearHistoryExists,
        messages::FiscalYearARInvoicesExist,
        messages::FiscalYearAPInvoicesExist,
        messages::FiscalYearJVsExist,
    };
    testsupport::TestBooks books;
    // With no company row there is nothing to change, so no refusal.
    EXPECT_EQ(checkFiscalYearChange(books.db()), std::nullopt) << "no company row yet";
    const Company saved = aCompany();
    ASSERT_EQ(saveCompany(books.db(), saved, std::nullopt), std::nullopt);
    EXPECT_EQ(checkFiscalYearChange(books.db()), std::nullopt) << "nothing posted yet";

    for (size_t i = 0; i < std::size(inserts); ++i) {
        books.db().execute(QString::fromLatin1(inserts[i]));
        EXPECT_EQ(checkFiscalYearChange(books.db()),
                  (core::Problem{expected[i], QStringLiteral("FiscalYear")}));
    }

    Company edited = saved;
    edited.fiscalYear = 2002;
    // A save against saved with the year moved to 2002 returns the first-checked refusal, JVs, and
    // the stored year stays 2001.
    EXPECT_EQ(saveCompany(books.db(), edited, saved),
              (core::Problem{messages::FiscalYearJVsExist, QStringLiteral("FiscalYear")}));
    EXPECT_EQ(readCompany(books.db())->fiscalYear, 2001);

    edited.companyName = QStringLiteral("Other name");
    // With the year put back the check is not hit, so the new name is saved though all four tables
    // have rows.
    edited.fiscalYear = saved.fiscalYear;
    EXPECT_EQ(saveCompany(books.db(), edited, saved), std::nullopt)
        << "other changes are saved while data exist";
}

TEST(CompanyRecord, YearEndMovesTheYearAndLimitsWithoutTheCheck)
{
    testsupport::TestBooks books;
    Company saved = aCompany();
    saved.fiscalYear = 2000;
    saved.defaultPeriodYYYY = 2000;
    saved.defaultPeriodPP = 7;
    saved.wPeriodFromYYYY = 1999;
    saved.wPeriodFromPP = 4;
    ASSERT_EQ(saveCompany(books.db(), saved, std::nullopt), std::nullopt);
    // The JV row would refuse a change of year made by hand.
    books.db().execute(QStringLiteral("INSERT INTO JV (JVID) VALUES (1)"));

    Company edited = saved;
    // applyYearEnd moves 2000 to 2001, sets a set default period to 2001/1 and puts every warning
    // and error limit at 2001/1, including those that were 0.
    applyYearEnd(edited);
    EXPECT_EQ(edited.fiscalYear, 2001);
    EXPECT_EQ(edited.defaultPeriodYYYY, 2001);
    EXPECT_EQ(edited.defaultPeriodPP, 1);
    for (int year : {edited.wPeriodFromYYYY, edited.wPeriodToYYYY, edited.ePeriodFromYYYY,
                     edited.ePeriodToYYYY})
        EXPECT_EQ(year, 2001);
    for (int period :
         {edited.wPeriodFromPP, edited.wPeriodToPP, edited.ePeriodFromPP, edited.ePeriodToPP})
        EXPECT_EQ(period, 1);

    // ByHand meets the JV row and returns a Problem, while ByYearEnd skips that check and saves.
    EXPECT_TRUE(saveCompany(books.db(), edited, saved, FiscalYearChange::ByHand));
    EXPECT_EQ(saveCompany(books.db(), edited, saved, FiscalYearChange::ByYearEnd), std::nullopt);
    EXPECT_EQ(readCompany(books.db())->fiscalYear, 2001);

    // aCompany leaves the default period at 0/0, and year end keeps it there.
    Company noDefaults = aCompany();
    applyYearEnd(noDefaults);
    EXPECT_EQ(noDefaults.defaultPeriodYYYY, 0) << "an unset default period stays unset";
    EXPECT_EQ(noDefaults.defaultPeriodPP, 0);
}

TEST(CompanyRecord, YearEndQuestionNamesBothYears)
{
    // The question names the year being closed (2000) and the one after it (2001), with \r as the
    // line break.
    EXPECT_EQ(yearEndQuestion(2000),
              QStringLiteral("Year End: Permanently close 2000?\r\rGL balances have been carried "
                             "forward, etc. so you can now print financial statements for 2001.  "
                             "You can leave 2000 open if there will be more transactions."));
}

TEST(CompanyRecord, ARowChangedElsewhereIsNotOverwritten)
{
    testsupport::TestBooks books;
    const Company saved = aCompany();
    ASSERT_EQ(saveCompany(books.db(), saved, std::nullopt), std::nullopt);

    // A second connection to the same books stands in for the other workstation.
    auto other = books.openAnother();
    Company theirs = saved;
    theirs.notes = QStringLiteral("changed at the other desk");
    // Their save matches the stored row, so it goes through and changes it.
    ASSERT_EQ(saveCompany(*other, theirs, saved), std::nullopt);

    Company mine = saved;
    mine.companyName = QStringLiteral("Mine");
    try {
        // Mine is still compared against saved, which no longer matches the stored row, so
        // saveCompany must throw CodeRowChanged rather than return.
        saveCompany(books.db(), mine, saved);
        ADD_FAILURE() << "a stale row was overwritten";
    } catch (const store::StoreError& error) {
        EXPECT_EQ(error.code(), store::CodeRowChanged);
    }
    EXPECT_EQ(readCompany(books.db()), theirs);

    // With the row gone even the up-to-date theirs cannot be saved: the code must be
    // CodeRowDeleted, and the rethrow lets EXPECT_THROW see the exception.
    books.db().execute(QStringLiteral("DELETE FROM Company"));
    EXPECT_THROW(
        {
            try {
                saveCompany(books.db(), mine, theirs);
            } catch (const store::StoreError& error) {
                EXPECT_EQ(error.code(), store::CodeRowDeleted);
                throw;
            }
        },
        store::StoreError);
}

} // namespace
