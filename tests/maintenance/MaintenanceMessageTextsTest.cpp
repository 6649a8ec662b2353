// The words of getting started and of deleting the sample data, written out as a user reads them
// and as the system words them. The rules' own tests show which input gives which text; here a
// wrong word fails.

#include "MaintenanceMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MaintenanceMessageTexts, EveryTextReadsAsWritten)
{
    namespace m = maintenance::messages;
    const testsupport::WrittenText cases[] = {
        {"CompanyNameRequired", m::CompanyNameRequired, "Field 'Company Name' must have a value"},
        {"FiscalYearRange", m::FiscalYearRange, "Fiscal Year must be between 1990 and 2050"},
        {"BankNameRequired", m::BankNameRequired, "Field 'Bank Name' must have a value"},
        {"CurrencyNameRequired", m::CurrencyNameRequired,
         "Field 'Currency Name' must have a value"},
        {"TaxNameRequired", m::TaxNameRequired,
         "Field 'Tax Name' must have a value (if rate entered)"},
        {"RateRequired", m::RateRequired, "Field 'Rate' must have a value (if tax name entered)"},
        {"SampleDataInUse", m::SampleDataInUse,
         "No one else can be using Tamsel Professional while sample data is being deleted"},
        {"PackInUse", m::PackInUse, "No one else can be using Tamsel Professional"},
        {"AllFormsMustBeClosed", m::AllFormsMustBeClosed,
         "All forms must be closed before running this option"},
        {"tableInUse", m::tableInUse(QStringLiteral("Vendor")),
         "Unable to open Vendor table exclusively."},
        {"UnableToDial", m::UnableToDial, "Unable to dial number."},
        {"PickUpThePhone", m::PickUpThePhone,
         "Pick up the phone.\rClick OK after dialing has completed."},
        {"unableToOpen", m::unableToOpen(QStringLiteral("COM2")), "Unable to open COM2"},
    };
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
