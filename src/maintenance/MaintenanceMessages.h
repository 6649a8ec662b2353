#pragma once

// The texts of the getting-started wizard, the sample-data deletion, pack, the dialer and the
// import, word for word.

#include <QString>

namespace maintenance::messages {

inline const QString CompanyNameRequired = QStringLiteral("Field 'Company Name' must have a value");
inline const QString FiscalYearRange = QStringLiteral("Fiscal Year must be between 1990 and 2050");
inline const QString BankNameRequired = QStringLiteral("Field 'Bank Name' must have a value");
inline const QString CurrencyNameRequired =
    QStringLiteral("Field 'Currency Name' must have a value");
inline const QString TaxNameRequired =
    QStringLiteral("Field 'Tax Name' must have a value (if rate entered)");
inline const QString RateRequired =
    QStringLiteral("Field 'Rate' must have a value (if tax name entered)");

inline const QString SampleDataInUse = QStringLiteral(
    "No one else can be using Tamsel Professional while sample data is being deleted");

inline const QString PackInUse = QStringLiteral("No one else can be using Tamsel Professional");
inline const QString AllFormsMustBeClosed =
    QStringLiteral("All forms must be closed before running this option");
// "Unable to open Vendor table exclusively."
inline QString tableInUse(const QString& table)
{
    return u"Unable to open " + table + u" table exclusively.";
}

// The phone dialer
inline const QString UnableToDial = QStringLiteral("Unable to dial number.");
inline const QString PickUpThePhone =
    QStringLiteral("Pick up the phone.\rClick OK after dialing has completed.");
// "Unable to open COM2"
inline QString unableToOpen(const QString& port)
{
    return u"Unable to open " + port;
}

} // namespace maintenance::messages
