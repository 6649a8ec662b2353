#pragma once

// tamsel-cli's options for the AP invoice list report: `--sort KEY`, `--filter FIELD=VALUE` and
// `--outstanding` turned into the query the list window builds from its menus and filter dialog.

#include "APCheques.h"
#include "APInvoices.h"

#include <QStringList>

#include <optional>

namespace store {
class Database;
}

namespace ap {

// Sort keys: "date-desc" (the default), "date" or "date-asc", "vendor-no", "name", "invoice-no",
// "amount", "owing", "due" or "due-asc", "due-desc". Filters: "Currency=<CurrencyID>",
// "Vendor=<VendorNo>", "Posted=yes|no|all". Without --outstanding every invoice is listed.
std::optional<APInvoiceListQuery> apInvoiceListQueryFromOptions(store::Database& db,
                                                                const QString& sort,
                                                                const QStringList& filters,
                                                                bool outstanding, QString* error);

// The AP cheque list report: sort keys "date-desc" (the default), "date" or "date-asc",
// "vendor-no", "name", "cheque-no", "amount"; the filters of the invoice list. Without
// --outstanding reconciled cheques are listed too.
std::optional<APChequeListQuery> apChequeListQueryFromOptions(store::Database& db,
                                                              const QString& sort,
                                                              const QStringList& filters,
                                                              bool outstanding, QString* error);

} // namespace ap
