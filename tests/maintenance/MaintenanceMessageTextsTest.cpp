// The words of getting started and of deleting the sample data, written out as a user reads them
// and as the system words them. The rules' own tests show which input gives which text; here a
// wrong word fails.

#include "MaintenanceMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The texts keep '\r' as their line break, as in PickUpThePhone and ImportConfirm, so a '\n' there
// would not match. tableNotImported words each table its own way: Users is called "Security data",
// Item Type gets a space, and only Employee, Users and ItemType carry an "Ignore this message"
// tail, which Bank does not.
TEST(MaintenanceMessageTexts, EveryTextReadsAsWritten)
{
    namespace m = maintenance::messages;
    // Each case is a label, the text the messages give, and the exact wording expected. For the
    // texts built from arguments, the arguments go in as shown: tableInUse("Vendor") gives "Unable
    // to open Vendor table exclusively.", and valueNotConverted takes the table, row, value,
    // expected kind and field in that order, so ("JV", 3, "x", "a date (YYYY-MM-DD)", "TransDate")
    // reads "The value 'x' in row 3 of JV is not a date (YYYY-MM-DD) (TransDate)."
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
        {"ImportConfirm", m::ImportConfirm,
         "This will delete all existing data...\rDo you want to continue?"},
        {"importHeading", m::importHeading(QStringLiteral("/srv/DataOld/")),
         "Import from /srv/DataOld/"},
        {"errorReadingSource", m::errorReadingSource(QStringLiteral("/srv/DataOld")),
         "Error reading from data source...\r\rEnsure old data has been copied to /srv/DataOld"},
        {"tableNotImported Employee", m::tableNotImported(QStringLiteral("Employee")),
         "Employee data could not be imported...\rIgnore this message if importing from Tamsel "
         "Small Business."},
        {"tableNotImported Users", m::tableNotImported(QStringLiteral("Users")),
         "Security data could not be imported...\rIgnore this message if importing from a "
         "version prior to v1.6g"},
        {"tableNotImported ItemType", m::tableNotImported(QStringLiteral("ItemType")),
         "Item Type data could not be imported...\rIgnore this message if importing from a "
         "version prior to v1.7"},
        {"tableNotImported Bank", m::tableNotImported(QStringLiteral("Bank")),
         "Bank data could not be imported."},
        {"fieldNotImported", m::fieldNotImported(QStringLiteral("Vendor"), QStringLiteral("Fax2")),
         "Field 'Fax2' of Vendor has no place in the books and was not imported."},
        {"valueNotConverted",
         m::valueNotConverted(QStringLiteral("JV"), 3, QStringLiteral("x"),
                              QStringLiteral("a date (YYYY-MM-DD)"), QStringLiteral("TransDate")),
         "The value 'x' in row 3 of JV is not a date (YYYY-MM-DD) (TransDate)."},
    };
    // The whole array goes to the shared check in one call, so a new message is one more row in
    // cases rather than a new test.
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
