/*
 * Lays out a three-column list of task types (name, rate printed as money, tax codes) and fills it
 * with one data row per row that listTaskTypes reads, in the order it gives them.
 */
#include "TrptTaskTypes.h"

#include "TaskTypes.h"

namespace timebilling {

TrptTaskTypes::TrptTaskTypes(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Task Types"), pageSetup)
{
    addColumn(QStringLiteral("Name"), QStringLiteral("TypeName"), 220);
    addColumn(QStringLiteral("Rate"), QStringLiteral("Rate"), 80, reports::ColumnKind::Money);
    addColumn(QStringLiteral("Tax"), QStringLiteral("TaxCodes"), 40);
}

std::unique_ptr<TrptTaskTypes> buildTaskTypesReport(store::Database& db,
                                                    const TimeBillingReportOptions& options)
{
    auto report = std::make_unique<TrptTaskTypes>(options.pageSetup);
    report->locale = options.locale;
    for (const TaskTypeRow& row : listTaskTypes(db)) {
        reports::DataSet::Row values{row.typeName, reports::ReportValue(), row.taxCodes};
        // A type with no rate keeps the empty value in its Rate cell.
        if (row.rate)
            values[1] = *row.rate;
        report->data().appendRow(values);
    }
    return report;
}

} // namespace timebilling
