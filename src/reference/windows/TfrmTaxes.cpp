/*
 * Lists every tax in a row table model keyed by taxID, with columns drawn from TaxRow fields and a
 * loader that lists taxes from the context's database. The base list window calls the overrides to
 * open a TfrmTax for a row or a new tax, to name a row before deleting it, to delete it through
 * the tax rules, and to print. Printing builds the taxes report under a busy cursor and hands it
 * to the preview window.
 */
#include "TfrmTaxes.h"

#include "BusyCursor.h"
#include "RateText.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TfrmTax.h"
#include "TrptTaxes.h"

namespace reference {

namespace {

ui::ListWindowSetup taxesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Taxes");
    setup.helpName = QStringLiteral("Taxes");
    // The same help context the single tax window uses.
    setup.helpContext = 270;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmTaxes::TfrmTaxes(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, taxesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<TaxRow>(
          {{QStringLiteral("Name"), 150,
            [](const TaxRow& row) {
                return row.taxName;
            }},
           {QStringLiteral("Rate"), 50,
            [locale = context.locale](const TaxRow& row) { return rateText(row.rate, locale); },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Code"), 40,
            [](const TaxRow& row) {
                return row.taxCode;
            }},
           {QStringLiteral("Description"), 150,
            [](const TaxRow& row) {
                return row.taxDescription;
            }}},
          [](const TaxRow& row) { return qint64{row.taxID}; },
          [this] { return listTaxes(this->context().db); }))
{
    setObjectName(QStringLiteral("frmTaxes"));
    setModel(m_rows);
}

ui::RecordWindow* TfrmTaxes::createRecordWindow(std::optional<qint64> key)
{
    // The key is narrowed back to int because TfrmTax takes an int identifier.
    return new TfrmTax(context(), key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmTaxes::deleteCaption(qint64 key) const
{
    // rowOfKey gives a negative row for a key not in the list, and that gives an empty caption.
    const int row = m_rows->rowOfKey(key);
    return row < 0 ? QString() : m_rows->rowAt(row).taxName;
}

std::optional<core::Problem> TfrmTaxes::deleteRow(qint64 key)
{
    // The tax as it is now: the list is a snapshot, and the delete compares what it read.
    const std::optional<TaxRow> tax = readTax(context().db, static_cast<int>(key));
    // A tax that has already gone counts as deleted with no problem.
    if (!tax)
        return std::nullopt;
    return deleteTax(context().db, *tax);
}

void TfrmTaxes::print()
{
    TaxesReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptTaxes> report;
    {
        ui::BusyCursor busy;
        report = buildTaxesReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace reference
