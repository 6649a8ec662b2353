/*
 * Lists task types in a three-column table model that reloads its rows through listTaskTypes on
 * the window's database and keys each row by its taskTypeID. The ListWindow base drives the screen
 * through four hooks. createRecordWindow opens an existing key or a new type, deleteCaption names
 * the row to confirm, deleteRow removes it, and print previews the report. Only a delete that
 * succeeds invalidates the shared task type lookup.
 */
#include "TfrmTaskTypes.h"

#include "BusyCursor.h"
#include "CompanyRecord.h"
#include "LookupTable.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TfrmTaskType.h"
#include "TrptTaskTypes.h"
#include "dmLookUps.h"

namespace timebilling {

namespace {

ui::ListWindowSetup taskTypesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Task Types");
    setup.helpContext = 640;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmTaskTypes::TfrmTaskTypes(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, taskTypesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<TaskTypeRow>(
          {{QStringLiteral("Name"), 200,
            [](const TaskTypeRow& row) {
                return row.typeName;
            }},
           {QStringLiteral("Rate"), 90,
            [this](const TaskTypeRow& row) {
                // A row with no rate shows empty text; otherwise the rate is formatted in the
                // context's locale, which is why this column captures this.
                return row.rate ? row.rate->toDisplayText(this->context().locale) : QString();
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Tax"), 50,
            [](const TaskTypeRow& row) {
                return row.taxCodes;
            }}},
          [](const TaskTypeRow& row) { return qint64{row.taskTypeID}; },
          [this] { return listTaskTypes(this->context().db); }))
{
    setObjectName(QStringLiteral("frmTaskTypes"));
    setModel(m_rows);
}

ui::RecordWindow* TfrmTaskTypes::createRecordWindow(std::optional<qint64> key)
{
    // The list's qint64 key is narrowed back to the int task type ID. A new type instead gets
    // fields from newTaskType, built from the company record read at the moment of adding.
    if (key)
        return new TfrmTaskType(context(), static_cast<int>(*key));
    return new TfrmTaskType(context(), std::nullopt,
                            newTaskType(company::readCompany(context().db)));
}

QString TfrmTaskTypes::deleteCaption(qint64 key) const
{
    // rowOfKey gives a negative row for a key that is not in the model, and that yields an empty
    // caption.
    const int row = m_rows->rowOfKey(key);
    return row < 0 ? QString() : m_rows->rowAt(row).typeName;
}

std::optional<core::Problem> TfrmTaskTypes::deleteRow(qint64 key)
{
    const std::optional<TaskTypeRow> row = readTaskType(context().db, static_cast<int>(key));
    // A type that can no longer be read counts as already gone: no problem is returned and the
    // lookup is left as it is.
    if (!row)
        return std::nullopt;
    std::optional<core::Problem> refused = deleteTaskType(context().db, *row);
    // A refusal is not followed by invalidation; it is handed back for the base to show.
    if (!refused)
        context().lookups.invalidate(ui::LookupTable::TaskType);
    return refused;
}

void TfrmTaskTypes::print()
{
    TimeBillingReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptTaskTypes> report;
    {
        // The inner block limits the busy cursor to building the report, so it has ended before
        // the preview opens.
        ui::BusyCursor busy;
        report = buildTaskTypesReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace timebilling
