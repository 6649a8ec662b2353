/*
 * Maps the one Company row to and from the Company struct and guards every write to it.
 * companyFrom, bindCompany, the insert's placeholders and the update's SET list all follow
 * CompanyColumns by position, so they stay aligned only while that list and the struct order
 * agree. saveCompany validates first, then opens one transaction and checks a fiscal year changed
 * by hand against existing vouchers, invoices and history. It then either inserts the row or
 * rewrites it only if the stored row still equals the editor's original. applyYearEnd and
 * yearEndQuestion serve the year-end step, which saves with ByYearEnd to skip the fiscal-year
 * check.
 */
#include "CompanyRecord.h"

#include "CompanyMessages.h"
#include "Database.h"
#include "Query.h"
#include "StoreError.h"
#include "Transaction.h"

#include <QStringList>

namespace company {

namespace {

// The order is a contract. companyFrom reads by index, bindCompany binds by parameter number,
// insertCompanyRow counts commas for placeholders and updateCompanyRow splits on commas, so a new
// column must go into all four at the same place.
const QString CompanyColumns = QStringLiteral(
    "CompanyNo, CompanyName, AddressLine1, AddressLine2, AddressLine3, FiscalYear, "
    "DefaultPeriodYYYY, DefaultPeriodPP, WPeriodFromYYYY, WPeriodFromPP, WPeriodToYYYY, "
    "WPeriodToPP, EPeriodFromYYYY, EPeriodFromPP, EPeriodToYYYY, EPeriodToPP, DefaultCurrencyID, "
    "Notes, APInvPONumbers, APInvDescriptions, DfltSalesGLAccountID, DfltCOGSGLAccountID, "
    "DfltInventoryGLAccountID");

// The row must come from a SELECT of CompanyColumns, since each field is read by position from 0
// up.
Company companyFrom(const store::Query& row)
{
    Company c;
    int i = 0;
    c.companyNo = row.toInt(i++);
    c.companyName = row.text(i++);
    c.addressLine1 = row.text(i++);
    c.addressLine2 = row.text(i++);
    c.addressLine3 = row.text(i++);
    c.fiscalYear = row.toInt(i++);
    c.defaultPeriodYYYY = row.toInt(i++);
    c.defaultPeriodPP = row.toInt(i++);
    c.wPeriodFromYYYY = row.toInt(i++);
    c.wPeriodFromPP = row.toInt(i++);
    c.wPeriodToYYYY = row.toInt(i++);
    c.wPeriodToPP = row.toInt(i++);
    c.ePeriodFromYYYY = row.toInt(i++);
    c.ePeriodFromPP = row.toInt(i++);
    c.ePeriodToYYYY = row.toInt(i++);
    c.ePeriodToPP = row.toInt(i++);
    c.defaultCurrencyID = row.optionalInt(i++);
    c.notes = row.text(i++);
    c.apInvPONumbers = row.boolean(i++);
    c.apInvDescriptions = row.boolean(i++);
    c.dfltSalesGLAccountID = row.optionalInt(i++);
    c.dfltCOGSGLAccountID = row.optionalInt(i++);
    c.dfltInventoryGLAccountID = row.optionalInt(i++);
    return c;
}

// A year or period that is 0 is not set and is stored as null.
QVariant orNull(int value)
{
    // For example, a default period of 0 is written as null and 5 as 5; null reads back as 0, so
    // the value round-trips.
    return value == 0 ? QVariant() : QVariant(value);
}

// Binds the row's values from parameter 1 on; returns the next parameter's number.
int bindCompany(store::Query& statement, const Company& c)
{
    int i = 1;
    statement.bindInteger(i++, c.companyNo);
    statement.bindText(i++, c.companyName);
    statement.bindText(i++, c.addressLine1);
    statement.bindText(i++, c.addressLine2);
    statement.bindText(i++, c.addressLine3);
    // The eleven year and period fields pass through orNull in struct order, taking parameters 6
    // to 16.
    for (int value : {c.fiscalYear, c.defaultPeriodYYYY, c.defaultPeriodPP, c.wPeriodFromYYYY,
                      c.wPeriodFromPP, c.wPeriodToYYYY, c.wPeriodToPP, c.ePeriodFromYYYY,
                      c.ePeriodFromPP, c.ePeriodToYYYY, c.ePeriodToPP})
        statement.bind(i++, orNull(value));
    statement.bindInteger(i++, c.defaultCurrencyID);
    statement.bindText(i++, c.notes);
    statement.bindBool(i++, c.apInvPONumbers);
    statement.bindBool(i++, c.apInvDescriptions);
    for (std::optional<int> account :
         {c.dfltSalesGLAccountID, c.dfltCOGSGLAccountID, c.dfltInventoryGLAccountID})
        statement.bindInteger(i++, account);
    // After the 23 columns this returns 24, which updateCompanyRow uses for its WHERE key.
    return i;
}

bool tableHasRows(store::Database& db, const QString& table)
{
    // The table name is pasted into the SQL inside double quotes; the callers here pass only fixed
    // names.
    store::Query any = db.query(u"SELECT 1 FROM \"" + table + u"\" LIMIT 1");
    return any.next();
}

void insertCompanyRow(store::Database& db, const Company& c)
{
    // With 22 commas this gives 23 placeholders, one for each column bindCompany binds.
    const int columns = static_cast<int>(CompanyColumns.count(u',')) + 1;
    QStringList parameters;
    for (int i = 0; i < columns; ++i)
        parameters << QStringLiteral("?");
    store::Query insert = db.query(u"INSERT INTO Company (" + CompanyColumns + u") VALUES (" +
                                   parameters.join(u", ") + u')');
    bindCompany(insert, c);
    insert.exec();
}

// The row is rewritten only while it still holds what the editor read, so that a change made
// meanwhile on another workstation is reported rather than overwritten.
void updateCompanyRow(store::Database& db, const Company& edited, const Company& original)
{
    std::optional<Company> current;
    {
        // The stored row is looked up by the original's CompanyNo, so an edited companyNo cannot
        // redirect the check.
        store::Query read =
            db.query(u"SELECT " + CompanyColumns + u" FROM Company WHERE CompanyNo = ?");
        read.bindInteger(1, original.companyNo);
        if (read.next())
            current = companyFrom(read);
    }
    // A row that is gone by now throws rowDeleted instead of being silently re-inserted.
    if (!current)
        throw store::StoreError::rowDeleted();
    // The defaulted operator== compares every field, so even notes changed elsewhere throw
    // rowChanged.
    if (*current != original)
        throw store::StoreError::rowChanged();
    QStringList assignments;
    // Splitting leaves leading spaces, which trimmed() removes to give e.g. "CompanyName = ?".
    for (const QString& column : CompanyColumns.split(u','))
        assignments << column.trimmed() + u" = ?";
    store::Query update =
        db.query(u"UPDATE Company SET " + assignments.join(u", ") + u" WHERE CompanyNo = ?");
    const int keyParameter = bindCompany(update, edited);
    // The key is bound after the 23 SET values, from the original's number.
    update.bindInteger(keyParameter, original.companyNo);
    update.exec();
}

} // namespace

// With several rows, the lowest CompanyNo is the one used; an empty table gives nullopt.
std::optional<Company> readCompany(store::Database& db)
{
    store::Query read =
        db.query(u"SELECT " + CompanyColumns + u" FROM Company ORDER BY CompanyNo LIMIT 1");
    if (!read.next())
        return std::nullopt;
    return companyFrom(read);
}

void insertCompany(store::Database& db, const Company& company)
{
    insertCompanyRow(db, company);
}

// Only the number and the fiscal year are set; every other year and period stays 0 and is saved as
// null.
Company newCompany(const QDate& today)
{
    Company c;
    c.companyNo = 1;
    c.fiscalYear = today.year();
    return c;
}

std::optional<core::Problem> validateCompany(const Company& company)
{
    if (company.companyName.isEmpty())
        return core::Problem{messages::CompanyNameRequired, QStringLiteral("CompanyName")};
    // Years 1989 and 2051 are refused. Because the name is checked first, an empty name with year
    // 0 reports the name.
    if (company.fiscalYear < 1990 || company.fiscalYear > 2050)
        return core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")};
    return std::nullopt;
}

std::optional<core::Problem> checkFiscalYearChange(store::Database& db)
{
    // With no Company row yet, nothing is refused.
    if (!tableHasRows(db, QStringLiteral("Company")))
        return std::nullopt;
    const std::pair<const char*, const QString*> refusals[] = {
        {"JV", &messages::FiscalYearJVsExist},
        {"APInv", &messages::FiscalYearAPInvoicesExist},
        {"ARInv", &messages::FiscalYearARInvoicesExist},
        {"GLHist", &messages::FiscalYearHistoryExists},
    };
    // The first table with any row names the refusal. For example, with JV empty and APInv holding
    // rows, the AP invoice text is returned.
    for (const auto& [table, message] : refusals) {
        if (tableHasRows(db, QString::fromLatin1(table)))
            return core::Problem{*message, QStringLiteral("FiscalYear")};
    }
    return std::nullopt;
}

std::optional<core::Problem> saveCompany(store::Database& db, const Company& edited,
                                         const std::optional<Company>& original,
                                         FiscalYearChange change)
{
    if (auto problem = validateCompany(edited))
        return problem;
    // The check and the write share this transaction. A problem returned from inside it leaves
    // without commit().
    store::Transaction transaction(db);
    // The check runs only on an update, only by hand, and only when the year actually differs.
    if (original && change == FiscalYearChange::ByHand &&
        edited.fiscalYear != original->fiscalYear) {
        if (auto problem = checkFiscalYearChange(db))
            return problem;
    }
    if (original)
        updateCompanyRow(db, edited, *original);
    else
        insertCompanyRow(db, edited);
    transaction.commit();
    return std::nullopt;
}

QString yearEndQuestion(int fiscalYear)
{
    const QString year = QString::number(fiscalYear);
    const QString next = QString::number(fiscalYear + 1);
    return u"Year End: Permanently close " + year + u"?" + u"\r\r" +
           u"GL balances have been carried forward, etc. so you can now print financial "
           u"statements for " +
           next + u".  " + u"You can leave " + year + u" open if there will be more transactions.";
}

void applyYearEnd(Company& company)
{
    // Year Y becomes Y+1.
    const int next = company.fiscalYear + 1;
    company.fiscalYear = next;
    // A default period left unset (0) stays unset, so defaultPeriod keeps following today; a set
    // one moves to period 1 of the new year.
    if (company.defaultPeriodYYYY > 0)
        company.defaultPeriodYYYY = next;
    if (company.defaultPeriodPP > 0)
        company.defaultPeriodPP = 1;
    // Both ranges collapse to period 1 of the new year. Until they are edited, checkGLPeriod
    // refuses any other period of that year and warns on none inside it.
    company.wPeriodFromYYYY = company.wPeriodToYYYY = next;
    company.ePeriodFromYYYY = company.ePeriodToYYYY = next;
    company.wPeriodFromPP = company.wPeriodToPP = 1;
    company.ePeriodFromPP = company.ePeriodToPP = 1;
}

} // namespace company
