#pragma once

// tamsel-cli's report options for the customer list: `--sort KEY` and `--filter FIELD=VALUE`
// turned into the query the customer list builds from its Sort by menu and filter dialog.

#include "Customers.h"

#include <QStringList>

#include <optional>

namespace ar {

// Sort keys: "name" (the default), "customer-no". Filters: "Salesman=<SalesmanID>",
// "Type=<CustomerTypeID>", "Currency=<CurrencyID>", "Suspended=yes|no|all".
std::optional<CustomerListQuery>
customerListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error);

} // namespace ar
