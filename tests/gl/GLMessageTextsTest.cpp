// The general ledger's words, written out as a user reads them and as the system words them. The
// rules' own tests show which input gives which text; here a wrong word fails.

#include "AccountRules.h"
#include "GLMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each row leaves out one required field, and validateAccount, given the row with no database,
// must refuse it with the words the user reads.
TEST(GLMessageTexts, AnAccountSaveRefusesWithTheseWords)
{
    // One case: a label for the trace, a row missing one field, and the expected text as UTF-8.
    const struct {
        const char* input;
        gl::GLAccountRow account;
        const char* text;
    } cases[] = {
        {"no number",
         {0, QString(), u"Bank"_s, QString(), gl::Asset, false},
         "Field 'Account no.' must have a value"},
        {"no name",
         {0, u"1000"_s, QString(), QString(), gl::Asset, false},
         "Field 'Account Name' must have a value"},
        {"no type",
         {0, u"1000"_s, u"Bank"_s, QString(), 0, false},
         "Field 'Account Type' must have a value"},
    };
    // SCOPED_TRACE names the case in any failure, and ASSERT stops before reading the message of a
    // row that was not refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // The "no type" row holds 0 where the others hold gl::Asset, so 0 is the missing type.
        const std::optional<core::Problem> problem = gl::validateAccount(c.account);
        ASSERT_TRUE(problem);
        // The expected literal is converted from UTF-8 before comparison with the QString message.
        EXPECT_EQ(problem->message, QString::fromUtf8(c.text));
    }
}

// Every constant and message builder in gl::messages against its literal text, so a changed word
// fails here even where a rule's own test compares against the constant itself.
TEST(GLMessageTexts, EveryTextReadsAsWritten)
{
    namespace m = gl::messages;
    // Each entry names the message, gives the value the code builds and the text expected. The
    // builders put their arguments into a fixed frame: number and name joined by ": " inside
    // quotes, and a reason after "...\r". OutOfBalanceBy ends in a space so whatever is appended
    // stays apart, and \r separates the lines of a message.
    const testsupport::WrittenText cases[] = {
        {"AccountNoRequired", m::AccountNoRequired, "Field 'Account no.' must have a value"},
        {"AccountNameRequired", m::AccountNameRequired, "Field 'Account Name' must have a value"},
        {"AccountTypeRequired", m::AccountTypeRequired, "Field 'Account Type' must have a value"},
        {"AccountNoExists", m::AccountNoExists, "Account no. already exists"},
        {"ItemsExist", m::ItemsExist, "Item(s) exist for this account"},
        {"TaskTypesExist", m::TaskTypesExist, "Task Type(s) exist for this account"},
        {"TaxesExist", m::TaxesExist, "Tax(s) exist for this account"},
        {"CurrenciesExist", m::CurrenciesExist, "Currency(s) exist for this account"},
        {"BanksExist", m::BanksExist, "Bank(s) exist for this account"},
        {"CompanyDefaultSales", m::CompanyDefaultSales,
         "Your Company uses this account (Default Sales GL Account)"},
        {"CompanyDefaultCOGS", m::CompanyDefaultCOGS,
         "Your Company uses this account (Default Cost of Goods Sold GL Account)"},
        {"CompanyDefaultInventory", m::CompanyDefaultInventory,
         "Your Company uses this account (Default Inventory GL Account)"},
        {"GLTotalsExist", m::GLTotalsExist, "GL Totals data exists for this account"},
        {"BudgetExists", m::BudgetExists, "Budget data exists for this account"},
        {"GLHistoryExists", m::GLHistoryExists, "GL History exists for this account"},
        {"JVsExist", m::JVsExist, "JV(s) exist for this account"},
        {"APInvoicesExist", m::APInvoicesExist, "AP Invoice(s) exist for this account"},
        {"ARPaymentsExist", m::ARPaymentsExist, "AR Payment(s) exist for this account"},
        {"JVControlBusy", m::JVControlBusy, "Unable to open JV Control table exclusively."},
        {"JVsBusy", m::JVsBusy,
         "Unable to lock JVs table... this table is being updated by another job."},
        {"GLActualBusy", m::GLActualBusy,
         "Unable to lock GL Actual table... this table is being updated by another job."},
        {"VoucherWindowOpen", m::VoucherWindowOpen,
         "A conflicting program is running...\rPlease close 'Journal Voucher' form"},
        {"GLAmountsNotEntered", m::GLAmountsNotEntered, "GL Amounts have not been entered"},
        {"OutOfBalanceBy", m::OutOfBalanceBy, "Debits and Credits are out of balance by "},
        {"LineAccountRequired", m::LineAccountRequired,
         "Field 'GL Account' must have a value...\rMake changes or press Esc to undo"},
        {"LineAccountNotFound", m::LineAccountNotFound,
         "GL Account not found...\rMake changes or press Esc to undo"},
        {"AccountSuspended", m::AccountSuspended,
         "GL Account has been suspended...\rPress Esc or enter a different account no"},
        {"JVNumberExists", m::JVNumberExists, "JV no. already exists for this period."},
        {"GLAccountDoesNotExist", m::GLAccountDoesNotExist, "GL Account does not exist."},
        {"JVReadOnly", m::JVReadOnly, "Posted JVs and JVs of source AP or AR cannot be changed."},
        {"AlreadyUnposted", m::AlreadyUnposted, "JV has already been unposted by another user."},
        {"UnpostQuestion", m::UnpostQuestion, "Unpost this JV?"},
        {"CannotUnpost", m::CannotUnpost,
         "Only JVs of source GL in the current fiscal year or later can be unposted."},
        {"PeriodsNotPostable", m::PeriodsNotPostable,
         "JV(s) not posted: their period is not between 1 and 12."},
        {"YearsClosed", m::YearsClosed, "JV(s) not posted: their year has been closed."},
        {"deleteAccountQuestion", m::deleteAccountQuestion(u"1000"_s, u"Bank"_s),
         "Delete '1000: Bank'?"},
        {"unableToDeleteAccount", m::unableToDeleteAccount(u"1000"_s, u"Bank"_s, m::JVsExist),
         "Unable to delete '1000: Bank'...\rJV(s) exist for this account"},
        {"deleteJVQuestion", m::deleteJVQuestion(1042), "Delete JV '1042'?"},
        {"jvSourceNotGL", m::jvSourceNotGL(1042),
         "Unable to delete JV '1042'...\rIts source is not GL"},
        {"jvAlreadyPosted", m::jvAlreadyPosted(1042),
         "Unable to delete JV '1042'...\rIt has already been posted.\r(Posted JVs can be unposted "
         "from the \"Edit\" screen)."},
        {"jvNotFoundInPeriod", m::jvNotFoundInPeriod(u"7"_s, u"3/2026"_s),
         "JV '7' not found in period '3/2026'"},
        {"noJVsInPeriod", m::noJVsInPeriod(u"3/2026"_s), "No JVs found in period '3/2026'"},
        {"jvNotFound", m::jvNotFound(u"7"_s), "JV '7' not found"},
        {"jvsToBePosted", m::jvsToBePosted(4), "4 JV(s) to be posted"},
        {"alreadyHasVoucher", m::alreadyHasVoucher(u"JV 1007 (3/2026)"_s),
         "it already has its journal voucher, JV 1007 (3/2026)"},
        // Year end (the refusals by the input that provokes each: YearEndTest)
        {"YearEndCaption", m::YearEndCaption, "Year-End"},
        {"YearEndCarrying", m::YearEndCarrying, "GL: Carry forward balances, etc."},
        {"YearEndChecking", m::YearEndChecking, "Checking data..."},
        {"YearEndNoFiscalYear", m::YearEndNoFiscalYear,
         "Unable to run year-end...\rThe company has no fiscal year."},
        // Financial statements (the refusals by their input: FinancialStatementsTest)
        {"LineTypeRequired", m::LineTypeRequired, "Field 'Line Type' must have a value"},
        {"FromAccountRequired", m::FromAccountRequired, "Field 'From Account' must have a value"},
    };
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
