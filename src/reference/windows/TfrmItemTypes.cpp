/*
 * Lists item types under one Name column, keyed by the type ID widened to qint64. The `ListWindow`
 * base calls these overrides to open a type window, to caption and carry out a delete and to
 * print. Each override narrows the key back to int before calling the item type rules.
 */
#include "TfrmItemTypes.h"

#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmItemType.h"
#include "TfrmPreview.h"
#include "TrptItems.h"

namespace reference {

namespace {

ui::ListWindowSetup itemTypesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Item Types");
    setup.helpContext = 280;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmItemTypes::TfrmItemTypes(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, itemTypesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<ItemTypeRow>(
          {{QStringLiteral("Name"), 250,
            [](const ItemTypeRow& row) {
                return row.typeName;
            }}},
          [](const ItemTypeRow& row) { return qint64{row.itemTypeID}; },
          [this] { return listItemTypes(this->context().db); }))
{
    setObjectName(QStringLiteral("frmItemTypes"));
    setModel(m_rows);
}

// A null key opens an empty window for a new type.
ui::RecordWindow* TfrmItemTypes::createRecordWindow(std::optional<qint64> key)
{
    return new TfrmItemType(context(),
                            key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmItemTypes::deleteCaption(qint64 key) const
{
    // The caption comes from the loaded rows; a key that is not listed gives an empty caption.
    const int row = m_rows->rowOfKey(key);
    return row < 0 ? QString() : m_rows->rowAt(row).typeName;
}

std::optional<core::Problem> TfrmItemTypes::deleteRow(qint64 key)
{
    // The row is re-read from the database rather than taken from the list. If it is already gone,
    // no problem is reported.
    const std::optional<ItemTypeRow> row = readItemType(context().db, static_cast<int>(key));
    if (!row)
        return std::nullopt;
    return deleteItemType(context().db, *row);
}

void TfrmItemTypes::print()
{
    ItemsReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptItemTypes> report;
    {
        // The busy cursor covers only the building of the report and is restored before the
        // preview opens.
        ui::BusyCursor busy;
        report = buildItemTypesReport(context().db, options);
    }
    // Ownership of the report passes to the preview.
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace reference
