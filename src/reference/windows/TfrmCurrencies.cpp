/*
 * Lists every currency by name and exchange rate in a row model that reloads through
 * listCurrencies. It plugs into the ListWindow hooks: a TfrmCurrency window for each key, a delete
 * that reads the currency again first, and the currencies report shown in a preview. Captions and
 * deletes work from the key, looked up in the loaded rows or in the database.
 */
#include "TfrmCurrencies.h"

#include "BusyCursor.h"
#include "RateText.h"
#include "ReportPrinting.h"
#include "TfrmCurrency.h"
#include "TfrmPreview.h"
#include "TrptCurrencies.h"

namespace reference {

namespace {

ui::ListWindowSetup currenciesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Currencies");
    setup.helpContext = 430;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmCurrencies::TfrmCurrencies(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, currenciesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<CurrencyRow>(
          {{QStringLiteral("Name"), 160,
            [](const CurrencyRow& row) {
                return row.currencyName;
            }},
           {QStringLiteral("Exchange Rate"), 105,
            [locale = context.locale](const CurrencyRow& row) {
                // A currency with no rate shows an empty cell. Rates are formatted with the locale
                // captured by value when the window was built.
                return row.exchangeRate ? QVariant(rateText(*row.exchangeRate, locale))
                                        : QVariant();
            },
            Qt::AlignRight | Qt::AlignVCenter}},
          [](const CurrencyRow& row) { return qint64{row.currencyID}; },
          [this] { return listCurrencies(this->context().db); }))
{
    setObjectName(QStringLiteral("frmCurrencies"));
    setModel(m_rows);
}

ui::RecordWindow* TfrmCurrencies::createRecordWindow(std::optional<qint64> key)
{
    // Keys are currencyIDs widened to qint64, so narrowing back to int gives the original id.
    return new TfrmCurrency(context(),
                            key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmCurrencies::deleteCaption(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    // The caption is empty when the key is no longer among the loaded rows.
    return row < 0 ? QString() : m_rows->rowAt(row).currencyName;
}

std::optional<core::Problem> TfrmCurrencies::deleteRow(qint64 key)
{
    // The currency as it is now: the list is a snapshot, and the delete compares what it read.
    const std::optional<CurrencyRow> currency = readCurrency(context().db, static_cast<int>(key));
    // A currency that is already gone returns no problem, and nothing is deleted.
    if (!currency)
        return std::nullopt;
    return deleteCurrency(context().db, *currency);
}

void TfrmCurrencies::print()
{
    CurrenciesReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptCurrencies> report;
    {
        // The busy cursor covers only the report build and ends before the preview opens.
        ui::BusyCursor busy;
        report = buildCurrenciesReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace reference
