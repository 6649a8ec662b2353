// The company settings' and the GL period rule's words, written out as a user reads them and as the
// system words them. The rules' own tests show which input gives which text; here a wrong word
// fails.

#include "CompanyMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each case pairs the name shown on failure, the message constant and the exact text expected,
// with \r as the line break inside a message; the allowed-range text has no closing full stop
// while the expected-range text has one, and this table pins that difference.
TEST(CompanyMessageTexts, EveryTextReadsAsWritten)
{
    namespace m = company::messages;
    // The 1990 and 2050 in FiscalYearRange are the same bounds that saveCompany's tests accept as
    // the first and last valid years, and the two-digit texts differ only in the field named
    // before "invalid...".
    const testsupport::WrittenText cases[] = {
        {"CompanyNameRequired", m::CompanyNameRequired, "Field 'Company Name' must have a value"},
        {"FiscalYearRange", m::FiscalYearRange, "Fiscal Year must be between 1990 and 2050"},
        {"FiscalYearJVsExist", m::FiscalYearJVsExist,
         "Fiscal Year cannot be changed...\rJournal Voucher(s) exist.\rPress Esc to undo"},
        {"FiscalYearAPInvoicesExist", m::FiscalYearAPInvoicesExist,
         "Fiscal Year cannot be changed...\rAP Invoice(s) exist.\rPress Esc to undo"},
        {"FiscalYearARInvoicesExist", m::FiscalYearARInvoicesExist,
         "Fiscal Year cannot be changed...\rAR Invoice(s) exist.\rPress Esc to undo"},
        {"FiscalYearHistoryExists", m::FiscalYearHistoryExists,
         "Fiscal Year cannot be changed...\rGL History exists.\rPress Esc to undo"},
        {"FiscalYearTwoDigits", m::FiscalYearTwoDigits,
         "Current Fiscal Year invalid...\rEnter year as 2 digits"},
        {"DefaultPeriodTwoDigits", m::DefaultPeriodTwoDigits,
         "Default Period invalid...\rEnter year as 2 digits"},
        {"WarnBeforeTwoDigits", m::WarnBeforeTwoDigits,
         "Warn Before Period invalid...\rEnter year as 2 digits"},
        {"WarnAfterTwoDigits", m::WarnAfterTwoDigits,
         "Warn After Period invalid...\rEnter year as 2 digits"},
        {"ErrorBeforeTwoDigits", m::ErrorBeforeTwoDigits,
         "Error Before Period invalid...\rEnter year as 2 digits"},
        {"ErrorAfterTwoDigits", m::ErrorAfterTwoDigits,
         "Error After Period invalid...\rEnter year as 2 digits"},
        {"DocumentPeriodTwoDigits", m::DocumentPeriodTwoDigits,
         "Period invalid...\rEnter year as 2 digits"},
        {"BudgetYearTwoDigits", m::BudgetYearTwoDigits, "Year invalid...\rEnter year as 2 digits"},
        {"FiscalYearUndefined", m::FiscalYearUndefined,
         "Current fiscal year is not yet defined...\rSee \"Your Company\""},
        {"YearOfPeriodRequired", m::YearOfPeriodRequired,
         "Field 'Year of Period' must have a value"},
        {"PeriodBeforeFiscalYear", m::PeriodBeforeFiscalYear,
         "GL Period is prior to current fiscal year \ras defined by \"Your Company\""},
        {"PeriodRequired", m::PeriodRequired, "Field 'Period' must have a value"},
        {"PeriodOutsideAllowedRange", m::PeriodOutsideAllowedRange,
         "GL Period is not within allowed range \ras defined by \"Your Company\""},
        {"PeriodOutsideExpectedRange", m::PeriodOutsideExpectedRange,
         "GL Period is not within expected range \ras defined by \"Your Company\"."},
        {"WarningCaption", m::WarningCaption, "Warning"},
        {"YearEndUnsavedChanges", m::YearEndUnsavedChanges,
         "Unable to run year-end...\rSave or cancel the changes to Your Company first"},
    };
    // The whole table goes to testsupport::expectEachReadsAsWritten, so a changed word in any one
    // constant fails under that case's name.
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
