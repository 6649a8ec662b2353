/*
 * Builds two small list reports. Customer types get a single name column. Salesmen get name, job
 * title, phone, extension and a memo column of notes. Each build function takes the caller's page
 * and locale and appends one row per record as it is listed, the salesmen in joined-name order.
 */
#include "TrptCustomerTypes.h"

#include <algorithm>

namespace reference {

TrptCustomerTypes::TrptCustomerTypes(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Customer Types"), pageSetup)
{
    addColumn(QStringLiteral("Name"), QStringLiteral("TypeName"), 220);
}

TrptSalesmen::TrptSalesmen(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Salesmen"), pageSetup)
{
    addColumn(QStringLiteral("Name"), QStringLiteral("FullName"), 140);
    addColumn(QStringLiteral("Job Title"), QStringLiteral("JobTitle"), 110);
    addColumn(QStringLiteral("Phone"), QStringLiteral("BusinessPhone"), 85);
    addColumn(QStringLiteral("Ext."), QStringLiteral("BusinessPhoneExt"), 40);
    // The notes take what the page leaves, so long notes wrap rather than run off it.
    const qreal used = 140 + 110 + 85 + 40 + 5 * 6;
    // The fixed columns and the extra 30 come to 405 units. A printable width of 700 leaves the
    // notes 295 units. A width of 480 would leave 75, so the notes get the floor of 100 instead.
    const qreal notesWidth = std::max<qreal>(100, this->pageSetup().printableRect().width() - used);
    addColumn(QStringLiteral("Notes"), QStringLiteral("Notes"), notesWidth,
              reports::ColumnKind::Memo);
}

std::unique_ptr<TrptCustomerTypes>
buildCustomerTypesReport(store::Database& db, const ClassificationReportOptions& options)
{
    auto report = std::make_unique<TrptCustomerTypes>(options.pageSetup);
    report->locale = options.locale;
    for (const CustomerTypeRow& row : listCustomerTypes(db))
        report->data().appendRow({row.typeName});
    return report;
}

std::unique_ptr<TrptSalesmen> buildSalesmenReport(store::Database& db,
                                                  const ClassificationReportOptions& options)
{
    auto report = std::make_unique<TrptSalesmen>(options.pageSetup);
    report->locale = options.locale;
    // The cells follow the constructor's column order, with the name joined by salesmanFullName.
    for (const SalesmanRow& row : listSalesmen(db, SalesmanOrder::ByJoinedName))
        report->data().appendRow({salesmanFullName(row), row.jobTitle, row.businessPhone,
                                  row.businessPhoneExt, row.notes});
    return report;
}

} // namespace reference
