/*
 * Holds the fixed table of access rights, built once on first use, and answers questions about it:
 * the stored field names in table order, the rights on one page, the page names, and whether a
 * name is a right.
 */
#include "Rights.h"

namespace security {

const QList<Right>& allRights()
{
    // Order is significant: rightFields follows it, and UserRecords uses that order for its column
    // lists and bound parameters.
    static const QList<Right> rights = {
        {"Security", "Security", "General"},
        {"YourCompany", "Your Company", "General"},
        {"Banks", "Banks", "General"},
        {"BankBook", "Bank Book", "General"},
        {"Currencies", "Currencies", "General"},
        {"PackRepair", "Pack/Repair", "General"},
        {"Import", "Import", "General"},
        {"Vendors", "Vendors", "AP"},
        {"APInvoices", "AP Invoices", "AP"},
        {"APCheques", "AP Cheques", "AP"},
        {"APReports", "AP Reports", "AP"},
        {"Customers", "Customers", "AR"},
        {"ARInvoices", "AR Invoices", "AR"},
        {"ARPayments", "AR Payments", "AR"},
        {"ARReports", "AR Reports", "AR"},
        {"Salesmen", "Salesmen", "AR"},
        {"CustomerTypes", "Customer Types", "AR"},
        {"Items", "Items", "AR"},
        {"ItemTypes", "Item Types", "AR"},
        {"Taxes", "Taxes", "AR"},
        {"GLAccounts", "GL Accounts", "GL"},
        {"JVs", "JVs", "GL"},
        {"GLBudget", "GL Budget", "GL"},
        {"GLReports", "GL Reports", "GL"},
        {"GLBalances", "GL Totals", "GL"},
        {"GLHistory", "GL History", "GL"},
        {"Jobs", "Jobs", "Time Billing"},
        {"TimeSheets", "Time Sheets", "Time Billing"},
        {"TimeReports", "Time Reports", "Time Billing"},
        {"Employees", "Employees", "Time Billing"},
        {"TaskTypes", "Task Types", "Time Billing"},
    };
    return rights;
}

QStringList rightFields()
{
    QStringList fields;
    for (const Right& right : allRights())
        fields << QString::fromLatin1(right.field);
    return fields;
}

QList<Right> rightsOfPage(const QString& page)
{
    QList<Right> result;
    for (const Right& right : allRights()) {
        // The comparison is exact and case-sensitive; an unknown page gives an empty list.
        if (page == QLatin1String(right.page))
            result << right;
    }
    return result;
}

QStringList rightPages()
{
    // A fixed list, in the order the pages first appear in the table.
    return {QStringLiteral("General"), QStringLiteral("AP"), QStringLiteral("AR"),
            QStringLiteral("GL"), QStringLiteral("Time Billing")};
}

bool isRight(const QString& field)
{
    // A linear, case-sensitive search over the field names, so "vendors" is not a right.
    for (const Right& right : allRights()) {
        if (field == QLatin1String(right.field))
            return true;
    }
    return false;
}

} // namespace security
