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

// The import
inline const QString ImportConfirm =
    QStringLiteral("This will delete all existing data...\rDo you want to continue?");
inline const QString CheckingData = QStringLiteral("Checking data");
inline const QString ImportingData = QStringLiteral("Importing data");
// "Import from /srv/tamsel/DataOld/"
inline QString importHeading(const QString& directory)
{
    return u"Import from " + directory;
}
inline QString errorReadingSource(const QString& directory)
{
    return u"Error reading from data source...\r\rEnsure old data has been copied to " + directory;
}
// The warning for a table the source lacks: the time billing tables of an edition without them
// and the security tables of early versions say why that may be as it should.
inline QString tableNotImported(const QString& table)
{
    static const QString smallBusiness =
        QStringLiteral("\rIgnore this message if importing from Tamsel Small Business.");
    if (table == u"Employee")
        return u"Employee data could not be imported..." + smallBusiness;
    if (table == u"Job")
        return u"Job data could not be imported..." + smallBusiness;
    if (table == u"JobCtl")
        return u"Job Control data could not be imported..." + smallBusiness;
    if (table == u"TaskType")
        return u"Task Type data could not be imported..." + smallBusiness;
    if (table == u"Task")
        return u"Task data could not be imported..." + smallBusiness;
    if (table == u"TimeSht")
        return u"Time Sheet data could not be imported..." + smallBusiness;
    if (table == u"Users")
        return QStringLiteral("Security data could not be imported...\rIgnore this message if "
                              "importing from a version prior to v1.6g");
    if (table == u"ItemType")
        return QStringLiteral("Item Type data could not be imported...\rIgnore this message if "
                              "importing from a version prior to v1.7");
    return table + u" data could not be imported.";
}
// "Field 'Fax2' of Vendor has no place in the books and was not imported."
inline QString fieldNotImported(const QString& table, const QString& field)
{
    return u"Field '" + field + u"' of " + table +
           u" has no place in the books and was not imported.";
}
// "The value 'abc' in row 3 of Vendor is not a whole number (VendorID)."
inline QString valueNotConverted(const QString& table, qsizetype row, const QString& value,
                                 const QString& kind, const QString& field)
{
    return u"The value '" + value + u"' in row " + QString::number(row) + u" of " + table +
           u" is not " + kind + u" (" + field + u").";
}
inline QString importDone(const QString& source, const QString& backup)
{
    return u"Data imported from " + source + u".\rThe books as they were are kept in " + backup +
           u".";
}
inline const QString UntranslatedAccounts =
    QStringLiteral("Account numbers not found in the chart of accounts (left empty):");
inline const QString CustomersGivenDefaultCurrency =
    QStringLiteral("Customers without a currency, given the default currency:");
inline const QString UsersKept =
    QStringLiteral("The source has no users: the users and security stay as they were.");
inline const QString TablesNotYetImported = QStringLiteral("Not imported yet (left empty):");
// An import killed after its books took the place of the old ones, told at the next start.
inline QString importDoneAfterAll(const QString& closingMessage)
{
    return u"The import that was running when its program stopped had already put the new "
           u"books in place: it is done.\r" +
           closingMessage;
}
inline const QString ImportCutShort =
    QStringLiteral("An import was stopped before it put the new books in place: the books are "
                   "as they were.");
// "Unable to import row 3 of /srv/DataOld/JVDet.csv: NOT NULL constraint failed: JVDet.JVID"
inline QString rowNotImported(qsizetype row, const QString& place, const QString& reason)
{
    return u"Unable to import row " + QString::number(row) + u" of " + place + u": " + reason;
}
// A CSV file whose first line is a row of values, not the names of the fields.
inline QString noHeaderRow(const QString& place, const QString& table)
{
    return place + u" has no header row: its first line names none of the fields of " + table +
           u'.';
}
} // namespace maintenance::messages
