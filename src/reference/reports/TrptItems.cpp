/*
 * Builds the "Items" and "Item Types" list reports and turns the command line's sort key and
 * filters into an ItemListQuery. buildItemsReport passes options.query to listItems, so the report
 * keeps the list's order and filter, and writes each money field through moneyValue.
 * buildItemTypesReport uses only the page and locale. itemListQueryFromOptions returns either a
 * complete query or nullopt, with one error text given through the optional pointer.
 */
#include "TrptItems.h"

#include "ListFilters.h"

namespace reference {

namespace {

// An absent amount becomes an empty ReportValue rather than a zero.
reports::ReportValue moneyValue(const std::optional<core::Money>& value)
{
    return value ? reports::ReportValue(*value) : reports::ReportValue();
}

// Callers may pass a null error pointer. The text is then dropped, and only the nullopt return
// tells of the failure.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

TrptItems::TrptItems(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Items"), pageSetup)
{
    addColumn(QStringLiteral("Item no."), QStringLiteral("ItemNo"), 80);
    addColumn(QStringLiteral("Description"), QStringLiteral("ItemDescription"), 160);
    addColumn(QStringLiteral("Unit Price"), QStringLiteral("UnitPrice"), 70,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Tax"), QStringLiteral("TaxCodes"), 30);
    addColumn(QStringLiteral("Wgt Av Cost"), QStringLiteral("WgtAvgCost"), 70,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Stnd Cost"), QStringLiteral("StandardCost"), 70,
              reports::ColumnKind::Money);
}

TrptItemTypes::TrptItemTypes(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Item Types"), pageSetup)
{
    addColumn(QStringLiteral("Name"), QStringLiteral("TypeName"), 220);
}

std::unique_ptr<TrptItems> buildItemsReport(store::Database& db, const ItemsReportOptions& options)
{
    auto report = std::make_unique<TrptItems>(options.pageSetup);
    report->locale = options.locale;
    for (const ItemListRow& row : listItems(db, options.query)) {
        const Item& item = row.item;
        report->data().appendRow({item.itemNo, item.itemDescription, moneyValue(item.unitPrice),
                                  item.taxCodes, moneyValue(item.wgtAvgCost),
                                  moneyValue(item.standardCost)});
    }
    return report;
}

std::unique_ptr<TrptItemTypes> buildItemTypesReport(store::Database& db,
                                                    const ItemsReportOptions& options)
{
    auto report = std::make_unique<TrptItemTypes>(options.pageSetup);
    report->locale = options.locale;
    for (const ItemTypeRow& row : listItemTypes(db))
        report->data().appendRow({row.typeName});
    return report;
}

std::optional<ItemListQuery> itemListQueryFromOptions(const QString& sort,
                                                      const QStringList& filters, QString* error)
{
    ItemListQuery query;
    // The sort key is compared case-sensitively, so "Item-No" is refused, while an empty key gives
    // the number order.
    if (sort.isEmpty() || sort == u"item-no")
        query.order = ItemOrder::ByNumber;
    else if (sort == u"description")
        query.order = ItemOrder::ByDescription;
    else {
        setError(error, u"Unknown sort '" + sort + u"' (item-no, description)");
        return std::nullopt;
    }
    // Filters apply in turn, so a repeated field keeps its last value: "Suspended=yes" then
    // "Suspended=all" leaves All. Fields no filter names keep ItemListQuery's defaults.
    for (const QString& filter : filters) {
        // A malformed filter stops the whole parse. readListFilter is handed the same error
        // pointer to say why.
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        const QString& field = part->field;
        // The value is lowered before matching, so "YES" counts as yes, and the error texts quote
        // the lowered value.
        const QString value = part->value.toLower();
        if (field.compare(u"Suspended", Qt::CaseInsensitive) == 0) {
            if (value == u"yes" || value == u"true")
                query.suspended = ItemSuspended::Yes;
            else if (value == u"no" || value == u"false")
                query.suspended = ItemSuspended::No;
            else if (value == u"all")
                query.suspended = ItemSuspended::All;
            else {
                setError(error, u"Suspended must be yes, no or all, not '" + value + u'\'');
                return std::nullopt;
            }
        } else if (field.compare(u"Type", Qt::CaseInsensitive) == 0 ||
                   field.compare(u"ItemTypeID", Qt::CaseInsensitive) == 0) {
            bool isNumber = false;
            // "Type=12" sets itemTypeID 12, while "Type=0", "Type=-3" and "Type=abc" are refused.
            const int id = value.toInt(&isNumber);
            if (!isNumber || id <= 0) {
                setError(error, u"Type must be an ItemTypeID, not '" + value + u'\'');
                return std::nullopt;
            }
            query.itemTypeID = id;
        } else {
            setError(error, reports::unknownFilterField(field, QStringLiteral("Type, Suspended")));
            return std::nullopt;
        }
    }
    return query;
}

} // namespace reference
