/*
 * A list window over all employees. A three-column table model is filled by listEmployees and
 * keyed by employeeID. The ListWindow base calls the overrides here to open, delete, print, phone
 * and e-mail. Each of them finds its row by taking the current key and looking up that key's row
 * in the model. Deletions are checked against the database row and, when they succeed, invalidate
 * the shared employee lookup.
 */
#include "TfrmEmployees.h"

#include "BusyCursor.h"
#include "LookupTable.h"
#include "ReportPrinting.h"
#include "TfrmEmployee.h"
#include "TfrmPreview.h"
#include "TrptEmployees.h"
#include "dmLookUps.h"

namespace timebilling {

namespace {

// Settings for the base list window: caption, help topic, the Phone and E-Mail actions, and the
// designed client height.
ui::ListWindowSetup employeesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Employees");
    setup.helpContext = 630;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmEmployees::TfrmEmployees(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, employeesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<EmployeeRow>(
          {{QStringLiteral("Name"), 160,
            [](const EmployeeRow& row) {
                return row.employeeName;
            }},
           {QStringLiteral("Job Title"), 140,
            [](const EmployeeRow& row) {
                return row.jobTitle;
            }},
           {QStringLiteral("Phone"), 100,
            [](const EmployeeRow& row) {
                return row.businessPhone;
            }}},
          [](const EmployeeRow& row) { return qint64{row.employeeID}; },
          [this] { return listEmployees(this->context().db); }))
{
    setObjectName(QStringLiteral("frmEmployees"));
    setModel(m_rows);
}

// Gives nullopt when nothing is current, or when the current key has no row in the model (rowOfKey
// gives a negative row).
std::optional<EmployeeRow> TfrmEmployees::currentEmployee() const
{
    const std::optional<qint64> key = currentKey();
    const int row = key ? m_rows->rowOfKey(*key) : -1;
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

ui::RecordWindow* TfrmEmployees::createRecordWindow(std::optional<qint64> key)
{
    // The list key is narrowed back to the int employee ID. A missing key opens a window for a new
    // employee.
    return new TfrmEmployee(context(),
                            key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmEmployees::deleteCaption(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    // A key that is not in the model gives an empty caption.
    return row < 0 ? QString() : m_rows->rowAt(row).employeeName;
}

std::optional<core::Problem> TfrmEmployees::deleteRow(qint64 key)
{
    // The row is read from the database, not taken from the list. If it is already gone, nothing
    // is refused and no problem is returned.
    const std::optional<EmployeeRow> row = readEmployee(context().db, static_cast<int>(key));
    if (!row)
        return std::nullopt;
    std::optional<core::Problem> refused = deleteEmployee(context().db, *row);
    // The lookup cache is invalidated only when the delete was not refused.
    if (!refused)
        context().lookups.invalidate(ui::LookupTable::Employee);
    return refused;
}

void TfrmEmployees::print()
{
    TimeBillingReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptEmployees> report;
    {
        ui::BusyCursor busy;
        report = buildEmployeesReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

ui::PhoneCall TfrmEmployees::currentPhone() const
{
    const std::optional<EmployeeRow> row = currentEmployee();
    // With no current employee, an empty PhoneCall is returned.
    if (!row)
        return {};
    return {row->employeeName, row->businessPhone};
}

QString TfrmEmployees::currentEmail() const
{
    const std::optional<EmployeeRow> row = currentEmployee();
    return row ? row->eMail : QString();
}

} // namespace timebilling
