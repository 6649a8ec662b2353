/*
 * Lists salesmen by last name, first name, job title and business phone, keyed by the salesman ID
 * widened to qint64. The setup turns on the phone and e-mail actions. `currentPhone` and
 * `currentEmail` supply them from the loaded row under the current key. Deletes re-read the row
 * from the database. Printing builds the salesmen report with the window's page setup and locale.
 */
#include "TfrmSalesmen.h"

#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TfrmSalesman.h"
#include "TrptCustomerTypes.h"

namespace reference {

namespace {

ui::ListWindowSetup salesmenSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Salesmen");
    setup.helpContext = 240;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmSalesmen::TfrmSalesmen(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, salesmenSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<SalesmanRow>(
          {{QStringLiteral("Last Name"), 110,
            [](const SalesmanRow& row) {
                return row.lastName;
            }},
           {QStringLiteral("First Name"), 110,
            [](const SalesmanRow& row) {
                return row.firstName;
            }},
           {QStringLiteral("Job Title"), 120,
            [](const SalesmanRow& row) {
                return row.jobTitle;
            }},
           {QStringLiteral("Phone"), 100,
            [](const SalesmanRow& row) {
                return row.businessPhone;
            }}},
          [](const SalesmanRow& row) { return qint64{row.salesmanID}; },
          [this] { return listSalesmen(this->context().db); }))
{
    setObjectName(QStringLiteral("frmSalesmen"));
    setModel(m_rows);
}

// Returns a copy of the loaded row for the key, or nullopt when the key is not listed.
std::optional<SalesmanRow> TfrmSalesmen::rowOfKey(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

ui::RecordWindow* TfrmSalesmen::createRecordWindow(std::optional<qint64> key)
{
    // The key is narrowed to the int ID; a null key opens an empty window for a new salesman.
    return new TfrmSalesman(context(),
                            key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmSalesmen::deleteCaption(qint64 key) const
{
    const std::optional<SalesmanRow> row = rowOfKey(key);
    return row ? salesmanFullName(*row) : QString();
}

std::optional<core::Problem> TfrmSalesmen::deleteRow(qint64 key)
{
    // The row is re-read from the database. A salesman who is already gone reports no problem.
    const std::optional<SalesmanRow> row = readSalesman(context().db, static_cast<int>(key));
    if (!row)
        return std::nullopt;
    return deleteSalesman(context().db, *row);
}

void TfrmSalesmen::print()
{
    ClassificationReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptSalesmen> report;
    {
        // The busy cursor covers only building the report, not the preview.
        ui::BusyCursor busy;
        report = buildSalesmenReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

// Returns an empty call when nothing is current or the current key is no longer among the loaded
// rows.
ui::PhoneCall TfrmSalesmen::currentPhone() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<SalesmanRow> row = rowOfKey(*key);
    if (!row)
        return {};
    // The call pairs the full name with the business phone.
    return {salesmanFullName(*row), row->businessPhone};
}

QString TfrmSalesmen::currentEmail() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<SalesmanRow> row = rowOfKey(*key);
    // Returns an empty address when there is no current loaded row.
    return row ? row->eMail : QString();
}

} // namespace reference
