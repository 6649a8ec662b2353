/*
 * The item list window. Its five columns show the number, the description and three money values,
 * right-aligned in the window's locale. `listQuery` turns the chosen sort and the filter dialog
 * into one query. Both the model's loader and `print` use it, so the report matches the list on
 * screen. The filter and find dialogs are created with this window as parent and handed to the
 * base class.
 */
#include "TfrmItems.h"

#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmItem.h"
#include "TfrmItemsFilter.h"
#include "TfrmItemsFind.h"
#include "TfrmPreview.h"
#include "TrptItems.h"

namespace reference {

namespace {

ui::ListWindowSetup itemsSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Items");
    setup.helpContext = 260;
    setup.sortOptions = {QStringLiteral("&Item no."), QStringLiteral("&Description")};
    setup.defaultSort = TfrmItems::ByNumber;
    setup.designClientHeight = 300;
    return setup;
}

// An absent amount shows as an empty cell instead of zero.
QString moneyText(const std::optional<core::Money>& value, const QLocale& locale)
{
    return value ? value->toDisplayText(locale) : QString();
}

} // namespace

TfrmItems::TfrmItems(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, itemsSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<ItemListRow>(
          {{QStringLiteral("Item no."), 90,
            [](const ItemListRow& row) {
                return row.item.itemNo;
            }},
           {QStringLiteral("Description"), 220,
            [](const ItemListRow& row) {
                return row.item.itemDescription;
            }},
           {QStringLiteral("Unit Price"), 80,
            [this](const ItemListRow& row) {
                return moneyText(row.item.unitPrice, this->context().locale);
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Wgt Avg Cost"), 80,
            [this](const ItemListRow& row) {
                return moneyText(row.item.wgtAvgCost, this->context().locale);
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Standard Cost"), 80,
            [this](const ItemListRow& row) {
                return moneyText(row.item.standardCost, this->context().locale);
            },
            Qt::AlignRight | Qt::AlignVCenter}},
          [](const ItemListRow& row) { return row.item.itemID; },
          [this] { return listItems(this->context().db, listQuery()); }))
    , m_filter(new TfrmItemsFilter(context, this))
    , m_find(new TfrmItemsFind(context, this))
{
    setObjectName(QStringLiteral("frmItems"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    setFindDialog(m_find);
}

ItemListQuery TfrmItems::listQuery() const
{
    ItemListQuery query;
    // Any sort index other than ByDescription orders by number.
    query.order = sortIndex() == ByDescription ? ItemOrder::ByDescription : ItemOrder::ByNumber;
    // The filter's type and suspension apply only while the filter is switched on; otherwise the
    // query keeps its defaults.
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

ui::RecordWindow* TfrmItems::createRecordWindow(std::optional<qint64> key)
{
    // An existing key opens that item. A new item goes through `createNew`, which returns null
    // when the user cancels the Retry/Cancel prompt.
    if (key)
        return new TfrmItem(context(), *key);
    return TfrmItem::createNew(context());
}

QString TfrmItems::deleteCaption(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return {};
    const Item& item = m_rows->rowAt(row).item;
    // For example, item "A100" described as "Widget" is offered for deletion as "A100: Widget".
    return item.itemNo + u": " + item.itemDescription;
}

std::optional<core::Problem> TfrmItems::deleteRow(qint64 key)
{
    // The item is re-read by ID. One that no longer exists reports no problem.
    const std::optional<Item> item = itemById(context().db, key);
    if (!item)
        return std::nullopt;
    return deleteItem(context().db, *item);
}

void TfrmItems::print()
{
    ItemsReportOptions options;
    // The report uses the list's own query, so it has the same order and filter.
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptItems> report;
    {
        ui::BusyCursor busy;
        report = buildItemsReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace reference
