/*
 * Lists every customer type by name in a row model that reloads through listCustomerTypes. It
 * opens a TfrmCusType for each key, reads a type again before deleting it, and prints the customer
 * types report through a preview. Keys are customerTypeIDs widened to qint64 and narrowed back to
 * int wherever the type rules need them.
 */
#include "TfrmCusTypes.h"

#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmCusType.h"
#include "TfrmPreview.h"
#include "TrptCustomerTypes.h"

namespace reference {

namespace {

ui::ListWindowSetup customerTypesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Customer Types");
    setup.helpContext = 250;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmCusTypes::TfrmCusTypes(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, customerTypesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<CustomerTypeRow>(
          {{QStringLiteral("Name"), 250,
            [](const CustomerTypeRow& row) {
                return row.typeName;
            }}},
          [](const CustomerTypeRow& row) { return qint64{row.customerTypeID}; },
          [this] { return listCustomerTypes(this->context().db); }))
{
    setObjectName(QStringLiteral("frmCusTypes"));
    setModel(m_rows);
}

ui::RecordWindow* TfrmCusTypes::createRecordWindow(std::optional<qint64> key)
{
    return new TfrmCusType(context(),
                           key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmCusTypes::deleteCaption(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    // The caption is empty when the key is no longer among the loaded rows.
    return row < 0 ? QString() : m_rows->rowAt(row).typeName;
}

std::optional<core::Problem> TfrmCusTypes::deleteRow(qint64 key)
{
    // The delete works from the row as it is now, not from the list snapshot. A type that is
    // already gone returns no problem, and nothing is deleted.
    const std::optional<CustomerTypeRow> row =
        readCustomerType(context().db, static_cast<int>(key));
    if (!row)
        return std::nullopt;
    return deleteCustomerType(context().db, *row);
}

void TfrmCusTypes::print()
{
    ClassificationReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptCustomerTypes> report;
    {
        // The busy cursor covers only the report build and ends before the preview opens.
        ui::BusyCursor busy;
        report = buildCustomerTypesReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace reference
