#pragma once

// "Items" and "Item Types": the item list (number, description, price, tax codes and the two
// unit costs) in the list's order and with its filter, and the item types by name.

#include "ItemTypes.h"
#include "Items.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace reference {

struct ItemsReportOptions {
    ItemListQuery query;
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptItems : public reports::ListReport {
public:
    explicit TrptItems(const reports::PageSetup& pageSetup);
};

class TrptItemTypes : public reports::ListReport {
public:
    explicit TrptItemTypes(const reports::PageSetup& pageSetup);
};

std::unique_ptr<TrptItems> buildItemsReport(store::Database& db, const ItemsReportOptions& options);
std::unique_ptr<TrptItemTypes> buildItemTypesReport(store::Database& db,
                                                    const ItemsReportOptions& options);

// tamsel-cli's options for the item list. Sort keys: "item-no" (the default), "description".
// Filters: "Type=<ItemTypeID>", "Suspended=yes|no|all".
std::optional<ItemListQuery> itemListQueryFromOptions(const QString& sort,
                                                      const QStringList& filters, QString* error);

} // namespace reference
