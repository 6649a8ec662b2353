/*
 * Prints the employee list: one line per employee with name, job title, phone and extension, then
 * notes in a memo column that fills the rest of the page.
 */
#include "TrptEmployees.h"

#include "Employees.h"

#include <algorithm>

namespace timebilling {

TrptEmployees::TrptEmployees(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Employees"), pageSetup)
{
    // These four fixed widths are repeated in the widthBeside list below, so a change here must be
    // made there too or the notes column is sized for other widths.
    addColumn(QStringLiteral("Name"), QStringLiteral("EmployeeName"), 140);
    addColumn(QStringLiteral("Job Title"), QStringLiteral("JobTitle"), 110);
    addColumn(QStringLiteral("Phone"), QStringLiteral("BusinessPhone"), 85);
    addColumn(QStringLiteral("Ext."), QStringLiteral("BusinessPhoneExt"), 40);
    // The notes take what the page leaves, so long notes wrap rather than run off it.
    addColumn(QStringLiteral("Notes"), QStringLiteral("Notes"),
              std::max<qreal>(100, widthBeside({140, 110, 85, 40})), reports::ColumnKind::Memo);
}

std::unique_ptr<TrptEmployees> buildEmployeesReport(store::Database& db,
                                                    const TimeBillingReportOptions& options)
{
    auto report = std::make_unique<TrptEmployees>(options.pageSetup);
    report->locale = options.locale;
    // Each row's values go in the order of the addColumn calls above.
    for (const EmployeeRow& row : listEmployees(db))
        report->data().appendRow(
            {row.employeeName, row.jobTitle, row.businessPhone, row.businessPhoneExt, row.notes});
    return report;
}

} // namespace timebilling
